#pragma once

#include "EntryTab.h"

namespace cradix {

// The ten record tabs of the edit-archive window, in tab order.
const QList<EntryTabDescriptor> &editArchiveTabs();

// The eighteen age bands of the bests; a best's ID is its band's position in this list.
const QStringList &ageBands();

// An amount as typed, when it is a number ("100", "12.5", " 8 "); nothing otherwise.
std::optional<double> amountOf(const QString &typed);

} // namespace cradix
