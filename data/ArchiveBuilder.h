#pragma once

#include "core/ArchiveCheck.h"
#include "core/Errors.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace cradix {

// Creates a new archive file holding every table, with the reference tables filled, and brings an
// existing archive up to the shipped schema (the tables later versions added) and reference content.
class ArchiveBuilder
{
public:
    // A file is already where the archive would go.
    struct Refused : Error
    {
        using Error::Error;
    };

    // Writes the archive at `path`, creating missing folders: every table of the shipped schema, the
    // reference tables filled, schema::Version as its schema version. Throws Refused when a file is already
    // there (an archive is never overwritten) and Error (DbError for a refused statement) on any
    // other failure; in every failure case nothing is left at `path` and no connection stays open.
    static void build(const QString &path);

    // The tables a file must hold to be taken for an archive (schema::RequiredTables), each with the
    // columns the shipped schema gives it, in the schema's order: what the restore checks a chosen
    // file against. The tables later versions added are not among them, so that a backup made by an
    // earlier version can be restored; the refresh of the start that follows adds them.
    static SchemaTables expectedSchema();
    struct RefreshResult
    {
        QStringList addedTables;     // tables the archive lacked, created empty (then filled when
                                     // they hold reference content)
        QStringList refreshedTables; // reference tables emptied and filled with the shipped content
        bool versionRaised = false;  // the archive's schema version was set to schema::Version
        QString backupPath;          // the backup made before the change; empty when nothing changed
        QString postponed;           // why nothing changed although the content is out of date

        bool changed() const { return !addedTables.isEmpty() || !refreshedTables.isEmpty() || versionRaised; }
    };

    // Brings an existing archive up to the shipped schema and reference content, reading it
    // read-only until it writes. A file without every table an archive must hold
    // (schema::RequiredTables) is refused. What it does is additive: each table of
    // schema::AddedTables that the archive lacks is created as the shipped schema creates it (no
    // table is ever altered or dropped), every reference table that differs from the shipped content
    // (or was just created) is emptied and filled again, and a schema version below schema::Version
    // is raised to it. When there is anything to do, the archive is first checked as the program
    // checks it before a write or a backup (SQLite's quick check, every required table there) and,
    // when it fails, refused and left byte for byte as it is; else it is backed up into the backup
    // folder beside it (an ordinary automatic backup), then everything is written in one
    // transaction. With a write-ahead log left beside the archive, the change is postponed to a later
    // start. The rows of user tables are never touched. Throws Error (nothing changed) when the file
    // is missing, unusable or cannot be written.
    static RefreshResult refreshReference(const QString &path,
                                          const QDateTime &now = QDateTime::currentDateTime());
};

} // namespace cradix
