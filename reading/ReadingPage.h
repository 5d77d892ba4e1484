#pragma once

#include "ReadingPageDescriptor.h"

#include <QWidget>

class QPushButton;
class QVBoxLayout;

namespace cradix {
class TableGrid;

// One page of the read-text-archive window, made from its descriptor row: the buttons at the top
// and the grid of the whole table below them. It re-reads the table when asked (each time its page
// is shown), opens the reader of its record kind on the selected row, deletes the selected row and
// opens it for correction ("修改", EditButton).
class ReadingPage : public QWidget
{
    Q_OBJECT

public:
    ReadingPage(const ReadingPageDescriptor &descriptor, QWidget *parent);

    const ReadingPageDescriptor &descriptor() const { return m_descriptor; }
    TableGrid *grid() const { return m_grid; }

    // Puts a panel between the buttons and the grid.
    void addAboveGrid(QWidget *panel);

    // Reads the whole table again, in stored order, and selects the row at `row` (the last one
    // when there are fewer rows).
    void reload(int row = 0);

private:
    void openReader(QPushButton *button);

    const ReadingPageDescriptor &m_descriptor;
    TableGrid *m_grid = nullptr;
    QVBoxLayout *m_layout = nullptr;
};

} // namespace cradix
