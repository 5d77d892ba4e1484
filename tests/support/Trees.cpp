#include "Trees.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QTest>
#include <QTreeWidget>

QTreeWidgetItem *treeNode(const QTreeWidget *tree, const QString &top, const QString &child, int index)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *node = tree->topLevelItem(i);
        if (node->text(0) != top)
            continue;
        if (child.isEmpty())
            return node;
        for (int c = 0; c < node->childCount(); ++c) {
            if (node->child(c)->text(0) == child && index-- == 0)
                return node->child(c);
        }
    }
    QTest::qFail(qPrintable(QStringLiteral("no node %1/%2").arg(top, child)), __FILE__, __LINE__);
    return nullptr;
}

void clickNode(QTreeWidget *tree, QTreeWidgetItem *item, Qt::MouseButton button)
{
    if (!item) {
        QTest::qFail("no node to click", __FILE__, __LINE__);
        return;
    }
    if (item->parent())
        item->parent()->setExpanded(true); // as the user opens a closed node
    tree->scrollToItem(item);
    QWidget *viewport = tree->viewport();
    const QPoint at = tree->visualItemRect(item).center();
    QTest::mouseClick(viewport, button, {}, at);
    if (button == Qt::RightButton) {
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &request);
    }
}

QStringList topTexts(const QTreeWidget *tree)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts << tree->topLevelItem(i)->text(0);
    return texts;
}

QStringList childTexts(const QTreeWidgetItem *parent)
{
    QStringList texts;
    for (int i = 0; i < parent->childCount(); ++i)
        texts << parent->child(i)->text(0);
    return texts;
}
