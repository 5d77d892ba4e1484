#pragma once

#include "ui/TableModel.h"

#include <QList>
#include <QString>

namespace cradix {

// One page of the read-text-archive window: the table it reads, its grid, and its two buttons, the
// left one opening the reader of that record kind (what it opens is the navigation's to say) and
// the right one deleting the selected row.
struct ReadingPageDescriptor
{
    QString page; // the tab page holding the grid: TabSheet1 … TabSheet10, TabSheet14, TabSheet15
    QString table;
    QString grid;
    QList<GridColumn> columns;
    QString openButton;
    QString openCaption;
    bool checksRecords = false; // the left button refuses an empty table
    QString deleteButton = {};
    bool gridTabStop = true;
};

} // namespace cradix
