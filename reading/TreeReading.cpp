#include "TreeReading.h"

#include "DetailFields.h"

#include "core/ArchiveChanges.h"
#include "core/Schema.h"
#include "ui/ArchiveWatch.h"
#include "ui/Guard.h"
#include "ui/Navigator.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QSqlRecord>
#include <QTreeWidget>

namespace cradix {

TreeReading::TreeReading(const Setup &setup, const Parts &parts, QWidget *view, Hooks hooks)
    : m_setup(setup), m_parts(parts), m_view(view), m_hooks(std::move(hooks))
{
    QTreeWidget *tree = m_parts.tree;
    // Every node is one line: the tree need not measure thousands of them one by one.
    tree->setUniformRowHeights(true);
    connectGuarded(tree, &QTreeWidget::itemSelectionChanged, view, [this] { showSelected(); });
    connectGuarded(tree, &QTreeWidget::itemClicked, view, [this] { showSelected(); });
    connectGuarded(m_parts.edit, &QAbstractButton::clicked, view, [this] { correctShown(); });
    if (!m_setup.tree.dateColumn.isEmpty()) {
        m_order = addOrderChoice(tree, m_setup.storedOrderCaption);
        // The record shown stays shown in the other order.
        connectGuarded(m_order, &QComboBox::currentIndexChanged, view, [this] { buildTree(m_shownKey); });
    }
    // The tree itself is what is shown: a tab behind another, or a window hidden, reads its tree
    // when it is shown.
    rereadOnChange(tree, {m_setup.tree.table},
                   [this](const ArchiveChange &change) { archiveChanged(change); });
    m_parts.edit->setEnabled(false);
}

void TreeReading::buildTree(std::optional<qint64> key)
{
    QTreeWidget *tree = m_parts.tree;
    const TreeOrder stored
        = m_setup.after == AfterBuilding::SortedAndExpanded ? TreeOrder::ByText : TreeOrder::Stored;
    const TreeOrder order = chosenOrder(m_order, stored);
    std::optional<qint64> newest;
    {
        const QSignalBlocker quiet(tree);
        newest = buildRecordTree(tree, m_setup.tree, order);
        if (order == TreeOrder::NewestFirst)
            expandNewest(tree);
        else if (m_setup.after != AfterBuilding::Collapsed)
            tree->expandAll();
    }
    if (!(key && cradix::selectRecord(tree, *key)) && newest)
        cradix::selectRecord(tree, *newest);
}

void TreeReading::readAgain()
{
    const std::optional<qint64> shown = m_shownKey;
    clearDetails();
    buildTree(shown);
}

bool TreeReading::selectRecord(qint64 key)
{
    if (!recordNode(m_parts.tree, key))
        return false;
    cradix::selectRecord(m_parts.tree, key); // shows it, as a click does
    return true;
}

void TreeReading::showSelected()
{
    if (m_hooks.touched)
        m_hooks.touched();
    showSelectedRecord(
        m_parts.tree, m_setup.tree.table, [this] { clearDetails(); },
        [this](const QSqlRecord &record) { showRecord(record); });
}

void TreeReading::showRecord(const QSqlRecord &record)
{
    m_parts.fields->show(record);
    m_shownKey = record.value(QString(schema::KeyColumn)).toLongLong();
    m_parts.edit->setEnabled(true);
    if (m_parts.memo)
        showLongText(m_parts.memo, record.value(m_setup.memoColumn).toString());
    if (m_hooks.shown)
        m_hooks.shown(record);
}

void TreeReading::clearDetails()
{
    m_parts.fields->clear();
    m_shownKey.reset();
    m_parts.edit->setEnabled(false);
    if (m_parts.memo)
        m_parts.memo->clear();
    if (m_hooks.cleared)
        m_hooks.cleared();
}

// The dialog's save is announced like every write: the tree is read again (a corrected title or
// date moves its node) and the record shown with its new values.
void TreeReading::correctShown()
{
    if (m_shownKey)
        navigator().correctRecord(m_view, {m_setup.tree.table, *m_shownKey});
}

void TreeReading::archiveChanged(const ArchiveChange &change)
{
    const QString &table = m_setup.tree.table;
    if (!change.onlyDeletes(table)) {
        readAgain();
        return;
    }
    // Records deleted, nothing else: their nodes go, with the years and months they leave empty,
    // and the rest of the tree stays as the user left it. The deleted record's values go with it;
    // the node the tree moves to shows its own.
    const QSet<qint64> deleted = change.deleted(table);
    if (m_shownKey && deleted.contains(*m_shownKey))
        clearDetails();
    for (const qint64 key : deleted) {
        if (QTreeWidgetItem *node = recordNode(m_parts.tree, key))
            removeRecordNode(node);
    }
}

} // namespace cradix
