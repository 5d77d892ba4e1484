#pragma once

#include <QString>
#include <QVariant>

class QDate;

// How stored values are written on screen wherever the program shows them (grids, totals, charts,
// labels). The interface is Chinese whatever the system's language, so no rule here depends on the
// system's locale.
namespace cradix::display {

// An amount of money rounded to the fen, without trailing zeros: 100 → "100", 100.50 → "100.5",
// 0.1 + 0.2 → "0.3". An empty value (a sum over no rows) gives the empty text; a value that is not
// a number is shown as stored.
QString amount(const QVariant &value);

// A stored reading hint as a grid shows it. Hints stored with the asterisks of a marked-up text
// around the button's name ("请点击**展开阅读**按钮查看详细内容") are shown without them
// ("请点击展开阅读按钮查看详细内容"); any other text as stored.
QString readingHint(const QVariant &stored);

// A date in the Chinese short form: 2024-01-05 → "2024/1/5".
QString shortDate(const QDate &date);
// A date value stored as ISO "YYYY-MM-DD", in the Chinese short form. A text that is not such a
// date is shown as stored.
QString shortDate(const QVariant &isoDate);

} // namespace cradix::display
