/*
 * Writes the book through a raw descriptor to a hidden staged file beside the target, then renames
 * it over the target. The first failed write's errno is kept and makes every later write fail.
 * finish must come before putInPlace: it syncs and closes the file, then throws the kept or new
 * error as a reason text. putInPlace renames the file, syncs the folder, and removes the staged
 * file when the rename fails.
 */
#include "BookFile.h"

#include "core/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace cradix::book {

namespace {

// Makes a rename in `folder` last through a power cut.
void syncFolder(const QString &folder)
{
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // When the folder cannot be opened, nothing is synced and no error is raised.
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

} // namespace

QString BookFile::stagedNameFor(const QString &target)
{
    const QFileInfo file(target);
    // For "/home/a/book.pdf" this gives "/home/a/.book.pdf.<first 12 of 32 hex digits>.part". The
    // file sits in the same folder, so the later rename stays on one filesystem.
    return file.absolutePath() + QStringLiteral("/.") + file.fileName() + u'.'
           + QUuid::createUuid().toString(QUuid::Id128).left(12) + QStringLiteral(".part");
}

QString BookFile::reasonOf(int error)
{
    switch (error) {
    case ENOSPC:
        return QStringLiteral("磁盘空间不足。");
    case EDQUOT:
        return QStringLiteral("磁盘配额已经用完。");
    case EFBIG:
        return QStringLiteral("文件超出了系统允许的大小。");
    case EACCES:
    case EPERM:
        return QStringLiteral("没有在这个文件夹里写文件的权限。");
    case EROFS:
        return QStringLiteral("这个磁盘是只读的。");
    case ENOENT:
        return QStringLiteral("文件夹不存在。");
    case ENOTDIR:
        return QStringLiteral("路径中有一段不是文件夹。");
    case EISDIR:
        return QStringLiteral("这个名字是一个文件夹。");
    case ENAMETOOLONG:
        return QStringLiteral("文件名太长。");
    case EIO:
        return QStringLiteral("磁盘读写出错。");
    default:
        break;
    }
    return QString::fromLocal8Bit(std::strerror(error));
}

BookFile::BookFile(const QString &staged)
{
    m_descriptor
        = ::open(QFile::encodeName(staged).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (m_descriptor < 0)
        throw Error(reasonOf(errno));
    // Unbuffered, so each QIODevice write reaches writeData at once.
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

BookFile::~BookFile()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

qint64 BookFile::readData(char *, qint64)
{
    return -1;
}

qint64 BookFile::writeData(const char *data, qint64 size)
{
    if (m_failure != 0 || m_descriptor < 0)
        return -1;
    qint64 written = 0;
    while (written < size) {
        const ssize_t n = ::write(m_descriptor, data + written, size_t(size - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that returns zero bytes is taken as a full disk.
            m_failure = n < 0 ? errno : ENOSPC;
            return -1;
        }
        written += n;
    }
    return written;
}

void BookFile::finish()
{
    int failure = m_failure;
    // A write failure takes precedence over fsync and close errors, and close is attempted in
    // every case.
    if (failure == 0 && ::fsync(m_descriptor) != 0)
        failure = errno;
    if (::close(m_descriptor) != 0 && failure == 0)
        failure = errno;
    m_descriptor = -1;
    QIODevice::close();
    if (failure != 0)
        throw Error(reasonOf(failure));
}

void BookFile::putInPlace(const QString &staged, const QString &target)
{
    // On POSIX, rename replaces an existing target in one step, so the target is either the old
    // file or the whole new book.
    if (std::rename(QFile::encodeName(staged).constData(), QFile::encodeName(target).constData()) != 0) {
        const int error = errno;
        discard(staged);
        throw Error(reasonOf(error));
    }
    syncFolder(QFileInfo(target).absolutePath());
}

void BookFile::discard(const QString &staged)
{
    if (!staged.isEmpty())
        QFile::remove(staged);
}

} // namespace cradix::book
