#include "MemberListModel.h"

#include <QBrush>
#include <QColor>
#include <QSqlRecord>

namespace cradix::family {

MemberListModel::MemberListModel(const std::vector<ListColumn> &columns, QObject *parent)
    : QSqlQueryModel(parent), m_columns(columns)
{}

void MemberListModel::queryChange()
{
    const QSqlRecord fields = record();
    m_bySection.fill(-1, fields.count());
    for (int i = 0; i < int(m_columns.size()); ++i) {
        const int section = fields.indexOf(QString::fromUtf8(m_columns[i].name));
        if (section >= 0)
            m_bySection[section] = i;
    }
}

const ListColumn *MemberListModel::columnAt(int section) const
{
    const int column = m_bySection.value(section, -1);
    return column >= 0 ? &m_columns[column] : nullptr;
}

QVariant MemberListModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::TextAlignmentRole && columnAt(index.column()))
        return int(Qt::AlignCenter);
    return QSqlQueryModel::data(index, role);
}

QVariant MemberListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const ListColumn *column = orientation == Qt::Horizontal ? columnAt(section) : nullptr;
    if (column && role == Qt::DisplayRole)
        return QString::fromUtf8(column->title);
    if (column && role == Qt::ForegroundRole)
        return QBrush(QColor(Qt::blue));
    return QSqlQueryModel::headerData(section, orientation, role);
}

} // namespace cradix::family
