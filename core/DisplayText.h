#pragma once

#include <QString>
#include <QVariant>

class QDate;

// How stored values are written on screen wherever the program shows them (grids, trees, totals,
// charts, labels). The interface is Chinese whatever the system's language, so no rule here depends
// on the system's locale. What is stored never changes: these rules only write it for the eye.
namespace cradix::display {

// How a shown value is written.
enum class Style {
    AsStored,
    Date,   // a record date text or a date value, as date()
    Amount, // money, as amount()
    Hint,     // a reading hint, as readingHint()
    ExamKind, // an exam's kind, in today's words (words::examKind)
};

// An amount of money rounded to the fen, with two decimals and the thousands grouped:
// 1989927.3 → "1,989,927.30", -3.1 → "-3.10", 0.1 + 0.2 → "0.30". Half a fen rounds away from zero
// as the amount was typed (2.675 → "2.68", though the binary value lies just below it). An empty
// value gives the empty text; a value that is not a number is shown as stored.
QString amount(const QVariant &value);

// A stored reading hint as a grid shows it. Hints stored with the asterisks of a marked-up text
// around the button's name ("请点击**展开阅读**按钮查看详细内容") are shown without them
// ("请点击展开阅读按钮查看详细内容"); any other text as stored.
QString readingHint(const QVariant &stored);

// A sum of money with its unit: "1,989,927.30 元"; an empty sum (over no rows) is "0.00 元".
QString yuan(const QVariant &sum);

// A date the one way the screen writes dates: 2024-01-05 → "2024年1月5日".
QString date(const QDate &date);
// A stored date, a record date text ("2024年01月05日") or a date value ("2024-01-05"), written as
// date(). A text that is no such date is shown as stored.
QString date(const QVariant &stored);

// A year and month of a date: "2024年1月".
QString month(const QDate &date);

// A stored value written in a style.
QString styled(const QVariant &stored, Style style);

// The order in which a reader expects stored values sorted: empty values first, then numbers by
// their value (whether stored as numbers or typed as text: "9" before "10"), then dates by the day
// they name (record date texts and date values alike), then other texts in the order of a Chinese
// dictionary (by pinyin, with the numbers inside them by value).
bool sortsBefore(const QVariant &a, const QVariant &b);

} // namespace cradix::display
