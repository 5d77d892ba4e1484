#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace cradix {

// A picture chosen as the child's avatar: the bytes the archive stores, which every side panel
// decodes as JPEG, and the picture to show.
struct AvatarPicture
{
    QByteArray jpeg; // a JPEG file's own bytes; any other picture converted to JPEG
    QImage shown;    // fitted within the box it is shown in

    // Reads a picture file as the user chose it. A JPEG file that stands upright is kept as it is
    // and decoded at a reduced scale for showing, so that a large photo is never decoded at full
    // size; a JPEG whose EXIF orientation says it lies on its side or is mirrored is turned upright
    // and encoded anew; a PNG, GIF or BMP picture (or a JPEG the side panel cannot decode) is
    // converted to JPEG, upright. The stored avatar is always upright as its pixels stand. The kind
    // is taken from the file's content, not its name. Throws PictureError naming the file when it
    // cannot be read or is not a picture.
    static AvatarPicture fromFile(const QString &path, const QSize &box);

    // Stored avatar bytes, shown upright (an avatar stored before it was turned when chosen still
    // carries its EXIF orientation) and fitted within `box`. Throws PictureError when they do not
    // decode.
    static QImage show(const QByteArray &jpeg, const QSize &box);

    // The chooser's filter: the kinds of picture read.
    static QString fileFilter();
};

} // namespace cradix
