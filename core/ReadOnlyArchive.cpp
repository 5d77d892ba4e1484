#include "ReadOnlyArchive.h"

#include "Errors.h"
#include "Sql.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUrl>
#include <QUuid>

namespace cradix {

ReadOnlyArchive::ReadOnlyArchive(const QString &path)
    : m_connection(QStringLiteral("read-only-") + QUuid::createUuid().toString(QUuid::Id128))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    // A file: URI, so that blanks, "?" and "#" in the path stay part of the name.
    QUrl uri = QUrl::fromLocalFile(path);
    uri.setQuery(QStringLiteral("mode=ro"));
    db.setDatabaseName(uri.toString(QUrl::FullyEncoded));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        const QSqlError error = db.lastError();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
        throw DbError(sql::errorText(error), {}, error.nativeErrorCode());
    }
}

ReadOnlyArchive::~ReadOnlyArchive()
{
    {
        QSqlDatabase db = database();
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

QSqlDatabase ReadOnlyArchive::database() const
{
    return QSqlDatabase::database(m_connection, false);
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
