#pragma once

#include "ScopedConnection.h"

#include <QSqlDatabase>
#include <QString>

// A connection of its own to an archive file, opened read-only and without ever creating a file:
// for checking a file, copying it, or reading it off the interface thread while the data module
// keeps its own connection. Use it on one thread; it closes when it goes.
namespace cradix {

class ReadOnlyArchive
{
public:
    // Opens `path` read-only. Throws DbError when it cannot be opened; SQLite reads lazily, so a file
    // that is not a database shows itself at the first statement.
    explicit ReadOnlyArchive(const QString &path);

    QSqlDatabase database() const;

    // The rows of SQLite's quick check (or integrity check): one row "ok" when the file is sound.
    // Throws DbError when the file cannot be read at all.
    QStringList check(bool full) const;

    // Whether a failure's native code says the file is damaged or not a database at all.
    static bool isDamage(const QString &nativeErrorCode);

private:
    ScopedConnection m_connection;
};

} // namespace cradix
