#pragma once

#include "Fakes.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantMap>

// A fresh program folder for one test: a temporary folder whose name holds blanks and Chinese
// characters, a new archive in its Data folder (a copy of the one archive the executable had made
// by the same builder as the install), AppFolder pointed at it, the fake seams installed and the
// data module connected. XDG_CACHE_HOME points into the folder too while the fixture lives, so that
// the desktop's thumbnail cache is the test's own.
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
    // $XDG_CACHE_HOME while the fixture lives.
    QString cacheFolder() const;

    // Rows of a query with bound values, read through the fixture's own connection.
    QList<QSqlRecord> rows(const QString &sql, const QVariantList &values = {});
    QVariant value(const QString &sql, const QVariantList &values = {});
    int count(const QString &table);
    // Writes directly, for seeding a test.
    void exec(const QString &sql, const QVariantList &values = {});
    // Adds a row holding these column values (none: every column at its default) and returns its
    // RowKey.
    qint64 insert(const QString &table, const QVariantMap &values = {});
    // The RowKeys of a table's rows, in order.
    QList<qint64> rowKeys(const QString &table);

    // Seeding many rows as one transaction: everything the fixture writes while a batch lives is
    // committed once, when it ends. Only the fixture's own writes belong in a batch (the data module
    // would wait for it).
    class Batch
    {
    public:
        explicit Batch(ArchiveFixture &fixture);
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        ArchiveFixture &m_fixture;
    };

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

    QByteArray m_previousCache; // XDG_CACHE_HOME before the fixture
    QTemporaryDir m_dir;
    QString m_checkConnection;
};

// Checks a stored row column by column against what the test expects. Every column but RowKey must
// be expected; a null expectation stands for an empty (NULL) column; numbers compare as numbers,
// everything else as text.
void compareRow(const QSqlRecord &row, const QVariantMap &expected);
