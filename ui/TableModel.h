#pragma once

#include "core/DisplayText.h"

#include <QColor>
#include <QList>
#include <QSqlQueryModel>


namespace cradix {

// How a grid column shows its stored value: as stored, as a date or as money.
using ColumnText = display::Style;

// One shown column of a whole-table grid, in the order shown.
struct GridColumn
{
    QString name;            // the table's column
    QString title = {}; // empty: the column name is the title
    int width = 80;
    bool centred = false; // the cells; titles are always centred
    ColumnText text = ColumnText::AsStored;
};

// A whole table as a grid shows it: the titles of its shown columns (in a colour of their own, if
// given), their cells' alignment, and dates and amounts written for the eye. Columns the grid does
// not show keep their stored values.
class TableModel : public QSqlQueryModel
{
    Q_OBJECT

public:
    explicit TableModel(QList<GridColumn> columns, QObject *parent = nullptr);

    const QList<GridColumn> &columns() const { return m_columns; }
    // The shown column in a section of the query; nullptr for one the grid hides.
    const GridColumn *columnAt(int section) const;

    // The colour of the shown columns' titles; an invalid colour leaves them to the style.
    void setTitleColour(const QColor &colour) { m_titleColour = colour; }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    void queryChange() override;

private:
    QList<GridColumn> m_columns;
    QColor m_titleColour;
    QList<int> m_bySection; // for each section of the query, its column in m_columns or -1
};

} // namespace cradix
