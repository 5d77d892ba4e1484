#include "JpegDecoder.h"

#include "Errors.h"

#include <turbojpeg.h>

#include <QTransform>

#include <cstring>
#include <memory>
#include <optional>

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

// What an EXIF TIFF structure (the body of an APP1 "Exif" segment) records: the orientation in its
// first directory, the embedded thumbnail in the second. Every offset is checked against the
// segment's size: the data comes from any camera or editor.
void readTiff(const unsigned char *tiff, qsizetype size, JpegHeaders &headers)
{
    if (size < 8)
        return;
    bool littleEndian = false;
    if (tiff[0] == 'I' && tiff[1] == 'I')
        littleEndian = true;
    else if (!(tiff[0] == 'M' && tiff[1] == 'M'))
        return;
    const auto u16 = [&](qsizetype at) -> quint32 {
        return littleEndian ? quint32(tiff[at]) | quint32(tiff[at + 1]) << 8
                            : quint32(tiff[at]) << 8 | quint32(tiff[at + 1]);
    };
    const auto u32 = [&](qsizetype at) -> quint32 {
        return littleEndian ? u16(at) | u16(at + 2) << 16 : u16(at) << 16 | u16(at + 2);
    };
    if (u16(2) != 42)
        return;
    constexpr quint32 OrientationTag = 0x0112;
    constexpr quint32 ThumbnailOffsetTag = 0x0201; // JPEGInterchangeFormat
    constexpr quint32 ThumbnailLengthTag = 0x0202; // JPEGInterchangeFormatLength
    constexpr quint32 ShortType = 3;
    constexpr quint32 LongType = 4;
    // A tag's single number, of type SHORT or LONG, stored in the entry itself.
    const auto number = [&](qsizetype entry) -> std::optional<quint32> {
        const quint32 type = u16(entry + 2);
        if (type == ShortType)
            return u16(entry + 8);
        if (type == LongType)
            return u32(entry + 8);
        return std::nullopt;
    };

    qsizetype directory = u32(4);
    for (int index = 0; index < 2; ++index) {
        if (directory < 8 || directory + 2 > size)
            return;
        const quint32 entries = u16(directory);
        std::optional<quint32> offset, length;
        for (quint32 i = 0; i < entries; ++i) {
            const qsizetype entry = directory + 2 + qsizetype(i) * 12;
            if (entry + 12 > size)
                return;
            const quint32 tag = u16(entry);
            if (index == 0 && tag == OrientationTag && u16(entry + 2) == ShortType) {
                const quint32 value = u16(entry + 8);
                headers.orientation = value >= 1 && value <= 8 ? int(value) : 1;
            } else if (index == 1 && tag == ThumbnailOffsetTag) {
                offset = number(entry);
            } else if (index == 1 && tag == ThumbnailLengthTag) {
                length = number(entry);
            }
        }
        if (index == 1 && offset && length && *length > 4 && *offset >= 8 && qsizetype(*offset) <= size
            && qsizetype(*length) <= size - qsizetype(*offset)) {
            const auto *start = tiff + *offset;
            if (start[0] == 0xFF && start[1] == 0xD8)
                headers.exifThumbnail = QByteArray(reinterpret_cast<const char *>(start), qsizetype(*length));
        }
        const qsizetype next = directory + 2 + qsizetype(entries) * 12;
        if (next + 4 > size)
            return;
        directory = u32(next);
    }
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

JpegHeaders JpegDecoder::headers(const QByteArray &bytes)
{
    JpegHeaders headers;
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype size = bytes.size();
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return headers;
    // The segments before the first scan: EXIF data sits in an APP1 segment among them, the size in
    // the frame header.
    bool exifSeen = false;
    qsizetype at = 2;
    while (at + 4 <= size) {
        if (data[at] != 0xFF)
            return headers;
        const unsigned char marker = data[at + 1];
        if (marker == 0xFF) { // fill byte before a marker
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) // start of scan, end of image
            return headers;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // markers without a length
            at += 2;
            continue;
        }
        const qsizetype length = qsizetype(data[at + 2]) << 8 | data[at + 3];
        if (length < 2 || at + 2 + length > size)
            return headers;
        constexpr char ExifHeader[] = {'E', 'x', 'i', 'f', 0, 0};
        if (marker == 0xE1 && !exifSeen && length >= 2 + qsizetype(sizeof ExifHeader)
            && std::memcmp(data + at + 4, ExifHeader, sizeof ExifHeader) == 0) {
            exifSeen = true;
            readTiff(data + at + 4 + sizeof ExifHeader, length - 2 - qsizetype(sizeof ExifHeader), headers);
        }
        // Frame headers: SOF0 to SOF15 but DHT (C4), JPG (C8) and DAC (CC).
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame && length >= 7) {
            const int height = data[at + 5] << 8 | data[at + 6];
            const int width = data[at + 7] << 8 | data[at + 8];
            headers.size = QSize(width, height);
            return headers;
        }
        at += 2 + length;
    }
    return headers;
}

int JpegDecoder::exifOrientation(const QByteArray &bytes)
{
    return headers(bytes).orientation;
}

QImage JpegDecoder::upright(const QImage &picture, int orientation)
{
    // Qt turns clockwise for positive angles, as the y axis points down.
    switch (orientation) {
    case 2: // mirrored left to right
        return picture.mirrored(true, false);
    case 3: // upside down
        return picture.mirrored(true, true);
    case 4: // mirrored top to bottom
        return picture.mirrored(false, true);
    case 5: // mirrored along the main diagonal
        return picture.mirrored(false, true).transformed(QTransform().rotate(90));
    case 6: // lying on its left side
        return picture.transformed(QTransform().rotate(90));
    case 7: // mirrored along the other diagonal
        return picture.mirrored(true, false).transformed(QTransform().rotate(90));
    case 8: // lying on its right side
        return picture.transformed(QTransform().rotate(270));
    default:
        return picture;
    }
}

QImage JpegDecoder::thumbnail(const QByteArray &bytes, const QSize &box)
{
    const int orientation = exifOrientation(bytes);
    // A picture that lies on its side is decoded against the box turned the same way.
    const bool onItsSide = orientation >= 5;
    const QImage stored = decode(bytes, onItsSide ? box.transposed() : box);
    return fitWithin(upright(stored, orientation), box);
}

} // namespace cradix
