/*
 * Builds a data-entry form from a FormDescriptor and runs it: it creates one Qt widget per
 * control, lays runs of them out in FieldGrid layouts, and records each widget by name in
 * m_controls, which every later read and write goes through. wire() then links required fields to
 * the Save button's state, radio buttons to the fields they enable, and fill sources to the fields
 * computed from them. reset, openRecord and showRow load values while m_settingFields keeps
 * fillings quiet, and m_filled remembers what the form itself put in a field so it can be taken
 * back. save asks beforeWrite, then runs the descriptor's row checks and the write in one
 * transaction. The static problemsOf, schemaUsesOf and rowOf describe a descriptor without
 * building any widgets.
 */
#include "Form.h"

#include "ChoiceBox.h"
#include "EntryFields.h"
#include "Navigator.h"
#include "Painting.h"
#include "WindowFrame.h"

#include "core/ChildAge.h"
#include "core/Clock.h"
#include "core/Errors.h"
#include "core/OnlyRow.h"
#include "core/Schema.h"
#include "core/Sql.h"
#include "core/TDM.h"
#include "ui/FileChooser.h"
#include "ui/Guard.h"
#include "ui/Prompter.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QToolButton>
#include <QVBoxLayout>

namespace cradix {

using Kind = ControlDescriptor::Kind;
using Place = ControlDescriptor::Place;
using Value = ColumnSource::Value;

namespace {

// Added to the refusal of a new record whose key the table already holds.
const QString OfferStoredRecord
    = QStringLiteral("\n\n  要打开已经保存的这一条，修改或补充它吗？\n  刚才写下的文字会接在原来的文字后面，按“保存”后才写入档案。");

// Tags the label with a "role" property (label, unit, hint, missing) so that other code can tell
// these kinds of text apart.
QLabel *createLabel(const QString &text, const QString &role, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setProperty("role", role);
    return label;
}

// Whether a control keeps the width its content needs rather than filling its cell.
bool keepsNaturalWidth(const ControlDescriptor &c)
{
    // Dates, choice boxes and radio buttons keep their natural width, and so does any control
    // given a fixed width.
    return c.kind == Kind::Date || c.kind == Kind::Choice || c.kind == Kind::Radio || c.width > 0;
}

// Lays out a run of fields: a grid of (label, field, unit) pairs, as many pairs side by side as
// the widest row has; a memo takes a row of its own and the room that is left. A pair column whose
// fields all keep their natural width takes no more room than they need.
class FieldGrid
{
public:
    // The first pass only measures. It counts the widest row in pairs and notes, for each pair
    // column, whether every field that starts there keeps its natural width. For example, a line
    // field, then a date on the same row, then a choice box on a new row give pairs = 2 with
    // natural = {false, true}, so a compact form stretches only column 1.
    FieldGrid(const QList<ControlDescriptor> &controls, const FormDescriptor &form, QWidget *parent)
        : m_grid(new QGridLayout), m_parent(parent), m_labelWidth(form.labelWidth)
    {
        // pairs starts at 1 so that a grid holding only memos still has its three columns.
        int pairs = 1;
        int inRow = 0;
        QList<bool> natural;
        for (const ControlDescriptor &c : controls) {
            // A memo, a new row and a new grid each start counting pairs again from zero.
            if (c.kind == Kind::Memo || c.place == Place::NewRow || c.place == Place::NewGrid)
                inRow = 0;
            // A memo's field spans from column 1, so the first pair column stops being natural.
            if (c.kind == Kind::Memo) {
                // A memo fills the row: its field column takes the room.
                if (natural.isEmpty())
                    natural << false;
                natural[0] = false;
                continue;
            }
            // A Beside control joins the previous field's cell and takes no pair of its own.
            if (c.place == Place::Beside)
                continue;
            const int first = inRow;
            // A wide field counts as a single pair here, although add() lets it run to the end of
            // its row.
            pairs = std::max(pairs, inRow += std::max(1, c.wide ? 1 : c.span));
            while (natural.size() < inRow)
                natural << true;
            // Only the pair where a field starts is marked. A field spanning several pairs makes
            // that starting column stretch.
            natural[first] = natural[first] && keepsNaturalWidth(c) && c.span <= 1 && !c.wide;
        }
        // Each pair has three columns: the label, the field cell and the unit.
        m_columns = 3 * pairs;
        m_grid->setHorizontalSpacing(6);
        m_grid->setVerticalSpacing(form.rowSpacing);
        for (int pair = 0; pair < pairs; ++pair) {
            // A form that is not compact stretches every field column. A compact one stretches
            // only those with some field that fills its cell. Pairs never recorded count as
            // natural.
            const bool stretches = !form.compact || !natural.value(pair, true);
            m_grid->setColumnStretch(3 * pair + 1, stretches ? 1 : 0);
        }
    }

    QGridLayout *layout() const { return m_grid; }
    // Whether a memo takes the room that is left; otherwise the fields keep to the top.
    bool fillsHeight() const { return m_fills; }

    // Adds a field with its label, unit, hint and (for a path) its button.
    void add(const ControlDescriptor &c, QWidget *field, QWidget *button)
    {
        // Natural-width fields are left-aligned and get stretch factor 0, so the cell's trailing
        // stretch takes the spare room.
        const bool natural = keepsNaturalWidth(c);
        const Qt::Alignment alignment = natural ? Qt::AlignLeft : Qt::Alignment();
        // If no cell exists yet, a Beside control falls through and is placed like an ordinary
        // field.
        if (c.place == Place::Beside && m_cell) {
            // Before the cell's closing stretch, when it has one.
            m_cell->insertWidget(m_cellStretched ? m_cell->count() - 1 : m_cell->count(), field,
                                 natural ? 0 : 1, alignment);
            return;
        }
        // A memo always takes a new row. Its label, if any, is top-aligned in column 0 and the
        // field spans every column after it.
        if (c.kind == Kind::Memo) {
            ++m_row;
            m_pair = 0;
            int column = 0;
            if (!c.label.isEmpty()) {
                m_grid->addWidget(label(c, field), m_row, 0, Qt::AlignRight | Qt::AlignTop);
                column = 1;
            }
            m_grid->addWidget(field, m_row, column, 1, m_columns - column);
            // A memo with no line count takes the grid's spare height. buildFields then gives the
            // whole grid stretch 1.
            if (c.lines == 0) {
                m_grid->setRowStretch(m_row, 1);
                m_fills = true;
            }
            return;
        }
        // The first field starts row 0 because m_row begins at -1. Other fields continue on the
        // current row at the pair after the previous field.
        if (c.place == Place::NewRow || c.place == Place::NewGrid || m_row < 0) {
            ++m_row;
            m_pair = 0;
        } else {
            m_pair = m_nextPair;
        }
        const int column = 3 * m_pair;
        // A wide field takes the rest of the row's pairs. For example, in a two-pair grid a wide
        // field at pair 0 takes 2 pairs, so fieldSpan = 3*2-2 = 4 covers columns 1 to 4 and its
        // unit goes in column 5.
        const int pairsTaken = c.wide ? m_columns / 3 - m_pair : std::max(1, c.span);
        m_nextPair = m_pair + pairsTaken;
        if (!c.label.isEmpty())
            m_grid->addWidget(label(c, field), m_row, column, Qt::AlignRight | Qt::AlignVCenter);
        m_cell = new QHBoxLayout;
        // With a folder button there is no gap, so the button sits directly against its path
        // field.
        m_cell->setSpacing(button ? 0 : 8);
        m_cell->addWidget(field, natural ? 0 : 1, alignment);
        if (button)
            m_cell->addWidget(button);
        // Remembered so that a later Beside control can be inserted before the trailing stretch
        // instead of after it.
        m_cellStretched = natural;
        if (natural)
            m_cell->addStretch(1);
        // A field of several pairs covers their label and unit cells too.
        const int fieldSpan = 3 * pairsTaken - 2;
        // A one-pair field spans 3*1-2 = 1 column: the field column between its label and its
        // unit.
        m_grid->addLayout(m_cell, m_row, column + 1, 1, fieldSpan);
        if (!c.unit.isEmpty())
            m_grid->addWidget(createLabel(c.unit, QStringLiteral("unit"), m_parent), m_row,
                              column + 1 + fieldSpan);
        // The hint starts in the column after the field and runs to the end of the row. It is
        // dropped when the field already reaches the last column.
        if (!c.hint.isEmpty() && column + 1 + fieldSpan < m_columns) {
            QLabel *hint = createLabel(c.hint, QStringLiteral("hint"), m_parent);
            hint->setWordWrap(true);
            m_grid->addWidget(hint, m_row, column + 1 + fieldSpan, 1, m_columns - column - 1 - fieldSpan);
        }
    }

private:
    // The label before a field, naming it for the keyboard and for assistive technology.
    QLabel *label(const ControlDescriptor &c, QWidget *field) const
    {
        // setBuddy ties the label's mnemonic and accessible name to the field it precedes.
        QLabel *label = createLabel(c.label, QStringLiteral("label"), m_parent);
        label->setAlignment(Qt::AlignRight | (c.kind == Kind::Memo ? Qt::AlignTop : Qt::AlignVCenter));
        label->setBuddy(field);
        // Only labels in the first pair get the fixed width. Every run of controls builds its own
        // grid, so this keeps the first label column lined up from one grid to the next.
        if (m_labelWidth > 0 && m_pair == 0)
            label->setFixedWidth(m_labelWidth);
        return label;
    }

    // The grid is created here and handed to the caller through layout(), which adds it to a box
    // layout.
    QGridLayout *m_grid;
    QWidget *m_parent;
    int m_labelWidth = 0;
    // The horizontal layout of the last ordinary field, into which Beside controls are inserted.
    QHBoxLayout *m_cell = nullptr;
    bool m_cellStretched = false;
    // Three times the number of pairs, as set by the constructor.
    int m_columns = 3;
    // The current row; -1 until the first field is added.
    int m_row = -1;
    int m_pair = 0;
    // The pair where the next field on the same row starts: the current pair plus the pairs the
    // last field took.
    int m_nextPair = 0;
    // Set once a memo with no fixed line count has taken the row stretch.
    bool m_fills = false;
};

// A record date text ("2009年08月10日") or an ISO date.
QDate storedDate(const QVariant &value)
{
    // The record format is tried first. If neither format parses, the result is invalid and
    // setValue leaves the picker as it was.
    const QString text = value.toString();
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy年MM月dd日"));
    return date.isValid() ? date : QDate::fromString(text, Qt::ISODate);
}

} // namespace

// Builds a filling that recomputes an age text whenever the named date picker changes, counted
// from the stored birth date up to the picker's date.
Filling childAgeOn(const QString &picker)
{
    return {.from = {picker}, .value = [picker](const Form &form) -> QVariant {
                const std::optional<QDate> birth = age::storedBirthDate();
                // With no stored birth date the result is an empty string. fillIn treats that as
                // "nothing known" and takes back an age it had given earlier.
                return birth ? age::text(*birth, form.date(picker)) : QString();
            }};
}

// Builds the whole page, including its own Save button, and then wires it.
Form::Form(const FormDescriptor &descriptor, QWidget *page)
    : QObject(page), m_descriptor(descriptor), m_page(page)
{
    build(page);
    wire();
}

// Puts only the fields into a layout the caller owns and uses the caller's Save button. wire
// throws if that button is null.
Form::Form(const FormDescriptor &descriptor, QWidget *parent, QBoxLayout *layout, QPushButton *save)
    : QObject(parent), m_descriptor(descriptor), m_page(parent), m_save(save)
{
    buildFields(m_descriptor.controls, parent, layout);
    wire();
}

// Must run after the widgets exist, because every link looks controls up by name in m_controls.
void Form::wire()
{
    // Any edit to a required field re-evaluates whether Save can be pressed.
    for (const QString &name : m_descriptor.required)
        fields::onChange(m_controls.value(name), this, [this] { updateSaveButton(); });
    // A control with enabledBy is enabled exactly while its radio is checked. The state is synced
    // once here and then follows the toggled signal.
    for (const ControlDescriptor &c : m_descriptor.controls) {
        auto *radio = qobject_cast<QRadioButton *>(m_controls.value(c.enabledBy));
        QWidget *dependent = m_controls.value(c.name);
        if (!radio || !dependent)
            continue;
        dependent->setEnabled(radio->isChecked());
        connect(radio, &QRadioButton::toggled, dependent, &QWidget::setEnabled);
    }
    // Checked before anything else is connected, because updateSaveButton below dereferences
    // m_save.
    if (!m_save)
        throw Error(QStringLiteral("表单“%1”没有保存按钮。").arg(m_descriptor.groupCaption));
    connectGuarded(m_save, &QPushButton::clicked, this, &Form::save);
    wireFillings();
    updateSaveButton();
}

// One connection is made per (filled control, source) pair, so a field with two sources is
// recomputed when either of them changes.
void Form::wireFillings()
{
    for (const ControlDescriptor &c : m_descriptor.controls) {
        if (!c.fill.value)
            continue;
        for (const QString &source : c.fill.from) {
            // A look-up of the archive may fail: the guard tells, and the field keeps its value.
            fields::onChange(m_controls.value(source), this, [this, &c, source] {
                // The lambda holds a reference to an element of m_descriptor.controls, so that
                // list must not be changed once the form is wired. Changes made while reset or
                // showRow load values are ignored here.
                if (m_settingFields)
                    return;
                // m_fillCause names the source that changed, and only while the fill runs.
                m_fillCause = source;
                runGuarded([this, &c] { fillIn(c); });
                m_fillCause.clear();
            });
        }
    }
}

// A field counts as blank when its trimmed text is empty, or when it is a choice box still showing
// its placeholder.
bool Form::isBlank(const QString &control) const
{
    const QString value = fields::trimmed(text(control));
    return value.isEmpty() || (qobject_cast<ChoiceBox *>(m_controls.value(control)) && value == ChoiceBox::Placeholder);
}

// Sets one filled control from its fill function and remembers the text it now shows, so a later
// empty result can tell the form's value from the user's.
void Form::fillIn(const ControlDescriptor &c)
{
    const QVariant value = c.fill.value(*this);
    // For example, if the form put "X" in the field and the user never touched it, an empty result
    // restores resetTo. If the user changed it to "Y", the "Y" stays. Dates are never taken back.
    if (value.toString().isEmpty()) {
        // Nothing known: a value the form gave is taken back, one the user typed stays.
        const auto given = m_filled.constFind(c.name);
        if (given != m_filled.constEnd() && c.kind != Kind::Date && *given == text(c.name))
            setValue(c.name, c.resetTo);
        m_filled.remove(c.name);
        return;
    }
    setValue(c.name, value);
    // The text is read back from the widget, so it is compared later in the same form the widget
    // shows.
    m_filled.insert(c.name, text(c.name));
}

// When onlyBlank is set, dates are skipped, since a picker always holds a date, and so are fields
// that already show something. When it is not set, every filled control is recomputed.
void Form::fillIn(bool onlyBlank)
{
    for (const ControlDescriptor &c : m_descriptor.controls) {
        if (!c.fill.value || (onlyBlank && (c.kind == Kind::Date || !isBlank(c.name))))
            continue;
        fillIn(c);
    }
}

// Checks a descriptor for inconsistencies without building it and returns one English sentence per
// problem. An empty list means none were found.
QStringList Form::problemsOf(const FormDescriptor &descriptor)
{
    QHash<QString, Kind> declared;
    // If a name is declared twice, the later kind wins.
    for (const ControlDescriptor &c : descriptor.controls)
        declared.insert(c.name, c.kind);
    QStringList problems;
    // A required name must be a declared line, path, memo or choice, because missingFields reads
    // its text. Dates and radios always have a value.
    for (const QString &name : descriptor.required) {
        const auto kind = declared.constFind(name);
        if (kind == declared.constEnd() || *kind == Kind::Date || *kind == Kind::Radio)
            problems << QStringLiteral("required control %1 is not a text field or choice box").arg(name);
    }
    // Both the columns that are written and the columns each row check looks up need a source.
    QList<const ColumnSource *> sources;
    for (const ColumnSource &source : descriptor.columns)
        sources << &source;
    for (const RowCheck &check : descriptor.checks) {
        for (const ColumnSource &source : check.where)
            sources << &source;
    }
    for (const ColumnSource *source : std::as_const(sources)) {
        const bool computed = source->value == Value::Computed;
        // A computed column needs its compute function. Any other column needs a declared control
        // to read from.
        if (computed ? !source->compute : !declared.contains(source->control))
            problems << QStringLiteral("column %1 has no source").arg(source->column);
        else if (computed && !source->control.isEmpty() && !declared.contains(source->control))
            problems << QStringLiteral("column %1 shows in %2, which is not declared")
                            .arg(source->column, source->control);
    }
    for (const ControlDescriptor &c : descriptor.controls) {
        // An undeclared enabledBy falls back to Kind::Line here, so it is reported too.
        if (!c.enabledBy.isEmpty() && declared.value(c.enabledBy, Kind::Line) != Kind::Radio)
            problems << QStringLiteral("%1 is enabled by %2, which is not a radio button")
                            .arg(c.name, c.enabledBy);
        if (c.kind == Kind::Path && c.button.isEmpty())
            problems << QStringLiteral("the path %1 has no folder button").arg(c.name);
        // Every source of a filling must be declared, since wireFillings connects to it by name.
        for (const QString &source : c.fill.from) {
            if (!declared.contains(source))
                problems << QStringLiteral("%1 is filled in from %2, which is not declared").arg(c.name, source);
        }
        // A filling with no source would never be triggered by a change.
        if (c.fill.value && c.fill.from.isEmpty())
            problems << QStringLiteral("%1 is filled in from nothing").arg(c.name);
    }
    return problems;
}

// Lists the tables and columns the form touches. The first entry matches what save writes: the
// category, every column source, then the reading hint.
QList<SchemaUse> Form::schemaUsesOf(const FormDescriptor &descriptor)
{
    // The category and reading-hint columns are listed only when the descriptor sets them, just as
    // save writes them only then.
    SchemaUse use{.table = descriptor.table};
    if (!descriptor.category.isEmpty())
        use.columns << QString(schema::Category);
    for (const ColumnSource &source : descriptor.columns)
        use.columns << source.column;
    if (!descriptor.readingHint.isEmpty())
        use.columns << QString(schema::ReadingHint);
    QList<SchemaUse> uses{use};
    // A check with no table looks in the form's own table.
    for (const RowCheck &check : descriptor.checks) {
        SchemaUse looked{.table = check.table.isEmpty() ? descriptor.table : check.table};
        for (const ColumnSource &source : check.where)
            looked.columns << source.column;
        uses << looked;
    }
    return uses;
}

// Summarises a descriptor for an inventory. Every schema use is stamped with the owner, and the
// control list includes the object names that createPathButton and build give to folder, link and
// save buttons.
DescriptorRow Form::rowOf(const FormDescriptor &descriptor, const QString &owner, const QString &window,
                          const QString &container)
{
    DescriptorRow row{.owner = owner,
                      .window = window,
                      .container = container,
                      .uses = schemaUsesOf(descriptor),
                      .problems = problemsOf(descriptor)};
    for (SchemaUse &use : row.uses)
        use.owner = owner;
    for (const ControlDescriptor &c : descriptor.controls) {
        row.controls << c.name;
        if (!c.button.isEmpty())
            row.controls << c.button;
    }
    for (const LinkButton &link : descriptor.linkButtons)
        row.controls << link.name;
    if (!descriptor.saveButton.isEmpty())
        row.controls << descriptor.saveButton;
    return row;
}

// Creates the widget for one control, gives it the control's name as its object name and registers
// it in m_controls, replacing any earlier widget of that name.
QWidget *Form::createControl(const ControlDescriptor &c, QWidget *parent)
{
    QWidget *widget = nullptr;
    switch (c.kind) {
    case Kind::Line:
    case Kind::Path: {
        auto *line = new QLineEdit(c.start, parent);
        // A path cannot be typed into. It changes only through pickFile.
        line->setReadOnly(c.kind == Kind::Path);
        widget = line;
        break;
    }
    case Kind::Memo: {
        auto *memo = new QPlainTextEdit(c.start, parent);
        memo->setTabChangesFocus(true);
        // A fixed line count sets the height to the line spacing times the count plus 12. For
        // example, a spacing of 17 and 3 lines give 63 pixels.
        if (c.lines > 0) {
            memo->setFixedHeight(memo->fontMetrics().lineSpacing() * c.lines + 12);
        } else {
            // An open-ended memo keeps its scroll bar and grows with the row stretch that
            // FieldGrid gives it.
            memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            memo->setMinimumHeight(60);
        }
        widget = memo;
        break;
    }
    case Kind::Date: {
        QDateEdit *picker = fields::createDatePicker(parent, c.name);
        // A new date field starts at the application clock's today, as reset also sets it.
        picker->setDate(appClock().today());
        // A small dialog shows the compact form of a date.
        if (m_descriptor.compact)
            picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        else
            picker->setMinimumWidth(130);
        widget = picker;
        break;
    }
    case Kind::Choice: {
        auto *box = new ChoiceBox(parent);
        // An empty item becomes a separator only when the control asks for separators. Otherwise
        // it is added as an ordinary empty item.
        for (const QString &item : c.items) {
            if (c.separators && item.isEmpty())
                box->insertSeparator(box->count());
            else
                box->addItem(item);
        }
        box->setTypable(c.typable);
        // The start text is set after the items have been added.
        box->setText(c.start);
        box->setMinimumWidth(m_descriptor.compact ? 85 : 110);
        widget = box;
        break;
    }
    case Kind::Radio: {
        auto *radio = new QRadioButton(c.caption, parent);
        radio->setChecked(c.checked);
        widget = radio;
        break;
    }
    }
    // A fixed width overrides any minimum width set above, and keepsNaturalWidth treats the
    // control as natural.
    if (c.width > 0)
        widget->setFixedWidth(c.width);
    widget->setObjectName(c.name);
    if (!c.toolTip.isEmpty())
        widget->setToolTip(c.toolTip);
    m_controls.insert(c.name, widget);
    return widget;
}

QWidget *Form::createPathButton(const ControlDescriptor &c, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(c.button);
    button->setAutoRaise(true);
    button->setIcon(painting::folderIcon());
    button->setFixedSize(23, 22);
    if (!c.buttonTip.isEmpty())
        button->setToolTip(c.buttonTip);
    // c is copied into the lambda, so the button keeps working whatever happens to the
    // descriptor's list.
    connectGuarded(button, &QToolButton::clicked, this, [this, c] { pickFile(c); });
    return button;
}

// Asks the file chooser for the file; a cancelled choice keeps the path there was.
void Form::pickFile(const ControlDescriptor &c)
{
    // Throws when no line edit is registered under the name.
    auto *line = qobject_cast<QLineEdit *>(m_controls.value(c.name));
    if (!line)
        throw Error(QStringLiteral("表单中没有路径栏“%1”。").arg(c.name));
    // An empty path means the choice was cancelled.
    const QString path = fileChooser().openFile(m_page->window(), c.filter, QString());
    if (!path.isEmpty())
        line->setText(path);
}

// Returns whether any grid has a memo that takes the spare height, so the caller knows whether to
// add a stretch of its own.
bool Form::buildFields(const QList<ControlDescriptor> &controls, QWidget *parent, QBoxLayout *layout)
{
    // One grid per run of controls up to the next that starts a grid of its own.
    bool fills = false;
    // The first control of a run always opens it, even without NewGrid. For example, places {-, -,
    // NewGrid, -} give the runs [0,1] and [2,3].
    for (qsizetype first = 0; first < controls.size();) {
        qsizetype end = first + 1;
        while (end < controls.size() && controls[end].place != Place::NewGrid)
            ++end;
        const QList<ControlDescriptor> run = controls.mid(first, end - first);
        FieldGrid grid(run, m_descriptor, parent);
        for (const ControlDescriptor &c : run) {
            QWidget *field = createControl(c, parent);
            grid.add(c, field, c.kind == Kind::Path ? createPathButton(c, parent) : nullptr);
        }
        // Only a grid holding an open-ended memo takes the layout's spare room.
        layout->addLayout(grid.layout(), grid.fillsHeight() ? 1 : 0);
        fills = fills || grid.fillsHeight();
        first = end;
    }
    return fills;
}

// Lays out the page as one column: the fields, optionally inside a captioned group box, then a row
// of link buttons, the missing-fields line and Save.
void Form::build(QWidget *page)
{
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(6);

    // With no caption the fields go straight onto the page. A stretch below them keeps them at the
    // top unless a memo fills the height.
    if (m_descriptor.groupCaption.isEmpty()) {
        // The fields stand on the page itself, with room around them.
        column->setContentsMargins(12, 20, 12, 10);
        if (!buildFields(m_descriptor.controls, page, column))
            column->addStretch(1);
    } else {
        auto *group = new QGroupBox(frame::framedCaption(m_descriptor.groupCaption), page);
        group->setObjectName(QStringLiteral("GroupBox%1").arg(m_descriptor.tab));
        auto *groupLayout = new QVBoxLayout(group);
        groupLayout->setContentsMargins(10, 12, 10, 10);

        // The fields either all stand in the group box, or stand above it while the box frames
        // the form's memo (the diary: its text is the group box's content).
        QList<ControlDescriptor> outside;
        QList<ControlDescriptor> inside;
        // With fieldsInGroup every control goes inside the box. Otherwise only memos go inside and
        // the rest stand above it.
        for (const ControlDescriptor &c : m_descriptor.controls)
            (m_descriptor.fieldsInGroup || c.kind == Kind::Memo ? inside : outside).append(c);

        if (!outside.isEmpty())
            buildFields(outside, page, column);
        // A group with no height-filling memo gets a stretch, so its fields stay at the top of the
        // box.
        if (!buildFields(inside, group, groupLayout))
            groupLayout->addStretch(1);
        // The group takes all the spare height of the page column.
        column->addWidget(group, 1);
    }

    auto *buttons = new QHBoxLayout;
    // Each link button is named after its LinkButton entry, so linkButton() and the navigation can
    // find it by that name.
    for (const LinkButton &link : m_descriptor.linkButtons) {
        auto *button = new QToolButton(page);
        button->setObjectName(link.name);
        button->setText(link.caption);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setProperty("role", QStringLiteral("link"));
        // What the button opens is the navigation's to say.
        connectGuarded(button, &QToolButton::clicked, button, [button] { navigator().trigger(button); });
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    // Why Save waits stands just before it, taking most of the room left on the row so that a
    // list of a few fields stays on one line.
    buttons->addWidget(missingFieldsLine(), 3);
    buttons->addSpacing(8);
    // m_save is still null when missingFieldsLine() runs just above, so that label starts hidden
    // until wire() calls updateSaveButton.
    m_save = new QPushButton(QStringLiteral("保存"), page);
    m_save->setObjectName(m_descriptor.saveButton);
    m_save->setFixedSize(75, 25);
    buttons->addWidget(m_save);
    column->addLayout(buttons);
}

QAbstractButton *Form::linkButton(const QString &name) const
{
    // The search covers every button under the page by object name, Save included.
    return m_page->findChild<QAbstractButton *>(name);
}

QString Form::text(const QString &control) const
{
    const QWidget *widget = m_controls.value(control);
    // Throws for an unknown name, so a misspelt name fails loudly instead of reading as blank.
    if (!widget)
        throw Error(QStringLiteral("表单中没有控件“%1”。").arg(control));
    return fields::textOf(widget);
}

// Gives a null QDate when the control is not a date picker.
QDate Form::date(const QString &control) const
{
    auto *picker = qobject_cast<QDateEdit *>(m_controls.value(control));
    return picker ? picker->date() : QDate();
}

// False for an unknown name and for a control that is not a radio button.
bool Form::isChecked(const QString &radio) const
{
    auto *button = qobject_cast<QRadioButton *>(m_controls.value(radio));
    return button && button->isChecked();
}

// Chooses how to set the value from the widget's type. An unknown name does nothing, because the
// lookup gives null and every qobject_cast of null fails.
void Form::setValue(const QString &control, const QVariant &value)
{
    QWidget *w = m_controls.value(control);
    const QString text = value.toString();
    if (auto *line = qobject_cast<QLineEdit *>(w)) {
        line->setText(text);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(w)) {
        memo->setPlainText(text);
    } else if (auto *box = qobject_cast<ChoiceBox *>(w)) {
        box->setText(text);
    } else if (auto *picker = qobject_cast<QDateEdit *>(w)) {
        // A value that parses as no date leaves the picker's date unchanged.
        if (const QDate date = storedDate(value); date.isValid())
            picker->setDate(date);
    } else if (auto *radio = qobject_cast<QRadioButton *>(w)) {
        // Setting a radio to false does not check any other button.
        radio->setChecked(value.toBool());
    }
}

// Called with afterSave false when the form is shown, and with true after a successful Save.
// Fields marked keepOnShow or keepOnSave respectively keep their values.
void Form::reset(bool afterSave)
{
    // After a save, the save has already cleared m_corrected.
    if (!afterSave)
        m_corrected.reset();
    // Fillings stay quiet while the defaults go in. The scope guard clears the flag even if a
    // setter throws.
    m_settingFields = true;
    auto settled = qScopeGuard([this] { m_settingFields = false; });
    m_filled.clear();
    for (const ControlDescriptor &c : m_descriptor.controls) {
        // The static_casts below rely on createControl having made the matching widget type for
        // each kind.
        if ((c.keepOnShow && !afterSave) || (c.keepOnSave && afterSave))
            continue;
        QWidget *w = m_controls.value(c.name);
        switch (c.kind) {
        case Kind::Line:
        case Kind::Path:
            static_cast<QLineEdit *>(w)->setText(c.resetTo);
            break;
        case Kind::Memo:
            static_cast<QPlainTextEdit *>(w)->setPlainText(c.resetTo);
            break;
        case Kind::Date:
            static_cast<QDateEdit *>(w)->setDate(appClock().today());
            break;
        case Kind::Choice:
            static_cast<ChoiceBox *>(w)->setText(c.resetTo);
            break;
        case Kind::Radio:
            // Only a radio marked checked is set. Qt's auto-exclusivity unchecks its siblings.
            if (c.checked)
                static_cast<QRadioButton *>(w)->setChecked(true);
            break;
        }
    }
    // The flag is cleared here, before fillIn, so that a filled value can set off the fillings of
    // fields that depend on it.
    settled.dismiss();
    m_settingFields = false;
    bool stored = false;
    // A form that opens filled shows the row with the lowest key, if the table has any rows.
    if (m_descriptor.opensFilled) {
        // Both identifiers are quoted, while the key for a single record is passed as a bound
        // parameter.
        const QList<QSqlRecord> rows = DM->select(
            QStringLiteral("SELECT * FROM %1 ORDER BY %2 LIMIT 1")
                .arg(sql::quoteIdentifier(m_descriptor.table), sql::quoteIdentifier(schema::KeyColumn)));
        if (!rows.isEmpty()) {
            showRow(rows.first());
            stored = true;
        }
    }
    // A new record gets what the program knows; a stored one keeps its values, and only its blank
    // fields are filled in.
    fillIn(stored);
    // Runs last so that the missing-fields line reflects the loaded and filled values.
    updateSaveButton();
}

// Loads the record with this key for correction. When no row has it, the method returns false and
// leaves the form as it was.
bool Form::openRecord(qint64 key)
{
    const QList<QSqlRecord> rows = DM->select(
        QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
            .arg(sql::quoteIdentifier(m_descriptor.table), sql::quoteIdentifier(schema::KeyColumn)),
        {key});
    if (rows.isEmpty())
        return false;
    // reset(false) clears m_corrected, so the key is set only after loading. From then on save
    // updates this row.
    reset(false);
    showRow(rows.first());
    m_corrected = key;
    // A stored record keeps its own values, and only its blank fields get what the program knows.
    fillIn(true);
    updateSaveButton();
    return true;
}

// Opens a stored record in place of a new one without losing what was typed. Memo texts are copied
// first, because openRecord resets every field.
void Form::openStoredInstead(qint64 key)
{
    QHash<QString, QString> typed;
    for (const ControlDescriptor &c : m_descriptor.controls) {
        if (c.kind == Kind::Memo)
            typed.insert(c.name, text(c.name));
    }
    // Throws when the row is gone, for example deleted since the check that found it.
    if (!openRecord(key))
        throw Error(QStringLiteral("  要打开的记录已经不在档案中了（可能已被删除）。"));
    // Nothing typed is lost: it follows the stored text, to be kept or edited before the next Save.
    QPlainTextEdit *first = nullptr;
    for (const ControlDescriptor &c : m_descriptor.controls) {
        if (c.kind != Kind::Memo)
            continue;
        auto *memo = static_cast<QPlainTextEdit *>(m_controls.value(c.name));
        const QString added = fields::trimmed(typed.value(c.name));
        const QString stored = memo->toPlainText();
        // Typed text is appended after the stored text on a new line. For example, stored "A" and
        // typed "B" give "A\nB". Text the stored memo already contains is not added twice, and a
        // blank stored memo is simply replaced.
        if (!added.isEmpty() && !stored.contains(added))
            memo->setPlainText(fields::trimmed(stored).isEmpty() ? added : stored + u'\n' + added);
        if (!first)
            first = memo;
    }
    // The cursor goes to the end of the first memo, where the typed text now sits.
    if (first) {
        first->setFocus();
        first->moveCursor(QTextCursor::End);
    }
    updateSaveButton();
}

// Copies a database row into the fields. Columns missing from the record are skipped, and a
// column's own show function takes the place of setValue.
void Form::showRow(const QSqlRecord &row)
{
    // Loading is not an edit: the flag keeps fillings from firing, and clearing m_filled means no
    // loaded value is later taken back as the form's own.
    m_settingFields = true;
    const auto settled = qScopeGuard([this] { m_settingFields = false; });
    m_filled.clear();
    for (const ColumnSource &source : m_descriptor.columns) {
        if (row.indexOf(source.column) < 0)
            continue;
        const QVariant value = row.value(source.column);
        // A computed column that is NULL in the row leaves its field with whatever reset or a
        // filling gave it.
        if (source.show)
            source.show(*this, value);
        else if (!source.control.isEmpty() && !(source.value == Value::Computed && value.isNull()))
            setValue(source.control, value);
    }
}

// Ready means no required field is missing.
bool Form::isReady() const
{
    return missingFields().isEmpty();
}

// Gives the name the missing-fields line uses. An explicit fieldName comes first, then the label
// or caption with whitespace and colons removed, then, for a memo, the group caption, and last the
// object name.
QString Form::fieldNameOf(const ControlDescriptor &c) const
{
    if (!c.fieldName.isEmpty())
        return c.fieldName;
    QString name = c.label.isEmpty() ? c.caption : c.label;
    // "宝宝姓名：", " 愈       后\n禁忌事项：" → "宝宝姓名", "愈后禁忌事项"
    name.remove(QRegularExpression(QStringLiteral("[\\s：:]")));
    if (name.isEmpty() && c.kind == Kind::Memo)
        name = m_descriptor.groupCaption;
    return name.isEmpty() ? c.name : name;
}

// Lists missing fields in the order of the descriptor's required list.
QStringList Form::missingFields() const
{
    QStringList missing;
    for (const QString &name : m_descriptor.required) {
        const QString value = fields::trimmed(text(name));
        // For a choice box only the placeholder counts as missing, so an empty typed choice does
        // not.
        const bool isChoice = qobject_cast<QComboBox *>(m_controls.value(name)) != nullptr;
        if (!(isChoice ? value == ChoiceBox::Placeholder : value.isEmpty()))
            continue;
        // The name is looked up among the controls to give the name a person reads.
        for (const ControlDescriptor &c : m_descriptor.controls) {
            if (c.name == name)
                missing << fieldNameOf(c);
        }
    }
    return missing;
}

// Empty when nothing is missing. Otherwise it is a prefix followed by the names joined with an
// ideographic comma.
QString Form::missingFieldsText() const
{
    const QStringList missing = missingFields();
    return missing.isEmpty() ? QString() : QStringLiteral("还需填写：") + missing.join(QStringLiteral("、"));
}

// Created once, on first use. build places it on the button row.
QLabel *Form::missingFieldsLine()
{
    if (!m_missing) {
        m_missing = createLabel(QString(), QStringLiteral("missing"), m_page);
        m_missing->setObjectName(QStringLiteral("MissingFields"));
        // Plain text, so a field name is never read as rich text.
        m_missing->setTextFormat(Qt::PlainText);
        m_missing->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A long list wraps rather than pushing Save aside.
        m_missing->setWordWrap(true);
        m_missing->setMinimumWidth(120);
        // With no Save button yet there is nothing to report, so the line stays hidden until
        // updateSaveButton runs.
        if (m_save)
            updateSaveButton();
        else
            m_missing->hide();
    }
    return m_missing;
}

// Requires m_save to be set, which wire guarantees. Save is enabled only when nothing is missing,
// and its tool tip and the missing line both show the list.
void Form::updateSaveButton()
{
    const QString missing = missingFieldsText();
    m_save->setEnabled(missing.isEmpty());
    m_save->setToolTip(missing);
    if (m_missing) {
        m_missing->setText(missing);
        m_missing->setVisible(!missing.isEmpty());
    }
}

// Gives the value written to or compared against one column. Text is taken as the widget shows it,
// without trimming.
QVariant Form::valueOf(const ColumnSource &source) const
{
    switch (source.value) {
    case Value::Text:
        return text(source.control);
    // RecordDate and DateValue are two text forms of the picker's date, built by the fields
    // helpers.
    case Value::RecordDate:
        return fields::recordDateText(date(source.control));
    case Value::DateValue:
        return fields::dateValueText(date(source.control));
    case Value::Computed:
        return source.compute(*this);
    }
    return {};
}

// A check with no table of its own looks in the form's table.
QString Form::tableOf(const RowCheck &check) const
{
    return check.table.isEmpty() ? m_descriptor.table : check.table;
}

// Runs each row check in order and returns the first refusal, or an empty string when every check
// passes. m_conflicting ends up set only when the failure was a matching row found in the form's
// own table.
QString Form::failedCheck()
{
    // Cleared first, so a conflict key from an earlier Save cannot linger.
    m_conflicting.reset();
    for (const RowCheck &check : m_descriptor.checks) {
        // Each check asks whether a row exists whose columns equal the current form values, all of
        // them joined with AND.
        const QString table = tableOf(check);
        QStringList conditions;
        QVariantList values;
        // Values are bound in the same order as their conditions.
        for (const ColumnSource &source : check.where) {
            conditions << sql::quoteIdentifier(source.column) + QStringLiteral(" = ?");
            values << valueOf(source);
        }
        // The row being corrected is not another row with the same key.
        if (m_corrected && table == m_descriptor.table) {
            // A correction that keeps the record's key adds no repeat: a twin the archive already
            // held (stored before the check existed) does not stop the rest being corrected.
            if (check.expect == RowCheck::Expect::Absent && !conditions.isEmpty()
                && !DM->selectValue(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND %3")
                                        .arg(sql::quoteIdentifier(table), sql::quoteIdentifier(schema::KeyColumn),
                                             conditions.join(QStringLiteral(" AND "))),
                                    QVariantList{*m_corrected} + values)
                        .isNull())
                continue;
            // For example, when correcting row 7 after its name was changed to "M" while row 9
            // holds "M", the first query finds no match on row 7, this condition leaves row 7 out,
            // row 9 is found, and the check fails with m_conflicting = 9.
            conditions << sql::quoteIdentifier(schema::KeyColumn) + QStringLiteral(" <> ?");
            values << *m_corrected;
        }
        // One matching key is enough. LIMIT 1 keeps the lookup to a single row.
        const QVariant key
            = DM->selectValue(QStringLiteral("SELECT %1 FROM %2 WHERE %3 LIMIT 1")
                                  .arg(sql::quoteIdentifier(schema::KeyColumn), sql::quoteIdentifier(table),
                                       conditions.join(QStringLiteral(" AND "))),
                              values);
        const bool found = !key.isNull();
        // A check passes when a row was found exactly as often as it expects one: Present needs a
        // match, Absent needs none.
        if (found == (check.expect == RowCheck::Expect::Present))
            continue;
        // Only a row in the form's own table can be opened in place of the new one.
        if (found && table == m_descriptor.table)
            m_conflicting = key.toLongLong();
        return check.refusal;
    }
    return {};
}

// Writes the form's values after any beforeWrite verdict and every row check. On success it
// reports, clears the correction, resets for the next entry and emits saved.
void Form::save()
{
    // Save can still be reached while fields are missing, for example by a direct call, so the
    // rule is checked again.
    if (!isReady())
        return;
    QWidget *window = m_page->window();
    // A beforeWrite verdict either refuses with an error, asks a question, or lets the save go on.
    if (m_descriptor.beforeWrite) {
        const Verdict verdict = m_descriptor.beforeWrite(*this);
        if (verdict.kind == Verdict::Kind::Refuse) {
            prompter().error(window, verdict.text);
            return;
        }
        if (verdict.kind == Verdict::Kind::Ask) {
            // Without custom button captions a plain confirmation is asked. Otherwise a question
            // with the verdict's own accept and reject captions.
            const bool goOn = verdict.accept.isEmpty()
                                  ? prompter().confirm(window, verdict.text, verdict.caption)
                                  : prompter().question(window, verdict.text, verdict.caption, verdict.accept,
                                                        verdict.reject);
            if (!goOn)
                return;
        }
    }

    // The look-ups and the write form one transaction, closed before any message is shown: nothing
    // can come between what was checked and what is written.
    QString refusal;
    {
        // commit is reached only when every check passed and the write did not throw.
        TDM::Transaction transaction(*DM);
        refusal = failedCheck();
        if (refusal.isEmpty()) {
            // The fields are built in the same order schemaUsesOf lists them: category, columns,
            // reading hint.
            Fields row;
            if (!m_descriptor.category.isEmpty())
                row << Field{schema::Category, m_descriptor.category};
            for (const ColumnSource &source : m_descriptor.columns)
                row << Field{source.column, valueOf(source)};
            if (!m_descriptor.readingHint.isEmpty())
                row << Field{schema::ReadingHint, m_descriptor.readingHint};
            // OnlyRow storage goes through writeOnlyRow whether or not a record is being
            // corrected.
            if (m_descriptor.storage == FormDescriptor::Storage::OnlyRow) {
                writeOnlyRow(m_descriptor.table, row);
            } else if (m_corrected) {
                // The row being corrected may have been deleted since it was opened. The error is
                // thrown inside the transaction, so nothing is committed.
                const QVariant stillThere
                    = DM->selectValue(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2 = ?)")
                                          .arg(sql::quoteIdentifier(m_descriptor.table),
                                               sql::quoteIdentifier(schema::KeyColumn)),
                                      {*m_corrected});
                if (!stillThere.toBool())
                    throw Error(QStringLiteral("  要修改的记录已经不在档案中了（可能已被删除），没有保存。"));
                // The update targets the key openRecord remembered.
                DM->update(m_descriptor.table, *m_corrected, row);
            } else {
                // A new record is appended.
                DM->append(m_descriptor.table, row);
            }
            transaction.commit();
        }
    }
    // Refusals are shown only after the transaction scope has ended.
    if (!refusal.isEmpty()) {
        // A new record whose key is taken: the stored one can be opened instead of starting over.
        if (!m_corrected && m_conflicting && m_descriptor.offersStoredRecord) {
            // The conflicting key is copied before the prompt and passed to openStoredInstead if
            // the user agrees.
            const qint64 stored = *m_conflicting;
            if (prompter().confirm(window, refusal + OfferStoredRecord, QStringLiteral("打开已保存的记录")))
                openStoredInstead(stored);
            return;
        }
        // Any other refusal is simply shown, and the form keeps what was typed.
        prompter().information(window, refusal);
        return;
    }
    prompter().information(window, Saved);
    // Cleared before reset(true), so the next save appends a new record.
    m_corrected.reset();
    // afterSave keeps fields marked keepOnSave, and fillings run again for the next record.
    reset(true);
    Q_EMIT saved();
}

} // namespace cradix
