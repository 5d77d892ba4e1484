#include "RecordTree.h"

#include "core/Schema.h"
#include "core/Sql.h"
#include "core/TDM.h"

#include <QSqlRecord>
#include <QTreeWidget>

#include <algorithm>

namespace cradix {

namespace {

// Where a record node keeps the key of its row.
constexpr int KeyRole = Qt::UserRole + 1;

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

void sortByText(QList<QTreeWidgetItem *> &nodes)
{
    std::stable_sort(nodes.begin(), nodes.end(), [](const QTreeWidgetItem *a, const QTreeWidgetItem *b) {
        return a->text(0) < b->text(0);
    });
}

} // namespace

void buildRecordTree(QTreeWidget *tree, const RecordTreeLevels &levels, bool sortedByText)
{
    tree->clear();
    // Records in stored order: an index over the item column must not reorder them.
    const QString items = QStringLiteral("select %1, %2 from %3 where %4 = ? order by %1")
                              .arg(sql::quoteIdentifier(schema::KeyColumn), sql::quoteIdentifier(levels.itemColumn),
                                   sql::quoteIdentifier(levels.table), sql::quoteIdentifier(levels.groupColumn));
    QList<QTreeWidgetItem *> groups;
    for (const QSqlRecord &group : DM->select(groupStatement(levels))) {
        const QString groupText = group.value(0).toString();
        auto *groupNode = new QTreeWidgetItem(QStringList{groupText});
        QList<QTreeWidgetItem *> records;
        for (const QSqlRecord &row : DM->select(items, {groupText})) {
            auto *node = new QTreeWidgetItem(QStringList{row.value(1).toString()});
            node->setData(0, KeyRole, row.value(0).toLongLong());
            records << node;
        }
        if (sortedByText)
            sortByText(records);
        groupNode->addChildren(records);
        groups << groupNode;
    }
    if (sortedByText)
        sortByText(groups);
    tree->addTopLevelItems(groups);
}

NodeRole roleOf(const QTreeWidgetItem *node)
{
    if (!node)
        return NodeRole::Nothing;
    if (node->parent())
        return NodeRole::Record;
    const QTreeWidget *tree = node->treeWidget();
    return tree && tree->topLevelItem(0) == node ? NodeRole::First : NodeRole::Group;
}

std::optional<qint64> recordKey(const QTreeWidgetItem *node)
{
    if (roleOf(node) != NodeRole::Record)
        return std::nullopt;
    const QVariant key = node->data(0, KeyRole);
    return key.isValid() ? std::optional<qint64>(key.toLongLong()) : std::nullopt;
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
