#pragma once

#include "core/ArchiveChanges.h"

#include <QStringList>

#include <functional>

class QWidget;

namespace cradix {

// How a view shows the truth after a write it did not make: `reread` runs, under the guard, once
// every write that touched one of `tables` has committed, while `view` is shown (an empty list: a
// write to any table). A hidden view (a window hidden behind the one opened from it, a tab not in
// front) is left alone: every view reads what it shows when it is shown again, so that the change
// shows then and nothing is read for a view nobody sees. The connection ends with the view.
void rereadOnChange(QWidget *view, const QStringList &tables,
                    std::function<void(const ArchiveChange &change)> reread);

// What the views of every kind of record read (the search results, the time line): the table of
// each kind, and the birth data that the child's age on each record counts from.
QStringList everyKindsTables();

} // namespace cradix
