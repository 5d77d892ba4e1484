#pragma once

#include <QSqlRecord>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

class QTreeWidget;
class QTreeWidgetItem;

namespace cradix {

// How the top level of a record tree is read from its table.
enum class GroupOrder {
    Distinct,     // each distinct value of the group column, as the database returns them
    BySmallestId, // grouped, ordered by the smallest ID of each group (the bests' age bands)
};

// The two levels of a record tree: one top-level node per group value of `groupColumn`, and under
// it one node per record of that group showing `itemColumn`. Two records with the same text give
// two nodes with the same text.
struct RecordTreeLevels
{
    QString table;
    QString groupColumn;
    GroupOrder order = GroupOrder::Distinct;
    QString itemColumn;
};

// Empties `tree` and fills it from the table. Each record node remembers the key of its row, so
// that it always shows and deletes exactly that row, even beside a node with the same text.
// `sortedByText` orders both levels by their text (as QTreeWidget::sortItems does, but before the
// nodes enter the tree, which keeps a tree of thousands of days quick to build).
void buildRecordTree(QTreeWidget *tree, const RecordTreeLevels &levels, bool sortedByText = false);

// What a node of a record tree stands for.
enum class NodeRole {
    Nothing, // no node
    First,   // the first node of the tree: a click on it leaves the details as they are
    Group,   // another top-level node: it stands for no record
    Record,  // a record node
};
NodeRole roleOf(const QTreeWidgetItem *node);

// The key of the row a record node stands for; none for the other nodes.
std::optional<qint64> recordKey(const QTreeWidgetItem *node);

// The node the user selected, or nullptr.
QTreeWidgetItem *selectedNode(const QTreeWidget *tree);

// Shows beside a record tree what its selected node stands for: the row of `table` a record node
// stands for, read anew, through `show`; nothing (`clear`) for another group node or for a record
// deleted meanwhile. The first node, or no node, leaves the details as they are.
void showSelectedRecord(const QTreeWidget *tree, const QString &table, const std::function<void()> &clear,
                        const std::function<void(const QSqlRecord &)> &show);

} // namespace cradix
