#include "RecordTree.h"

#include "core/ChildAge.h"
#include "core/DisplayText.h"
#include "core/Schema.h"
#include "core/Sql.h"
#include "core/TDM.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSqlRecord>
#include <QTreeWidget>

#include <algorithm>

namespace cradix {

namespace {

// Where a record node keeps the key of its row.
constexpr int KeyRole = Qt::UserRole + 1;

const QString UndatedCaption = QStringLiteral("日期不详");

QString groupStatement(const RecordTreeLevels &levels)
{
    const QString group = sql::quoteIdentifier(levels.groupColumn);
    const QString table = sql::quoteIdentifier(levels.table);
    switch (levels.order) {
    case GroupOrder::BySmallestId:
        // A group without an ID (bests saved without an age band, "请选择") comes after the others.
        return QStringLiteral(
                   "select %1, min(ID) as minseq from %2 group by %1 order by min(ID) is null, min(ID)")
            .arg(group, table);
    case GroupOrder::Distinct:
        break;
    }
    return QStringLiteral("select distinct %1 from %2").arg(group, table);
}

// One record of a group as the tree needs it.
struct Entry
{
    qint64 key;
    QString item; // as stored
    QDate date = {}; // invalid when the record has no readable date
};

QTreeWidgetItem *recordItem(const Entry &entry, bool itemIsDate)
{
    auto *node = new QTreeWidgetItem(QStringList{itemIsDate ? display::date(entry.item) : entry.item});
    node->setData(0, KeyRole, entry.key);
    return node;
}

// Newest first: the latest date, and of one day the last saved; records without a date last.
bool newerThan(const Entry &a, const Entry &b)
{
    if (a.date.isValid() != b.date.isValid())
        return a.date.isValid();
    if (a.date != b.date)
        return a.date > b.date;
    return a.key > b.key;
}

// The records of one group under year and month nodes, newest first.
QList<QTreeWidgetItem *> periodNodes(QList<Entry> entries, bool itemIsDate)
{
    std::stable_sort(entries.begin(), entries.end(), newerThan);
    QList<QTreeWidgetItem *> years;
    QTreeWidgetItem *year = nullptr;
    QTreeWidgetItem *month = nullptr;
    QTreeWidgetItem *undated = nullptr;
    for (const Entry &entry : std::as_const(entries)) {
        QTreeWidgetItem *parent = nullptr;
        if (!entry.date.isValid()) {
            if (!undated) {
                undated = new QTreeWidgetItem(QStringList{UndatedCaption});
                years << undated;
            }
            parent = undated;
        } else {
            const QString yearText = QStringLiteral("%1年").arg(entry.date.year());
            const QString monthText = QStringLiteral("%1月").arg(entry.date.month());
            if (!year || year->text(0) != yearText) {
                year = new QTreeWidgetItem(QStringList{yearText});
                years << year;
                month = nullptr;
            }
            if (!month || month->text(0) != monthText) {
                month = new QTreeWidgetItem(year, QStringList{monthText});
            }
            parent = month;
        }
        parent->addChild(recordItem(entry, itemIsDate));
    }
    return years;
}

} // namespace

std::optional<qint64> buildRecordTree(QTreeWidget *tree, const RecordTreeLevels &levels, TreeOrder order)
{
    tree->clear();
    const bool dated = !levels.dateColumn.isEmpty();
    const bool itemIsDate = dated && levels.itemColumn == levels.dateColumn;
    // Records in stored order: an index over the item column must not reorder them.
    const QString items = QStringLiteral("select %1, %2, %3 from %4 where %5 = ? order by %1")
                              .arg(sql::quoteIdentifier(schema::KeyColumn), sql::quoteIdentifier(levels.itemColumn),
                                   sql::quoteIdentifier(dated ? levels.dateColumn : levels.itemColumn),
                                   sql::quoteIdentifier(levels.table), sql::quoteIdentifier(levels.groupColumn));

    std::optional<Entry> newest;
    QList<QTreeWidgetItem *> groups;
    for (const QSqlRecord &group : DM->select(groupStatement(levels))) {
        const QString groupText = group.value(0).toString();
        QList<Entry> entries;
        for (const QSqlRecord &row : DM->select(items, {groupText})) {
            Entry entry{.key = row.value(0).toLongLong(), .item = row.value(1).toString()};
            if (dated)
                entry.date = age::storedDate(row.value(2).toString()).value_or(QDate());
            if (!newest || (dated ? newerThan(entry, *newest) : entry.key > newest->key))
                newest = entry;
            entries << entry;
        }

        auto *groupNode = new QTreeWidgetItem(QStringList{groupText});
        if (order == TreeOrder::NewestFirst && dated) {
            groupNode->addChildren(periodNodes(entries, itemIsDate));
        } else {
            if (order == TreeOrder::ByText)
                std::stable_sort(entries.begin(), entries.end(),
                                 [](const Entry &a, const Entry &b) { return a.item < b.item; });
            QList<QTreeWidgetItem *> records;
            for (const Entry &entry : std::as_const(entries))
                records << recordItem(entry, itemIsDate);
            groupNode->addChildren(records);
        }
        groups << groupNode;
    }
    if (order == TreeOrder::ByText)
        std::stable_sort(groups.begin(), groups.end(),
                         [](const QTreeWidgetItem *a, const QTreeWidgetItem *b) { return a->text(0) < b->text(0); });
    tree->addTopLevelItems(groups);
    return newest ? std::optional<qint64>(newest->key) : std::nullopt;
}

QComboBox *addOrderChoice(QTreeWidget *tree, const QString &storedCaption)
{
    QWidget *panel = tree->parentWidget();
    auto *row = new QHBoxLayout;
    row->setContentsMargins(4, 4, 4, 2);
    row->setSpacing(4);
    auto *label = new QLabel(QStringLiteral("排列："), panel);
    auto *choice = new QComboBox(panel);
    choice->setObjectName(QStringLiteral("TreeOrder"));
    choice->addItems({QStringLiteral("按年月，最新在前"), storedCaption});
    choice->setCurrentIndex(0);
    label->setBuddy(choice);
    row->addWidget(label);
    row->addWidget(choice, 1);
    if (auto *column = qobject_cast<QBoxLayout *>(panel->layout()))
        column->insertLayout(0, row);
    return choice;
}

TreeOrder chosenOrder(const QComboBox *choice, TreeOrder stored)
{
    return choice && choice->currentIndex() == 0 ? TreeOrder::NewestFirst : stored;
}

void expandNewest(QTreeWidget *tree)
{
    for (int g = 0; g < tree->topLevelItemCount(); ++g) {
        QTreeWidgetItem *group = tree->topLevelItem(g);
        group->setExpanded(true);
        QTreeWidgetItem *year = group->child(0);
        if (!year || roleOf(year) != NodeRole::Period)
            continue;
        year->setExpanded(true);
        for (int m = 0; m < year->childCount(); ++m) {
            if (roleOf(year->child(m)) == NodeRole::Period)
                year->child(m)->setExpanded(true);
        }
    }
}

NodeRole roleOf(const QTreeWidgetItem *node)
{
    if (!node)
        return NodeRole::Nothing;
    if (node->data(0, KeyRole).isValid())
        return NodeRole::Record;
    if (node->parent())
        return NodeRole::Period;
    const QTreeWidget *tree = node->treeWidget();
    return tree && tree->topLevelItem(0) == node ? NodeRole::First : NodeRole::Group;
}

std::optional<qint64> recordKey(const QTreeWidgetItem *node)
{
    if (roleOf(node) != NodeRole::Record)
        return std::nullopt;
    return node->data(0, KeyRole).toLongLong();
}

QTreeWidgetItem *recordNode(const QTreeWidget *tree, qint64 key)
{
    QList<QTreeWidgetItem *> pending;
    for (int i = tree->topLevelItemCount() - 1; i >= 0; --i)
        pending << tree->topLevelItem(i);
    while (!pending.isEmpty()) {
        QTreeWidgetItem *node = pending.takeLast();
        if (recordKey(node) == key)
            return node;
        for (int i = node->childCount() - 1; i >= 0; --i)
            pending << node->child(i);
    }
    return nullptr;
}

bool selectRecord(QTreeWidget *tree, qint64 key)
{
    QTreeWidgetItem *node = recordNode(tree, key);
    if (!node)
        return false;
    for (QTreeWidgetItem *above = node->parent(); above; above = above->parent())
        above->setExpanded(true);
    tree->setCurrentItem(node);
    tree->scrollToItem(node);
    return true;
}

void removeRecordNode(QTreeWidgetItem *node)
{
    QTreeWidgetItem *gone = node;
    while (gone->parent() && roleOf(gone->parent()) == NodeRole::Period && gone->parent()->childCount() == 1)
        gone = gone->parent();
    delete gone;
}

QTreeWidgetItem *selectedNode(const QTreeWidget *tree)
{
    const QList<QTreeWidgetItem *> selected = tree->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void showSelectedRecord(const QTreeWidget *tree, const QString &table, const std::function<void()> &clear,
                        const std::function<void(const QSqlRecord &)> &show)
{
    const QTreeWidgetItem *node = selectedNode(tree);
    switch (roleOf(node)) {
    case NodeRole::Nothing:
    case NodeRole::First:
    case NodeRole::Period:
        return; // the details keep what they show
    case NodeRole::Group:
        clear();
        return;
    case NodeRole::Record:
        break;
    }
    const QList<QSqlRecord> rows = DM->select(
        QStringLiteral("select * from %1 where %2 = ?").arg(sql::quoteIdentifier(table), sql::quoteIdentifier(schema::KeyColumn)),
        {*recordKey(node)});
    if (rows.isEmpty())
        clear();
    else
        show(rows.first());
}

} // namespace cradix
