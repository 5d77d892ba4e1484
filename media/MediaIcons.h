#pragma once

#include <QIcon>

class QImage;
class QSize;

// The pictures of the album browsers' items, drawn by the program. Every item picture of a list
// has the same size, the list's icon size, so that the captions line up below them.
namespace cradix::mediaicons {

// A photo whose own picture is not shown (yet): a framed landscape.
QIcon photo(const QSize &size);
// A video: a strip of film with a play mark.
QIcon video(const QSize &size);
// A photo whose file is missing or cannot be shown: the framed landscape, faded and crossed out.
QIcon unavailable(const QSize &size);
// A photo's own picture, centred on a clear canvas of `size`.
QIcon ofPicture(const QImage &picture, const QSize &size);
} // namespace cradix::mediaicons
