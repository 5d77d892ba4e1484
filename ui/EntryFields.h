#pragma once

#include <QDate>
#include <QString>

#include <functional>

class QDateEdit;
class QObject;
class QWidget;

// Helpers shared by every entry form.
namespace cradix::fields {

// The text every record date column holds: "YYYY年MM月DD日", zero-padded, so that these texts sort
// by date and compare by plain equality.
QString recordDateText(const QDate &date);

// A date value column's text: ISO "YYYY-MM-DD".
QString dateValueText(const QDate &date);

// Whether a field counts as filled for a Save button: its text without leading and trailing blanks
// (full-width ones, and the characters drawn as nothing, included) and control characters is not
// empty.
bool isFilled(const QString &text);
// The text with leading and trailing blanks and control characters removed.
QString trimmed(const QString &text);

// A date picker with a calendar pop-up, showing the date as a record date text does.
QDateEdit *createDatePicker(QWidget *parent, const QString &name);

// A field's text as a save writes it: an edit or a memo as typed, a choice box's text ("请选择"
// while nothing is picked), a list's current text, a date picker's record date text. Empty for a
// widget that is none of these.
QString textOf(const QWidget *field);

// Calls `changed` whenever the text, the choice or the date of a field changes, until `context` is
// destroyed. False for a widget that is no edit, memo, list or date picker.
bool onChange(QWidget *field, const QObject *context, const std::function<void()> &changed);

} // namespace cradix::fields
