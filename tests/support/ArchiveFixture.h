#pragma once

#include "Fakes.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QVariant>

// A fresh program folder for one test: a temporary folder whose name holds blanks and Chinese
// characters, a new archive in its Data folder made by the same builder as the install, AppFolder
// pointed at it, the fake seams installed and the data module connected.
// Rows are read back through a connection of the fixture's own, so a test sees what was stored.
// A test that ends with an error box it did not expect (and take) fails.
class ArchiveFixture
{
public:
    enum class Archive { Built, Missing };

    explicit ArchiveFixture(Archive archive = Archive::Built);
    ~ArchiveFixture();
    ArchiveFixture(const ArchiveFixture &) = delete;
    ArchiveFixture &operator=(const ArchiveFixture &) = delete;

    QString folder() const;
    QString databasePath() const;

    // Rows of a query with bound values, read through the fixture's own connection.
    QList<QSqlRecord> rows(const QString &sql, const QVariantList &values = {});
    QVariant value(const QString &sql, const QVariantList &values = {});
    int count(const QString &table);
    // Writes directly, for seeding a test.
    void exec(const QString &sql, const QVariantList &values = {});

    // Error boxes nobody expected: the fixture fails the test when it ends with any left that the
    // test did not take() from the prompter.
    QStringList strayErrors() const { return prompter->texts(Shown::Error); }

    FakePrompter *prompter = nullptr;
    FakeFileChooser *fileChooser = nullptr;
    FakeDesktop *desktop = nullptr;
    FakeClock *clock = nullptr;

private:
    QSqlDatabase checkConnection();
    QSqlQuery run(const QString &sql, const QVariantList &values);

    QTemporaryDir m_dir;
    QString m_checkConnection;
};
