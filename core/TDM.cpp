#include "TDM.h"

#include "AppFolder.h"
#include "ArchiveBackup.h"
#include "ArchiveCheck.h"
#include "Clock.h"
#include "Errors.h"
#include "ReadOnlyArchive.h"
#include "Schema.h"
#include "Sql.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStringList>

#include <sqlite3.h>

TDM *DM = nullptr;

using cradix::DbError;
using cradix::Field;
using cradix::Fields;
using cradix::sql::errorText;

namespace {

QString quoted(const QString &identifier)
{
    return cradix::sql::quoteIdentifier(identifier);
}

const QString KeyColumn = QString::fromUtf8(cradix::schema::KeyColumn);

Q_LOGGING_CATEGORY(dbLog, "cradix.db")

// SQLite's authorizer, asked as each statement is prepared: a DELETE of a whole table of the archive
// goes row by row instead of emptying the table at once, so that the update hook hears of every row.
// Everything is allowed; SQLite's own tables keep their usual way.
int deleteRowByRow(void *, int action, const char *table, const char *, const char *, const char *)
{
    const bool ownTable = table && qstrncmp(table, "sqlite_", 7) != 0;
    return action == SQLITE_DELETE && ownTable ? SQLITE_IGNORE : SQLITE_OK;
}

} // namespace

TDM::TDM(QObject *parent) : QObject(parent) {}

TDM::~TDM()
{
    closeCleanly();
}

QString TDM::databaseFileName()
{
    return QStringLiteral("tavlo.mdb");
}

QString TDM::databasePath()
{
    return cradix::AppFolder() + QStringLiteral("Data/") + databaseFileName();
}

QSqlDatabase TDM::database() const
{
    return m_connection.database();
}

void TDM::DataModuleCreate()
{
    closeCleanly();
    m_openError.clear();
    m_damaged = false;
    m_notice.clear();
    const QString path = databasePath();
    const bool writable = m_readOnlyReason.isEmpty();
    // A write-ahead log left beside the archive is replayed into it by SQLite as soon as it is
    // opened. After a crash it holds the last saves; after a copy by hand over the archive it holds
    // another file's pages. The two cannot be told apart, so the archive and the log are first kept
    // as they are, and the user is told.
    if (writable && QFileInfo(path).size() > 0 && cradix::ArchiveBackup::hasLeftOverLog(path)) {
        try {
            const QString kept = cradix::ArchiveBackup::keepBeforeRecovery(path, cradix::appClock().now());
            m_notice = QStringLiteral("  Cradix 上次没有正常结束，档案旁边留下了还没有并入档案的记录：\n  %1\n"
                                      "  这些记录现在已经并入档案。\n\n"
                                      "  并入之前的档案原样保存在：\n  %2\n\n"
                                      "  如果你在那之后亲手把另一个档案文件复制成了 %3，这些记录并不属于它："
                                      "请用菜单“工具 → 恢复档案…”选择上面这个文件，找回你复制进来的档案。")
                           .arg(QDir::toNativeSeparators(path + QStringLiteral("-wal")),
                                QDir::toNativeSeparators(kept), databaseFileName());
        } catch (const cradix::Error &error) {
            // Refusing to open would lock the family out after every crash: the log is replayed,
            // and the user is told that no copy could be kept.
            m_notice = QStringLiteral("  Cradix 上次没有正常结束，档案旁边留下的记录已经并入档案，"
                                      "但并入之前没能保存档案的原样：\n  %1")
                           .arg(error.text());
        }
    }
    try {
        // Without create: a missing archive must fail, never be replaced by an empty file.
        m_connection.open(path, writable ? cradix::ScopedConnection::Access::ReadWrite
                                         : cradix::ScopedConnection::Access::ReadOnly);
    } catch (const DbError &error) {
        refuse(error.text(), error.code());
    }
    watchRows();
    // SQLite opens lazily; reading the catalogue makes a damaged or foreign file fail here.
    QString missing;
    try {
        missing = cradix::ArchiveCheck::missingTables(database());
    } catch (const DbError &error) {
        refuse(error.text(), error.code());
    }
    // A file without the archive's tables (an empty file a crash during a copy left, another
    // program's database) is as unusable as a damaged one: never written, never backed up.
    if (!missing.isEmpty())
        refuseDamaged(QFileInfo(path).size() == 0 ? QStringLiteral("它是空的（0 字节），里面没有档案。") : missing);
    if (writable)
        useDurableWrites();
    // Whatever the views showed before came from another file, or from none.
    cradix::ArchiveChanges::instance().announce(cradix::ArchiveChange::everything());
}

void TDM::watchRows()
{
    m_changes = {};
    const QVariant handle = database().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        qCCritical(dbLog) << "the SQLite driver gives no connection handle: views are not told of changes";
        return;
    }
    if (sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.constData())) {
        sqlite3_set_authorizer(connection, &deleteRowByRow, nullptr);
        sqlite3_update_hook(connection, &TDM::noteRow, this);
    }
}

void TDM::noteRow(void *dm, int operation, const char *database, const char *table, long long key)
{
    // Only the archive's own tables: a temporary table is nobody's view.
    if (qstrcmp(database, "main") != 0)
        return;
    static_cast<TDM *>(dm)->m_changes.add(QString::fromUtf8(table), key,
                                          operation == SQLITE_DELETE ? cradix::ArchiveChange::Row::Deleted
                                                                     : cradix::ArchiveChange::Row::Written);
}

void TDM::announceChanges()
{
    cradix::ArchiveChanges::instance().announce(std::exchange(m_changes, cradix::ArchiveChange()));
}

void TDM::refuse(const QString &databaseText, const QString &code)
{
    const QString path = databasePath();
    // A file that is there but is not a sound database is damaged: said in plain words, with the
    // newest backup to restore from. The file itself is left exactly as it is.
    if (QFileInfo::exists(path) && cradix::ReadOnlyArchive::isDamage(code)) {
        const bool notADatabase = (code.toInt() & 0xff) == 26;
        refuseDamaged(notADatabase ? QStringLiteral("它的内容已经无法识别为数据库。")
                                   : QStringLiteral("它的内容已经损坏。"),
                      databaseText, code);
    }
    m_openError = QStringLiteral("无法打开数据库 %1：\n%2").arg(path, databaseText);
    m_connection.close();
    throw DbError(m_openError, {}, code);
}

void TDM::refuseDamaged(const QString &detail, const QString &forTheLog, const QString &code)
{
    m_connection.close();
    m_damaged = true;
    m_openError = cradix::damagedArchiveMessage(databasePath(), detail);
    throw DbError(m_openError, forTheLog, code);
}

void TDM::useDurableWrites()
{
    QSqlDatabase db = database();
    const auto pragma = [&db](const QString &statement) {
        QSqlQuery query = cradix::sql::run(db, statement);
        return query.next() ? query.value(0).toString() : QString();
    };
    // An archive that is not in write-ahead-log mode yet is switched once, which writes its header:
    // it is checked first, so that a damaged archive is never written to.
    if (pragma(QStringLiteral("PRAGMA journal_mode")).compare(QLatin1String("wal"), Qt::CaseInsensitive)
        != 0) {
        QStringList rows;
        QSqlQuery check = cradix::sql::run(db, QStringLiteral("PRAGMA quick_check"));
        while (check.next())
            rows << check.value(0).toString();
        check.finish();
        if (rows != QStringList{QStringLiteral("ok")})
            refuseDamaged(rows.mid(0, 3).join(u'\n'));
        // Where the folder cannot hold a write-ahead log, SQLite keeps its rollback journal, which
        // is just as safe with synchronous=FULL; only a backup running meanwhile may delay a save.
        // A file that cannot be written at all stays as it is: it can be read, and a save says why
        // it cannot be made.
        try {
            pragma(QStringLiteral("PRAGMA journal_mode=WAL"));
        } catch (const DbError &error) {
            if (!isReadOnlyFailure(error.code()))
                throw;
        }
    }
    // Every commit reaches the disk before it returns, so "  保存成功！" means saved for good.
    pragma(QStringLiteral("PRAGMA synchronous=FULL"));
}

void TDM::closeCleanly()
{
    m_changes = {};
    if (!database().isOpen())
        return;
    // Everything the log holds goes into the archive and the log is emptied, so that no log is left
    // beside the archive after a normal end, to be replayed into whatever file lies there next time.
    if (m_readOnlyReason.isEmpty()) {
        QSqlQuery checkpoint(database());
        checkpoint.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    m_connection.close();
}

void TDM::letGo(const QString &reason, bool damaged)
{
    closeCleanly();
    m_openError = reason;
    m_damaged = damaged;
}

void TDM::setReadOnly(const QString &reason)
{
    m_readOnlyReason = reason;
}

bool TDM::isDamaged() const
{
    return m_damaged;
}

QString TDM::takeNotice()
{
    return std::exchange(m_notice, QString());
}

bool TDM::isReadOnlyFailure(const QString &code)
{
    // SQLITE_READONLY, with or without an extended code.
    return (code.toInt() & 0xff) == 8;
}

DbError TDM::readOnlyError(const DbError &error) const
{
    const QString text
        = !m_readOnlyReason.isEmpty()
              ? m_readOnlyReason
              : QStringLiteral("  档案文件不允许写入，这次的更改没有保存：\n  %1\n\n"
                               "  请检查这个文件和它所在的文件夹是否允许写入（例如从光盘复制来的文件要先去掉“只读”属性），"
                               "然后重新启动 Cradix。")
                    .arg(QDir::toNativeSeparators(databasePath()));
    return DbError(text, error.statement() + QStringLiteral(" | ") + error.text(), error.code());
}

bool TDM::isConnected() const
{
    return database().isOpen();
}

void TDM::requireOpen() const
{
    if (database().isOpen())
        return;
    // The long message about a damaged archive is shown once, when it is found; what fails after it
    // says so in short.
    if (m_damaged)
        throw DbError(QStringLiteral("  档案文件已损坏，无法读写：\n  %1\n  请用菜单“工具 → 恢复档案…”从备份恢复。")
                          .arg(QDir::toNativeSeparators(databasePath())));
    throw DbError(m_openError.isEmpty() ? QStringLiteral("数据库尚未连接。") : m_openError);
}

QSqlQuery TDM::run(const QString &sql, const QVariantList &values) const
{
    requireOpen();
    try {
        return cradix::sql::run(database(), sql, values);
    } catch (const DbError &error) {
        if (isReadOnlyFailure(error.code()))
            throw readOnlyError(error);
        throw;
    }
}

QList<QSqlRecord> TDM::select(const QString &sql, const QVariantList &values) const
{
    QSqlQuery query = run(sql, values);
    QList<QSqlRecord> rows;
    while (query.next())
        rows.append(query.record());
    return rows;
}

void TDM::selectEach(const QString &sql, const QVariantList &values,
                     const std::function<void(const QSqlQuery &row)> &row) const
{
    QSqlQuery query = run(sql, values);
    while (query.next())
        row(query);
}

QVariant TDM::selectValue(const QString &sql, const QVariantList &values) const
{
    const QList<QSqlRecord> rows = select(sql, values);
    return rows.isEmpty() || rows.first().isEmpty() ? QVariant() : rows.first().value(0);
}

void TDM::exec(const QString &sql, const QVariantList &values)
{
    try {
        run(sql, values);
    } catch (const DbError &) {
        // Outside a transaction the failed statement has been undone whole.
        if (m_transactionDepth == 0)
            m_changes = {};
        throw;
    }
    // A statement outside any transaction has committed by now.
    if (m_transactionDepth == 0)
        announceChanges();
}

QString TDM::refusalOf(const QString &sql) const
{
    requireOpen();
    return cradix::sql::refusal(database(), sql);
}

qint64 TDM::append(const QString &table, const Fields &fields)
{
    QStringList columns;
    QStringList marks;
    QVariantList values;
    for (const Field &field : fields) {
        columns << quoted(field.column);
        marks << QStringLiteral("?");
        values << field.value;
    }
    const QString sql = columns.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(table))
                                          : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                .arg(quoted(table), columns.join(QStringLiteral(", ")),
                                                     marks.join(QStringLiteral(", ")));
    Transaction transaction(*this);
    QSqlQuery query = run(sql, values);
    const qint64 key = query.lastInsertId().toLongLong();
    query.finish();
    transaction.commit();
    return key;
}

void TDM::update(const QString &table, qint64 key, const Fields &fields)
{
    if (fields.isEmpty())
        return;
    QStringList assignments;
    QVariantList values;
    for (const Field &field : fields) {
        assignments << quoted(field.column) + QStringLiteral(" = ?");
        values << field.value;
    }
    values << key;
    Transaction transaction(*this);
    exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
             .arg(quoted(table), assignments.join(QStringLiteral(", ")), quoted(KeyColumn)),
         values);
    transaction.commit();
}

void TDM::remove(const QString &table, qint64 key)
{
    exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoted(table), quoted(KeyColumn)), {key});
}

void TDM::readTable(QSqlQueryModel &model, const QString &table) const
{
    requireOpen();
    const QString statement = QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(quoted(table));
    model.setQuery(statement, database());
    if (model.lastError().isValid())
        throw DbError(errorText(model.lastError()), statement);
    while (model.canFetchMore())
        model.fetchMore();
}

qint64 TDM::keyAt(const QSqlQueryModel &model, int row)
{
    return model.record(row).value(KeyColumn).toLongLong();
}

TDM::Transaction::Transaction(TDM &dm) : m_dm(dm)
{
    if (m_dm.m_transactionDepth == 0) {
        m_dm.requireOpen();
        QSqlDatabase db = m_dm.database();
        if (!db.transaction())
            throw DbError(errorText(db.lastError()));
        m_dm.m_rollbackOnly = false;
    }
    ++m_dm.m_transactionDepth;
}

TDM::Transaction::~Transaction()
{
    if (m_outermostCommitted)
        return;
    --m_dm.m_transactionDepth;
    if (m_done)
        return;
    if (m_dm.m_transactionDepth == 0) {
        m_dm.database().rollback();
        m_dm.m_changes = {}; // undone: nothing changed
    } else {
        m_dm.m_rollbackOnly = true;
    }
}

void TDM::Transaction::commit()
{
    if (m_done)
        return;
    if (m_dm.m_transactionDepth == 1) {
        if (m_dm.m_rollbackOnly)
            throw DbError(QStringLiteral("写入未完成，已撤销全部更改。"));
        QSqlDatabase db = m_dm.database();
        if (!db.commit()) {
            const DbError error(errorText(db.lastError()), {}, db.lastError().nativeErrorCode());
            if (isReadOnlyFailure(error.code()))
                throw m_dm.readOnlyError(error);
            throw error;
        }
        // The scope is over before the views hear of it, so that whatever they do runs outside it.
        m_done = true;
        m_outermostCommitted = true;
        --m_dm.m_transactionDepth;
        m_dm.announceChanges();
        return;
    }
    m_done = true;
}
