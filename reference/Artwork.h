#pragma once

#include <QPixmap>
#include <QSize>

// The pictures of the reference windows, drawn by the program itself.
namespace cradix::artwork {

// A 16 x 16 arrow for stepping to the next (forward) or previous article.
QPixmap stepArrow(bool forward);

// The column introduction's picture along its left edge: a growing sapling with an open album.
QPixmap introductionPicture(const QSize &size);

// The tip window's picture along its left edge: a child's paper boat under a night sky.
QPixmap tipPicture(const QSize &size);

// The tip window's two decorations: a small lit bulb and the heading "成长小贴士".
QPixmap tipBulb(const QSize &size);
QPixmap tipHeading(const QSize &size);

} // namespace cradix::artwork
