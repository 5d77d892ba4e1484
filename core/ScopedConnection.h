#pragma once

#include <QSqlDatabase>
#include <QString>

namespace cradix {

// One named connection of its own to an SQLite file, for the length of a scope: registered with Qt
// when made, closed and unregistered when it goes, however the scope is left (an exception included),
// so that no failing statement leaves a connection registered or a file open. Every connection of
// the program, the archive builder and the benchmarks is one. Use it on one thread.
class ScopedConnection
{
public:
    enum class Access {
        ReadOnly,  // never writes, never creates the file
        ReadWrite, // writes, never creates the file
        Create,    // writes, creating the file when it is not there
    };

    // Registers a connection named after `purpose`, not open yet.
    explicit ScopedConnection(const QString &purpose);
    // Registers it and opens `path` at once; see open().
    ScopedConnection(const QString &purpose, const QString &path, Access access);
    ~ScopedConnection();
    ScopedConnection(const ScopedConnection &) = delete;
    ScopedConnection &operator=(const ScopedConnection &) = delete;

    // Opens `path` (":memory:" for a database in memory), closing what was open. Waits up to five
    // seconds for another connection that is writing. Throws DbError with SQLite's message and code
    // when the file cannot be opened; SQLite reads lazily, so a file that is not a database shows
    // itself at the first statement.
    void open(const QString &path, Access access);
    void close();
    bool isOpen() const;
    QSqlDatabase database() const;

private:
    QString m_name;
};

} // namespace cradix
