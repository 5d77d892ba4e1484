#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

class QTreeWidget;
class QTreeWidgetItem;

// Reading and clicking a window's tree as the user sees it.

// The top-level node with the text `top`, or its child number `index` (from 0) among those with the
// text `child`. A missing node fails the test and gives null.
QTreeWidgetItem *treeNode(const QTreeWidget *tree, const QString &top, const QString &child = {},
                          int index = 0);

// Clicks a node as the user does: opens its parent when it is closed, scrolls it into view and
// clicks its text. A right click is followed by the context menu request the window system sends.
// A null node fails the test.
void clickNode(QTreeWidget *tree, QTreeWidgetItem *item, Qt::MouseButton button = Qt::LeftButton);

// The texts of the top-level nodes, and of a node's children, in order.
QStringList topTexts(const QTreeWidget *tree);
QStringList childTexts(const QTreeWidgetItem *parent);
