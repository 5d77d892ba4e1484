#include "JpegDecoder.h"

#include "Errors.h"

#include <turbojpeg.h>

#include <memory>

namespace cradix {

namespace {

struct HandleCloser
{
    void operator()(void *handle) const { tjDestroy(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

[[noreturn]] void fail(void *handle)
{
    throw PictureError(
        QStringLiteral("JPEG 图片无法解码：%1").arg(QString::fromLocal8Bit(tjGetErrorStr2(handle))));
}

// The smallest built-in scale whose result still covers `atLeast`; the full size when none does
// or when no size is asked for.
tjscalingfactor chooseScale(int width, int height, const QSize &atLeast)
{
    tjscalingfactor best{1, 1};
    if (atLeast.isEmpty())
        return best;
    int count = 0;
    const tjscalingfactor *factors = tjGetScalingFactors(&count);
    for (int i = 0; factors && i < count; ++i) {
        const tjscalingfactor f = factors[i];
        if (f.num > f.denom)
            continue; // never enlarge
        const int w = TJSCALED(width, f);
        const int h = TJSCALED(height, f);
        if (w >= atLeast.width() && h >= atLeast.height()
            && qint64(w) * h < qint64(TJSCALED(width, best)) * TJSCALED(height, best))
            best = f;
    }
    return best;
}

} // namespace

QImage JpegDecoder::decode(const QByteArray &bytes, const QSize &atLeast)
{
    Handle handle(tjInitDecompress());
    if (!handle)
        fail(nullptr);
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    const auto size = static_cast<unsigned long>(bytes.size());

    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(handle.get(), data, size, &width, &height, &subsampling, &colorspace) != 0)
        fail(handle.get());

    const tjscalingfactor scale = chooseScale(width, height, atLeast);
    QImage picture(TJSCALED(width, scale), TJSCALED(height, scale), QImage::Format_RGB888);
    if (picture.isNull())
        throw PictureError(QStringLiteral("JPEG 图片过大，无法显示（%1 x %2）。").arg(width).arg(height));
    if (tjDecompress2(handle.get(), data, size, picture.bits(), picture.width(), int(picture.bytesPerLine()),
                      picture.height(), TJPF_RGB, TJFLAG_ACCURATEDCT)
            != 0
        && tjGetErrorCode(handle.get()) != TJERR_WARNING)
        fail(handle.get());
    return picture;
}

QImage JpegDecoder::fitWithin(const QImage &picture, const QSize &box)
{
    if (picture.width() <= box.width() && picture.height() <= box.height())
        return picture;
    return picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace cradix
