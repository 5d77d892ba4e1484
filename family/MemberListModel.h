#pragma once

#include <QList>
#include <QSqlQueryModel>

#include <vector>

namespace cradix::family {

// A column of the member list, in the order shown.
struct ListColumn
{
    const char *name;  // the column of tb_Familytree
    const char *title; // the grid's title over it
    int width;
};

// Every family member as the member list shows them: the listed columns under their titles, in
// blue, every cell centred. The other columns (the row key among them) stay in the model, hidden
// by the grid.
class MemberListModel : public QSqlQueryModel
{
    Q_OBJECT

public:
    MemberListModel(const std::vector<ListColumn> &columns, QObject *parent = nullptr);

    // The listed column shown in a section of the query; nullptr for one the grid hides.
    const ListColumn *columnAt(int section) const;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    void queryChange() override;

private:
    std::vector<ListColumn> m_columns;
    QList<int> m_bySection; // for each section of the query, its listed column or -1
};

} // namespace cradix::family
