#pragma once

#include <QString>

namespace cradix {

// The lock that keeps one program per program folder: an exclusive flock on "cradix.lock" in the
// folder. The operating system releases it when the process ends, however it ends, so a file left
// behind never blocks; what the file holds does not matter.
class FolderLock
{
public:
    explicit FolderLock(const QString &folder);
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    static QString fileName(const QString &folder);

    enum class Outcome { Taken, Held, Unavailable };
    // Takes the lock without waiting. Unavailable: the lock file can be neither made nor opened
    // (failure() says why).
    Outcome tryLock();
    void release();
    const QString &failure() const { return m_failure; }
    const QString &path() const { return m_path; }

    // Whether a running program holds the lock of `folder` now.
    static bool isHeld(const QString &folder);

private:
    QString m_path;
    QString m_failure;
    int m_fd = -1;
};

} // namespace cradix
