#include "ArchiveBuilder.h"

#include "ArchiveResource.h"
#include "ReferenceContent.h"

#include "core/ArchiveBackup.h"
#include "core/FolderLock.h"
#include "core/ReadOnlyArchive.h"
#include "core/Schema.h"
#include "core/ScopedConnection.h"
#include "core/Sql.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

namespace cradix {

namespace {

// Statements of the schema file, split at the semicolons that end them; comment lines are dropped.
QStringList schemaStatements()
{
    QString text;
    for (const QString &line : readArchiveResource(QStringLiteral("schema.sql")).split(u'\n')) {
        if (!line.trimmed().startsWith(QStringLiteral("--")))
            text += line + u'\n';
    }
    QStringList statements;
    for (const QString &piece : text.split(u';')) {
        if (!piece.trimmed().isEmpty())
            statements << piece.trimmed();
    }
    return statements;
}

// The table a statement of the schema creates; empty for any other statement (an index).
QString createdTable(const QString &statement)
{
    static const QRegularExpression create(QStringLiteral("^CREATE TABLE (\\S+)"));
    return create.match(statement).captured(1);
}

bool isRequiredTable(const QString &table)
{
    for (const char *required : schema::RequiredTables) {
        if (table == QLatin1String(required))
            return true;
    }
    return false;
}

QSet<QString> tablesOf(const QSqlDatabase &db)
{
    QSqlQuery names = sql::run(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    QSet<QString> present;
    while (names.next())
        present.insert(names.value(0).toString());
    return present;
}

int schemaVersionOf(const QSqlDatabase &db)
{
    QSqlQuery version = sql::run(db, QStringLiteral("PRAGMA user_version"));
    return version.next() ? version.value(0).toInt() : 0;
}

// The version is the program's own constant, never input: it is written into the statement, since
// a pragma takes no bound value.
void setSchemaVersion(const QSqlDatabase &db)
{
    sql::run(db, QStringLiteral("PRAGMA user_version = %1").arg(schema::Version));
}

QString placeholders(int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

QString columnList(const QStringList &columns)
{
    QStringList quoted;
    for (const QString &column : columns)
        quoted << sql::quoteIdentifier(column);
    return quoted.join(QStringLiteral(", "));
}

void fillTable(const QSqlDatabase &db, const ReferenceTable &table)
{
    QSqlQuery insert = sql::prepare(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                            .arg(sql::quoteIdentifier(table.name), columnList(table.columns),
                                                 placeholders(int(table.columns.size()))));
    for (const QVariantList &row : table.rows)
        sql::bindAndRun(insert, row);
}

// Whether a table of the archive holds exactly the shipped rows, in the shipped order. Values are
// compared by their text, so that 12 and "12" are the same figure.
bool holds(const QSqlDatabase &db, const ReferenceTable &table)
{
    QSqlQuery query = sql::run(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                       .arg(columnList(table.columns), sql::quoteIdentifier(table.name)));
    qsizetype row = 0;
    while (query.next()) {
        if (row >= table.rows.size())
            return false;
        const QVariantList &shipped = table.rows[row++];
        for (int c = 0; c < shipped.size(); ++c) {
            const QVariant stored = query.value(c);
            if (stored.isNull() != shipped[c].isNull() || stored.toString() != shipped[c].toString())
                return false;
        }
    }
    return row == table.rows.size();
}

void writeArchive(const QString &path)
{
    const ScopedConnection connection(QStringLiteral("archive-builder"), path, ScopedConnection::Access::Create);
    const QSqlDatabase db = connection.database();
    sql::run(db, QStringLiteral("BEGIN"));
    for (const QString &statement : schemaStatements())
        sql::run(db, statement);
    for (const ReferenceTable &table : shippedReference())
        fillTable(db, table);
    setSchemaVersion(db);
    sql::run(db, QStringLiteral("COMMIT"));
}

} // namespace

SchemaTables ArchiveBuilder::expectedSchema()
{
    const ScopedConnection connection(QStringLiteral("archive-schema"), QStringLiteral(":memory:"),
                                      ScopedConnection::Access::Create);
    const QSqlDatabase db = connection.database();
    for (const QString &statement : schemaStatements())
        sql::run(db, statement);
    QSqlQuery names
        = sql::run(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
    QSqlQuery columns = sql::prepare(db, QStringLiteral("SELECT name FROM pragma_table_info(?)"));
    SchemaTables tables;
    while (names.next()) {
        const QString table = names.value(0).toString();
        if (!isRequiredTable(table))
            continue;
        sql::bindAndRun(columns, {table});
        QStringList list;
        while (columns.next())
            list << columns.value(0).toString();
        tables.append({table, list});
    }
    return tables;
}

void ArchiveBuilder::build(const QString &path)
{
    const QFileInfo target(path);
    if (target.exists())
        throw Refused(QStringLiteral("档案文件已存在，不会覆盖：") + QDir::toNativeSeparators(path));
    if (!QDir().mkpath(target.absolutePath()))
        throw Error(QStringLiteral("无法创建文件夹：") + QDir::toNativeSeparators(target.absolutePath()));

    // Build beside the target and move it into place only when complete, so that an interrupted
    // build never leaves a half-made archive where the program looks for one.
    const QString partial = target.absolutePath() + QStringLiteral("/.") + target.fileName()
                            + QStringLiteral(".building-") + QUuid::createUuid().toString(QUuid::Id128);
    try {
        writeArchive(partial);
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    // QFile::rename never replaces an existing file, so a file that appeared meanwhile is kept.
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        throw Refused(QStringLiteral("档案文件已存在，不会覆盖：") + QDir::toNativeSeparators(path));
    }
}

ArchiveBuilder::RefreshResult ArchiveBuilder::refreshReference(const QString &path, const QDateTime &now)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (!QFileInfo(path).isFile())
        throw Error(QStringLiteral("档案文件不存在：") + shown);
    const QList<ReferenceTable> shipped = shippedReference();

    RefreshResult result;
    QStringList absent; // the tables later versions added that the archive lacks
    QStringList stale;  // the reference tables to fill again
    bool raiseVersion = false;
    try {
        const ReadOnlyArchive archive(path);
        // A file without the archive's tables (an empty one) is no archive to refresh.
        if (const QString missing = ArchiveCheck::missingTables(archive.database()); !missing.isEmpty())
            throw Error(missing);
        const QSet<QString> present = tablesOf(archive.database());
        for (const char *table : schema::AddedTables) {
            if (!present.contains(QLatin1String(table)))
                absent << QString::fromLatin1(table);
        }
        for (const ReferenceTable &table : shipped) {
            if (absent.contains(table.name) || !holds(archive.database(), table))
                stale << table.name;
        }
        raiseVersion = schemaVersionOf(archive.database()) < schema::Version;
    } catch (const Error &error) {
        throw Error(QStringLiteral("档案文件 %1 无法使用，参考资料没有更新，文件原样保留：\n%2").arg(shown, error.text()));
    }
    if (absent.isEmpty() && stale.isEmpty() && !raiseVersion)
        return result;
    // Before anything is written, the check the program makes before it writes or backs up (SQLite's
    // quick check): a damaged archive is left byte for byte as it is, since SQLite would hand out
    // pages that a damaged free list still counts as in use, and overwrite records with them.
    if (const QString problem = ArchiveCheck::problemsOf(path); !problem.isEmpty())
        throw Error(QStringLiteral("档案文件 %1 无法使用，参考资料没有更新，文件原样保留：\n%2").arg(shown, problem));
    // A write would replay a log left beside the archive by a run that did not end normally, past
    // the program, which keeps the archive as it was before it does so: the program's next start
    // handles it. The log of a program running now is its own business.
    const QString programFolder = QFileInfo(path).absolutePath() + QStringLiteral("/..");
    if (ArchiveBackup::hasLeftOverLog(path) && !FolderLock::isHeld(programFolder)) {
        result.postponed = QStringLiteral("档案 %1 旁边还有上次没有并入的记录（%2-wal），参考资料这次不更新；"
                                          "Cradix 启动时会处理这些记录。")
                               .arg(shown, QFileInfo(path).fileName());
        return result;
    }
    // An ordinary backup in the backup folder beside the archive, which the rotation keeps or
    // deletes like any other.
    result.backupPath = ArchiveBackup::backUp(path, now).path;
    // Read-write without create, waiting a while for a program that is writing to it.
    const ScopedConnection connection(QStringLiteral("archive-refresh"), QFileInfo(path).absoluteFilePath(),
                                      ScopedConnection::Access::ReadWrite);
    const QSqlDatabase db = connection.database();
    // The missing tables are created, the reference tables filled and the version raised, all in
    // one transaction; user tables that are there are never written.
    sql::run(db, QStringLiteral("BEGIN IMMEDIATE"));
    try {
        // Read again under the write lock, so that a table made meanwhile is left as it is.
        const QSet<QString> present = tablesOf(db);
        for (const QString &statement : schemaStatements()) {
            const QString table = createdTable(statement);
            if (absent.contains(table) && !present.contains(table)) {
                sql::run(db, statement);
                result.addedTables << table;
            }
        }
        for (const ReferenceTable &table : shipped) {
            if (!stale.contains(table.name))
                continue;
            sql::run(db, QStringLiteral("DELETE FROM %1").arg(sql::quoteIdentifier(table.name)));
            fillTable(db, table);
        }
        if (raiseVersion && schemaVersionOf(db) < schema::Version) {
            setSchemaVersion(db);
            result.versionRaised = true;
        }
        sql::run(db, QStringLiteral("COMMIT"));
    } catch (const DbError &error) {
        QSqlQuery rollback(db);
        rollback.exec(QStringLiteral("ROLLBACK"));
        throw Error(QStringLiteral("无法更新档案 %1 的参考资料，档案没有改动：\n%2").arg(shown, error.text()));
    }
    result.refreshedTables = stale;
    return result;
}

} // namespace cradix
