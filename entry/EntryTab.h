#pragma once

#include "core/SchemaCheck.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QAbstractButton;
class QPushButton;
class QWidget;

namespace cradix {
class EntryTab;

// One control of an entry tab, in layout order.
struct ControlDescriptor
{
    enum class Kind { Line, Memo, Date, Choice, Radio };
    // Where the control goes: a row of its own, the second pair of the current row, or into the
    // previous control's cell (a radio button's choice box).
    enum class Place { NewRow, SameRow, Beside };

    QString name = {};
    Kind kind = {};
    QString label = {};   // the text before the field
    QString caption = {}; // a radio button's own text
    QString unit = {};    // the text after the field ("CM", "元")
    Place place = Place::NewRow;
    QStringList items = {};  // the list of a choice box
    QString start = {};      // text when the window opens (empty: nothing, or "请选择")
    QString resetTo = {};    // text after a reset (empty: nothing, or "请选择")
    QString hint = {};       // an example shown beside the field
    bool keepOnShow = false; // showing the tab leaves it as it is; only a save resets it
    bool wide = false;       // the field takes the whole row
    bool checked = false;    // a radio button that a reset selects
    QString enabledBy = {};  // enabled exactly while this radio button is selected
    int lines = 0;           // a memo's height in lines; 0 lets it take the remaining room
};

// Where one written column's value comes from.
struct ColumnSource
{
    enum class Value { Text, RecordDate, DateValue, Computed };

    QString column = {};
    QString control = {}; // the control feeding it (not for Computed)
    Value value = Value::Text;
    std::function<QVariant(const EntryTab &)> compute = {};
};

// A button at the bottom of a tab that opens another window.
struct LinkButton
{
    QString name = {};
    QString caption = {};
};

// Everything that makes one record tab: its controls, the table it saves to and how.
struct EntryTabDescriptor
{
    int tab = {};              // 1 … 10
    QString groupCaption = {}; // without the framing blanks
    bool fieldsInGroup = true; // false: the fields stand above the group box, which holds the memo
    QList<ControlDescriptor> controls = {};
    QList<LinkButton> linkButtons = {};
    QString saveButton = {};

    QString table = {};
    QString category = {};            // the 类别 value written first; empty when a column computes it
    bool writesHint = true;           // 提示 written last
    QList<ColumnSource> key = {};     // columns that must not repeat; empty: no uniqueness rule
    QString refusal = {};             // shown when the key exists
    QList<ColumnSource> columns = {}; // written in this order, after 类别
    QStringList required = {};        // controls that must be filled (or chosen) for Save
    // Checks the input before anything is looked up or written; a non-empty text refuses the save.
    std::function<QString(const EntryTab &)> validate = {};
};

// One record tab built from its descriptor: the controls, the Save-enabling rule, the reset and
// the record-save protocol.
class EntryTab : public QObject
{
    Q_OBJECT

public:
    static inline const QString ReadingHint = QStringLiteral("请点击**展开阅读**按钮查看详细内容");
    static inline const QString Saved = QStringLiteral("  保存成功！");

    EntryTab(const EntryTabDescriptor &descriptor, QWidget *page);

    // What is wrong with a descriptor: a required field, a column's source or a radio button it
    // names that the descriptor does not declare. Empty for a sound descriptor; a control that is
    // named but missing is ignored by the tab.
    static QStringList problemsOf(const EntryTabDescriptor &descriptor);
    // The table and columns a descriptor writes and looks up.
    static QList<SchemaUse> schemaUsesOf(const EntryTabDescriptor &descriptor);

    const EntryTabDescriptor &descriptor() const { return m_descriptor; }
    QPushButton *saveButton() const { return m_save; }
    QAbstractButton *linkButton(const QString &name) const;

    // A control's current text as a save writes it: a line or memo as typed, a choice box's text
    // ("请选择" while nothing is picked), a date picker's record date text.
    QString text(const QString &control) const;
    QDate date(const QString &control) const;
    bool isChecked(const QString &radio) const;

    // Empties the fields as the tab prescribes: date pickers to today, texts emptied or set back.
    // Showing the tab leaves the controls marked keepOnShow alone; a save resets them too.
    void reset(bool afterSave);

    // The record-save protocol: check the input, refuse a key that exists, append the row in one
    // transaction, tell the user, reset.
    void save();

private:
    void build(QWidget *page);
    QWidget *createControl(const ControlDescriptor &control, QWidget *parent);
    void updateSaveButton();
    QVariant valueOf(const ColumnSource &source) const;
    bool keyExists() const;

    const EntryTabDescriptor &m_descriptor;
    QWidget *m_page = nullptr;
    QHash<QString, QWidget *> m_controls;
    QPushButton *m_save = nullptr;
};

} // namespace cradix
