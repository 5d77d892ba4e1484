#pragma once

#include <QString>
#include <QStringList>

// Photos for the benchmarks, made for the run: camera-sized JPEG files that compress about as a
// camera's photos do.
namespace cradix::bench {

// Twelve megapixels.
inline constexpr int PhotoWidth = 4000;
inline constexpr int PhotoHeight = 3000;

// Writes `count` photos into `folder` ("IMG_0000.jpg" on), each with a coloured block of its own so
// that every file differs, on every core; returns their paths in order and says how much was
// written.
QStringList writePhotos(const QString &folder, int count);

} // namespace cradix::bench
