#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <optional>

namespace cradix {

// The day a photo was taken, as its camera recorded it in the file's EXIF data: the original date
// and time (DateTimeOriginal), else the digitised one, else the file's own date (DateTime). Nothing
// when the data holds none, holds an impossible date ("0000:00:00"), or cannot be read. Every
// offset is checked against the data's size: the bytes come from any camera or editor.
std::optional<QDate> exifDateTaken(const QByteArray &jpeg);

// The same for a file, of which only the head is read (EXIF data stands before the picture). Nothing
// for a file that is missing, unreadable or no JPEG.
std::optional<QDate> exifDateTakenOfFile(const QString &path);

} // namespace cradix
