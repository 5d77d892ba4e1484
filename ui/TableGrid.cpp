#include "TableGrid.h"

#include "RecordDeletion.h"
#include "core/TDM.h"
#include "ui/Prompter.h"

#include <QHeaderView>
#include <QSqlRecord>

namespace cradix {

TableGrid::TableGrid(const QString &table, QList<GridColumn> columns, QWidget *parent)
    : StripedGrid(parent), m_table(table), m_model(new TableModel(std::move(columns), this))
{
    setModel(m_model);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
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

bool TableGrid::checkRecordsToRead()
{
    if (m_model->rowCount() > 0)
        return true;
    prompter().information(window(), QStringLiteral("  还没有可浏览的数据呢，请添加数据 ^_^"));
    return false;
}

void TableGrid::deleteSelected()
{
    const int row = currentIndex().row();
    const bool any = m_model->rowCount() > 0;
    if (deleteAfterAsking(window(), m_table, any, any && row >= 0 ? std::optional(TDM::keyAt(*m_model, row))
                                                                  : std::nullopt))
        reload(row);
}

} // namespace cradix
