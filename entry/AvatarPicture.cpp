#include "AvatarPicture.h"

#include "core/Errors.h"
#include "core/JpegDecoder.h"
#include "core/JpegEncoder.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace cradix {

namespace {

QString notAPicture(const QString &path)
{
    return QStringLiteral(
               "  「%1」不是可以使用的图片文件，头像没有改变。\n  请选择一张 JPEG、PNG、GIF 或 BMP 图片。")
        .arg(QFileInfo(path).fileName());
}

} // namespace

QImage AvatarPicture::show(const QByteArray &jpeg, const QSize &box)
{
    return JpegDecoder::thumbnail(jpeg, box);
}

AvatarPicture AvatarPicture::fromFile(const QString &path, const QSize &box)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw PictureError(QStringLiteral("  无法打开图片文件「%1」：%2")
                               .arg(QFileInfo(path).fileName(), file.errorString()));
    const QByteArray bytes = file.readAll();
    file.close();

    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();

    if (format == "jpeg" || format == "jpg") {
        try {
            const int orientation = JpegDecoder::exifOrientation(bytes);
            if (orientation == 1)
                return {bytes, show(bytes, box)};
            // A photo stored lying on its side (as phones store one taken upright) is turned upright
            // and written anew, without the orientation that would turn it a second time.
            const QImage upright = JpegDecoder::upright(JpegDecoder::decode(bytes), orientation);
            return {JpegEncoder::encode(upright), JpegDecoder::fitWithin(upright, box)};
        } catch (const PictureError &) {
            // A JPEG the side panel's decoder cannot read (a CMYK photo, say) is converted below.
        }
    }
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull())
        throw PictureError(notAPicture(path));
    return {JpegEncoder::encode(picture), JpegDecoder::fitWithin(picture, box)};
}

QString AvatarPicture::fileFilter()
{
    return QStringLiteral(
        "图片 (*.jpg *.jpeg *.png *.gif *.bmp);;JPEG 图片 (*.jpg *.jpeg);;PNG 图片 (*.png);;"
        "GIF 图片 (*.gif);;BMP 图片 (*.bmp)");
}

} // namespace cradix
