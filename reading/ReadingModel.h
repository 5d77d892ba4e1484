#pragma once

#include "ReadingPageDescriptor.h"

#include <QList>
#include <QSqlQueryModel>

namespace cradix {

// A whole table as a reading grid shows it: the titles of its columns, their alignment, and dates
// and amounts written for the eye. Columns the grid does not show keep their stored values.
class ReadingModel : public QSqlQueryModel
{
    Q_OBJECT

public:
    ReadingModel(const std::vector<ReadingColumn> &columns, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    void queryChange() override;

private:
    const ReadingColumn *columnAt(int section) const;

    std::vector<ReadingColumn> m_columns;
    QList<int> m_bySection; // for each section of the query, its column in m_columns or -1
};

} // namespace cradix
