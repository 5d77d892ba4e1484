#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace cradix {

// The two archive commands of the "工具" menu of every window with the base menu. They run under the
// guard: a refusal or a failure throws Error with the text to show, which the guard shows and logs.
class ArchiveCommands
{
public:
    // The menu items, by object name.
    static inline const QString BackupItem = QStringLiteral("BackupArchive");   // "备份档案…"
    static inline const QString RestoreItem = QStringLiteral("RestoreArchive"); // "恢复档案…"

    // "备份档案…": a consistent copy of the archive, written to a file the user picks.
    static void backUpByHand(QWidget *window);

    // "恢复档案…": the user picks a file; it must open read-only, pass SQLite's integrity check and
    // hold every table and column of the archive, or it is refused with the reason and nothing
    // changes. After a confirmation naming the file and its date, the current archive is backed up
    // (a damaged one is kept byte for byte), the picked file takes its place, and the program starts
    // afresh on it.
    static void restoreByHand(QWidget *window);

    // How the program starts afresh after a restore: by default it gives up its program folder,
    // starts itself again and quits. Tests put their own step in place; nullptr brings the program's
    // own back.
    static void setRestart(std::function<void()> restart);
};

} // namespace cradix
