#include "ArchiveFixture.h"

#include "ArchiveBuilder.h"
#include "core/AppFolder.h"
#include "core/Errors.h"
#include "core/Sql.h"
#include "core/TDM.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>

namespace {

// The archive every fixture starts from, made once per test executable by the same builder as the
// install; each test gets a byte-for-byte copy of it.
const QByteArray &builtArchive()
{
    static const QByteArray bytes = [] {
        QTemporaryDir dir;
        if (!dir.isValid())
            qFatal("cannot create a folder for the archive");
        const QString path = dir.path() + QStringLiteral("/tavlo.mdb");
        cradix::ArchiveBuilder::build(path);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read the built archive: %s", qPrintable(file.errorString()));
        return file.readAll();
    }();
    return bytes;
}

void writeArchive(const QString &path)
{
    const QByteArray &bytes = builtArchive();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        qFatal("cannot create the folder of %s", qPrintable(path));
    QFile file(path);
    if (!file.open(QIODevice::NewOnly) || file.write(bytes) != bytes.size() || !file.flush())
        qFatal("cannot write the archive %s: %s", qPrintable(path), qPrintable(file.errorString()));
}

} // namespace

ArchiveFixture::ArchiveFixture(Archive archive)
    : m_dir(QDir::tempPath() + QStringLiteral("/cradix 测试 档案-XXXXXX")),
      m_checkConnection(QStringLiteral("fixture-") + QUuid::createUuid().toString(QUuid::Id128))
{
    if (!m_dir.isValid())
        qFatal("cannot create the temporary program folder");
    cradix::setAppFolder(m_dir.path());
    // The desktop's thumbnail cache of this test alone, inside its folder.
    m_previousCache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cacheFolder()));
    if (archive == Archive::Built)
        writeArchive(databasePath());

    auto prompterFake = std::make_unique<FakePrompter>();
    auto chooserFake = std::make_unique<FakeFileChooser>();
    auto desktopFake = std::make_unique<FakeDesktop>();
    auto clockFake = std::make_unique<FakeClock>(QDateTime(QDate(2009, 8, 16), QTime(9, 5)));
    prompter = prompterFake.get();
    fileChooser = chooserFake.get();
    desktop = desktopFake.get();
    clock = clockFake.get();
    cradix::installPrompter(std::move(prompterFake));
    cradix::installFileChooser(std::move(chooserFake));
    cradix::installDesktop(std::move(desktopFake));
    cradix::installClock(std::move(clockFake));

    DM = new TDM;
    if (archive == Archive::Built)
        DM->DataModuleCreate();
}

ArchiveFixture::~ArchiveFixture()
{
    const QStringList stray = strayErrors();
    if (!stray.isEmpty() && !QTest::currentTestFailed())
        QTest::qFail(qPrintable(QStringLiteral("unexpected error box: ") + stray.join(u'\n')), __FILE__,
                     __LINE__);
    delete DM;
    DM = nullptr;
    if (QSqlDatabase::contains(m_checkConnection)) {
        QSqlDatabase::database(m_checkConnection, false).close();
        QSqlDatabase::removeDatabase(m_checkConnection);
    }
    cradix::installPrompter(nullptr);
    cradix::installFileChooser(nullptr);
    cradix::installDesktop(nullptr);
    cradix::installClock(nullptr);
    cradix::setAppFolder(QString());
    qputenv("XDG_CACHE_HOME", m_previousCache);
}

ArchiveFixture::Batch::Batch(ArchiveFixture &fixture) : m_fixture(fixture)
{
    m_fixture.exec(QStringLiteral("BEGIN IMMEDIATE"));
}

ArchiveFixture::Batch::~Batch()
{
    m_fixture.exec(QStringLiteral("COMMIT"));
}

QString ArchiveFixture::folder() const
{
    return m_dir.path();
}

QString ArchiveFixture::cacheFolder() const
{
    return m_dir.path() + QStringLiteral("/cache");
}

QString ArchiveFixture::databasePath() const
{
    return m_dir.path() + QStringLiteral("/Data/tavlo.mdb");
}

QSqlDatabase ArchiveFixture::checkConnection()
{
    if (!QSqlDatabase::contains(m_checkConnection)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_checkConnection);
        db.setDatabaseName(databasePath());
        if (!db.open())
            qFatal("fixture cannot open the archive: %s", qPrintable(db.lastError().text()));
    }
    return QSqlDatabase::database(m_checkConnection);
}

QSqlQuery ArchiveFixture::run(const QString &sql, const QVariantList &values)
{
    try {
        return cradix::sql::run(checkConnection(), sql, values);
    } catch (const cradix::DbError &error) {
        QTest::qFail(qPrintable(error.text() + QStringLiteral(" in ") + sql), __FILE__, __LINE__);
    }
    return QSqlQuery(checkConnection());
}

QList<QSqlRecord> ArchiveFixture::rows(const QString &sql, const QVariantList &values)
{
    QSqlQuery query = run(sql, values);
    QList<QSqlRecord> out;
    while (query.next())
        out << query.record();
    return out;
}

QVariant ArchiveFixture::value(const QString &sql, const QVariantList &values)
{
    const QList<QSqlRecord> r = rows(sql, values);
    return r.isEmpty() ? QVariant() : r.first().value(0);
}

int ArchiveFixture::count(const QString &table)
{
    return value(QStringLiteral("SELECT count(*) FROM %1").arg(cradix::sql::quoteIdentifier(table))).toInt();
}

void ArchiveFixture::exec(const QString &sql, const QVariantList &values)
{
    run(sql, values);
}

qint64 ArchiveFixture::insert(const QString &table, const QVariantMap &values)
{
    const QString quotedTable = cradix::sql::quoteIdentifier(table);
    if (values.isEmpty()) {
        exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quotedTable));
    } else {
        QStringList columns;
        for (const QString &column : values.keys())
            columns << cradix::sql::quoteIdentifier(column);
        const QStringList marks(values.size(), QStringLiteral("?"));
        exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(quotedTable, columns.join(u','), marks.join(u',')),
             values.values());
    }
    return value(QStringLiteral("SELECT max(RowKey) FROM %1").arg(quotedTable)).toLongLong();
}

QList<qint64> ArchiveFixture::rowKeys(const QString &table)
{
    QList<qint64> keys;
    for (const QSqlRecord &r : rows(QStringLiteral("SELECT RowKey FROM %1 ORDER BY RowKey")
                                        .arg(cradix::sql::quoteIdentifier(table))))
        keys << r.value(0).toLongLong();
    return keys;
}

void compareRow(const QSqlRecord &row, const QVariantMap &expected)
{
    for (int i = 0; i < row.count(); ++i) {
        const QString column = row.fieldName(i);
        if (column == QLatin1String("RowKey"))
            continue;
        QVERIFY2(expected.contains(column), qPrintable(QStringLiteral("unexpected column ") + column));
        const QVariant value = expected.value(column);
        if (value.isNull())
            QVERIFY2(row.value(i).isNull(), qPrintable(column));
        else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int)
            QCOMPARE(row.value(i).toDouble(), value.toDouble());
        else
            QCOMPARE(row.value(i).toString(), value.toString());
    }
}
