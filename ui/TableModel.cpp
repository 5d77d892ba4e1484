#include "TableModel.h"

#include "core/DisplayText.h"
#include "core/WordLists.h"

#include <QBrush>
#include <QSqlRecord>

namespace cradix {

TableModel::TableModel(QList<GridColumn> columns, QObject *parent)
    : QSqlQueryModel(parent), m_columns(std::move(columns))
{}

void TableModel::queryChange()
{
    const QSqlRecord fields = record();
    m_bySection.fill(-1, fields.count());
    for (int i = 0; i < int(m_columns.size()); ++i) {
        const int section = fields.indexOf(m_columns[i].name);
        if (section >= 0)
            m_bySection[section] = i;
    }
}

const GridColumn *TableModel::columnAt(int section) const
{
    const int column = m_bySection.value(section, -1);
    return column >= 0 ? &m_columns[column] : nullptr;
}

QVariant TableModel::data(const QModelIndex &index, int role) const
{
    const GridColumn *column = columnAt(index.column());
    if (!column)
        return QSqlQueryModel::data(index, role);
    if (role == Qt::TextAlignmentRole)
        return int((column->centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return QSqlQueryModel::data(index, role);

    const QVariant stored = QSqlQueryModel::data(index, role);
    if (column->text == ColumnText::AsStored)
        return stored;
    return display::styled(stored, column->text);
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const GridColumn *column = orientation == Qt::Horizontal ? columnAt(section) : nullptr;
    if (column && role == Qt::DisplayRole)
        return column->title.isEmpty() ? column->name : column->title;
    if (column && role == Qt::ForegroundRole && m_titleColour.isValid())
        return QBrush(m_titleColour);
    return QSqlQueryModel::headerData(section, orientation, role);
}

} // namespace cradix
