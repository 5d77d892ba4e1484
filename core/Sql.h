#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

class QSqlError;

// The one way a statement reaches SQLite, shared by the data module, the archive builder, the
// benchmark generator and the test fixture.
namespace cradix::sql {

// A table or column name as an SQL identifier: in double quotes, inner quotes doubled.
QString quoteIdentifier(const QString &name);

// The database's own message for a failure, with the driver's context when it adds something.
QString errorText(const QSqlError &error);

// Prepares `statement` on `db` as a forward-only query. Throws DbError carrying the database's
// message and the statement when the statement is refused.
QSqlQuery prepare(const QSqlDatabase &db, const QString &statement);
// The database's refusal of `statement` (a table or column it lacks, a syntax error), prepared on
// `db` and never run; empty when the database takes it.
QString refusal(const QSqlDatabase &db, const QString &statement);
// Binds `values` in order to a prepared query and runs it; a query can be run again and again with
// new values. Throws DbError carrying the database's message and the statement.
void bindAndRun(QSqlQuery &query, const QVariantList &values = {});
// Both at once.
QSqlQuery run(const QSqlDatabase &db, const QString &statement, const QVariantList &values = {});

} // namespace cradix::sql
