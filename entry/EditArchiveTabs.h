#pragma once

#include "ui/Form.h"

namespace cradix {

// The ten record tabs of the edit-archive window, in tab order.
const QList<FormDescriptor> &editArchiveTabs();
// What each of them names, for the descriptor checks.
QList<DescriptorRow> editArchiveTabRows();

// An amount as typed, when it is a number written in decimals ("100", "12.5", " 8 ", "-5"); nothing
// otherwise (words, "1e308", "NaN", "inf").
std::optional<double> amountOf(const QString &typed);

} // namespace cradix
