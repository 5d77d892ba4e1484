#include "ReadOnlyArchive.h"

#include "Errors.h"
#include "Sql.h"

#include <QSqlQuery>
#include <QStringList>

namespace cradix {

ReadOnlyArchive::ReadOnlyArchive(const QString &path)
    : m_connection(QStringLiteral("read-only"), path, ScopedConnection::Access::ReadOnly)
{
}

QSqlDatabase ReadOnlyArchive::database() const
{
    return m_connection.database();
}

QStringList ReadOnlyArchive::check(bool full) const
{
    QSqlQuery query = sql::run(database(), full ? QStringLiteral("PRAGMA integrity_check")
                                                : QStringLiteral("PRAGMA quick_check"));
    QStringList rows;
    while (query.next())
        rows << query.value(0).toString();
    return rows;
}

bool ReadOnlyArchive::isDamage(const QString &nativeErrorCode)
{
    // SQLITE_CORRUPT (11) and SQLITE_NOTADB (26), with or without an extended code.
    const int code = nativeErrorCode.toInt() & 0xff;
    return code == 11 || code == 26;
}

} // namespace cradix
