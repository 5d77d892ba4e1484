#include "JpegEncoder.h"

#include "Errors.h"

#include <QPainter>

#include <algorithm>

#include <turbojpeg.h>

#include <memory>

namespace cradix {

namespace {

struct HandleCloser
{
    void operator()(void *handle) const { tjDestroy(handle); }
};
struct BufferFreer
{
    void operator()(unsigned char *buffer) const { tjFree(buffer); }
};

// The picture as opaque RGB, laid on white where it is transparent.
QImage opaqueRgb(const QImage &picture)
{
    if (!picture.hasAlphaChannel())
        return picture.convertToFormat(QImage::Format_RGB888);
    QImage flat(picture.size(), QImage::Format_RGB888);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, picture);
    painter.end();
    return flat;
}

} // namespace

QByteArray JpegEncoder::encode(const QImage &picture, int quality)
{
    if (picture.isNull())
        throw PictureError(QStringLiteral("没有可以保存的图片。"));
    const QImage rgb = opaqueRgb(picture);
    std::unique_ptr<void, HandleCloser> handle(tjInitCompress());
    if (!handle)
        throw PictureError(
            QStringLiteral("JPEG 图片无法写出：%1").arg(QString::fromLocal8Bit(tjGetErrorStr2(nullptr))));

    unsigned char *out = nullptr;
    unsigned long size = 0;
    const int status
        = tjCompress2(handle.get(), rgb.constBits(), rgb.width(), int(rgb.bytesPerLine()), rgb.height(),
                      TJPF_RGB, &out, &size, TJSAMP_420, std::clamp(quality, 1, 100), TJFLAG_ACCURATEDCT);
    std::unique_ptr<unsigned char, BufferFreer> buffer(out);
    if (status != 0)
        throw PictureError(QStringLiteral("JPEG 图片无法写出：%1")
                               .arg(QString::fromLocal8Bit(tjGetErrorStr2(handle.get()))));
    return QByteArray(reinterpret_cast<const char *>(buffer.get()), qsizetype(size));
}

} // namespace cradix
