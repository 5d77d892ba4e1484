#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <utility>

namespace cradix {

// The tables an archive must hold, each with the columns it must have.
using SchemaTables = QList<std::pair<QString, QStringList>>;

// Tells a sound archive from a damaged or foreign file, reading it through a read-only connection of
// its own: the file is never written.
class ArchiveCheck
{
public:
    // SQLite's quick check of the file: the empty text when it passes, otherwise what is wrong, in
    // words for the user.
    static QString quickCheck(const QString &path);

    // What the program requires of its archive before it writes to it or backs it up: SQLite's quick
    // check passes and every table an archive must hold (schema::RequiredTables) is there; the
    // tables later versions added may be missing, for the refresh to add. The empty text when it
    // does, otherwise what is wrong, in words for the user. A zero-byte file (what a crash during a
    // copy can leave) holds no archive.
    static QString problemsOf(const QString &path);
    // The tables of schema::RequiredTables that the database on `db` lacks, in words for the user;
    // empty when it has them all. Reads only the catalogue.
    static QString missingTables(const QSqlDatabase &db);

    // Whether a file can take the archive's place: it opens read-only, SQLite's integrity check says
    // "ok", and every table and column of `schema` is there (more is allowed). The empty text when
    // it can, otherwise the reason, in words for the user.
    static QString problemWith(const QString &path, const SchemaTables &schema);
};

} // namespace cradix
