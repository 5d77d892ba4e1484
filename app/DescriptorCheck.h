#pragma once

#include <QStringList>

namespace cradix {

// Everything wrong with the program's descriptor tables: names of tables and columns the connected
// archive lacks, and controls a descriptor refers to without declaring them. Empty when all is
// sound. Debug builds report it at start-up, so that a misspelt name is seen at once instead of
// being skipped when the code that uses it runs.
QStringList descriptorProblems();

} // namespace cradix
