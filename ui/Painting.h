#pragma once

#include <QFont>
#include <QGradient>
#include <QIcon>
#include <QPainterPath>
#include <QPixmap>

class QPainter;

// Pieces of the pictures the program draws itself (the birth data card, the feedback window, the
// reference windows' pictures, the album browsers' item pictures).
namespace cradix::painting {

// A pixmap of `size`, clear all over, to draw on.
QPixmap clearPixmap(const QSize &size);

// Fills `area` with a sky: a gradient from its top to its bottom through `stops`.
void fillSky(QPainter &painter, const QRectF &area, const QGradientStops &stops);

// A heart standing on its point, `halfWidth` wide on each side of `centre`.
QPainterPath heart(const QPointF &centre, qreal halfWidth);

// A crescent moon: the disc of `radius` around `centre`, less the disc of `biteRadius` around
// `centre + biteOffset`.
QPainterPath crescent(const QPointF &centre, qreal radius, const QPointF &biteOffset, qreal biteRadius);

// The folder of the buttons that choose a file.
QIcon folderIcon();

// The brush-written face of the pictures' titles, bold, in pixels.
QFont brushFont(int pixelSize);

} // namespace cradix::painting
