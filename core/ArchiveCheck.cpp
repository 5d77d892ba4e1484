#include "ArchiveCheck.h"

#include "Errors.h"
#include "ReadOnlyArchive.h"
#include "Schema.h"
#include "Sql.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QSet>

namespace cradix {

namespace {

// A failure of the database layer, in words for the user.
QString failureText(const DbError &error)
{
    if ((error.code().toInt() & 0xff) == 26)
        return QStringLiteral("这个文件不是数据库文件。");
    if (ReadOnlyArchive::isDamage(error.code()))
        return QStringLiteral("这个文件已损坏（%1）。").arg(error.text());
    return QStringLiteral("无法读取这个文件（%1）。").arg(error.text());
}

// The outcome of SQLite's check, in words for the user; empty when it passed.
QString checkText(const QStringList &rows, const QString &which)
{
    if (rows == QStringList{QStringLiteral("ok")})
        return {};
    QStringList problems;
    for (const QString &row : rows) {
        for (const QString &line : row.split(u'\n', Qt::SkipEmptyParts)) {
            if (!line.startsWith(QStringLiteral("***"))) // "*** in database main ***"
                problems << line;
        }
    }
    QStringList shown = problems.mid(0, 3);
    if (problems.size() > shown.size())
        shown << QStringLiteral("……");
    return QStringLiteral("这个文件已损坏，%1没有通过：\n%2").arg(which, shown.join(u'\n'));
}

QString missingFrom(const ReadOnlyArchive &archive, const SchemaTables &schema)
{
    QSqlQuery columns
        = sql::prepare(archive.database(), QStringLiteral("SELECT name FROM pragma_table_info(?)"));
    QStringList missing;
    for (const auto &[table, expected] : schema) {
        sql::bindAndRun(columns, {table});
        QSet<QString> present;
        while (columns.next())
            present.insert(columns.value(0).toString());
        if (present.isEmpty()) {
            missing << QStringLiteral("缺少数据表 %1").arg(table);
            continue;
        }
        for (const QString &column : expected) {
            if (!present.contains(column))
                missing << QStringLiteral("数据表 %1 缺少列 %2").arg(table, column);
        }
    }
    if (missing.isEmpty())
        return {};
    QStringList shown = missing.mid(0, 3);
    if (missing.size() > shown.size())
        shown << QStringLiteral("……共 %1 处不符").arg(missing.size());
    return QStringLiteral("这个文件不是 Cradix 档案：\n%1").arg(shown.join(u'\n'));
}

} // namespace

QString ArchiveCheck::quickCheck(const QString &path)
{
    try {
        ReadOnlyArchive archive(path);
        return checkText(archive.check(false), QStringLiteral("快速检查"));
    } catch (const DbError &error) {
        return failureText(error);
    }
}

QString ArchiveCheck::missingTables(const QSqlDatabase &db)
{
    QSqlQuery names = sql::run(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    QSet<QString> present;
    while (names.next())
        present.insert(names.value(0).toString());
    if (present.isEmpty())
        return QStringLiteral("这个文件里没有任何数据表，不是 Cradix 档案。");
    QStringList missing;
    for (const char *table : schema::RequiredTables) {
        if (!present.contains(QString::fromUtf8(table)))
            missing << QString::fromUtf8(table);
    }
    if (missing.isEmpty())
        return {};
    QStringList shown = missing.mid(0, 3);
    if (missing.size() > shown.size())
        shown << QStringLiteral("……共 %1 张").arg(missing.size());
    return QStringLiteral("这个文件不是完整的 Cradix 档案，缺少数据表 %1。").arg(shown.join(QStringLiteral("、")));
}

QString ArchiveCheck::problemsOf(const QString &path)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return QStringLiteral("这个文件不存在。");
    if (file.size() == 0)
        return QStringLiteral("这个文件是空的（0 字节），里面没有档案。");
    try {
        ReadOnlyArchive archive(path);
        if (QString problem = checkText(archive.check(false), QStringLiteral("快速检查")); !problem.isEmpty())
            return problem;
        return missingTables(archive.database());
    } catch (const DbError &error) {
        return failureText(error);
    }
}

QString ArchiveCheck::problemWith(const QString &path, const SchemaTables &schema)
{
    const QFileInfo file(path);
    if (!file.exists())
        return QStringLiteral("这个文件不存在。");
    if (!file.isFile())
        return QStringLiteral("这不是一个文件。");
    try {
        ReadOnlyArchive archive(path);
        if (QString problem = checkText(archive.check(true), QStringLiteral("完整性检查"));
            !problem.isEmpty())
            return problem;
        return missingFrom(archive, schema);
    } catch (const DbError &error) {
        return failureText(error);
    }
}

} // namespace cradix
