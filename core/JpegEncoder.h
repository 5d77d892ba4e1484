#pragma once

#include <QByteArray>
#include <QImage>

namespace cradix {

// Writes a picture as a JPEG file held in memory with libjpeg-turbo, so that a picture of any kind
// can be stored where the program keeps JPEG bytes.
class JpegEncoder
{
public:
    // The JPEG bytes of `picture` at `quality` (1 … 100). Transparent parts come out white.
    // Throws PictureError with the encoder's message when the picture cannot be written.
    static QByteArray encode(const QImage &picture, int quality = 90);
};

} // namespace cradix
