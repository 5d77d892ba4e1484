#pragma once

#include "RecordTree.h"
#include "TreeReaderDescriptor.h"

#include <QString>

#include <functional>
#include <optional>

class QAbstractButton;
class QComboBox;
class QPlainTextEdit;
class QSqlRecord;
class QTreeWidget;
class QWidget;

namespace cradix {
class ArchiveChange;
class DetailFields;

// The one engine of every tree reader, the tree-reading windows and the health archive's tabs
// alike: the records of one table as a tree of groups (and years and months) on one side, the
// record selected in it in the details beside it, "修改" (the edit button), which opens the record
// shown for correction, and the choice of order above the tree for records with dates. It reads the
// tree again when the archive announces a write to its table while it is shown, keeping the record
// shown; records only deleted just leave the tree, as deleting one from the tree does.
//
// The window lays out the tree, the details and the buttons, and hands them to the engine; what it
// shows besides (the growth reference and the judgement of an exam, the delete button of a health
// tab) it adds through the hooks.
class TreeReading
{
public:
    // What the engine reads and how it arranges the tree.
    struct Setup
    {
        const RecordTreeLevels &tree;
        AfterBuilding after = AfterBuilding::Expanded;
        QString storedOrderCaption; // the stored order in the choice above a tree of dated records
        QString memoColumn = {};    // the long text the memo shows
    };
    // The controls the window made for it. The memo may be missing.
    struct Parts
    {
        QTreeWidget *tree;
        DetailFields *fields;
        QPlainTextEdit *memo;
        QAbstractButton *edit;
    };
    // What the window adds, each optional: after a record is shown, after the details are emptied,
    // and whenever the user clicks in the tree or its selection changes (before the details follow).
    struct Hooks
    {
        std::function<void(const QSqlRecord &record)> shown = {};
        std::function<void()> cleared = {};
        std::function<void()> touched = {};
    };

    // `view` is the window or tab the controls belong to: the engine's connections end with it.
    TreeReading(const Setup &setup, const Parts &parts, QWidget *view, Hooks hooks);

    const RecordTreeLevels &levels() const { return m_setup.tree; }
    // The key of the record the details show, if any.
    std::optional<qint64> shownKey() const { return m_shownKey; }

    // Builds the tree in the order chosen; selects and shows the record of `key` when the tree holds
    // it, else the newest.
    void buildTree(std::optional<qint64> key);
    // Empties the details and builds the tree again, with the record shown when it is still there.
    void readAgain();
    // Selects the record's node as a click would and shows it; false when the tree has none.
    bool selectRecord(qint64 key);
    void clearDetails();

private:
    void showSelected();
    void showRecord(const QSqlRecord &record);
    void correctShown();
    void archiveChanged(const ArchiveChange &change);

    Setup m_setup;
    Parts m_parts;
    QWidget *m_view;
    Hooks m_hooks;
    QComboBox *m_order = nullptr; // none when the records have no date
    std::optional<qint64> m_shownKey;
};

} // namespace cradix
