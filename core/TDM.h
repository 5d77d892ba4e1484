#pragma once

#include "ArchiveChanges.h"
#include "Errors.h"
#include "ScopedConnection.h"

#include <functional>

#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

class QSqlQuery;
class QSqlQueryModel;

namespace cradix {

// One column's value in a row to be written.
struct Field
{
    QString column;
    QVariant value;
};
using Fields = QList<Field>;

} // namespace cradix

// The data module: owns the one connection to the archive, AppFolder() + "Data/tavlo.mdb", and is
// the only way the program reaches it. Every value travels as a bound parameter; table and column
// names come from the program's own code, never from what the user types.
// Every failure throws cradix::DbError carrying the database's message and the failing statement.
// What its writes change is announced through cradix::ArchiveChanges once they have committed: the
// rows written and deleted of each table after the outermost transaction commits (or after a
// statement outside any transaction), and the whole archive after it connects.
class TDM : public QObject
{
    Q_OBJECT

public:
    explicit TDM(QObject *parent = nullptr);
    ~TDM() override;

    static QString databaseFileName();
    // AppFolder() + "Data/" + the file name.
    static QString databasePath();

    // Connects to the archive; a failure throws DbError with the text to show. A missing file is
    // never created here (the interface tells the user about it before it connects).
    // A file that is there but damaged, or that lacks the archive's tables (an empty file), is
    // refused with a message that says so, names the newest backup, and leaves the file untouched.
    // Writes are made durable: the archive is kept in write-ahead-log mode with synchronous=FULL
    // (docs/ARCHITECTURE.md says why). A write-ahead log left beside the archive is kept with the
    // archive in the backup folder before SQLite replays it; takeNotice() then says so.
    void DataModuleCreate();
    bool isConnected() const;
    // Closes the connection, the log emptied into the archive first; every later use fails with
    // `reason`. For an archive found damaged (`damaged`: later uses say so in short), and before a
    // restored archive takes the place of this one.
    void letGo(const QString &reason, bool damaged = false);
    // Whether the archive was refused or let go as damaged; its message has been given once.
    bool isDamaged() const;
    // Opens the archive read-only from the next DataModuleCreate() on: every write then fails with
    // `reason`. For a run that could not lock its program folder.
    void setReadOnly(const QString &reason);
    // What the last DataModuleCreate() has to tell the user although it succeeded (a left-over log
    // replayed), once; empty when nothing.
    QString takeNotice();

    // Runs a query with bound values and returns every row.
    QList<QSqlRecord> select(const QString &sql, const QVariantList &values = {}) const;
    // Runs a query with bound values and hands each row to `row`, which reads its values by column
    // number: no record is made per row, so tens of thousands of rows are read at once.
    void selectEach(const QString &sql, const QVariantList &values,
                    const std::function<void(const QSqlQuery &row)> &row) const;
    // The first column of the first row, or a null value when there is no row.
    QVariant selectValue(const QString &sql, const QVariantList &values = {}) const;
    // Runs a statement that returns no rows.
    void exec(const QString &sql, const QVariantList &values = {});
    // Why the archive refuses a statement (a table or column it lacks), prepared and never run;
    // empty when it takes it. For the checks of the program's own statements.
    QString refusalOf(const QString &sql) const;

    // Appends one row (all or nothing) and returns its key.
    qint64 append(const QString &table, const cradix::Fields &fields);
    // Sets columns of the one row with this key.
    void update(const QString &table, qint64 key, const cradix::Fields &fields);
    // Deletes the one row with this key.
    void remove(const QString &table, qint64 key);

    // Loads a whole table, in stored order and with every row fetched, into a model for a grid.
    // For user tables the model holds schema::KeyColumn, which grids hide.
    void readTable(QSqlQueryModel &model, const QString &table) const;
    // The key of a row of a model filled by readTable.
    static qint64 keyAt(const QSqlQueryModel &model, int row);

    // A write scope: commits when commit() is called, rolls back when left without it (an
    // exception included). Scopes nest; only the outermost one talks to the database, and its
    // commit announces what the scope changed (a rollback announces nothing).
    class Transaction
    {
    public:
        explicit Transaction(TDM &dm);
        ~Transaction();
        void commit();
        Transaction(const Transaction &) = delete;
        Transaction &operator=(const Transaction &) = delete;

    private:
        TDM &m_dm;
        bool m_done = false;
        bool m_outermostCommitted = false; // the depth was given back at commit
    };

private:
    QSqlDatabase database() const;
    [[noreturn]] void refuse(const QString &databaseText, const QString &code);
    [[noreturn]] void refuseDamaged(const QString &detail, const QString &forTheLog = {},
                                    const QString &code = {});
    void closeCleanly();
    static bool isReadOnlyFailure(const QString &code);
    // A refused write said in words for the user, naming the file and what to do.
    cradix::DbError readOnlyError(const cradix::DbError &error) const;
    void useDurableWrites();
    // Has SQLite tell the data module of every row its connection writes or deletes.
    void watchRows();
    // SQLite's update hook: one row of `table` inserted, updated or deleted.
    static void noteRow(void *dm, int operation, const char *database, const char *table, long long key);
    // Announces the rows changed since the last announcement, and forgets them.
    void announceChanges();
    void requireOpen() const;
    // Prepares, binds and runs one statement on the open connection.
    QSqlQuery run(const QString &sql, const QVariantList &values) const;

    cradix::ScopedConnection m_connection{QStringLiteral("archive")};
    QString m_openError;
    QString m_readOnlyReason;
    QString m_notice;
    bool m_damaged = false;
    int m_transactionDepth = 0;
    bool m_rollbackOnly = false;     // an inner scope was left without commit
    cradix::ArchiveChange m_changes; // rows changed and not yet announced
};

// The program's data module; created at start-up after the main window.
extern TDM *DM;
