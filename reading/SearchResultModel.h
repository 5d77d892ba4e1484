#pragma once

#include "core/ArchiveSearch.h"
#include "ui/Navigator.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QList>

#include <optional>

namespace cradix {

// The search's results as a tree: one row per kind that has results ("生活日记（12）"), the records
// under it with their date, the child's age on that date, their title and the piece of text around
// the hit. A model, so that thousands of results cost no widget each.
class SearchResultModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Column { DateColumn, AgeColumn, TitleColumn, ExcerptColumn, ColumnCount };
    enum Role {
        // The excerpt's hit as a QPoint (start, length), on the excerpt column.
        MarkRole = Qt::UserRole,
        // Whether the row is a record (true) or a kind (false).
        IsRecordRole,
    };

    explicit SearchResultModel(QObject *parent = nullptr);

    // Shows these results (as search::find() orders them); ages are counted from `birth`.
    void setHits(QList<search::Hit> hits, std::optional<QDate> birth);
    int hitCount() const { return int(m_hits.size()); }
    int groupCount() const { return int(m_groups.size()); }

    // The record a result row shows; nothing for a kind's row.
    std::optional<RecordRef> recordAt(const QModelIndex &index) const;
    // The row showing a record; invalid when none does.
    QModelIndex indexOf(const RecordRef &record) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Group
    {
        QString name;
        int first = 0; // its first hit in m_hits
        int count = 0;
    };
    const search::Hit *hitAt(const QModelIndex &index) const;

    QList<search::Hit> m_hits;
    QList<QString> m_ages; // of each hit
    QList<Group> m_groups;
};

} // namespace cradix
