#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace cradix {

// The thumbnail cache the desktop's programs share ($XDG_CACHE_HOME/thumbnails, or
// ~/.cache/thumbnails), read and written as the freedesktop.org Thumbnail Managing Standard says:
// a PNG per file and size, named by the MD5 of the file's URI, holding the file's URI and
// modification time (Thumb::URI, Thumb::MTime), so that a thumbnail the file manager made shows at
// once and one made here helps the file manager. A thumbnail whose file has changed since is not
// used. Files that cannot be made into a picture get an empty entry in fail/cradix-<version>, so
// that they are not decoded again and again.
// Safe to use from several threads at once: every file is written under a temporary name of its
// own and renamed into place.
class DesktopThumbnails
{
public:
    // The standard's two sizes: thumbnails fit within 128 or 256 pixels square.
    enum class Size { Normal, Large };
    static int pixels(Size size) { return size == Size::Normal ? 128 : 256; }
    // The smallest size whose thumbnails cover `box` (the large one when none does).
    static Size sizeFor(const QSize &box);

    // The cache in `root` (the folder that holds normal/, large/ and fail/).
    explicit DesktopThumbnails(const QString &root = defaultRoot());

    // $XDG_CACHE_HOME/thumbnails when that is an absolute path, else ~/.cache/thumbnails.
    static QString defaultRoot();
    QString root() const { return m_root; }

    // The absolute canonical URI of a local file ("file:///home/jens/photos/me.png"): every byte of
    // its UTF-8 path but letters, digits, "/" and the few marks a path may hold as they are
    // percent-encoded.
    static QByteArray uriOf(const QString &path);
    // The file name of a file's thumbnail: the MD5 of its URI as 32 hex digits, then ".png".
    static QString nameOf(const QString &path);
    // Where the thumbnail of `path` of `size` lies, and its failure entry.
    QString thumbnailPath(const QString &path, Size size) const;
    QString failurePath(const QString &path) const;
    // The folder of this program's failure entries, "fail/cradix-<version>".
    static QString failureFolder();

    // Whether `path` lies in the cache itself: such files never get thumbnails.
    bool holds(const QString &path) const;

    // The thumbnail of the file at `path` as it was at `mtime` (seconds since 1970), of `size` or,
    // for a normal one, a large one; null when there is none, it is of another file or it is stale.
    QImage find(const QString &path, qint64 mtime, Size size) const;
    // Whether a failure entry of this program says the file, as it was at `mtime`, cannot be made
    // into a picture.
    bool failed(const QString &path, qint64 mtime) const;

    // What is known of the file a thumbnail is stored for.
    struct Original
    {
        QString path;
        qint64 mtime = 0;
        qint64 bytes = -1;    // the file's size, or -1 when unknown
        QString mimeType;     // empty when unknown
        QSize dimensions;     // the picture's own size, when known
    };
    // Stores a thumbnail (fitted within the size's square first), or the failure entry of a file
    // that cannot be made into a picture. False when it could not be written; nothing half-written
    // is ever left under the thumbnail's name.
    bool store(const Original &original, const QImage &thumbnail, Size size) const;
    bool storeFailure(const Original &original) const;

private:
    bool write(const QString &folder, const QString &name, QImage image, const Original &original) const;
    QImage read(const QString &file, const QString &path, qint64 mtime) const;

    QString m_root;
};

} // namespace cradix
