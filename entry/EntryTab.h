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
class QBoxLayout;
class QPushButton;
class QWidget;

namespace cradix {
class EntryTab;

// One control of an entry form, in layout order.
struct ControlDescriptor
{
    enum class Kind { Line, Memo, Date, Choice, Radio };
    // Where the control goes: a row of its own, the next pair of the current row, into the
    // previous control's cell (a radio button's choice box), or a row of its own that starts a new
    // grid, whose columns need not line up with the rows above.
    enum class Place { NewRow, SameRow, Beside, NewGrid };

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
    bool keepOnSave = false; // a save leaves it as it is; only showing the form resets it
    bool wide = false;       // the field takes the whole row
    int span = 1;            // how many label-field pairs of its row the field takes
    int width = 0;           // a fixed width in pixels for a short field; 0: the field fills its cell
    bool typable = false;    // a choice box that also takes a value typed by the user
    bool separators = false; // the list's empty items are separator lines that cannot be picked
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

// Everything that makes one entry form (a record tab of the edit-archive window, or the form of an
// entry window): its controls, the table it saves to and how.
struct EntryTabDescriptor
{
    // How a save writes its row.
    enum class Storage {
        Append,  // a new row each time
        OnlyRow, // the table holds one row: a save sets these columns of it (inserting the row into
                 // an empty table) and leaves the other columns as they are
    };

    int tab = {};              // 1 … 10 on the edit-archive window; 0 for a window's form
    QString groupCaption = {}; // without the framing blanks
    bool fieldsInGroup = true; // false: the fields stand above the group box, which holds the memo
    int rowSpacing = 8;        // between the rows of fields
    QList<ControlDescriptor> controls = {};
    QList<LinkButton> linkButtons = {};
    QString saveButton = {}; // a tab's own Save button (a window brings its own)

    QString table = {};
    Storage storage = Storage::Append;
    bool opensFilled = false;         // a reset shows the stored row again (one-row tables)
    QString category = {};            // the 类别 value written first; empty when a column computes it
    bool writesHint = true;           // 提示 written last
    QList<ColumnSource> key = {};     // columns that must not repeat; empty: no uniqueness rule
    QString refusal = {};             // shown when the key exists
    QList<ColumnSource> columns = {}; // written in this order, after 类别
    QStringList required = {};        // controls that must be filled (or chosen) for Save
    // Checks the input before anything is looked up or written; a non-empty text refuses the save.
    std::function<QString(const EntryTab &)> validate = {};
};

// One entry form built from its descriptor: the controls, the Save-enabling rule, the reset and
// the record-save protocol. The same engine serves a record tab of the edit-archive window and the
// form of an entry window.
class EntryTab : public QObject
{
    Q_OBJECT

public:
    static inline const QString ReadingHint = QStringLiteral("请点击**展开阅读**按钮查看详细内容");
    static inline const QString Saved = QStringLiteral("  保存成功！");

    // A record tab: builds the group box with the fields, the link buttons and the tab's own Save
    // button on `page`.
    EntryTab(const EntryTabDescriptor &descriptor, QWidget *page);
    // A window's form: lays the fields out (as children of `parent`) into `layout`, and makes
    // `save`, a button of the window, its Save button.
    EntryTab(const EntryTabDescriptor &descriptor, QWidget *parent, QBoxLayout *layout, QPushButton *save);

    // What is wrong with a descriptor: a required field, a column's source or a radio button it
    // names that the descriptor does not declare. Empty for a sound descriptor; a control that is
    // named but missing is ignored by the tab.
    static QStringList problemsOf(const EntryTabDescriptor &descriptor);
    // The table and columns a descriptor writes and looks up.
    static QList<SchemaUse> schemaUsesOf(const EntryTabDescriptor &descriptor);
    // Everything a descriptor names, for the descriptor checks: its table and columns, its
    // controls (on `container` of `window`) and its problems.
    static DescriptorRow rowOf(const EntryTabDescriptor &descriptor, const QString &owner,
                               const QString &window, const QString &container = {});

    const EntryTabDescriptor &descriptor() const { return m_descriptor; }
    QPushButton *saveButton() const { return m_save; }
    QAbstractButton *linkButton(const QString &name) const;

    // A control's current text as a save writes it: a line or memo as typed, a choice box's text
    // ("请选择" while nothing is picked), a date picker's record date text.
    QString text(const QString &control) const;
    QDate date(const QString &control) const;
    bool isChecked(const QString &radio) const;

    // Empties the fields as the form prescribes: date pickers to today, texts emptied or set back.
    // Showing the form leaves the controls marked keepOnShow alone, a save those marked
    // keepOnSave. A form that opens filled then shows the stored row.
    void reset(bool afterSave);

    // The record-save protocol: check the input, refuse a key that exists, write the row in one
    // transaction, tell the user, reset.
    void save();

Q_SIGNALS:
    // A save has been written, told and the form reset.
    void saved();

private:
    void build(QWidget *page);
    // Lays the controls out into `layout` as children of `parent`; true when a memo takes the room
    // that is left.
    bool buildFields(const QList<ControlDescriptor> &controls, QWidget *parent, QBoxLayout *layout);
    QWidget *createControl(const ControlDescriptor &control, QWidget *parent);
    // Watches the required fields and the radio buttons, and connects the Save button.
    void wire();
    void updateSaveButton();
    QVariant valueOf(const ColumnSource &source) const;
    bool keyExists() const;
    // Puts the stored row's values into the controls that feed its columns.
    void showStoredRow();
    void setText(const QString &control, const QVariant &value);

    const EntryTabDescriptor &m_descriptor;
    QWidget *m_page = nullptr;
    QHash<QString, QWidget *> m_controls;
    QPushButton *m_save = nullptr;
};

} // namespace cradix
