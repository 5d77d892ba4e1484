#pragma once

#include "StripedGrid.h"
#include "TableModel.h"

#include <optional>

class QSortFilterProxyModel;

namespace cradix {

// The grid of a whole table, in stored order: the given columns in their order, titles and widths,
// every other column (the row key among them) hidden. A click on a column's title sorts the rows by
// that column (display::sortsBefore), a second click sorts them the other way, a third gives back
// the stored order. It reads the table again when asked, and on its own while it is shown whenever a
// write to its table has committed (a correction, a deletion, wherever made), keeping the order
// chosen and the record selected; it deletes the selected record after asking. The record lists of
// the read window, the family member list and the media lists are each one of these.
//
// The rows a user sees need not be the table model's rows: whatever acts on the selected record
// takes its key from selectedKey(), never from the model's row of the grid's row.
class TableGrid : public StripedGrid
{
    Q_OBJECT

public:
    // How far a column is widened to fit its title and values.
    static constexpr int MaxFittedWidth = 360;

    TableGrid(const QString &table, QList<GridColumn> columns, QWidget *parent);

    TableModel *tableModel() const { return m_model; }
    int rowCount() const;

    // The key of the record in the selected row; none when no row is selected.
    std::optional<qint64> selectedKey() const;
    // Selects the row of the record with `key` and scrolls it into view; false when the grid does
    // not show it.
    bool selectKey(qint64 key);

    // A column whose title or values need more room than its width is widened to fit them (up to
    // MaxFittedWidth), so that dates and long texts are not cut off. On unless switched off.
    void setFitsContents(bool fits) { m_fitsContents = fits; }

    // Reads the whole table again and selects the row at `row` (the last one when there are fewer
    // rows).
    void reload(int row = 0);
    // Reads the whole table again with the same record selected; when it is gone, the row that took
    // its place (the last one when there are fewer rows).
    void readAgain();

    // The table the grid shows.
    const QString &table() const { return m_table; }
    // Opens the selected record for correction (the grid shows the corrected row once it is saved,
    // as it shows every change). Tells the user when there is nothing to correct.
    void correctSelected();

    // Whether the table holds a record to read; when it holds none, tells the user so.
    bool checkRecordsToRead();

    // Asks, then deletes the selected record by its row key (so that of two rows alike only the
    // chosen one goes); the grid then shows the row that took its place. Tells the user when there
    // is nothing to delete.
    void deleteSelected();

private:
    void arrangeColumns();

    QString m_table;
    TableModel *m_model = nullptr;
    QSortFilterProxyModel *m_sorted = nullptr; // what the grid shows: the model in the order chosen
    bool m_fitsContents = true;
};

} // namespace cradix
