#pragma once

#include <QString>

namespace cradix {

// One handbook: its window, its caption and the statements that build its tree and fetch an
// article. Every statement takes its values as bound parameters.
struct HandbookDescriptor
{
    QString window;  // the window's class name
    QString caption; // the window's caption
    // The categories, in tree order; the category is the first column.
    QString categoryStatement;
    // The titles (the days in the birthday handbook) of the category bound as the one value, in
    // tree order; the title is the first column.
    QString titleStatement;
    // Every article of the category and title bound as the two values, the first one shown first.
    QString articleStatement;
    bool expanded = false;  // the whole tree starts expanded
    bool titleLine = false; // a title line above the article and stepping through the day's articles
};

} // namespace cradix
