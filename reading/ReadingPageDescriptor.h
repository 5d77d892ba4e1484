#pragma once

#include "ui/TableModel.h"

#include <vector>

namespace cradix {

// One page of the read-text-archive window: the table it reads, its grid, and its two buttons, the
// left one opening the reader of that record kind (what it opens is the navigation's to say) and
// the right one deleting the selected row.
struct ReadingPageDescriptor
{
    const char *page; // the tab page holding the grid: TabSheet1 … TabSheet10, TabSheet14, TabSheet15
    const char *table;
    const char *grid;
    std::vector<GridColumn> columns;
    const char *openButton;
    const char *openCaption;
    bool checksRecords = false; // the left button refuses an empty table
    const char *deleteButton = nullptr;
    bool gridTabStop = true;
};

} // namespace cradix
