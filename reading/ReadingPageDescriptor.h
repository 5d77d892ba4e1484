#pragma once

#include <initializer_list>

// How a grid column shows its stored value.
enum class ColumnText {
    AsStored,
    ShortDate, // an ISO date value, in the system's short date form
    Amount,    // money, rounded to the fen
};

// One column of a reading grid, in the order shown.
struct ReadingColumn
{
    const char *name;
    const char *title; // nullptr: the column name is the title
    int width;
    bool centred;
    ColumnText text = ColumnText::AsStored;
};

// One page of the read-text-archive window: the table it reads, its grid, and its two buttons, the
// left one opening the reader of that record kind and the right one deleting the selected row.
struct ReadingPageDescriptor
{
    const char *page; // the tab page holding the grid: TabSheet1 … TabSheet10, TabSheet14, TabSheet15
    const char *table;
    const char *grid;
    std::initializer_list<ReadingColumn> columns;
    const char *openButton;
    const char *openCaption;
    const char *opens;  // the window kind the left button opens
    bool checksRecords; // the left button refuses an empty table
    const char *deleteButton;
    bool openButtonShown = true;
    bool gridTabStop = true;
};
