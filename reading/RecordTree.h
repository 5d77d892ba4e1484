#pragma once

#include <QSqlRecord>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

class QComboBox;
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
// two nodes with the same text. A record's date (`dateColumn`, a record date text or a date value)
// can place it in year and month nodes, newest first; the item column may be that date itself,
// which its node then shows as the screen writes dates.
struct RecordTreeLevels
{
    QString table;
    QString groupColumn;
    GroupOrder order = GroupOrder::Distinct;
    QString itemColumn;
    QString dateColumn = {}; // empty: the records have no date
};

// How the records stand under their group.
enum class TreeOrder {
    NewestFirst, // by their dates, newest first, in a node per year ("2024年") and per month
                 // ("1月"); records without a readable date last, under "日期不详". A tree whose
                 // records have no date keeps them in stored order.
    Stored,      // in stored order, the groups as read
    ByText,      // groups and records by their stored text (record date texts sort by date)
};

// Empties `tree` and fills it from the table, in `order`. Each record node remembers the key of its
// row, so that it always shows and deletes exactly that row, even beside a node with the same
// text. Nodes enter the tree already in order, which keeps a tree of thousands of days quick to
// build. Gives the key of the newest record (the latest date, then the last saved; for records
// without dates the last saved), none for an empty table.
std::optional<qint64> buildRecordTree(QTreeWidget *tree, const RecordTreeLevels &levels, TreeOrder order);

// The choice of order above a record tree, as the first row of the tree's panel: "TreeOrder", with
// newest first (chosen) and the tree's stored order under `storedCaption`.
QComboBox *addOrderChoice(QTreeWidget *tree, const QString &storedCaption);
// The order chosen: newest first, or `stored`.
TreeOrder chosenOrder(const QComboBox *choice, TreeOrder stored);

// Opens the nodes a tree built newest first shows at once: every group, and in each group its
// newest year with all its months.
void expandNewest(QTreeWidget *tree);

// What a node of a record tree stands for.
enum class NodeRole {
    Nothing, // no node
    First,   // the first node of the tree: a click on it leaves the details as they are
    Group,   // another top-level node: it stands for no record
    Period,  // a year or month node, or the node of records without a date: the details stay
    Record,  // a record node
};
NodeRole roleOf(const QTreeWidgetItem *node);

// The key of the row a record node stands for; none for the other nodes.
std::optional<qint64> recordKey(const QTreeWidgetItem *node);

// The record node standing for the row with `key`, or nullptr.
QTreeWidgetItem *recordNode(const QTreeWidget *tree, qint64 key);

// Selects the record node of `key` as a click would (its selection change shows the record),
// opening the nodes above it and scrolling it into view. False when the tree has no such node.
bool selectRecord(QTreeWidget *tree, qint64 key);

// Takes a record node out of its tree after its record was deleted, with the year and month nodes
// it leaves empty; a group stays, even when empty.
void removeRecordNode(QTreeWidgetItem *node);

// The node the user selected, or nullptr.
QTreeWidgetItem *selectedNode(const QTreeWidget *tree);

// Shows beside a record tree what its selected node stands for: the row of `table` a record node
// stands for, read anew, through `show`; nothing (`clear`) for another group node or for a record
// deleted meanwhile. The first node, a year or month node, or no node leaves the details as they
// are.
void showSelectedRecord(const QTreeWidget *tree, const QString &table, const std::function<void()> &clear,
                        const std::function<void(const QSqlRecord &)> &show);

} // namespace cradix
