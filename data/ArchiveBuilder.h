#pragma once

#include "core/ArchiveCheck.h"
#include "core/Errors.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace cradix {

// Creates a new archive file holding every table, with the reference tables filled, and brings the
// reference tables of an existing archive up to the shipped content.
class ArchiveBuilder
{
public:
    // A file is already where the archive would go.
    struct Refused : Error
    {
        using Error::Error;
    };

    // Writes the archive at `path`, creating missing folders. Throws Refused when a file is already
    // there (an archive is never overwritten) and Error (DbError for a refused statement) on any
    // other failure; in every failure case nothing is left at `path` and no connection stays open.
    static void build(const QString &path);

    // Every table the shipped schema creates, with its columns, in the schema's order: what a file
    // must hold to be taken for an archive.
    static SchemaTables expectedSchema();
    struct RefreshResult
    {
        QStringList refreshedTables; // empty: nothing changed
        QString backupPath;          // the backup made before the change; empty when nothing changed
        QString postponed;           // why nothing changed although the content is out of date
    };

    // Brings the reference tables of an existing archive up to the shipped content, reading it
    // read-only until it writes. A file without every table of the archive is refused. When a
    // reference table differs, the archive is first checked as the program checks it before a write
    // or a backup (SQLite's quick check, every table there) and, when it fails, refused and left
    // byte for byte as it is; else it is backed up into the backup folder beside it (an ordinary
    // automatic backup), then every differing reference table is emptied and filled again, all in
    // one transaction. With a write-ahead log left beside the archive, the change is postponed to a
    // later start. User tables are never touched. Throws Error (nothing changed) when the file is
    // missing, unusable or cannot be written.
    static RefreshResult refreshReference(const QString &path,
                                          const QDateTime &now = QDateTime::currentDateTime());
};

} // namespace cradix
