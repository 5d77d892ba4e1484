#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// What the finance analysis window shows, computed from the account book without drawing anything:
// the income-against-expense bars, the slices of the two share charts and the figures of the two
// figures pages. Every sum is the database's own, read with bound statements.
namespace cradix::finance {

// A bar of the comparison chart or a slice of a share chart: what it stands for and its amount.
struct ChartValue
{
    QString label;
    double value = 0;
};

// Which half of the book a share chart or a figures page is about.
enum class Side { Income, Expense };

// One bar per 类别 with the sum of 金额 over its rows: income first, then expense, then any other
// category the book holds, in text order.
QList<ChartValue> incomeAgainstExpense();

// The items of a side's share chart, each with the sum of its amounts: the slices, one per item
// whose sum is above zero, and apart from them the items whose sum is zero or less, which a pie
// cannot show (a slice is drawn by its size, and a sum below zero has none). Items of the vocabulary
// come in its order, other item texts after them in text order. The group of rows of the other side
// (no item and no sum) is left out; so is any item whose rows hold no amount.
struct ItemShares
{
    QList<ChartValue> slices;
    QList<ChartValue> leftOut;
};
ItemShares itemShares(Side side);

// A slice's share of the whole in per cent, as its label shows it: one decimal at most, "76.9%",
// "50%"; a share too small to show as 0.1% reads "<0.1%" rather than "0%".
QString shareText(double part, double whole);

// The text of a value label on a figures page: the sum by the program's money rule with its unit,
// "1,989,927.30 元"; an empty sum (no row) reads "0.00 元".
QString figureText(const QVariant &sum);

// One item of a figures page: the item's text as the account book stores it in 收支项目, the
// caption shown before its value, and the name of the label showing the value.
struct ItemLine
{
    QString item;
    QString caption;
    QString valueLabel;
};

// A group of items beside a bold caption (none on the income page).
struct ItemGroup
{
    QString caption = {};
    QList<ItemLine> lines;
};

// A figures page: a heading with the side's total beside it, then "其中：" and the item groups,
// each group's items in rows of `itemsPerRow`.
struct FiguresPageDescriptor
{
    QString page; // the tab page holding it
    Side side;
    QString heading;
    QString headingLabel;
    QString totalLabel;
    int itemsPerRow;
    QList<ItemGroup> groups;
};

const FiguresPageDescriptor &incomeFigures();
const FiguresPageDescriptor &expenseFigures();

// The statements of a side that take no item list (its shares and its total), as they run, for the
// descriptor checks.
QStringList fixedStatements(Side side);

// The item texts of a side, in the order of its figures page.
QStringList itemVocabulary(Side side);

// The texts of a figures page's value labels, by label name, each from figureText(): the total of
// the side's amount column over every row, and for each item the sum of 金额 over the rows whose
// 收支项目 is exactly the item's text.
QHash<QString, QString> figures(const FiguresPageDescriptor &page);

} // namespace cradix::finance
