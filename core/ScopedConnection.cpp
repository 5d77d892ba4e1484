#include "ScopedConnection.h"

#include "Errors.h"
#include "Sql.h"

#include <QSqlError>
#include <QUrl>
#include <QUuid>

namespace cradix {

ScopedConnection::ScopedConnection(const QString &purpose)
    : m_name(purpose + u'-' + QUuid::createUuid().toString(QUuid::Id128))
{
    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
}

ScopedConnection::ScopedConnection(const QString &purpose, const QString &path, Access access)
    : ScopedConnection(purpose)
{
    try {
        open(path, access);
    } catch (...) {
        QSqlDatabase::removeDatabase(m_name);
        throw;
    }
}

ScopedConnection::~ScopedConnection()
{
    close();
    QSqlDatabase::removeDatabase(m_name);
}

void ScopedConnection::open(const QString &path, Access access)
{
    QSqlDatabase db = database();
    db.close();
    if (path == QLatin1String(":memory:")) {
        db.setDatabaseName(path);
        db.setConnectOptions();
    } else {
        // A file: URI, so that blanks, "?" and "#" in the path stay part of the name, and so that
        // the mode says whether the file may be created.
        QUrl uri = QUrl::fromLocalFile(path);
        uri.setQuery(access == Access::ReadOnly    ? QStringLiteral("mode=ro")
                     : access == Access::ReadWrite ? QStringLiteral("mode=rw")
                                                   : QStringLiteral("mode=rwc"));
        db.setDatabaseName(uri.toString(QUrl::FullyEncoded));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    }
    if (!db.open()) {
        const QSqlError error = db.lastError();
        db.close();
        throw DbError(sql::errorText(error), {}, error.nativeErrorCode());
    }
}

void ScopedConnection::close()
{
    database().close();
}

bool ScopedConnection::isOpen() const
{
    return database().isOpen();
}

QSqlDatabase ScopedConnection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

} // namespace cradix
