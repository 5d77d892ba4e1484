/*
 * Shared vocabularies, each kept in a function-local static that is built on the first call and
 * then handed out by reference. Both expense lists come from one group table: expenseList() joins
 * each group with its items as "group  -  item", and can put an empty item between groups.
 * examKind() turns the stored misspelling into the right word and returns any other text
 * unchanged.
 */
#include "WordLists.h"

#include <QList>

#include <utility>

namespace cradix::words {

namespace {

// The expense items by group; an item is stored as "group  -  item".
const QList<std::pair<QString, QStringList>> &expenseGroups()
{
    static const QList<std::pair<QString, QStringList>> groups = {
        {"衣食类", {"服装", "鞋帽", "饰品", "奶粉", "水果", "零食", "外餐", "其它"}},
        {"游戏类", {"照片", "玩具", "连环画", "光盘", "磁带", "游玩", "其它"}},
        {"医疗类", {"防疫费", "体检费", "门诊就医费", "住院就医费", "药店买药费", "其它"}},
        {"教育类",
         {"托儿费", "学杂费", "书本费", "校服费", "校餐费", "补课费", "辅导班学费", "教辅资料费", "其它"}},
        {"其它类", {"保险费", "其它"}},
    };
    return groups;
}

QStringList expenseList(bool separated)
{
    QStringList items;
    for (const auto &[group, entries] : expenseGroups()) {
        // The empty item goes only before the second and later groups, so five groups give 32
        // items plus four blanks, and the list never starts or ends with a blank.
        if (separated && !items.isEmpty())
            items << QString();
        for (const QString &entry : entries)
            items << group + QStringLiteral("  -  ") + entry;
    }
    return items;
}

} // namespace

const QStringList &ageBands()
{
    static const QStringList bands = [] {
        QStringList list;
        // Years 0 to 17 give eighteen bands, "0-1 岁阶段" through "17-18 岁阶段"; a best's ID is its
        // index here.
        for (int year = 0; year < 18; ++year)
            list << QStringLiteral("%1-%2 岁阶段").arg(year).arg(year + 1);
        return list;
    }();
    return bands;
}

const QStringList &celebrationDays()
{
    static const QStringList days
        = {"出生十二天", "满月庆典", "百岁庆典", "一周岁", "两周岁", "三周岁", "四周岁",
           "五周岁",     "六周岁",   "七周岁",   "八周岁", "九周岁", "十周岁", "十一岁",
           "十二岁",     "十三岁",   "十四岁",   "十五岁", "十六岁", "十七岁", "十八岁"};
    return days;
}

const QStringList &incomeItems()
{
    static const QStringList items = {"压岁红包", "生日红包", "庆典日红包", "亲友馈赠", "其它收入"};
    return items;
}

const QStringList &expenseItems()
{
    static const QStringList items = expenseList(false);
    return items;
}

const QStringList &expenseItemsByGroup()
{
    // Both expense lists read the same table, so apart from the blanks their items match text for
    // text.
    static const QStringList items = expenseList(true);
    return items;
}

const QStringList &examKinds()
{
    static const QStringList kinds = {"平时测验", "单元测验", "单科月考", "期中考试", "期末考试"};
    return kinds;
}

QString examKind(const QString &stored)
{
    return stored == QStringLiteral("其中考试") ? QStringLiteral("期中考试") : stored;
}

} // namespace cradix::words
