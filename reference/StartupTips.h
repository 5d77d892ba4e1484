#pragma once

#include <QString>

namespace cradix {
class TipFile;

// AppFolder() + "tip.ini": the tips and whether to show them at start-up.
QString tipFileName();

// The start-up tip step, run while the edit-archive window is created, before any window is shown
// and before the archive is connected: a missing tip.ini is reported ("找不到所要的文件:tip.ini")
// and start-up goes on; otherwise, when its showtip is a non-zero number, the tip window is shown
// modally and start-up goes on once it is closed.
void runStartupTips();

// Whether tip.ini's showtip asks for the tips: a non-zero whole number. Missing, 0 or anything
// that is not a number does not.
bool showsTipsAtStart(const QString &fileName);
bool showsTipsAtStart(const TipFile &file);

} // namespace cradix
