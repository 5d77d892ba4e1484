#pragma once

#include <QString>

namespace cradix {

// The program folder, with a trailing separator: where the archive (Data/tavlo.mdb), cradix.ini and
// tip.ini live. Chosen once per run:
//   - $CRADIX_HOME, when it is set;
//   - else the folder of the running executable, when it holds a folder "Data": a portable program
//     folder (as ./run.sh lays it out), which keeps everything together, so that copying the folder
//     takes everything along;
//   - else ~/Cradix, so that each user of an installed program keeps an archive of their own.
QString AppFolder();

// Whether the program folder of this run is the executable's own (portable) folder. A portable
// folder is laid out by whoever made it; any other is laid out by the program on its first start.
bool isPortableAppFolder();

// Points AppFolder at another folder; tests use it to run the program against a temporary archive.
// An empty text restores the folder chosen by the rules above.
void setAppFolder(const QString &folder);

} // namespace cradix
