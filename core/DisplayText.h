#pragma once

#include <QString>
#include <QVariant>

// How stored values are written on screen wherever the program shows them (grids, totals, charts).
namespace DisplayText {

// An amount of money rounded to the fen, without trailing zeros: 100 → "100", 100.50 → "100.5",
// 0.1 + 0.2 → "0.3". An empty value (a sum over no rows) gives the empty text; a value that is not
// a number is shown as stored.
QString amount(const QVariant &value);

// A date value stored as ISO "YYYY-MM-DD", in the system's short date form. A text that is not
// such a date is shown as stored.
QString shortDate(const QVariant &isoDate);

} // namespace DisplayText
