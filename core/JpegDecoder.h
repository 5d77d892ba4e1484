#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace cradix {

// What the headers of a JPEG file say, read without decoding it.
struct JpegHeaders
{
    QSize size;          // as stored, before turning; empty when no frame header was found
    int orientation = 1; // EXIF orientation, 1 to 8; 1 when none is recorded
    // The small JPEG picture a camera stores in the EXIF data (upright as the photo is stored, so
    // it wants the same turning), or nothing.
    QByteArray exifThumbnail;
};

// Decodes a whole JPEG file held in memory with libjpeg-turbo.
class JpegDecoder
{
public:
    // The decoded picture. With a non-empty `atLeast`, a large picture is decoded at the smallest
    // of the decoder's built-in scales that still covers `atLeast` in both directions (never
    // enlarged), which makes thumbnails of big photos cheap. Throws PictureError with the
    // decoder's message when the bytes are not a readable JPEG.
    static QImage decode(const QByteArray &bytes, const QSize &atLeast = QSize());

    // `picture` scaled down proportionally to fit `box`; a smaller picture is returned as it is.
    static QImage fitWithin(const QImage &picture, const QSize &box);

    // The headers before the first scan. `bytes` may be only the start of the file: whatever lies
    // beyond it counts as not recorded. Never fails: data that cannot be read counts as missing.
    static JpegHeaders headers(const QByteArray &bytes);

    // The orientation a camera recorded in the file's EXIF data, 1 to 8 as EXIF numbers them; 1
    // (upright as stored) when the file records none or its EXIF data cannot be read.
    static int exifOrientation(const QByteArray &bytes);
    // `picture` turned and mirrored so that a picture stored with this EXIF orientation stands
    // upright.
    static QImage upright(const QImage &picture, int orientation);
    // A small upright picture of a whole JPEG file: decoded at the smallest built-in scale that
    // still covers `box`, turned as its EXIF orientation says, then fitted within `box` with its
    // proportions kept. Throws PictureError like decode().
    static QImage thumbnail(const QByteArray &bytes, const QSize &box);
};

} // namespace cradix
