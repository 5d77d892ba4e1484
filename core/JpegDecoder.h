#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace cradix {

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
};

} // namespace cradix
