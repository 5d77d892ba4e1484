#include "DesktopThumbnails.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QTemporaryFile>

#include <cstdio>

#ifndef CRADIX_VERSION
#error "CRADIX_VERSION is set by the build"
#endif

namespace cradix {

namespace {

// Owner only, for the folders and the files alike: a thumbnail shows what may be a private file.
constexpr QFileDevice::Permissions FolderPermissions
    = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions FilePermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

const char *const UriKey = "Thumb::URI";
const char *const MTimeKey = "Thumb::MTime";

QString folderOf(DesktopThumbnails::Size size)
{
    return size == DesktopThumbnails::Size::Normal ? QStringLiteral("normal") : QStringLiteral("large");
}

// Makes `folder` and the folders above it up to `root`, each new one for the owner only.
bool makeFolder(const QString &root, const QString &folder)
{
    // The cache folder above (XDG_CACHE_HOME) is the user's: made as any folder is.
    QString path = QFileInfo(root).absolutePath();
    if (!QDir().mkpath(path))
        return false;
    const QString relative = QDir(path).relativeFilePath(folder);
    for (const QString &part : relative.split(u'/', Qt::SkipEmptyParts)) {
        path += u'/' + part;
        if (QFileInfo(path).isDir())
            continue;
        if (!QDir().mkdir(path) && !QFileInfo(path).isDir())
            return false;
        QFile::setPermissions(path, FolderPermissions);
    }
    return true;
}

// A PNG's time value: whole seconds, though some programs write a fraction.
std::optional<qint64> secondsOf(const QString &text)
{
    bool ok = false;
    const qint64 whole = text.toLongLong(&ok);
    if (ok)
        return whole;
    const double fraction = text.toDouble(&ok);
    if (ok)
        return qint64(fraction);
    return std::nullopt;
}

} // namespace

DesktopThumbnails::Size DesktopThumbnails::sizeFor(const QSize &box)
{
    const int normal = pixels(Size::Normal);
    return box.width() <= normal && box.height() <= normal ? Size::Normal : Size::Large;
}

DesktopThumbnails::DesktopThumbnails(const QString &root) : m_root(QDir::cleanPath(root))
{}

QString DesktopThumbnails::defaultRoot()
{
    const QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!cache.isEmpty() && QDir::isAbsolutePath(cache))
        return QDir::cleanPath(cache) + QStringLiteral("/thumbnails");
    return QDir::homePath() + QStringLiteral("/.cache/thumbnails");
}

QByteArray DesktopThumbnails::uriOf(const QString &path)
{
    // The characters a path segment of a URI may hold as they are: unreserved ones and the marks
    // ":", "@", "&", "=", "+", "$", ","; "/" separates the segments. Everything else, every byte of a
    // Chinese name among it, is written as %XX.
    static const QByteArray Kept = QByteArrayLiteral("-_.!~*'():@&=+$,/");
    const QByteArray bytes = QDir::cleanPath(QFileInfo(path).absoluteFilePath()).toUtf8();
    QByteArray uri = QByteArrayLiteral("file://");
    uri.reserve(uri.size() + bytes.size() * 3);
    static const char Hex[] = "0123456789ABCDEF";
    for (const char c : bytes) {
        const auto byte = uchar(c);
        const bool letterOrDigit
            = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9');
        if (letterOrDigit || Kept.contains(c)) {
            uri += c;
        } else {
            uri += '%';
            uri += Hex[byte >> 4];
            uri += Hex[byte & 15];
        }
    }
    return uri;
}

QString DesktopThumbnails::nameOf(const QString &path)
{
    return QString::fromLatin1(QCryptographicHash::hash(uriOf(path), QCryptographicHash::Md5).toHex())
           + QStringLiteral(".png");
}

QString DesktopThumbnails::thumbnailPath(const QString &path, Size size) const
{
    return m_root + u'/' + folderOf(size) + u'/' + nameOf(path);
}

QString DesktopThumbnails::failureFolder()
{
    return QStringLiteral("fail/cradix-") + QStringLiteral(CRADIX_VERSION);
}

QString DesktopThumbnails::failurePath(const QString &path) const
{
    return m_root + u'/' + failureFolder() + u'/' + nameOf(path);
}

bool DesktopThumbnails::holds(const QString &path) const
{
    const QString file = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return file.startsWith(m_root + u'/');
}

QImage DesktopThumbnails::read(const QString &file, const QString &path, qint64 mtime) const
{
    if (!QFileInfo(file).isFile())
        return {};
    QImage image(file, "PNG");
    if (image.isNull())
        return {};
    // Another file's thumbnail under the same name cannot be, but a damaged or foreign one can.
    if (image.text(QString::fromLatin1(UriKey)).toLatin1() != uriOf(path))
        return {};
    if (secondsOf(image.text(QString::fromLatin1(MTimeKey))) != mtime)
        return {};
    return image;
}

QImage DesktopThumbnails::find(const QString &path, qint64 mtime, Size size) const
{
    QImage found = read(thumbnailPath(path, size), path, mtime);
    if (found.isNull() && size == Size::Normal)
        found = read(thumbnailPath(path, Size::Large), path, mtime);
    return found;
}

bool DesktopThumbnails::failed(const QString &path, qint64 mtime) const
{
    return !read(failurePath(path), path, mtime).isNull();
}

bool DesktopThumbnails::write(const QString &folder, const QString &name, QImage image,
                              const Original &original) const
{
    if (!makeFolder(m_root, folder))
        return false;
    image.setText(QString::fromLatin1(UriKey), QString::fromLatin1(uriOf(original.path)));
    image.setText(QString::fromLatin1(MTimeKey), QString::number(original.mtime));
    if (original.bytes >= 0)
        image.setText(QStringLiteral("Thumb::Size"), QString::number(original.bytes));
    if (!original.mimeType.isEmpty())
        image.setText(QStringLiteral("Thumb::Mimetype"), original.mimeType);
    if (original.dimensions.isValid()) {
        image.setText(QStringLiteral("Thumb::Image::Width"), QString::number(original.dimensions.width()));
        image.setText(QStringLiteral("Thumb::Image::Height"), QString::number(original.dimensions.height()));
    }
    image.setText(QStringLiteral("Software"), QStringLiteral("Cradix ") + QStringLiteral(CRADIX_VERSION));

    // Written whole under a name of its own, then renamed over the thumbnail's name, so that a
    // program reading at the same time sees the old thumbnail or the new one, never half of one.
    QTemporaryFile temporary(folder + u'/' + name + QStringLiteral(".cradix-XXXXXX"));
    if (!temporary.open())
        return false;
    temporary.setPermissions(FilePermissions);
    QImageWriter writer(&temporary, "PNG");
    if (!writer.write(image) || !temporary.flush())
        return false;
    temporary.close();
    const QByteArray from = QFile::encodeName(temporary.fileName());
    const QByteArray to = QFile::encodeName(folder + u'/' + name);
    if (std::rename(from.constData(), to.constData()) != 0)
        return false;
    temporary.setAutoRemove(false);
    return true;
}

bool DesktopThumbnails::store(const Original &original, const QImage &thumbnail, Size size) const
{
    if (thumbnail.isNull() || holds(original.path))
        return false;
    const int side = pixels(size);
    QImage fitted = thumbnail.width() > side || thumbnail.height() > side
                        ? thumbnail.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                        : thumbnail;
    // Eight bits a channel with full alpha.
    fitted = fitted.convertToFormat(QImage::Format_ARGB32);
    return write(m_root + u'/' + folderOf(size), nameOf(original.path), fitted, original);
}

bool DesktopThumbnails::storeFailure(const Original &original) const
{
    if (holds(original.path))
        return false;
    QImage empty(1, 1, QImage::Format_ARGB32);
    empty.fill(Qt::transparent);
    return write(m_root + u'/' + failureFolder(), nameOf(original.path), empty, original);
}

} // namespace cradix
