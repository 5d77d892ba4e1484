#pragma once

#include "ReadingPageSpec.h"

#include <QWidget>

class QVBoxLayout;
class ReadingModel;
class StripedGrid;

// One page of the read-text-archive window, made from its descriptor row: the two buttons at the
// top and the grid of the whole table below them. It re-reads the table when asked (each time its
// page is shown), opens the reader of its record kind and deletes the selected row.
class ReadingPage : public QWidget
{
    Q_OBJECT

public:
    ReadingPage(const ReadingPageSpec &spec, QWidget *parent);

    const ReadingPageSpec &spec() const { return m_spec; }
    StripedGrid *grid() const { return m_grid; }

    // Puts a panel between the buttons and the grid.
    void addAboveGrid(QWidget *panel);

    // Reads the whole table again, in stored order, and selects the row at `row` (the last one
    // when there are fewer rows).
    void reload(int row = 0);

private:
    void openReader();
    void deleteSelected();
    void arrangeColumns();
    int selectedRow() const;

    const ReadingPageSpec &m_spec;
    ReadingModel *m_model = nullptr;
    StripedGrid *m_grid = nullptr;
    QVBoxLayout *m_layout = nullptr;
};
