#pragma once

#include <QDate>
#include <QString>

class QDateEdit;
class QWidget;

// Helpers shared by every entry form.
namespace cradix::fields {

// The text every record date column holds: "YYYY年MM月DD日", zero-padded, so that these texts sort
// by date and compare by plain equality.
QString recordDateText(const QDate &date);

// A date value column's text: ISO "YYYY-MM-DD".
QString dateValueText(const QDate &date);

// Whether a field counts as filled for a Save button: its text without leading and trailing blanks
// (full-width ones included) and control characters is not empty.
bool isFilled(const QString &text);
// The text with leading and trailing blanks and control characters removed.
QString trimmed(const QString &text);

// A date picker with a calendar pop-up, showing the date as a record date text does.
QDateEdit *createDatePicker(QWidget *parent, const QString &name);

} // namespace cradix::fields
