#include "Pictures.h"

#include <QImage>
#include <QTest>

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

bool nearColour(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) < 24 && qAbs(a.green() - b.green()) < 24 && qAbs(a.blue() - b.blue()) < 24;
}
