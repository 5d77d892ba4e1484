#include "BookPhoto.h"

#include "core/Errors.h"
#include "core/JpegDecoder.h"

#include <QFile>
#include <QImageReader>

namespace cradix::book {

namespace {

bool isJpeg(const QByteArray &head)
{
    return head.size() >= 3 && uchar(head[0]) == 0xFF && uchar(head[1]) == 0xD8 && uchar(head[2]) == 0xFF;
}

// The segments before the first scan, where a camera writes its EXIF data, fit in this.
constexpr qint64 HeadBytes = 256 * 1024;

} // namespace

QSize uprightSize(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.read(HeadBytes);
    file.close();
    QImageReader reader(path);
    if (isJpeg(head)) {
        // The JPEG decoder turns the photo by the orientation it reads itself, so its reading
        // decides the shape too.
        reader.setAutoTransform(false);
        const QSize stored = reader.size();
        if (!stored.isValid())
            return {};
        return JpegDecoder::exifOrientation(head) >= 5 ? stored.transposed() : stored;
    }
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (!stored.isValid() || !reader.canRead())
        return {};
    return reader.transformation() & QImageIOHandler::TransformationRotate90 ? stored.transposed() : stored;
}

QImage printImage(const QString &path, const QSize &pixels)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.peek(4);
    if (isJpeg(head)) {
        const QByteArray bytes = file.readAll();
        try {
            return JpegDecoder::thumbnail(bytes, pixels);
        } catch (const PictureError &) {
            return {}; // the page shows that the photo could not be read
        }
    }
    file.close();
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QImage picture = reader.read();
    if (picture.isNull())
        return {};
    return JpegDecoder::fitWithin(picture, pixels);
}

} // namespace cradix::book
