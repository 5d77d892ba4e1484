#include "ArchiveFixture.h"

#include "ArchiveBuilder.h"
#include "core/AppFolder.h"
#include "core/TDM.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>

ArchiveFixture::ArchiveFixture(Archive archive)
    : m_dir(QDir::tempPath() + QStringLiteral("/cradix 测试 档案-XXXXXX")),
      m_checkConnection(QStringLiteral("fixture-") + QUuid::createUuid().toString(QUuid::Id128))
{
    if (!m_dir.isValid())
        qFatal("cannot create the temporary program folder");
    setAppFolder(m_dir.path());
    if (archive == Archive::Built)
        ArchiveBuilder::build(databasePath());

    auto prompterFake = std::make_unique<FakePrompter>();
    auto chooserFake = std::make_unique<FakeFileChooser>();
    auto desktopFake = std::make_unique<FakeDesktop>();
    auto clockFake = std::make_unique<FakeClock>(QDateTime(QDate(2009, 8, 16), QTime(9, 5)));
    prompter = prompterFake.get();
    fileChooser = chooserFake.get();
    desktop = desktopFake.get();
    clock = clockFake.get();
    installPrompter(std::move(prompterFake));
    installFileChooser(std::move(chooserFake));
    installDesktop(std::move(desktopFake));
    installClock(std::move(clockFake));

    DM = new TDM;
    if (archive == Archive::Built)
        DM->DataModuleCreate();
}

ArchiveFixture::~ArchiveFixture()
{
    delete DM;
    DM = nullptr;
    if (QSqlDatabase::contains(m_checkConnection)) {
        QSqlDatabase::database(m_checkConnection, false).close();
        QSqlDatabase::removeDatabase(m_checkConnection);
    }
    installPrompter(nullptr);
    installFileChooser(nullptr);
    installDesktop(nullptr);
    installClock(nullptr);
    setAppFolder(QString());
}

QString ArchiveFixture::folder() const
{
    return m_dir.path();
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
    QSqlQuery query(checkConnection());
    query.prepare(sql);
    for (const QVariant &v : values)
        query.addBindValue(v);
    if (!query.exec())
        QTest::qFail(qPrintable(query.lastError().text() + QStringLiteral(" in ") + sql), __FILE__, __LINE__);
    return query;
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
    return value(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)).toInt();
}

void ArchiveFixture::exec(const QString &sql, const QVariantList &values)
{
    run(sql, values);
}
