#include "TableGrid.h"

#include "ArchiveWatch.h"
#include "Navigator.h"
#include "RecordDeletion.h"
#include "core/TDM.h"
#include "ui/Prompter.h"

#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QSqlRecord>

namespace cradix {

namespace {

// The rows of a table model sorted by their stored values (not the texts shown: dates by their
// day, amounts by their value), rows of equal values in stored order.
class SortedRows final : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override
    {
        return display::sortsBefore(sourceModel()->data(left, Qt::EditRole),
                                    sourceModel()->data(right, Qt::EditRole));
    }
};

} // namespace

TableGrid::TableGrid(const QString &table, QList<GridColumn> columns, QWidget *parent)
    : StripedGrid(parent), m_table(table), m_model(new TableModel(std::move(columns), this)),
      m_sorted(new SortedRows(this))
{
    m_sorted->setSourceModel(m_model);
    m_sorted->setDynamicSortFilter(true);
    setModel(m_sorted);
    QHeaderView *header = horizontalHeader();
    header->setDefaultAlignment(Qt::AlignCenter);
    // Stored order until a title is clicked; the third click on a title gives it back.
    header->setSortIndicatorClearable(true);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    setSortingEnabled(true);
    header->setToolTip(QStringLiteral("点击列标题排序，再点一次反向排序，第三次恢复原来的顺序"));
    rereadOnChange(this, {m_table}, [this](const ArchiveChange &) { readAgain(); });
}

int TableGrid::rowCount() const
{
    return m_model->rowCount();
}

void TableGrid::reload(int row)
{
    DM->readTable(*m_model, m_table);
    arrangeColumns();
    const int rows = m_model->rowCount();
    if (rows > 0)
        selectRow(qBound(0, row, rows - 1));
}

void TableGrid::readAgain()
{
    const std::optional<qint64> key = selectedKey();
    reload(currentIndex().row());
    if (key)
        selectKey(*key);
}

void TableGrid::arrangeColumns()
{
    QHeaderView *header = horizontalHeader();
    const QSqlRecord fields = m_model->record();
    for (int section = 0; section < fields.count(); ++section)
        header->setSectionHidden(section, true);
    int position = 0;
    for (const GridColumn &column : m_model->columns()) {
        const int section = fields.indexOf(column.name);
        if (section < 0)
            continue;
        header->setSectionHidden(section, false);
        header->moveSection(header->visualIndex(section), position++);
        header->resizeSection(section, m_fitsContents
                                           ? qMax(column.width, qMin(neededWidth(section), MaxFittedWidth))
                                           : column.width);
    }
}

std::optional<qint64> TableGrid::selectedKey() const
{
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !selectionModel()->isRowSelected(current.row(), current.parent()))
        return std::nullopt;
    return TDM::keyAt(*m_model, m_sorted->mapToSource(current).row());
}

bool TableGrid::selectKey(qint64 key)
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (TDM::keyAt(*m_model, row) == key) {
            const QModelIndex shown = m_sorted->mapFromSource(m_model->index(row, 0));
            selectRow(shown.row());
            scrollTo(shown);
            return true;
        }
    }
    return false;
}

void TableGrid::correctSelected()
{
    const std::optional<qint64> key = m_model->rowCount() > 0 ? selectedKey() : std::nullopt;
    if (!key) {
        prompter().information(window(), m_model->rowCount() > 0 ? QStringLiteral("  请先选择要修改的记录")
                                                                 : QStringLiteral("  没有可修改的数据"));
        return;
    }
    navigator().correctRecord(this, {m_table, *key});
}

bool TableGrid::checkRecordsToRead()
{
    if (m_model->rowCount() > 0)
        return true;
    prompter().information(window(), QStringLiteral("  还没有可浏览的数据呢，请添加数据 ^_^"));
    return false;
}

void TableGrid::deleteSelected()
{
    deleteAfterAsking(window(), m_table, m_model->rowCount() > 0, selectedKey());
}

} // namespace cradix
