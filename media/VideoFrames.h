#pragma once

#include <QImage>
#include <QString>

namespace cradix::videoframes {

// A picture of the video file at `path`, fitted within `side` pixels square: a frame about a second
// in (past the black of a fade-in), or a tenth of the way into a video shorter than that. Null when
// the file cannot be read as a video. Takes as long as opening the video and decoding up to that
// frame: call it off the interface thread. Safe to call from several threads at once.
QImage frame(const QString &path, int side);

} // namespace cradix::videoframes
