#pragma once

#include "core/SchemaCheck.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class QAbstractButton;
class QBoxLayout;
class QDate;
class QIcon;
class QLabel;
class QPushButton;
class QSqlRecord;
class QWidget;

namespace cradix {
class Form;

// A value the program knows for a field: worked out from other fields of the form (a date, a time,
// a file) and from the archive. The field shows it when the form is reset and whenever one of
// `from` changes; it stays editable, and what the user types over it stays until one of `from`
// changes again. An empty value means that nothing is known: the field then gives back a value it
// was given, and keeps one the user typed.
struct Filling
{
    QStringList from = {};
    // A text, a choice or, for a date picker, a date; empty when nothing is known.
    std::function<QVariant(const Form &)> value = {};
};

// The child's age (cradix::age::text) on the date of the date picker `picker`, from the birth date
// the archive holds; nothing while it holds none.
Filling childAgeOn(const QString &picker);

// One control of a form, in layout order.
struct ControlDescriptor
{
    enum class Kind {
        Line,   // an edit
        Memo,   // a plain-text memo
        Date,   // a date picker
        Choice, // a choice box ("请选择" until an item is picked)
        Radio,  // a radio button
        Path,   // an edit holding a file chosen with the folder button after it
    };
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
    QString toolTip = {};    // a hint shown when the pointer rests on the field
    bool keepOnShow = false; // showing the form leaves it as it is; only a save resets it
    bool keepOnSave = false; // a save leaves it as it is; only showing the form resets it
    bool wide = false;       // the field takes the whole row
    int span = 1;            // how many label-field pairs of its row the field takes
    int width = 0;           // a fixed width in pixels for a short field; 0: the field fills its cell
    bool typable = false;    // a choice box that also takes a value typed by the user
    bool separators = false; // the list's empty items are separator lines that cannot be picked
    bool checked = false;    // a radio button that a reset selects
    QString enabledBy = {};  // enabled exactly while this radio button is selected
    int lines = 0;           // a memo's height in lines; 0 lets it take the remaining room
    // A path: its folder button, the button's hint and what the open-file dialog offers. The path
    // comes only from the file chooser: the field takes no typing.
    QString button = {};
    QString buttonTip = {};
    QString filter = {};
    Filling fill = {}; // a value the program knows for it; none when `fill.value` is empty
    // What the user calls the field where no label names it, for the line that names the fields
    // still missing; empty: its label (or the form's caption, for a memo without a label).
    QString fieldName = {};
};

// Where one written column's value comes from, and where a stored row's value goes when the form
// opens it for correction.
struct ColumnSource
{
    enum class Value { Text, RecordDate, DateValue, Computed };

    QString column = {};
    // The control feeding it. A computed column may name one too: opening a stored row puts the
    // column's value (when there is one) into that control.
    QString control = {};
    Value value = Value::Text;
    std::function<QVariant(const Form &)> compute = {};
    // Shows a stored value in the form, for a column no control shows as it is stored.
    std::function<void(Form &, const QVariant &)> show = {};
};

// A look-up made before the write, in the write's transaction: whether a row of `table` holds, in
// each column of `where`, exactly the value the form would write there (as typed: a leading blank
// makes another value). A row being corrected never counts against itself.
struct RowCheck
{
    enum class Expect {
        Absent,  // such a row must not exist yet (a key that must not repeat)
        Present, // such a row must exist (the record that a link belongs to)
    };
    Expect expect = Expect::Absent;
    QString table = {}; // empty: the form's own table
    QList<ColumnSource> where = {};
    QString refusal = {}; // told when the check fails; nothing is written
};

// What a check before the write says: go on, refuse with a message, or ask the user and go on only
// when the answer is yes.
struct Verdict
{
    enum class Kind { Go, Refuse, Ask };
    Kind kind = Kind::Go;
    QString text = {};    // the refusal, or the question
    QString caption = {}; // the question's caption
    // The question's two buttons: the one that goes on with the save, and the one that goes back to
    // the form. Empty: OK and Cancel.
    QString accept = {};
    QString reject = {};

    static Verdict go() { return {}; }
    static Verdict refuse(const QString &text) { return {.kind = Kind::Refuse, .text = text}; }
    static Verdict ask(const QString &question, const QString &caption, const QString &accept = {},
                       const QString &reject = {})
    {
        return {.kind = Kind::Ask, .text = question, .caption = caption, .accept = accept, .reject = reject};
    }
};

// A button at the bottom of a form that opens another window.
struct LinkButton
{
    QString name = {};
    QString caption = {};
};

// Everything that makes one form: its controls, the table it saves to and how.
struct FormDescriptor
{
    // How a save writes its row.
    enum class Storage {
        Append,  // a new row each time
        OnlyRow, // the table holds one row: a save sets these columns of it (inserting the row into
                 // an empty table) and leaves the other columns as they are
    };

    int tab = {};              // 1 … 10 on the edit-archive window; 0 elsewhere
    QString groupCaption = {}; // without the framing blanks; empty: the fields stand on the page
    bool fieldsInGroup = true; // false: the fields stand above the group box, which holds the memo
    int rowSpacing = 8;        // between the rows of fields
    int labelWidth = 0;        // a fixed width for the labels of the first column; 0: as they need
    bool compact = false;      // a small dialog: short dates, lists as narrow as their items allow
    QList<ControlDescriptor> controls = {};
    QList<LinkButton> linkButtons = {};
    QString saveButton = {}; // a page's own Save button (a window brings its own)

    QString table = {};
    Storage storage = Storage::Append;
    bool opensFilled = false;         // a reset shows the stored row again (one-row tables)
    QString category = {};            // the 类别 value written first; empty when a column computes it
    QString readingHint = {};         // 提示 written last; empty: not written
    QList<RowCheck> checks = {};      // in this order; the first that fails refuses the save
    QList<ColumnSource> columns = {}; // written in this order, after 类别
    QStringList required = {};        // controls that must be filled (or chosen) for Save
    // Checks the input before anything is looked up or written: go on, refuse, or ask.
    std::function<Verdict(const Form &)> beforeWrite = {};
    // A new record refused because the form's own table already holds its key offers to open the
    // stored record instead, for correction or to add to it.
    bool offersStoredRecord = true;
};

// One form built from its descriptor: the controls, the Save-enabling rule ("filled, or not
// 请选择"), the reset, the save protocol and the correction of a stored row. Every form of the
// program is one of these: the edit-archive tabs, the entry windows' forms, the family tabs and the
// link dialogs.
class Form : public QObject
{
    Q_OBJECT

public:
    // The hint a record keeps in 提示, which the read window's grids show. Records stored by older
    // versions hold it with asterisks around the button's name; the grids show those without them.
    static inline const QString ReadingHint = QStringLiteral("请点击展开阅读按钮查看详细内容");
    static inline const QString Saved = QStringLiteral("  保存成功！");

    // A form on a page of its own (a tab): builds the fields (in the group box, when the descriptor
    // has a caption), the link buttons and the page's own Save button on `page`.
    Form(const FormDescriptor &descriptor, QWidget *page);
    // A window's form: lays the fields out (as children of `parent`) into `layout`, and makes
    // `save`, a button of the window, its Save button.
    Form(const FormDescriptor &descriptor, QWidget *parent, QBoxLayout *layout, QPushButton *save);

    // What is wrong with a descriptor: a required field, a column's source, a check's control or a
    // radio button it names that the descriptor does not declare. Empty for a sound descriptor.
    static QStringList problemsOf(const FormDescriptor &descriptor);
    // The tables and columns a descriptor writes and looks up.
    static QList<SchemaUse> schemaUsesOf(const FormDescriptor &descriptor);
    // Everything a descriptor names, for the descriptor checks: its tables and columns, the
    // statements its checks run, its controls (on `container` of `window`) and its problems.
    static DescriptorRow rowOf(const FormDescriptor &descriptor, const QString &owner, const QString &window,
                               const QString &container = {});

    const FormDescriptor &descriptor() const { return m_descriptor; }
    QPushButton *saveButton() const { return m_save; }
    QAbstractButton *linkButton(const QString &name) const;

    // A control's current text as a save writes it: a line or memo as typed, a choice box's text
    // ("请选择" while nothing is picked), a date picker's record date text.
    QString text(const QString &control) const;
    QDate date(const QString &control) const;
    bool isChecked(const QString &radio) const;
    // Shows a value in a control: a text in a line, memo or choice box, a date (a record date text
    // or an ISO date) in a picker, "checked" in a radio button. A date the form cannot read leaves
    // the picker as it is.
    void setValue(const QString &control, const QVariant &value);

    // Whether every required field is filled: a choice differs from "请选择", a text is not blank
    // (blanks and control characters at either end do not count).
    bool isReady() const;
    // What the user calls each required field not filled yet, in the descriptor's order.
    QStringList missingFields() const;
    // The line that says why Save waits ("还需填写：宝宝姓名、宝宝性别"); empty while Save is enabled.
    QString missingFieldsText() const;
    // The label `MissingFields` that shows that line beside the Save button, hidden while nothing is
    // missing. A form on a page of its own places it; a window's form makes it on the first call
    // and the window places it. The Save button's tool tip says the same.
    QLabel *missingFieldsLine();

    // Gives every field that has a Filling the value the program knows for it now; with
    // `onlyBlank`, only the text fields and choice boxes that are blank (a date picker is never).
    void fillIn(bool onlyBlank);
    // While a Filling's value is worked out: the field whose change asked for it; empty when the
    // form is reset or shows a stored record.
    const QString &fillCause() const { return m_fillCause; }

    // Empties the fields as the form prescribes: date pickers to today, texts emptied or set back.
    // Showing the form leaves the controls marked keepOnShow alone, a save those marked
    // keepOnSave. A form that opens filled then shows the stored row. Showing the form also ends a
    // correction: the next save makes a new record.
    void reset(bool afterSave);

    // Opens the stored row `key` of the form's table for correction: the controls show its stored
    // values, and the next save writes that row by its key, under the same rules, checks and
    // refusals as a new record (a key check does not count the row itself). False, with the form
    // as it was, when the table holds no such row.
    bool openRecord(qint64 key);
    // The row being corrected; none while the form makes a new record.
    std::optional<qint64> correctedRecord() const { return m_corrected; }
    // After a save refused because the form's own table already holds a row with the key, that
    // row (so that the form can offer to open it for correction); none otherwise.
    std::optional<qint64> conflictingRecord() const { return m_conflicting; }

    // The save protocol: the Save-enabling rule, the check before the write (refuse, or ask), then
    // in one transaction the look-ups of the checks and the write (a new row, the corrected row, or
    // the one row); the user is told, and the form is reset. A new record whose key the table
    // already holds is refused with the offer to open the stored one (when the descriptor offers
    // it): on yes the form shows the stored record for correction, with the text just typed into
    // its memos added after the stored text, and nothing is written until the next Save.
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
    QWidget *createPathButton(const ControlDescriptor &control, QWidget *parent);
    void pickFile(const ControlDescriptor &control);
    // Watches the required fields and the radio buttons, and connects the Save button.
    void wire();
    void updateSaveButton();
    QVariant valueOf(const ColumnSource &source) const;
    // The refusal of the first check that fails, noting the row that holds a repeated key; empty when
    // all hold.
    QString failedCheck();
    // Puts a stored row's values into the controls that show its columns.
    void showRow(const QSqlRecord &row);
    // Opens the stored record that holds the key of the new record refused, keeping what was typed
    // into the memos after its stored text.
    void openStoredInstead(qint64 key);
    // What the user calls a control.
    QString fieldNameOf(const ControlDescriptor &control) const;
    QString tableOf(const RowCheck &check) const;
    // Connects each filled field to the fields it is worked out from.
    void wireFillings();
    void fillIn(const ControlDescriptor &control);
    bool isBlank(const QString &control) const;

    const FormDescriptor &m_descriptor;
    QWidget *m_page = nullptr;
    QHash<QString, QWidget *> m_controls;
    QPushButton *m_save = nullptr;
    QLabel *m_missing = nullptr;
    std::optional<qint64> m_corrected;
    std::optional<qint64> m_conflicting;
    // While the form itself sets its fields (a reset, a stored row shown), nothing is filled in.
    bool m_settingFields = false;
    QString m_fillCause;
    // What each filled field was last given, so that a value nobody typed can be taken back.
    QHash<QString, QString> m_filled;
};

} // namespace cradix
