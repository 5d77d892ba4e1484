#pragma once

#include <vector>

namespace cradix {

// How a grid column shows its stored value.
enum class ColumnText {
    AsStored,
    ShortDate, // an ISO date value, in the Chinese short form
    Amount,    // money, rounded to the fen
};

// One column of a reading grid, in the order shown.
struct ReadingColumn
{
    const char *name;
    const char *title = nullptr; // nullptr: the column name is the title
    int width = 80;
    bool centred = false;
    ColumnText text = ColumnText::AsStored;
};

// One page of the read-text-archive window: the table it reads, its grid, and its two buttons, the
// left one opening the reader of that record kind (what it opens is the navigation's to say) and
// the right one deleting the selected row.
struct ReadingPageDescriptor
{
    const char *page; // the tab page holding the grid: TabSheet1 … TabSheet10, TabSheet14, TabSheet15
    const char *table;
    const char *grid;
    std::vector<ReadingColumn> columns;
    const char *openButton;
    const char *openCaption;
    bool checksRecords = false; // the left button refuses an empty table
    const char *deleteButton = nullptr;
    bool gridTabStop = true;
};

} // namespace cradix
