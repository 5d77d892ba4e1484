#pragma once

#include <QColor>
#include <QTableView>

namespace cradix {

// The read-only record grid of every window: whole rows are selected, one at a time, and rows are
// striped by their record number, the first row on the window colour and every second row on
// RGB(204, 204, 255). The selected row keeps the usual highlight.
class StripedGrid : public QTableView
{
    Q_OBJECT

public:
    explicit StripedGrid(QWidget *parent = nullptr);

    static QColor evenRowColour() { return QColor(204, 204, 255); }

    // The width a column needs to show its title and its values (those of the rows in view, or of
    // the first thousand rows while the grid is hidden) without cutting them off.
    int neededWidth(int column) const;
};

} // namespace cradix
