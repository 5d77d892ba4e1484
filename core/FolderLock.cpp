#include "FolderLock.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace cradix {

FolderLock::FolderLock(const QString &folder) : m_path(fileName(folder)) {}

FolderLock::~FolderLock()
{
    release();
}

QString FolderLock::fileName(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("cradix.lock"));
}

FolderLock::Outcome FolderLock::tryLock()
{
    release();
    const QByteArray name = QFile::encodeName(m_path);
    // Not inherited by the program started afresh after a restore. A lock file that is there but
    // cannot be written is locked all the same: flock needs no write access.
    m_fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (m_fd < 0)
        m_fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
        return Outcome::Taken;
    const int reason = errno;
    release();
    if (reason == EWOULDBLOCK)
        return Outcome::Held;
    m_failure = QString::fromLocal8Bit(std::strerror(reason));
    return Outcome::Unavailable;
}

void FolderLock::release()
{
    if (m_fd >= 0) {
        ::close(m_fd); // closing the file releases the lock
        m_fd = -1;
    }
}

bool FolderLock::isHeld(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(fileName(folder)).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

} // namespace cradix
