#include "ArchiveBuilder.h"

#include "core/Sql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <QUuid>

// Resources of a static library are registered by hand, outside any namespace.
static void initArchiveResources()
{
    Q_INIT_RESOURCE(cradix_archive);
}

namespace cradix {

namespace {

QString readResource(const QString &name)
{
    QFile file(QStringLiteral(":/archive/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing built-in resource " + name.toStdString());
    return QString::fromUtf8(file.readAll());
}

// Statements of the schema file, split at the semicolons that end them; comment lines are dropped.
QStringList schemaStatements()
{
    QString text;
    for (const QString &line : readResource(QStringLiteral("schema.sql")).split(u'\n')) {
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

void fillFamilyBranches(const QSqlDatabase &db)
{
    QSqlQuery insert = sql::prepare(db, QStringLiteral("INSERT INTO tb_Family (类别) VALUES (?)"));
    for (const QString &branch : readResource(QStringLiteral("family_branches.txt")).split(u'\n')) {
        if (!branch.trimmed().isEmpty())
            sql::bindAndRun(insert, {branch.trimmed()});
    }
}

// Growth reference medians, one row per sex and month; empty figures stay NULL.
void fillGrowthReference(const QSqlDatabase &db)
{
    QStringList lines = readResource(QStringLiteral("growth_reference.csv")).split(u'\n');
    const QStringList header = lines.takeFirst().trimmed().split(u',');
    if (header != QStringList{"sex", "month", "height_cm", "weight_kg", "chest_cm", "head_cm"})
        throw std::runtime_error("unexpected header in growth_reference.csv");

    QSqlQuery insert = sql::prepare(
        db, QStringLiteral(
                "INSERT INTO tb_standard (类别, 月份, 身高, 体重, 胸围, 头围) VALUES (?, ?, ?, ?, ?, ?)"));
    for (const QString &line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        const QStringList cells = line.trimmed().split(u',');
        if (cells.size() != header.size())
            throw std::runtime_error("malformed line in growth_reference.csv: " + line.toStdString());
        QVariantList values{cells[0], cells[1].toInt()};
        for (int i = 2; i < cells.size(); ++i)
            values << (cells[i].isEmpty() ? QVariant() : QVariant(cells[i]));
        sql::bindAndRun(insert, values);
    }
}

void writeArchive(const QString &path)
{
    const QString connection = QStringLiteral("archive-builder-") + QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.open())
            throw std::runtime_error(db.lastError().text().toStdString());
        sql::run(db, QStringLiteral("BEGIN"));
        for (const QString &statement : schemaStatements())
            sql::run(db, statement);
        fillFamilyBranches(db);
        fillGrowthReference(db);
        sql::run(db, QStringLiteral("COMMIT"));
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

} // namespace

SchemaTables ArchiveBuilder::expectedSchema()
{
    initArchiveResources();
    const QString connection = QStringLiteral("archive-schema-") + QUuid::createUuid().toString();
    SchemaTables tables;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QStringLiteral(":memory:"));
        if (!db.open())
            throw std::runtime_error(db.lastError().text().toStdString());
        for (const QString &statement : schemaStatements())
            sql::run(db, statement);
        QSqlQuery names = sql::run(
            db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
        QSqlQuery columns = sql::prepare(db, QStringLiteral("SELECT name FROM pragma_table_info(?)"));
        while (names.next()) {
            const QString table = names.value(0).toString();
            sql::bindAndRun(columns, {table});
            QStringList list;
            while (columns.next())
                list << columns.value(0).toString();
            tables.append({table, list});
        }
        names.finish();
        columns.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return tables;
}

void ArchiveBuilder::build(const QString &path)
{
    initArchiveResources();
    const QFileInfo target(path);
    if (target.exists())
        throw Refused("档案文件已存在，不会覆盖：" + QDir::toNativeSeparators(path).toStdString());
    if (!QDir().mkpath(target.absolutePath()))
        throw std::runtime_error("无法创建文件夹：" + target.absolutePath().toStdString());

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
        throw Refused("档案文件已存在，不会覆盖：" + QDir::toNativeSeparators(path).toStdString());
    }
}

} // namespace cradix
