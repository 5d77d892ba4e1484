#pragma once

#include <QString>

namespace cradix {

// The folder of the running executable, with a trailing separator. The archive (Data/tavlo.mdb) and
// tip.ini live there, which keeps the program portable: copy the folder and everything comes along.
QString AppFolder();

// Points AppFolder at another folder; tests use it to run the program against a temporary archive.
// An empty text restores the executable's folder.
void setAppFolder(const QString &folder);

} // namespace cradix
