#include "SearchResultModel.h"

#include "core/ArchiveKinds.h"
#include "core/ChildAge.h"
#include "ui/PlainText.h"

#include <QFont>
#include <QPoint>

namespace cradix {

namespace {

// A kind's row has no parent; a record's row carries its kind's row number plus one.
constexpr quintptr KindRow = 0;

} // namespace

SearchResultModel::SearchResultModel(QObject *parent) : QAbstractItemModel(parent) {}

void SearchResultModel::setHits(QList<search::Hit> hits, std::optional<QDate> birth)
{
    beginResetModel();
    m_hits = std::move(hits);
    m_ages.clear();
    m_groups.clear();
    const QList<kinds::ArchiveKind> &all = kinds::all();
    for (int i = 0; i < m_hits.size(); ++i) {
        const search::Hit &hit = m_hits[i];
        m_ages << (birth && hit.day.isValid() ? age::text(*birth, hit.day) : QString());
        const QString &group = all[hit.kind].group;
        if (m_groups.isEmpty() || m_groups.last().name != group)
            m_groups.append({.name = group, .first = i});
        ++m_groups.last().count;
    }
    endResetModel();
}

const search::Hit *SearchResultModel::hitAt(const QModelIndex &index) const
{
    if (!index.isValid() || index.internalId() == KindRow)
        return nullptr;
    const Group &group = m_groups[int(index.internalId() - 1)];
    return &m_hits[group.first + index.row()];
}

std::optional<RecordRef> SearchResultModel::recordAt(const QModelIndex &index) const
{
    const search::Hit *hit = hitAt(index);
    if (!hit)
        return std::nullopt;
    return RecordRef{.table = kinds::all()[hit->kind].table, .key = hit->key};
}

QModelIndex SearchResultModel::indexOf(const RecordRef &record) const
{
    const QList<kinds::ArchiveKind> &all = kinds::all();
    for (int g = 0; g < m_groups.size(); ++g) {
        const Group &group = m_groups[g];
        for (int i = 0; i < group.count; ++i) {
            const search::Hit &hit = m_hits[group.first + i];
            if (hit.key == record.key && all[hit.kind].table == record.table)
                return createIndex(i, 0, quintptr(g + 1));
        }
    }
    return {};
}

QModelIndex SearchResultModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column < 0 || column >= ColumnCount || row < 0)
        return {};
    if (!parent.isValid())
        return row < m_groups.size() ? createIndex(row, column, KindRow) : QModelIndex();
    if (parent.internalId() != KindRow || parent.row() >= m_groups.size())
        return {};
    return row < m_groups[parent.row()].count ? createIndex(row, column, quintptr(parent.row() + 1))
                                              : QModelIndex();
}

QModelIndex SearchResultModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == KindRow)
        return {};
    return createIndex(int(child.internalId() - 1), 0, KindRow);
}

int SearchResultModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(m_groups.size());
    if (parent.internalId() == KindRow && parent.column() == 0)
        return m_groups[parent.row()].count;
    return 0;
}

int SearchResultModel::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

QVariant SearchResultModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == IsRecordRole)
        return index.internalId() != KindRow;
    if (index.internalId() == KindRow) {
        const Group &group = m_groups[index.row()];
        if (role == Qt::DisplayRole && index.column() == 0)
            return QStringLiteral("%1（%2）").arg(group.name).arg(group.count);
        if (role == Qt::FontRole) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    }
    const search::Hit &hit = *hitAt(index);
    const int row = int(&hit - m_hits.constData());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case DateColumn:
            return hit.date;
        case AgeColumn:
            return m_ages[row];
        case TitleColumn:
            return hit.title;
        case ExcerptColumn:
            return hit.excerpt;
        }
        return {};
    case Qt::ToolTipRole:
        // Stored text shown as typed, however it looks.
        if (index.column() == ExcerptColumn || index.column() == TitleColumn)
            return plainToolTip(index.column() == ExcerptColumn ? hit.excerpt : hit.title);
        return {};
    case MarkRole:
        if (index.column() == ExcerptColumn)
            return QPoint(hit.markStart, hit.markLength);
        return {};
    }
    return {};
}

QVariant SearchResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case DateColumn:
        return QStringLiteral("日期");
    case AgeColumn:
        return QStringLiteral("宝宝年龄");
    case TitleColumn:
        return QStringLiteral("标题");
    case ExcerptColumn:
        return QStringLiteral("内容摘录");
    }
    return {};
}

} // namespace cradix
