#pragma once

#include <QByteArray>
#include <QColor>

class QImage;

// Pictures a test makes, and colours compared as the eye sees them.

// A picture's bytes as a JPEG file (4:2:0), encoded by libjpeg-turbo at this quality; fails the
// test and gives nothing when it cannot be encoded.
QByteArray jpegBytes(const QImage &image, int quality = 85);

// The JPEG file's bytes with an EXIF segment right after its start that records `orientation`
// (1 to 8, as EXIF numbers them), laid out as a camera in Motorola byte order writes it.
QByteArray withExifOrientation(const QByteArray &jpeg, int orientation);

// Whether two colours are alike: every channel within 24, what scaling, encoding or a style's
// gradient leaves of a colour.
bool nearColour(const QColor &a, const QColor &b);

// The contrast between two colours as the accessibility guidelines for the web measure it: the
// ratio of their relative luminances, each plus 0.05, the lighter over the darker (1 to 21). Text
// reads clearly from 4.5 on.
double contrastRatio(const QColor &a, const QColor &b);
