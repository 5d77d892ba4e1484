#pragma once

#include "TDM.h"

#include <QString>

namespace cradix {

// Sets columns of the one row of a one-row table (the birth data, the exam totals, the avatar and
// message), inserting the row when the table is empty; the columns not named keep what is stored.
// The row is the first in stored order, should the table ever hold more. All or nothing.
void writeOnlyRow(const QString &table, const Fields &fields);

} // namespace cradix
