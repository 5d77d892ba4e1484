#include "FinanceBook.h"

#include "core/DisplayText.h"
#include "core/TDM.h"

#include <QSqlRecord>

#include <algorithm>
#include <cmath>

namespace cradix::finance {

namespace {

// An item line: each expense item's caption is its name followed by "：".
ItemLine line(const QString &item, const QString &caption, const QString &label)
{
    return {.item = item, .caption = caption, .valueLabel = label};
}

// clang-format off
const FiguresPageDescriptor IncomePage{
    .page = "TabSheet4", .side = Side::Income,
    .heading = "截至今日，宝宝总收入为：", .headingLabel = "Label1", .totalLabel = "Label18",
    .itemsPerRow = 1,
    .groups = {
        {.lines = {line("压岁红包", "压岁红包收入：", "Label8"),
                   line("生日红包", "生日红包收入：", "Label9"),
                   line("庆典日红包", "庆典日红包收入：", "Label10"),
                   line("亲友馈赠", "亲友馈赠收入：", "Label11"),
                   line("其它收入", "其它收入：", "Label12")}},
    },
};

const FiguresPageDescriptor ExpensePage{
    .page = "TabSheet5", .side = Side::Expense,
    .heading = "截至今日，宝宝支出总额为：", .headingLabel = "Label20", .totalLabel = "Label21",
    .itemsPerRow = 3,
    .groups = {
        {.caption = "衣食类单项支出：",
         .lines = {line("衣食类  -  服装", "服装：", "Label61"), line("衣食类  -  鞋帽", "鞋帽：", "Label62"),
                   line("衣食类  -  饰品", "饰品：", "Label63"), line("衣食类  -  奶粉", "奶粉：", "Label64"),
                   line("衣食类  -  水果", "水果：", "Label65"), line("衣食类  -  零食", "零食：", "Label66"),
                   line("衣食类  -  外餐", "外餐：", "Label67"), line("衣食类  -  其它", "其它：", "Label68")}},
        {.caption = "游戏类单项支出：",
         .lines = {line("游戏类  -  照片", "照片：", "Label69"), line("游戏类  -  玩具", "玩具：", "Label70"),
                   line("游戏类  -  连环画", "连环画：", "Label71"), line("游戏类  -  光盘", "光盘：", "Label72"),
                   line("游戏类  -  磁带", "磁带：", "Label74"), line("游戏类  -  游玩", "游玩：", "Label75"),
                   line("游戏类  -  其它", "其它：", "Label76")}},
        {.caption = "医疗类单项支出：",
         .lines = {line("医疗类  -  防疫费", "防疫费：", "Label77"), line("医疗类  -  体检费", "体检费：", "Label78"),
                   line("医疗类  -  门诊就医费", "门诊就医费：", "Label79"),
                   line("医疗类  -  住院就医费", "住院就医费：", "Label80"),
                   line("医疗类  -  药店买药费", "药店买药费：", "Label81"),
                   line("医疗类  -  其它", "其它：", "Label82")}},
        {.caption = "教育类单项支出：",
         .lines = {line("教育类  -  托儿费", "托儿费：", "Label83"), line("教育类  -  学杂费", "学杂费：", "Label84"),
                   line("教育类  -  书本费", "书本费：", "Label85"), line("教育类  -  校服费", "校服费：", "Label86"),
                   line("教育类  -  校餐费", "校餐费：", "Label87"),
                   line("教育类  -  辅导班学费", "辅导班学费：", "Label88"),
                   line("教育类  -  教辅资料费", "教辅资料费：", "Label89"),
                   line("教育类  -  补课费", "补课费：", "Label90"), line("教育类  -  其它", "其它：", "Label91")}},
        {.caption = "其它类单项支出：",
         .lines = {line("其它类  -  保险费", "保险费：", "Label92"), line("其它类  -  其它", "其它：", "Label93")}},
    },
};
// clang-format on

const QString IncomeCategory = QStringLiteral("收入");
const QString ExpenseCategory = QStringLiteral("支出");

// The statements of each side. Column names are the program's own, never taken from input.
struct SideStatements
{
    QString shares; // item, sum per item
    QString total;
};
const SideStatements &statements(Side side)
{
    static const SideStatements income{
        QStringLiteral("SELECT 收入项目, SUM(收入金额) AS 分析 FROM tb_Accounts GROUP BY 收入项目"),
        QStringLiteral("SELECT sum(收入金额) AS 累计收入 FROM tb_Accounts")};
    static const SideStatements expense{
        QStringLiteral("SELECT 支出项目, SUM(支出金额) AS 分析 FROM tb_Accounts GROUP BY 支出项目"),
        QStringLiteral("SELECT sum(支出金额) AS 累计支出 FROM tb_Accounts")};
    return side == Side::Income ? income : expense;
}

} // namespace

QStringList fixedStatements(Side side)
{
    return {statements(side).shares, statements(side).total};
}

namespace {

// Sorts chart values by a given order of labels, the others after them in text order.
void sortByVocabulary(QList<ChartValue> &values, const QStringList &order)
{
    const auto rank = [&order](const QString &label) {
        const qsizetype at = order.indexOf(label);
        return at < 0 ? order.size() : at;
    };
    std::stable_sort(values.begin(), values.end(), [&rank](const ChartValue &a, const ChartValue &b) {
        const qsizetype ra = rank(a.label), rb = rank(b.label);
        return ra != rb ? ra < rb : a.label < b.label;
    });
}

} // namespace

const FiguresPageDescriptor &incomeFigures()
{
    return IncomePage;
}

const FiguresPageDescriptor &expenseFigures()
{
    return ExpensePage;
}

QStringList itemVocabulary(Side side)
{
    QStringList items;
    for (const ItemGroup &group : (side == Side::Income ? IncomePage : ExpensePage).groups) {
        for (const ItemLine &line : group.lines)
            items << line.item;
    }
    return items;
}

QList<ChartValue> incomeAgainstExpense()
{
    QList<ChartValue> bars;
    for (const QSqlRecord &row :
         DM->select(QStringLiteral("SELECT 类别, SUM(金额) AS 收支比较 FROM tb_Accounts GROUP BY 类别"))) {
        const QVariant sum = row.value(1);
        if (sum.isNull())
            continue;
        bars << ChartValue{row.value(0).toString(), sum.toDouble()};
    }
    sortByVocabulary(bars, {IncomeCategory, ExpenseCategory});
    return bars;
}

ItemShares itemShares(Side side)
{
    ItemShares shares;
    for (const QSqlRecord &row : DM->select(statements(side).shares)) {
        const QVariant sum = row.value(1);
        if (sum.isNull())
            continue; // the rows of the other side, or an item booked without an amount
        const ChartValue item{row.value(0).toString(), sum.toDouble()};
        (item.value > 0 ? shares.slices : shares.leftOut) << item;
    }
    sortByVocabulary(shares.slices, itemVocabulary(side));
    sortByVocabulary(shares.leftOut, itemVocabulary(side));
    return shares;
}

QString shareText(double part, double whole)
{
    if (whole == 0)
        return QStringLiteral("0%");
    const double percent = part / whole * 100;
    if (percent > 0 && percent < 0.05)
        return QStringLiteral("<0.1%");
    QString text = QString::number(std::round(percent * 10) / 10, 'f', 1);
    if (text.endsWith(QStringLiteral(".0")))
        text.chop(2);
    if (text == QStringLiteral("-0"))
        text = QStringLiteral("0");
    return text + u'%';
}

QString figureText(const QVariant &sum)
{
    return display::yuan(sum);
}

QHash<QString, QString> figures(const FiguresPageDescriptor &page)
{
    QHash<QString, QString> texts;
    texts.insert(page.totalLabel,
                 figureText(DM->selectValue(statements(page.side).total)));

    // One grouped statement for every item line of the page: the sum of 金额 over the rows whose
    // item is exactly the line's item text.
    QStringList items;
    QVariantList values;
    for (const ItemGroup &group : page.groups) {
        for (const ItemLine &line : group.lines) {
            items << QStringLiteral("?");
            values << line.item;
        }
    }
    QHash<QString, QVariant> sums;
    for (const QSqlRecord &row : DM->select(
             QStringLiteral("SELECT 收支项目, sum(金额) AS 累计 FROM tb_Accounts WHERE 收支项目 IN (%1) "
                            "GROUP BY 收支项目")
                 .arg(items.join(QStringLiteral(", "))),
             values))
        sums.insert(row.value(0).toString(), row.value(1));

    for (const ItemGroup &group : page.groups) {
        for (const ItemLine &line : group.lines)
            texts.insert(line.valueLabel,
                         figureText(sums.value(line.item)));
    }
    return texts;
}

} // namespace cradix::finance
