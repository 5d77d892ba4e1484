#include "Pictures.h"

#include <QImage>
#include <QTest>
#include <QtEndian>

#include <cmath>

#include <turbojpeg.h>

QByteArray jpegBytes(const QImage &image, int quality)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    tjhandle handle = tjInitCompress();
    unsigned char *out = nullptr;
    unsigned long size = 0;
    const int rc = tjCompress2(handle, rgb.constBits(), rgb.width(), int(rgb.bytesPerLine()), rgb.height(),
                               TJPF_RGB, &out, &size, TJSAMP_420, quality, 0);
    QByteArray bytes;
    if (rc == 0)
        bytes = QByteArray(reinterpret_cast<const char *>(out), qsizetype(size));
    else
        QTest::qFail(
            qPrintable(QStringLiteral("cannot encode a JPEG: ") + QString::fromUtf8(tjGetErrorStr2(handle))),
            __FILE__, __LINE__);
    tjFree(out);
    tjDestroy(handle);
    return bytes;
}

QByteArray withExifOrientation(const QByteArray &jpeg, int orientation)
{
    const auto big16 = [](quint16 v) {
        QByteArray b(2, 0);
        qToBigEndian(v, b.data());
        return b;
    };
    const auto big32 = [](quint32 v) {
        QByteArray b(4, 0);
        qToBigEndian(v, b.data());
        return b;
    };
    // One directory of one entry: the orientation, a SHORT holding one value.
    const QByteArray tiff = QByteArray("MM\0\x2A", 4) + big32(8) + big16(1) + big16(0x0112) + big16(3)
                            + big32(1) + big16(quint16(orientation)) + big16(0) + big32(0);
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    const QByteArray segment = QByteArray("\xFF\xE1", 2) + big16(quint16(body.size() + 2)) + body;
    return jpeg.left(2) + segment + jpeg.mid(2);
}

bool nearColour(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) < 24 && qAbs(a.green() - b.green()) < 24 && qAbs(a.blue() - b.blue()) < 24;
}

double contrastRatio(const QColor &a, const QColor &b)
{
    // Relative luminance from the sRGB channels made linear.
    const auto luminance = [](const QColor &c) {
        const auto linear = [](double channel) {
            return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
