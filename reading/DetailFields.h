#pragma once

#include "core/DisplayText.h"

#include <QHash>
#include <QString>

#include <QList>

class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QSqlRecord;
class QWidget;

namespace cradix {

// One value of the record a details frame shows: a fixed label in black, then the value label in
// blue, then its unit.
struct DetailField
{
    QString column;         // empty: a value the window computes and fills itself
    QString label;          // the value label's object name
    QString fixed = {};     // the fixed label before it ("日期：")
    QString unit = {};      // the text after the value ("厘米", "人")
    bool sameRow = false;   // beside the previous field instead of on a row of its own
    bool hidden = false;    // kept for look-ups, never shown
    QString assessment = {}; // the object name of a label after the unit that the window fills with
                             // its judgement of the value ("ZHeight")
    QString remark = {};     // a fixed remark after the unit, in the hint's colour
    display::Style text = display::Style::AsStored; // how the value is written: a date, money
};

// The value labels of a details frame, laid out two fields to a row at most, and filled from one
// record at a time.
class DetailFields
{
public:
    // Builds the labels of `fields` into `grid` (owned by `parent`'s layout).
    DetailFields(const QList<DetailField> &fields, QWidget *parent, QGridLayout *grid);

    // Puts each field's column of `record` into its value label, written as the field says; a
    // missing row blanks them all.
    void show(const QSqlRecord &record);
    void clear();

    // A value or assessment label by its object name, and the fixed label of a value label.
    QLabel *label(const QString &name) const { return m_labels.value(name); }
    QLabel *fixedLabel(const QString &valueLabel) const { return m_fixedLabels.value(valueLabel); }
    // The text of a value label, as shown.
    QString text(const QString &name) const;
    // The value a label shows as it is stored (a date as the archive holds it), for look-ups; empty
    // while the label shows nothing.
    QString stored(const QString &name) const { return m_stored.value(name); }

    // A fixed text of the frame in black, or a value in blue.
    static QLabel *fixedLabel(const QString &text, QWidget *parent);
    static QLabel *valueLabel(const QString &name, QWidget *parent);

private:
    const QList<DetailField> &m_fields;
    QHash<QString, QLabel *> m_labels;
    QHash<QString, QLabel *> m_fixedLabels;
    QHash<QString, QString> m_stored; // by value label
};

// Shows a record's long text in a memo from its beginning: caret at the start, nothing selected.
void showLongText(QPlainTextEdit *memo, const QString &text);

} // namespace cradix
