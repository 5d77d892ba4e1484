#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The photos of a book: their shape when the pages are laid out, their pixels when they are painted,
// each read from its file only then, so that a book of many photos never holds more than one.
namespace cradix::book {

// The size of the photo in a file as it stands upright (a camera's EXIF orientation applied);
// invalid when the file cannot be read as a picture.
QSize uprightSize(const QString &path);

// The photo in a file, upright and fitted within `pixels`, decoded at the smallest scale that
// still covers them; a null image when the file cannot be read as a picture.
QImage printImage(const QString &path, const QSize &pixels);

} // namespace cradix::book
