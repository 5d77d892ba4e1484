#pragma once

#include "core/SchemaCheck.h"

#include <QStringList>

namespace cradix {

// What every descriptor table of the program names, one row per member of each family of windows:
// the edit tabs and the entry windows' forms, the birth data card, the read pages, the tree readers,
// the health archive's tabs, the family tabs, member list and tree, the link dialogs, media lists
// and album browsers, the handbooks, the analysis windows and the window-specific menu items.
QList<DescriptorRow> descriptorRows();

// Everything wrong with the program's descriptor tables: names of tables and columns the connected
// archive lacks, statements it refuses, reference texts it does not hold, controls a descriptor
// refers to without declaring them, and account items the figures pages sum that the account book
// does not offer. Empty when all is sound. Debug builds report it at start-up, so that a misspelt
// name is seen at once instead of being skipped when the code that uses it runs.
QStringList descriptorProblems();

// The items of the figures pages that no choice box of the account book offers.
QStringList figuresItemsNotBooked();

} // namespace cradix
