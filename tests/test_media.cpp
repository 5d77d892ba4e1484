// Photos and videos: the twelve link dialogs, the two list windows, the two album browsers with
// the photos' own thumbnails, and the EXIF orientation of JPEG files.
#include "support/ArchiveFixture.h"
#include "support/Controls.h"
#include "support/Files.h"
#include "support/Grids.h"
#include "support/Pictures.h"
#include "support/Processes.h"
#include "support/TestMain.h"
#include "support/Trees.h"
#include "support/Typing.h"
#include "support/Windows.h"

#include "app/Navigation.h"
#include "core/ExifDate.h"
#include "core/JpegDecoder.h"
#include "entry/TMain_Form.h"
#include "media/AlbumBrowser.h"
#include "media/AlbumModel.h"
#include "media/DesktopThumbnails.h"
#include "media/MediaIcons.h"
#include "media/LinkDialog.h"
#include "media/MediaWindows.h"
#include "media/PhotoView.h"
#include "media/TPhotoViewer_Form.h"
#include "ui/Form.h"
#include "ui/StripedGrid.h"
#include "ui/TTP_Form01.h"

#include <QAction>
#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <QBuffer>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QtEndian>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

using namespace cradix;

namespace {

// --- Pictures ------------------------------------------------------------------------------

QByteArray encodeJpeg(const QImage &image)
{
    return jpegBytes(image, 95);
}

QByteArray bigEndian16(quint16 v)
{
    QByteArray b(2, 0);
    qToBigEndian(v, b.data());
    return b;
}
QByteArray bigEndian32(quint32 v)
{
    QByteArray b(4, 0);
    qToBigEndian(v, b.data());
    return b;
}
QByteArray littleEndian16(quint16 v)
{
    QByteArray b(2, 0);
    qToLittleEndian(v, b.data());
    return b;
}
QByteArray littleEndian32(quint32 v)
{
    QByteArray b(4, 0);
    qToLittleEndian(v, b.data());
    return b;
}

// The JPEG with an EXIF segment right after its start that records `orientation`, in the byte
// order of Motorola ("MM") or Intel ("II") cameras.
QByteArray withOrientation(const QByteArray &jpeg, int orientation, bool intel = false)
{
    // The TIFF block is built in one piece in the chosen byte order. Every number inside it must
    // follow the order named by its first two bytes. The JPEG segment length outside it is always
    // big-endian, whichever order is chosen here.
    QByteArray tiff;
    // Both branches write the same 26 bytes. They are the 8-byte header (order mark, 42, first
    // directory at offset 8), a directory count of 1, and one 12-byte entry: tag 0x0112, type 3
    // (SHORT), count 1, and the value in the first two of its four value bytes, padded with zero.
    // A zero next-directory offset then ends the chain.
    if (intel)
        tiff = QByteArray("II\x2A\0", 4) + littleEndian32(8) + littleEndian16(1) + littleEndian16(0x0112)
               + littleEndian16(3) + littleEndian32(1) + littleEndian16(quint16(orientation))
               + littleEndian16(0) + littleEndian32(0);
    else
        tiff = QByteArray("MM\0\x2A", 4) + bigEndian32(8) + bigEndian16(1) + bigEndian16(0x0112)
               + bigEndian16(3) + bigEndian32(1) + bigEndian16(quint16(orientation)) + bigEndian16(0)
               + bigEndian32(0);
    // EXIF data in an APP1 segment starts with "Exif" and two zero bytes. TIFF offsets count from
    // the byte after them, so the directory offset is 8 even though the directory sits 20 bytes
    // into the file.
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    // APP1 marker, then a big-endian length that counts its own two bytes but not the marker. The
    // body here is 6 + 26 = 32 bytes, so the stored length is 34.
    const QByteArray segment = QByteArray("\xFF\xE1", 2) + bigEndian16(quint16(body.size() + 2)) + body;
    // The segment goes right after the two-byte start-of-image marker, ahead of every segment the
    // encoder wrote, so a reader meets this EXIF block first.
    return jpeg.left(2) + segment + jpeg.mid(2);
}

// The JPEG with an EXIF segment that records the dates a camera writes: `original` (DateTimeOriginal,
// in the EXIF directory) and `fileDate` (DateTime, in the first directory), each left out when empty.
QByteArray withDates(const QByteArray &jpeg, const QByteArray &original, const QByteArray &fileDate = {},
                     bool intel = false)
{
    // The two encoders capture the byte order once, so every number below follows the order
    // written in the header without a branch at each call.
    const auto u16 = [intel](quint32 v) { return intel ? littleEndian16(quint16(v)) : bigEndian16(quint16(v)); };
    const auto u32 = [intel](quint32 v) { return intel ? littleEndian32(v) : bigEndian32(v); };
    // The first directory at 8, the EXIF directory after it, the texts after both.
    const int firstEntries = (fileDate.isEmpty() ? 0 : 1) + (original.isEmpty() ? 0 : 1);
    // The layout is worked out before anything is written. With both dates the first directory has
    // 2 entries, so the EXIF directory starts at 8 + 2 + 24 + 4 = 38 and the texts at 38 + 2 + 12
    // + 4 = 56. With only the original date, exifAt is 26 and textsAt 44.
    const quint32 exifAt = 8 + 2 + 12 * firstEntries + 4;
    const quint32 textsAt = exifAt + 2 + 12 + 4;
    // The header points at the first directory at offset 8 and gives its entry count. The entries
    // follow in rising tag order, DateTime (0x0132) before the pointer to the EXIF directory
    // (0x8769).
    QByteArray tiff = QByteArray(intel ? "II\x2A\0" : "MM\0\x2A", 4) + u32(8) + u16(firstEntries);
    QByteArray texts;
    if (!fileDate.isEmpty()) {
        // DateTime entry of type 2 (ASCII). Its count includes the closing zero. Its value is an
        // offset into the text area, and since texts is still empty at this point, the file date
        // always starts exactly at textsAt.
        tiff += u16(0x0132) + u16(2) + u32(quint32(fileDate.size() + 1)) + u32(textsAt + quint32(texts.size()));
        texts += fileDate + '\0';
    }
    // The pointer to the EXIF directory, type 4 (LONG), is written only when there is an original
    // date. Without it, no entry of the first directory leads a reader to the EXIF directory
    // below.
    if (!original.isEmpty())
        tiff += u16(0x8769) + u16(4) + u32(1) + u32(exifAt);
    // A zero next-directory offset: this block has no second directory.
    tiff += u32(0);
    // The EXIF directory with its single DateTimeOriginal entry (0x9003). Its text follows the
    // file date if one was written. For example, a 19-character file date plus its zero puts the
    // original at 56 + 20 = 76. The directory is written in either case, but only the pointer
    // above makes it reachable.
    tiff += u16(1) + u16(0x9003) + u16(2) + u32(quint32(original.size() + 1))
            + u32(textsAt + quint32(texts.size())) + u32(0);
    texts += original + '\0';
    // The texts go last, so their offsets hold only while every directory above keeps the size
    // computed at the top.
    tiff += texts;
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    const QByteArray segment = QByteArray("\xFF\xE1", 2) + bigEndian16(quint16(body.size() + 2)) + body;
    return jpeg.left(2) + segment + jpeg.mid(2);
}

// A picture in four quadrants: red top left, green top right, blue bottom left, yellow bottom right.
QImage quadrants(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Each side is split at its half. For a width of 64, columns 0 to 31 are left and 32
            // to 63 right. For an odd width such as 5, the right part gets the extra column (2
            // left, 3 right); the same goes for rows.
            const bool right = x >= width / 2;
            const bool bottom = y >= height / 2;
            // The four colours are far apart in every channel, so colourName() still tells them
            // apart after JPEG loss: red (220,0,0), green (0,200,0), blue (0,0,220) and yellow
            // (230,230,0).
            image.setPixel(x, y,
                           !bottom ? (right ? qRgb(0, 200, 0) : qRgb(220, 0, 0))
                                   : (right ? qRgb(230, 230, 0) : qRgb(0, 0, 220)));
        }
    return image;
}

// A single colour in RGB32, which has no alpha, so every pixel of a photo made from it is opaque.
QImage solid(int width, int height, const QColor &colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The JPEG with an EXIF segment that records `orientation` and carries `thumbnail` (a JPEG file of
// its own) as the camera's small picture: the first directory holds the orientation, the second the
// thumbnail's offset and length, as EXIF lays them out (Motorola byte order).
QByteArray withExifThumbnail(const QByteArray &jpeg, int orientation, const QByteArray &thumbnail)
{
    // Offsets inside the TIFF block. The first directory at 8 holds one entry and ends at 8 + 2 +
    // 12 + 4 = 26, where the second directory starts. That one holds two entries and ends at 26 +
    // 2 + 24 + 4 = 56, where the thumbnail's bytes are appended.
    const quint32 firstDirectory = 8;
    const quint32 secondDirectory = firstDirectory + 2 + 12 + 4;
    const quint32 thumbnailAt = secondDirectory + 2 + 2 * 12 + 4;
    // Built in one expression so the byte positions follow the offsets above exactly. The first
    // directory's next-directory field holds secondDirectory instead of zero; that link is how a
    // reader reaches the thumbnail entries.
    const QByteArray tiff = QByteArray("MM\0\x2A", 4) + bigEndian32(firstDirectory)
                            // orientation, SHORT, one value
                            + bigEndian16(1) + bigEndian16(0x0112) + bigEndian16(3) + bigEndian32(1)
                            + bigEndian16(quint16(orientation)) + bigEndian16(0) + bigEndian32(secondDirectory)
                            // the thumbnail's offset and length, LONG, one value each
                            + bigEndian16(2) + bigEndian16(0x0201) + bigEndian16(4) + bigEndian32(1)
                            + bigEndian32(thumbnailAt) + bigEndian16(0x0202) + bigEndian16(4) + bigEndian32(1)
                            + bigEndian32(quint32(thumbnail.size())) + bigEndian32(0) + thumbnail;
    // Wrapped into an APP1 segment and put after the start marker, as in withOrientation().
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    const QByteArray segment = QByteArray("\xFF\xE1", 2) + bigEndian16(quint16(body.size() + 2)) + body;
    return jpeg.left(2) + segment + jpeg.mid(2);
}

// A local file's URI as the thumbnail standard wants it, made with Qt's own URL encoder (every byte
// outside the plain letters, digits and path marks written as %XX), and the thumbnail's file name:
// the MD5 of that URI in hex, then ".png".
QByteArray uriOfFile(const QString &path)
{
    return QUrl::fromLocalFile(path).toEncoded();
}
QString thumbnailName(const QByteArray &uri)
{
    // toHex() writes the 16-byte digest as 32 lower-case hex digits. Every name is therefore 36
    // characters long with its ".png".
    return QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex()) + ".png";
}

// Whether only the owner may read and write (and, for a folder, enter) it.
bool ownerOnly(const QString &path)
{
    // Any group or other permission bit, whether read, write or execute, makes the answer false.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                            | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                            | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QFileDevice::Permissions p = QFile::permissions(path);
    // Owner read and owner write must both be set. The owner's execute bit is not looked at, so a
    // folder passes with or without it.
    return !(p & others) && (p & QFileDevice::ReadOwner) && (p & QFileDevice::WriteOwner);
}

// Which of the four quadrant colours a pixel shows.
QString colourName(const QColor &c)
{
    // Each colour has a band per channel, so a pixel matches at most one name. Anything outside
    // the four bands is reported with its numbers; grey (128,128,128), for example, becomes
    // "other(128,128,128)", which a test then matches by prefix.
    if (c.red() > 150 && c.green() > 150 && c.blue() < 100)
        return "yellow";
    if (c.red() > 150 && c.green() < 100 && c.blue() < 100)
        return "red";
    if (c.green() > 120 && c.red() < 100 && c.blue() < 100)
        return "green";
    if (c.blue() > 150 && c.red() < 100 && c.green() < 100)
        return "blue";
    return QStringLiteral("other(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// The colours at the centres of a picture's four quadrants, clockwise from the top left.
QStringList cornerColours(const QImage &picture)
{
    // Sampling at a quarter and three quarters of each side stays clear of the quadrant borders
    // and of the JPEG blur along them. For a 210 × 105 picture the points are (52,26), (157,26),
    // (157,78) and (52,78).
    const int w = picture.width();
    const int h = picture.height();
    return {colourName(picture.pixelColor(w / 4, h / 4)), colourName(picture.pixelColor(3 * w / 4, h / 4)),
            colourName(picture.pixelColor(3 * w / 4, 3 * h / 4)),
            colourName(picture.pixelColor(w / 4, 3 * h / 4))};
}

// The part of an item picture that the photo covers: item pictures are centred on a clear canvas.
QImage opaquePart(const QImage &icon)
{
    // Starts as a null rectangle, and uniting it with each fully opaque pixel grows it to their
    // bounding box. If no pixel is fully opaque, the rectangle stays null, and QImage::copy() then
    // returns the whole icon.
    QRect covered;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            // Only alpha 255 counts, so the clear canvas and any partly clear edge are left out.
            if (qAlpha(icon.pixel(x, y)) == 255)
                covered |= QRect(x, y, 1, 1);
        }
    return icon.copy(covered);
}

// --- The link dialogs as the user sees them --------------------------------------------------

// The four kinds of record a file is linked to.
enum class Family { Diary, Event, Best, Celebration };

// Which control of a family's dialogs holds what.
struct Roles
{
    const char *keyDate = nullptr;     // the diary day
    const char *title = nullptr;       // an event's title, a best's item
    const char *band = nullptr;        // a best's age band
    const char *celebration = nullptr; // a celebration's name
    // These five are set for every family in rolesOf(). The four above stay null where a family
    // has no such control, and fillDialog() and the required-field rows rely on that to skip them.
    const char *shotDate;
    const char *name;
    const char *age;
    const char *place;
    const char *path;
};

// The same role sits in different controls from family to family. The diary and celebration
// dialogs keep the path in Edit1 and the age in Edit2, while the event and best dialogs use Edit5
// for the path and Edit4 for the age.
Roles rolesOf(Family family)
{
    switch (family) {
    case Family::Diary:
        return {.keyDate = "DateTimePicker1",
                .shotDate = "DateTimePicker2",
                .name = "Edit4",
                .age = "Edit2",
                .place = "Edit3",
                .path = "Edit1"};
    case Family::Event:
        return {.title = "Edit1",
                .shotDate = "DateTimePicker1",
                .name = "Edit2",
                .age = "Edit4",
                .place = "Edit3",
                .path = "Edit5"};
    case Family::Best:
        return {.title = "Edit1",
                .band = "ComboBox2",
                .shotDate = "DateTimePicker1",
                .name = "Edit2",
                .age = "Edit4",
                .place = "Edit3",
                .path = "Edit5"};
    case Family::Celebration:
        return {.celebration = "ComboBox2",
                .shotDate = "DateTimePicker2",
                .name = "Edit4",
                .age = "Edit2",
                .place = "Edit3",
                .path = "Edit1"};
    }
    // Reached only for a value outside the enum; qFatal ends the whole run.
    qFatal("no such family");
}

// Shared by every event, best and celebration dialog, so the table below names them instead of
// repeating the text.
const char *const NoEvent = "  没有找到相关事件或事件标题不一致！";
const char *const EventHasPhoto = "  忘记了吗？该事件已经关联照片啦！ ^_^";
const char *const EventHasVideo = "  忘记了吗？该事件已经关联视频啦！ ^_^";

// One row per link dialog. It gives the dialog's class name (also its QtTest row name), its
// caption, the 1-based entry tab and the link button that open it, the family and medium it links,
// and the names of its save and back buttons. It also holds the message for a missing record and
// the one for a record already linked.
struct DialogCase
{
    const char *dialog;
    const char *caption;
    int tab;
    const char *button;
    Family family;
    bool photo;
    const char *recordTable; // the table and column of the record it links to
    const char *recordColumn;
    const char *save;
    const char *back;
    const char *notFound;
    const char *alreadyLinked;
    // Every field's label, and the hints, as "control=text".
    const char *labels;
    const char *hints;
};

// clang-format off
const DialogCase Dialogs[] = {
    {"TForm41", "添加关联照片", 1, "SpeedButton8", Family::Diary, true, "tb_Diary", "日期", "Button2", "Button3",
     "  您还没有写日记呢，请先写日记吧！ ^_^", "  忘记了吗？这篇日记已经关联照片啦！ ^_^",
     "DateTimePicker1=关联日期：|DateTimePicker2=拍摄日期：|Edit3=拍摄地点：|Edit4=照片名称：|Edit2=宝宝年龄：|Edit1=照片目录：|ComboBox1=选择相册：|Memo1=相册描述：",
     "DateTimePicker1=应与关联日记的日期一致！|SpeedButton1=请选择照片所在的文件夹"},
    {"TForm42", "添加关联视频文件", 1, "SpeedButton7", Family::Diary, false, "tb_Diary", "日期", "Button1", "Button2",
     "  您还没有写呢，请先写日记吧！ ^_^", "  忘记了吗？这篇日记已经关联视频啦！ ^_^",
     "DateTimePicker1=关联日期：|DateTimePicker2=拍摄日期：|Edit3=拍摄地点：|Edit4=影像名称：|Edit2=宝宝年龄：|Edit1=视频目录：|ComboBox1=选择DV集：|Memo1=视频描述：",
     "DateTimePicker1=应与关联日记的日期一致！|SpeedButton1=请选择视频文件"},
    {"TForm44", "添加关联照片", 8, "SpeedButton14", Family::Event, true, "tb_TavloMemorabilia", "大事记项目", "Button2", "Button1",
     NoEvent, EventHasPhoto,
     "Edit1=关联事件：|Edit2=照片名称：|DateTimePicker1=拍摄日期：|Edit3=拍摄地点：|Edit4=宝宝年龄：|Edit5=照片目录：|ComboBox1=选择相册：|Memo1=相册描述：",
     "Edit1=应与关联的事件标题一致！|SpeedButton1=请选择照片所在的文件夹"},
    {"TForm45", "添加关联视频文件", 8, "SpeedButton13", Family::Event, false, "tb_TavloMemorabilia", "大事记项目", "Button2", "Button1",
     NoEvent, EventHasVideo,
     "Edit1=关联事件：|Edit2=影像名称：|DateTimePicker1=拍摄日期：|Edit3=拍摄地点：|Edit4=宝宝年龄：|Edit5=照片目录：|ComboBox1=选择DV集：|Memo1=相册描述：",
     "Edit1=应与关联的事件标题一致！|SpeedButton1=请选择视频文件"},
    {"TForm46", "添加关联照片", 9, "SpeedButton16", Family::Event, true, "tb_FamiliaMemorabilia", "事件标题", "Button2", "Button1",
     NoEvent, EventHasPhoto,
     "Edit1=关联事件：|Edit2=照片名称：|DateTimePicker1=拍摄日期：|Edit3=拍摄地点：|Edit4=宝宝年龄：|Edit5=照片目录：|ComboBox1=选择相册：|Memo1=相册描述：",
     "Edit1=应与关联的事件标题一致！|SpeedButton1=请选择照片所在的文件夹"},
    {"TForm52", "请选择视频文件", 9, "SpeedButton15", Family::Event, false, "tb_FamiliaMemorabilia", "事件标题", "Button2", "Button1",
     NoEvent, EventHasVideo,
     "Edit1=关联事件：|Edit2=影像名称：|DateTimePicker1=拍摄日期：|Edit3=拍摄地点：|Edit4=宝宝年龄：|Edit5=照片目录：|ComboBox1=选择DV集：|Memo1=相册描述：",
     "Edit1=应与关联的事件标题一致！|SpeedButton1=请选择视频文件"},
    {"TForm47", "添加关联照片", 10, "SpeedButton5", Family::Event, true, "tb_SocietyMemorabilia", "事件标题", "Button2", "Button1",
     NoEvent, EventHasPhoto,
     "Edit1=关联事件：|Edit2=照片名称：|DateTimePicker1=拍摄日期：|Edit3=拍摄地点：|Edit4=宝宝年龄：|Edit5=照片目录：|ComboBox1=选择相册：|Memo1=相册描述：",
     "Edit1=应与关联的事件标题一致！|SpeedButton1=请选择照片所在的文件夹"},
    {"TForm53", "请选择视频文件", 10, "SpeedButton17", Family::Event, false, "tb_SocietyMemorabilia", "事件标题", "Button2", "Button1",
     NoEvent, EventHasVideo,
     "Edit1=关联事件：|Edit2=影像名称：|DateTimePicker1=拍摄日期：|Edit3=拍摄地点：|Edit4=宝宝年龄：|Edit5=照片目录：|ComboBox1=选择DV集：|Memo1=相册描述：",
     "Edit1=应与关联的事件标题一致！|SpeedButton1=请选择视频文件"},
    {"TForm48", "添加关联照片", 4, "SpeedButton10", Family::Best, true, "tb_Best", "项目", "Button2", "Button1",
     NoEvent, EventHasPhoto,
     "ComboBox2=年龄段：|Edit1=关联事件：|Edit2=照片名称：|DateTimePicker1=拍摄日期：|Edit3=拍摄地点：|Edit4=宝宝年龄：|Edit5=照片目录：|ComboBox1=选择相册：|Memo1=相册描述：",
     "Edit1=应与关联的项目名称一致！|SpeedButton1=请选择照片所在的文件夹"},
    {"TForm51", "添加关联视频文件", 4, "SpeedButton9", Family::Best, false, "tb_Best", "项目", "Button2", "Button1",
     NoEvent, EventHasVideo,
     "ComboBox2=年龄段：|Edit1=关联事件：|Edit2=影像名称：|DateTimePicker1=拍摄日期：|Edit3=拍摄地点：|Edit4=宝宝年龄：|Edit5=照片目录：|ComboBox1=选择DV集：|Memo1=相册描述：",
     "Edit1=应与关联的项目名称一致！|SpeedButton1=请选择视频文件"},
    {"TForm49", "添加关联照片", 5, "SpeedButton12", Family::Celebration, true, "tb_Celebration", "庆典日名称", "Button2", "Button3",
     NoEvent, EventHasPhoto,
     "ComboBox2=关联事件：|DateTimePicker2=拍摄日期：|Edit3=拍摄地点：|Edit4=照片名称：|Edit2=宝宝年龄：|Edit1=照片目录：|ComboBox1=选择相册：|Memo1=相册描述：",
     "ComboBox2=应与关联的庆典日名称一致！|SpeedButton1=请选择照片所在的文件夹"},
    {"TForm50", "添加关联视频文件", 5, "SpeedButton11", Family::Celebration, false, "tb_Celebration", "庆典日名称", "Button2", "Button1",
     NoEvent, EventHasVideo,
     "ComboBox2=关联日期：|DateTimePicker2=拍摄日期：|Edit3=拍摄地点：|Edit4=影像名称：|Edit2=宝宝年龄：|Edit1=视频目录：|ComboBox1=选择DV集：|Memo1=视频描述：",
     "ComboBox2=应与关联的庆典日名称一致！|SpeedButton1=请选择视频文件"},
};
// clang-format on

const DialogCase &dialogCase(const QString &dialog)
{
    // A linear search by class name over the twelve rows.
    for (const DialogCase &c : Dialogs) {
        if (dialog == QLatin1String(c.dialog))
            return c;
    }
    // A name that is not in the table stops the whole run at once instead of failing a single
    // test.
    qFatal("no dialog %s in the test table", qPrintable(dialog));
}

// One data row per table entry, named by the dialog's class, so each data-driven dialog test runs
// twelve times.
void addDialogRows()
{
    QTest::addColumn<QString>("dialog");
    for (const DialogCase &c : Dialogs)
        QTest::newRow(c.dialog) << QString::fromLatin1(c.dialog);
}

// Parses "key=value|key=value" into a map, splitting each pair at its first '=', so a value may
// contain more '=' signs. A pair without '=' gives indexOf -1; left(-1) and mid(0) then both
// return the whole pair, as key and as value.
QHash<QString, QString> pairs(const char *text)
{
    QHash<QString, QString> out;
    for (const QString &pair : QString::fromUtf8(text).split(u'|')) {
        const qsizetype at = pair.indexOf(u'=');
        out.insert(pair.left(at), pair.mid(at + 1));
    }
    return out;
}

// What the tests fill in and expect to find stored.
const QDate DiaryDay(2009, 8, 10);
// The yyyy年MM月dd日 form with two-digit month and day. seedRecord() stores it in the diary record,
// and expectedRow() expects the same text in a diary link's 日期.
const QString DiaryDayText = QStringLiteral("2009年08月10日"); // as the diary tab stores it
// The day before DiaryDay. Keeping the two dates different means that swapping the shooting date
// and the linked date would show in the stored row.
const QDate ShotDay(2009, 8, 9);
const QString Title = QStringLiteral("第一次坐飞机");
const QString Band = QStringLiteral("1-2 岁阶段");
const QString Celebration = QStringLiteral("满月庆典");
const QString Album = QStringLiteral("旅游纪念"); // in the photo albums and in the DV sets
const QString Name = QStringLiteral("海边的日落");
const QString Age = QStringLiteral("1岁7个月");
const QString Place = QStringLiteral("青岛");
// Two lines, so the save must keep the description's line break.
const QString Description = QStringLiteral("第一行\n第二行");
// Every message starts with two spaces, and comparisons use the whole text, spaces included.
const QString Saved = QStringLiteral("  保存成功！");

// The ten columns of a link row that saveWritesTheLinkRow() checks; each must hold its expected
// value or be null.
const QStringList LinkColumns
    = {"类别", "日期", "事件", "年龄段", "拍摄日期", "介绍", "路径", "年龄", "地点", "标题"};

// What a list window says when 展开阅读 or 删除选项 is clicked with no rows.
const QString EmptyBrowse = QStringLiteral("  还没有可浏览的数据呢，请添加数据 ^_^");
const QString EmptyDelete = QStringLiteral("  没有可删除的数据");

} // namespace

// A test that needs the program calls startProgram() to get a fresh archive fixture and main
// window. cleanup() tears both down again after every test.
class TestMedia : public QObject
{
    Q_OBJECT

    std::unique_ptr<ArchiveFixture> fx;
    // A QPointer, so a main window deleted during a test reads as null instead of dangling.
    QPointer<TMain_Form> main;

    void startProgram()
    {
        // The fixture comes first, then the main window; every call replaces both.
        fx = std::make_unique<ArchiveFixture>();
        main = showMainWindow();
    }

    // --- Link dialogs ------------------------------------------------------------------------

    LinkDialog *openDialog(const QString &dialog)
    {
        // The cast yields null when the opened window is not a LinkDialog. Callers that use the
        // result unchecked rely on the name being one of the twelve dialogs.
        auto *window = qobject_cast<LinkDialog *>(navigation().open(main, dialog));
        if (window)
            window->activateWindow();
        return window;
    }

    // One fixed path under the fixture's folder, with Chinese and a blank in it, used for every
    // dialog. The checks after a save compare the stored 路径 with this same text.
    QString path() const { return fx->folder() + QStringLiteral("/相册 2009/海边.jpg"); }

    // The record a dialog links to, as the tabs of the edit-archive window store it.
    void seedRecord(const DialogCase &c, const QString &title = Title, const QString &band = Band)
    {
        // Each family's record goes into its own table, in the column the dialog matches against.
        // For the event tables, the table and column come from the DialogCase. The celebration
        // case always writes Celebration and ignores `title`. The best case stores the band with
        // the item, since a best is found by the pair.
        switch (c.family) {
        case Family::Diary:
            fx->exec("INSERT INTO tb_Diary (类别, 日期) VALUES ('生活日记', ?)",
                     {DiaryDayText});
            break;
        case Family::Event:
            fx->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(c.recordTable, c.recordColumn),
                     {title});
            break;
        case Family::Best:
            fx->exec("INSERT INTO tb_Best (类别, 项目, 年龄段) VALUES ('宝宝之最', ?, ?)", {title, band});
            break;
        case Family::Celebration:
            fx->exec("INSERT INTO tb_Celebration (类别, 庆典日名称) VALUES ('庆典记录', ?)", {Celebration});
            break;
        }
    }

    // A link of the dialog's own kind to the record of seedRecord().
    void seedLink(const DialogCase &c)
    {
        // The table follows the medium, so one function seeds a photo link or a video link. The
        // link's 标题 is always '早先的', never the Name a test types.
        const QString table = c.photo ? "tb_Photo" : "tb_video";
        switch (c.family) {
        case Family::Diary:
            fx->exec(QStringLiteral("INSERT INTO %1 (类别, 日期, 标题) VALUES ('日常随拍', ?, '早先的')")
                         .arg(table),
                     {DiaryDayText});
            break;
        case Family::Event:
            fx->exec(QStringLiteral("INSERT INTO %1 (类别, 事件, 标题) VALUES ('日常随拍', ?, '早先的')")
                         .arg(table),
                     {Title});
            break;
        // A best's link also carries the band, so the already-linked check can match item and band
        // together, as the two-band test needs.
        case Family::Best:
            fx->exec(QStringLiteral(
                         "INSERT INTO %1 (类别, 事件, 年龄段, 标题) VALUES ('日常随拍', ?, ?, '早先的')")
                         .arg(table),
                     {Title, Band});
            break;
        case Family::Celebration:
            fx->exec(QStringLiteral("INSERT INTO %1 (类别, 事件, 标题) VALUES ('日常随拍', ?, '早先的')")
                         .arg(table),
                     {Celebration});
            break;
        }
    }

    void choosePath(LinkDialog *dialog, const QString &file)
    {
        // The fake chooser is told its answer before the click opens it, and the click then fills
        // the path field. An empty name stands for a cancelled choice.
        fx->fileChooser->chooseNext(file);
        QTest::mouseClick(control<QToolButton>(dialog, "SpeedButton1"), Qt::LeftButton);
    }

    // Fills every field of the dialog as a user does, except the one named `skip`.
    void fillDialog(LinkDialog *dialog, const DialogCase &c, const QString &skip = {})
    {
        const Roles r = rolesOf(c.family);
        // A role is filled when the family has that control (a non-null name) and it is not the
        // one to skip. Passing "" as `skip` fills everything, since no control is named "".
        const auto wanted = [&](const char *name) { return name && skip != QLatin1String(name); };
        if (wanted(r.keyDate))
            control<QDateEdit>(dialog, r.keyDate)->setDate(DiaryDay);
        if (wanted(r.shotDate))
            control<QDateEdit>(dialog, r.shotDate)->setDate(ShotDay);
        if (wanted(r.band))
            chooseItem(control<QComboBox>(dialog, r.band), Band);
        if (wanted(r.celebration))
            chooseItem(control<QComboBox>(dialog, r.celebration), Celebration);
        if (wanted(r.title))
            typeText(control<QLineEdit>(dialog, r.title), Title);
        if (wanted(r.name))
            typeText(control<QLineEdit>(dialog, r.name), Name);
        if (wanted(r.age))
            typeText(control<QLineEdit>(dialog, r.age), Age);
        if (wanted(r.place))
            typeText(control<QLineEdit>(dialog, r.place), Place);
        // The path can only come from the file chooser, so it is set through choosePath() and not
        // typed.
        if (wanted(r.path))
            choosePath(dialog, path());
        if (wanted("ComboBox1"))
            chooseItem(control<QComboBox>(dialog, "ComboBox1"), Album);
        if (wanted("Memo1"))
            typeText(control<QPlainTextEdit>(dialog, "Memo1"), Description);
    }

    // The link row a filled dialog writes: the columns the Part lists for its family, the rest null.
    static QHash<QString, QVariant> expectedRow(const DialogCase &c, const QString &path)
    {
        // Every checked column starts as null. A column a family does not use must therefore be
        // stored as SQL null, not as an empty text.
        QHash<QString, QVariant> row;
        for (const QString &column : LinkColumns)
            row.insert(column, QVariant());
        row["类别"] = Album;
        // ShotDay, written in the stored form.
        row["拍摄日期"] = QStringLiteral("2009年08月09日");
        row["介绍"] = Description;
        row["路径"] = path;
        row["年龄"] = Age;
        row["地点"] = Place;
        row["标题"] = Name;
        // Only the columns that name the record differ by family. A diary link carries its day in
        // 日期, the others carry the title or celebration name in 事件, and a best link adds its band.
        switch (c.family) {
        case Family::Diary:
            row["日期"] = QStringLiteral("2009年08月10日");
            break;
        case Family::Event:
            row["事件"] = Title;
            break;
        case Family::Best:
            row["事件"] = Title;
            row["年龄段"] = Band;
            break;
        case Family::Celebration:
            row["事件"] = Celebration;
            break;
        }
        return row;
    }

    QPushButton *saveButton(LinkDialog *dialog, const DialogCase &c)
    {
        return control<QPushButton>(dialog, c.save);
    }

    // Counts only the table of the case's medium.
    int links(const DialogCase &c) { return fx->count(c.photo ? "tb_Photo" : "tb_video"); }

    // --- List windows and browsers -------------------------------------------------------------

    // Adds a link row directly, as a link dialog would have written it.
    qint64 seedMediaLink(const QString &table, const QString &album, const QString &title,
                         const QString &file, const QString &place = QString(),
                         const QString &event = QString(), const QString &diaryDay = QString())
    {
        // An empty event or diary day is stored as null, but an empty place is stored as an empty
        // string. The shooting date, age and description are fixed, the description being the
        // title followed by "的介绍\n第二行", which the detail tests check. It returns what fx->insert
        // returns, which one test uses as the new row's key.
        return fx->insert(table, {{"类别", album},
                                  {"日期", diaryDay.isEmpty() ? QVariant() : QVariant(diaryDay)},
                                  {"事件", event.isEmpty() ? QVariant() : event},
                                  {"拍摄日期", QStringLiteral("2010年05月01日")},
                                  {"介绍", title + QStringLiteral("的介绍\n第二行")},
                                  {"路径", file},
                                  {"年龄", QStringLiteral("2岁")},
                                  {"地点", place},
                                  {"标题", title}});
    }

    QString photoFile(const QString &name, const QImage &image, int orientation = 1)
    {
        // Every photo file made here lives in the 照片 subfolder of the fixture's folder.
        const QString file = fx->folder() + QStringLiteral("/照片/") + name;
        const QByteArray jpeg = encodeJpeg(image);
        // Orientation 1 is upright, so the plain JPEG is written without any EXIF segment.
        writeFile(file, orientation == 1 ? jpeg : withOrientation(jpeg, orientation));
        return file;
    }

    // The album names are the tree's top-level texts, in the tree's order.
    static QStringList albumNames(AlbumBrowser *browser) { return topTexts(browser->treeView()); }

    static void clickAlbum(AlbumBrowser *browser, const QString &album)
    {
        // treeNode() finds the album by its text, the empty name included.
        clickNode(browser->treeView(), treeNode(browser->treeView(), album));
    }

    // Rows of the browser's model. A row out of range gives an invalid index, whose data is empty.
    static QModelIndex itemAt(AlbumBrowser *browser, int row) { return browser->albumModel()->index(row); }
    static int itemCount(AlbumBrowser *browser) { return browser->albumModel()->rowCount(); }

    static QStringList captions(AlbumBrowser *browser)
    {
        QStringList out;
        for (int i = 0; i < itemCount(browser); ++i)
            out << itemAt(browser, i).data().toString();
        return out;
    }

    // Scrolls first, so the item's rectangle lies inside the viewport before the click is aimed at
    // its centre.
    static void clickItem(AlbumBrowser *browser, int row)
    {
        QListView *list = browser->listView();
        list->scrollTo(itemAt(browser, row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(itemAt(browser, row)).center());
    }

    // A single click first, then a double click at the same point. There is no scrolling here, so
    // the row must already be in view.
    static void doubleClickItem(AlbumBrowser *browser, int row)
    {
        QListView *list = browser->listView();
        const QPoint at = list->visualRect(itemAt(browser, row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    // Once the item's picture work has ended, this role holds a Thumbnail::Outcome as an int;
    // before that it is empty.
    static QVariant thumbnailState(AlbumBrowser *browser, int row)
    {
        return itemAt(browser, row).data(AlbumModel::ThumbnailRole);
    }

    // Whether every item in view (all of them in a small album) shows its picture, or why not.
    static bool allThumbnailsIn(AlbumBrowser *browser)
    {
        // The pair gives the first and last row in view. last < first means nothing is in view
        // yet, which counts as not done, so a QTRY loop keeps waiting. An item whose outcome is
        // Unreadable or Missing counts as done.
        const auto [first, last] = browser->rowsInView();
        if (last < first)
            return false;
        for (int i = first; i <= last; ++i) {
            if (!thumbnailState(browser, i).isValid())
                return false;
        }
        return true;
    }

    static QImage iconPicture(AlbumBrowser *browser, int row)
    {
        // The item's icon drawn at AlbumBrowser::IconBox, which the tests expect to be 80 × 60.
        return itemAt(browser, row).data(Qt::DecorationRole).value<QIcon>().pixmap(AlbumBrowser::IconBox).toImage();
    }

    static QString detail(AlbumBrowser *browser, const char *label)
    {
        return control<QLabel>(browser, label)->text();
    }

    template<class Browser>
    std::unique_ptr<Browser> openBrowser()
    {
        auto browser = std::make_unique<Browser>();
        browser->show();
        // QTest::qFail records the failure without leaving the function. The browser is still
        // returned and the test runs on with it.
        if (!QTest::qWaitForWindowExposed(browser.get()))
            QTest::qFail("the browser did not show", __FILE__, __LINE__);
        return browser;
    }

    // Both list windows show their rows in a table view named DBGrid1.
    static QTableView *grid(QWidget *window) { return control<QTableView>(window, "DBGrid1"); }

    // The photo viewer on the screen, if one is.
    static TPhotoViewer_Form *shownViewer() { return qobject_cast<TPhotoViewer_Form *>(visibleWindow("TPhotoViewer_Form")); }

    // Three photos of one album: a wide one stored on its side (EXIF orientation 6), a large one,
    // and one whose file is gone.
    QStringList seedThreePhotos()
    {
        // Three paths in one folder. The first two files are written; the third never is, so its
        // link points at nothing.
        const QString turned = fx->folder() + QStringLiteral("/相册/侧放.jpg");
        const QString large = fx->folder() + QStringLiteral("/相册/大图.jpg");
        const QString gone = fx->folder() + QStringLiteral("/相册/已删除.jpg");
        // 64 × 32 stored with orientation 6, which turns it to stand 32 × 64. The second file is
        // 2400 × 1600, larger than the viewer's window, for the zoom test.
        writeFile(turned, withOrientation(encodeJpeg(quadrants(64, 32)), 6));
        writeFile(large, encodeJpeg(quadrants(2400, 1600)));
        // Inserted in this order, and the tests open them as rows 0, 1 and 2; the returned list
        // keeps the same order.
        seedMediaLink("tb_Photo", "旅游纪念", "侧放的", turned, "北京");
        seedMediaLink("tb_Photo", "旅游纪念", "大图", large, "青岛");
        seedMediaLink("tb_Photo", "旅游纪念", "不见了", gone, "上海");
        return {turned, large, gone};
    }

    static QString cell(QTableView *view, int row, const QString &column)
    {
        // Finds the column by its header title, so a test names columns as the user sees them, in
        // whatever order they stand. An absent title fails the test and gives an empty text.
        const QAbstractItemModel *model = view->model();
        for (int c = 0; c < model->columnCount(); ++c) {
            if (model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == column)
                return model->index(row, c).data().toString();
        }
        QTest::qFail(qPrintable("no column titled " + column), __FILE__, __LINE__);
        return {};
    }

    // The desktop's thumbnail cache of the test, and a file's thumbnail in it.
    QString thumbnails() const { return fx->cacheFolder() + QStringLiteral("/thumbnails"); }
    // `size` is "normal" or "large". The file name comes from the MD5 of the URI, so the test can
    // work out the path on its own.
    QString cachedThumbnail(const QString &file, const char *size = "normal") const
    {
        return thumbnails() + u'/' + QLatin1String(size) + u'/' + thumbnailName(uriOfFile(file));
    }

    // A thumbnail as another program writes it: a PNG with the file's URI and modification time.
    void writeForeignThumbnail(const QString &file, const QImage &picture, qint64 mtime)
    {
        // ARGB32 so the saved PNG has an alpha channel. The two Thumb:: texts let a reader judge
        // whether the thumbnail still belongs to the file as it is now.
        QImage image = picture.convertToFormat(QImage::Format_ARGB32);
        image.setText("Thumb::URI", QString::fromLatin1(uriOfFile(file)));
        image.setText("Thumb::MTime", QString::number(mtime));
        image.setText("Software", "another program");
        QDir().mkpath(thumbnails() + "/normal");
        QVERIFY(image.save(cachedThumbnail(file), "PNG"));
    }

    // Whole seconds, the unit in which Thumb::MTime is written and compared.
    static qint64 mtimeOf(const QString &file) { return QFileInfo(file).lastModified().toSecsSinceEpoch(); }

    static void setMtime(const QString &file, qint64 seconds)
    {
        // QFile::setFileTime() works on an open file, hence the open.
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::fromSecsSinceEpoch(seconds), QFileDevice::FileModificationTime));
    }

    // The rows whose pictures a browser asks for, in order, while its loader is held.
    static QList<int> waitingRows(AlbumBrowser *browser)
    {
        // Maps path to row, so each waiting request is turned back into the row it serves. A path
        // no item has becomes -1. Paths must be distinct for the rows to come out right.
        QHash<QString, int> rowOf;
        for (int row = 0; row < itemCount(browser); ++row)
            rowOf.insert(itemAt(browser, row).data(AlbumModel::PathRole).toString(), row);
        QList<int> rows;
        // Read while the loader is held, so the list shows the queue in the order the requests
        // would be served.
        for (const ThumbnailRequest &request : browser->thumbnailLoader()->waiting())
            rows << rowOf.value(request.path, -1);
        return rows;
    }

    // Inclusive at both ends: range(3, 5) is {3, 4, 5}, and last < first gives an empty list.
    static QList<int> range(int first, int last)
    {
        QList<int> rows;
        for (int row = first; row <= last; ++row)
            rows << row;
        return rows;
    }

    // The photo browser or the video browser, shown.
    std::unique_ptr<AlbumBrowser> openBrowserOf(bool photos)
    {
        // Both types come back as their AlbumBrowser base, so the photo and video rows of a
        // data-driven test share one body.
        if (photos)
            return openBrowser<TPhoto_Form>();
        return openBrowser<TVideo_Form>();
    }

    static void addMediaRows()
    {
        QTest::addColumn<bool>("photos");
        QTest::newRow("photos") << true;
        QTest::newRow("videos") << false;
    }

private Q_SLOTS:
    void cleanup()
    {
        // Every window, shown or closed, is deleted before the fixture is reset, so the next test
        // starts with none.
        deleteAllWindows();
        releaseClosedWindows();
        fx.reset(); // fails the test on an unexpected error box
    }

    // --- The link dialogs: how they open and look --------------------------------------------

    void eachLinkButtonOpensItsDialogEmpty_data() { addDialogRows(); }
    void eachLinkButtonOpensItsDialogEmpty()
    {
        QFETCH(QString, dialog);
        const DialogCase &c = dialogCase(dialog);
        startProgram();
        // The table counts tabs from 1, the page control from 0.
        main->pageControl()->setCurrentIndex(c.tab - 1);
        // The button comes from the tab's own list of link buttons; a null result fails the check
        // below.
        QAbstractButton *button = main->entryTab(c.tab)->linkButton(c.button);
        QVERIFY(button);

        // Two rounds: the second opening must be as empty as the first, after text was typed and
        // the dialog left with 返回.
        for (int opening = 0; opening < 2; ++opening) {
            QTest::mouseClick(button, Qt::LeftButton);
            auto *window = qobject_cast<LinkDialog *>(visibleWindow(dialog));
            QVERIFY(window);
            // The window's class name must equal the table's dialog name, which proves each button
            // opens its own dialog.
            QCOMPARE(QLatin1String(window->metaObject()->className()), dialog);
            QCOMPARE(window->windowTitle(), QString::fromUtf8(c.caption));
            QVERIFY(window->isModal());
            QCOMPARE(window->size(), QSize(493, 254));
            QVERIFY(main->isVisible());

            // Empty, with today's dates and nothing picked; Save waits for the required fields.
            for (QDateEdit *picker : window->findChildren<QDateEdit *>())
                QCOMPARE(picker->date(), QDate(2009, 8, 16));
            // Line edits inside combo boxes and date edits are their internal editors and are
            // skipped. Only the dialog's own edits must be empty.
            for (QLineEdit *edit : window->findChildren<QLineEdit *>()) {
                if (!qobject_cast<QComboBox *>(edit->parentWidget())
                    && !qobject_cast<QDateEdit *>(edit->parentWidget()))
                    QCOMPARE(edit->text(), QString());
            }
            // window->text() reads what the box shows, and every box starts at the 请选择 prompt.
            for (QComboBox *box : window->findChildren<QComboBox *>())
                QCOMPARE(window->text(box->objectName()), QStringLiteral("请选择"));
            QCOMPARE(control<QPlainTextEdit>(window, "Memo1")->toPlainText(), QString());
            // Save starts disabled, before any field is filled.
            QVERIFY(!saveButton(window, c)->isEnabled());
            QCOMPARE(saveButton(window, c)->text(), QStringLiteral("保存"));

            // Typed in, then left with "返回": nothing is written and the next opening is empty again.
            typeText(control<QLineEdit>(window, rolesOf(c.family).name), Name);
            // The QPointer turns null once the dialog object is deleted.
            QPointer<LinkDialog> gone = window;
            QCOMPARE(control<QPushButton>(window, c.back)->text(), QStringLiteral("返回"));
            QTest::mouseClick(control<QPushButton>(window, c.back), Qt::LeftButton);
            // Deletes closed windows, so the null check below proves the dialog was not kept
            // hidden for reuse.
            releaseClosedWindows();
            QVERIFY(gone.isNull());
            // Typing alone writes no row.
            QCOMPARE(links(c), 0);
            QVERIFY(main->isVisible());
        }
    }

    void labelsAndHintsOfEachDialog_data() { addDialogRows(); }
    void labelsAndHintsOfEachDialog()
    {
        QFETCH(QString, dialog);
        const DialogCase &c = dialogCase(dialog);
        startProgram();
        LinkDialog *window = openDialog(dialog);
        QVERIFY(window);

        QHash<QString, QString> labels;
        // Only labels with a buddy are collected, keyed by the buddy's object name, so the
        // comparison checks that each label is attached to the right control. The hash comparison
        // is exact: an extra or a missing buddied label fails.
        for (QLabel *label : window->findChildren<QLabel *>()) {
            if (label->buddy())
                labels.insert(label->buddy()->objectName(), label->text());
        }
        QCOMPARE(labels, pairs(c.labels));
        const QHash<QString, QString> hints = pairs(c.hints);
        // Each hint is the tool tip of the named control, the folder button SpeedButton1 included.
        for (auto hint = hints.cbegin(); hint != hints.cend(); ++hint)
            QCOMPARE(control<QWidget>(window, hint.key())->toolTip(), hint.value());
        QCOMPARE(control<QToolButton>(window, "SpeedButton1")->size(), QSize(23, 22));
    }

    // --- The required-field rule ------------------------------------------------------------------

    void saveWaitsForEachRequiredField_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("required");
        for (const DialogCase &c : Dialogs) {
            // Every family requires the album, the name and the path, plus whichever of title,
            // band and celebration it has. The place, the description and the shooting date are
            // optional.
            const Roles r = rolesOf(c.family);
            QStringList required = {"ComboBox1", r.name, r.path};
            QStringList optional = {r.place, "Memo1", r.shotDate};
            if (r.title)
                required << r.title;
            if (r.band)
                required << r.band;
            if (r.celebration)
                required << r.celebration;
            // Only the celebration dialogs need the child's age.
            (c.family == Family::Celebration ? required : optional) << r.age;
            // Each field becomes one row named "<dialog> <control>", such as "TForm41 Edit4". The
            // row carries whether leaving that field out must keep Save disabled.
            for (const QString &field : required)
                QTest::addRow("%s %s", c.dialog, qPrintable(field)) << QString(c.dialog) << field << true;
            for (const QString &field : optional)
                QTest::addRow("%s %s", c.dialog, qPrintable(field)) << QString(c.dialog) << field << false;
        }
    }
    void saveWaitsForEachRequiredField()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, field);
        QFETCH(bool, required);
        const DialogCase &c = dialogCase(dialog);
        startProgram();
        LinkDialog *window = openDialog(dialog);
        // Fills everything but the row's field. A skipped shooting date keeps the date the dialog
        // opened with.
        fillDialog(window, c, field);
        // Save must be enabled exactly when the field left out is optional.
        QCOMPARE(saveButton(window, c)->isEnabled(), !required);
    }

    void blanksDoNotFillARequiredField_data() { addDialogRows(); }
    void blanksDoNotFillARequiredField()
    {
        QFETCH(QString, dialog);
        const DialogCase &c = dialogCase(dialog);
        startProgram();
        LinkDialog *window = openDialog(dialog);
        // The name is left out first, then typed as blanks only: a space, a tab and an ideographic
        // space (U+3000). These must count as empty, while one real character is enough.
        fillDialog(window, c, rolesOf(c.family).name);
        auto *name = control<QLineEdit>(window, rolesOf(c.family).name);
        typeText(name, QStringLiteral("  \t　"));
        QVERIFY(!saveButton(window, c)->isEnabled());
        typeText(name, QStringLiteral("x"));
        QVERIFY(saveButton(window, c)->isEnabled());
    }

    // --- Checks and messages -----------------------------------------------------------------

    void saveWritesTheLinkRow_data() { addDialogRows(); }
    void saveWritesTheLinkRow()
    {
        QFETCH(QString, dialog);
        const DialogCase &c = dialogCase(dialog);
        startProgram();
        // The record must exist before the save, or the save is refused.
        seedRecord(c);
        LinkDialog *window = openDialog(dialog);
        fillDialog(window, c);
        QPointer<LinkDialog> gone = window;
        // A successful save shows one message and closes the dialog.
        QTest::mouseClick(saveButton(window, c), Qt::LeftButton);

        // take() returns and clears what the prompter showed. value(0) yields an empty entry when
        // nothing was shown, so the comparison fails instead of indexing out of range.
        QCOMPARE(fx->prompter->take().value(0).text, Saved);
        releaseClosedWindows();
        QVERIFY(gone.isNull());
        const QString table = c.photo ? "tb_Photo" : "tb_video";
        const QString other = c.photo ? "tb_video" : "tb_Photo";
        // Exactly one row in the medium's table, and none in the other.
        const QList<QSqlRecord> rows = fx->rows("SELECT * FROM " + table);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(fx->count(other), 0);
        const QHash<QString, QVariant> expected = expectedRow(c, path());
        // A column expected to be null must hold SQL null, not an empty text; the others are
        // compared as text.
        for (const QString &column : LinkColumns) {
            const QVariant stored = rows[0].value(column);
            if (expected[column].isNull())
                QVERIFY2(stored.isNull(),
                         qPrintable(column + " should be empty, holds " + stored.toString()));
            else
                QCOMPARE(stored.toString(), expected[column].toString());
        }
    }

    void missingRecordIsRefused_data() { addDialogRows(); }
    void missingRecordIsRefused()
    {
        QFETCH(QString, dialog);
        const DialogCase &c = dialogCase(dialog);
        startProgram();
        // No seedRecord() here: the record the dialog links to does not exist.
        LinkDialog *window = openDialog(dialog);
        fillDialog(window, c);
        QTest::mouseClick(saveButton(window, c), Qt::LeftButton);

        // The family's own message for a missing record.
        QCOMPARE(fx->prompter->take().value(0).text, QString::fromUtf8(c.notFound));
        QCOMPARE(links(c), 0);
        // The dialog stays, with everything typed.
        QVERIFY(window->isVisible());
        QCOMPARE(control<QLineEdit>(window, rolesOf(c.family).name)->text(), Name);
        QCOMPARE(control<QLineEdit>(window, rolesOf(c.family).path)->text(), path());
        QCOMPARE(control<QPlainTextEdit>(window, "Memo1")->toPlainText(), Description);
        QVERIFY(saveButton(window, c)->isEnabled());
    }

    void existingLinkIsRefused_data() { addDialogRows(); }
    void existingLinkIsRefused()
    {
        QFETCH(QString, dialog);
        const DialogCase &c = dialogCase(dialog);
        startProgram();
        // The record, and a link of the same medium to it.
        seedRecord(c);
        seedLink(c);
        LinkDialog *window = openDialog(dialog);
        fillDialog(window, c);
        QTest::mouseClick(saveButton(window, c), Qt::LeftButton);

        QCOMPARE(fx->prompter->take().value(0).text, QString::fromUtf8(c.alreadyLinked));
        // Still only the seeded link.
        QCOMPARE(links(c), 1);
        QVERIFY(window->isVisible());
        QCOMPARE(control<QLineEdit>(window, rolesOf(c.family).name)->text(), Name);
    }

    // A link of the other medium does not count: a diary day or an event may have one photo and
    // one video.
    void theOtherMediumDoesNotCount_data() { addDialogRows(); }
    void theOtherMediumDoesNotCount()
    {
        QFETCH(QString, dialog);
        const DialogCase &c = dialogCase(dialog);
        startProgram();
        seedRecord(c);
        // A copy with the medium flipped, so seedLink() writes into the other medium's table.
        DialogCase otherMedium = c;
        otherMedium.photo = !c.photo;
        seedLink(otherMedium);
        LinkDialog *window = openDialog(dialog);
        fillDialog(window, c);
        QTest::mouseClick(saveButton(window, c), Qt::LeftButton);
        QCOMPARE(fx->prompter->take().value(0).text, Saved);
        // The new link is the only row in this medium's table.
        QCOMPARE(links(c), 1);
    }

    // The event and celebration dialogs look for the title among every link of the media table,
    // whatever record it was linked to.
    void eventTitlesAreCheckedAcrossTheWholeTable_data()
    {
        // Each row seeds one photo link with an event title, and optionally a band. It then saves
        // a new link from `dialog` to a record of that title.
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("existingEvent");
        QTest::addColumn<QString>("existingBand");
        QTest::addColumn<bool>("refused");
        // A photo of the child's event "春游" is there; the family has an event of the same title.
        QTest::newRow("family event, same title") << "TForm46"
                                                  << "春游"
                                                  << "" << true;
        QTest::newRow("society event, same title") << "TForm47"
                                                   << "春游"
                                                   << "" << true;
        QTest::newRow("family event, other title") << "TForm46"
                                                   << "秋游"
                                                   << "" << false;
        // The seeded link is a photo, so a video dialog does not count it.
        QTest::newRow("video of the same title") << "TForm52"
                                                 << "春游"
                                                 << "" << false;
        // A best's photo link holds the item as its title, with its age band.
        QTest::newRow("event titled like a best") << "TForm44"
                                                  << "春游"
                                                  << "1-2 岁阶段" << true;
        QTest::newRow("celebration named like an event") << "TForm49"
                                                         << "满月庆典"
                                                         << "" << true;
    }
    void eventTitlesAreCheckedAcrossTheWholeTable()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, existingEvent);
        QFETCH(QString, existingBand);
        QFETCH(bool, refused);
        const DialogCase &c = dialogCase(dialog);
        startProgram();
        // The seeded link is always in tb_Photo, with a null band unless the row gives one.
        fx->exec("INSERT INTO tb_Photo (类别, 事件, 年龄段, 标题) VALUES ('日常随拍', ?, ?, '旧照片')",
                 {existingEvent, existingBand.isEmpty() ? QVariant() : existingBand});
        // The celebration dialog links by the name it picks from its combo box; the others type
        // this title.
        const QString title = c.family == Family::Celebration ? Celebration : QStringLiteral("春游");
        seedRecord(c, title);
        LinkDialog *window = openDialog(dialog);
        // Skips the title field where the family has one, so it can be typed with this row's
        // title. For the celebration dialog, which has no title edit, "" skips nothing.
        fillDialog(window, c, rolesOf(c.family).title ? rolesOf(c.family).title : "");
        if (rolesOf(c.family).title)
            typeText(control<QLineEdit>(window, rolesOf(c.family).title), title);
        QTest::mouseClick(saveButton(window, c), Qt::LeftButton);

        QCOMPARE(fx->prompter->take().value(0).text, refused ? QString::fromUtf8(c.alreadyLinked) : Saved);
        // Refused: only the seeded photo is there. Saved from a photo dialog: the seeded photo and
        // the new one make 2. Saved from the video dialog: the new row stands alone in tb_video,
        // 1.
        QCOMPARE(links(c), refused || !c.photo ? 1 : 2);
    }

    // A stored link opens in its dialog for correction: its own row does not count as a link the
    // record already has, the record must still exist, and the save writes that row.
    void aStoredLinkIsCorrectedInPlace()
    {
        const DialogCase &c = dialogCase("TForm44");
        startProgram();
        seedRecord(c);
        LinkDialog *window = openDialog("TForm44");
        fillDialog(window, c);
        QTest::mouseClick(saveButton(window, c), Qt::LeftButton);
        QCOMPARE(fx->prompter->take().value(0).text, Saved);
        releaseClosedWindows();
        // The key of the one saved link, to show later that the correction rewrote this row and
        // added none.
        const qint64 key = fx->rowKeys("tb_Photo").value(0);

        window = openDialog("TForm44");
        // Loads the stored row into the dialog's fields; the test requires this to report success.
        QVERIFY(window->form()->openRecord(key));
        QCOMPARE(control<QLineEdit>(window, "Edit1")->text(), Title);
        QCOMPARE(control<QLineEdit>(window, "Edit2")->text(), Name);
        QCOMPARE(control<QLineEdit>(window, "Edit5")->text(), path());
        QCOMPARE(control<QDateEdit>(window, "DateTimePicker1")->date(), ShotDay);
        QCOMPARE(window->text("ComboBox1"), Album);
        QCOMPARE(control<QPlainTextEdit>(window, "Memo1")->toPlainText(), Description);

        // Linked to a record that does not exist: refused, nothing changes.
        control<QLineEdit>(window, "Edit1")->clear();
        // The field was cleared first, so the typed text replaces the stored title instead of
        // joining it.
        typeText(control<QLineEdit>(window, "Edit1"), QStringLiteral("没有这件事"));
        QTest::mouseClick(saveButton(window, c), Qt::LeftButton);
        QCOMPARE(fx->prompter->take().value(0).text, QString::fromUtf8(NoEvent));
        // The refusal left the stored row's event as it was.
        QCOMPARE(fx->value("SELECT 事件 FROM tb_Photo").toString(), Title);

        control<QLineEdit>(window, "Edit1")->clear();
        typeText(control<QLineEdit>(window, "Edit1"), Title);
        control<QLineEdit>(window, "Edit2")->clear();
        typeText(control<QLineEdit>(window, "Edit2"), QStringLiteral("海边的日出"));
        QPointer<LinkDialog> gone = window;
        QTest::mouseClick(saveButton(window, c), Qt::LeftButton);
        QCOMPARE(fx->prompter->take().value(0).text, Saved);
        releaseClosedWindows();
        QVERIFY(gone.isNull());
        // Still a single row with the same key: the save updated it in place.
        QCOMPARE(fx->rowKeys("tb_Photo"), QList<qint64>{key});
        QCOMPARE(fx->value("SELECT 标题 FROM tb_Photo").toString(), QStringLiteral("海边的日出"));
        QCOMPARE(fx->value("SELECT 事件 FROM tb_Photo").toString(), Title);
    }

    void theSameBestInTwoBandsGetsALinkInEach()
    {
        const DialogCase &c = dialogCase("TForm48");
        startProgram();
        // Two bests with the same item, in two bands.
        seedRecord(c, Title, "1-2 岁阶段");
        seedRecord(c, Title, "2-3 岁阶段");
        // Three saves in turn: each band once, then the first band again, which must be refused as
        // already linked.
        const struct
        {
            const char *band;
            QString message;
        } saves[] = {
            {"1-2 岁阶段", Saved}, {"2-3 岁阶段", Saved}, {"1-2 岁阶段", QString::fromUtf8(EventHasPhoto)}};
        for (const auto &save : saves) {
            LinkDialog *window = openDialog("TForm48");
            // Everything but the band, which each pass picks itself.
            fillDialog(window, c, "ComboBox2");
            chooseItem(control<QComboBox>(window, "ComboBox2"), save.band);
            QTest::mouseClick(saveButton(window, c), Qt::LeftButton);
            QCOMPARE(fx->prompter->take().value(0).text, save.message);
            // Deleted on every pass so the next openDialog() starts with a fresh dialog. After a
            // refusal the dialog would otherwise still be open.
            delete window;
            releaseClosedWindows();
        }
        // Two links, one per band.
        QCOMPARE(fx->rows("SELECT 年龄段 FROM tb_Photo ORDER BY RowKey").size(), 2);
        QCOMPARE(fx->value("SELECT group_concat(年龄段, '|') FROM tb_Photo").toString(),
                 QStringLiteral("1-2 岁阶段|2-3 岁阶段"));
        // A band without a best of that item is not a record.
        LinkDialog *window = openDialog("TForm48");
        fillDialog(window, c, "ComboBox2");
        // A band with no stored best of that item is refused as a missing record.
        chooseItem(control<QComboBox>(window, "ComboBox2"), "3-4 岁阶段");
        QTest::mouseClick(saveButton(window, c), Qt::LeftButton);
        QCOMPARE(fx->prompter->take().value(0).text, QString::fromUtf8(NoEvent));
    }

    void diaryLinksFollowTheLinkedDate_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QDate>("linked");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored"); // the link's 日期 after a save
        // Only the exact diary day saves. One day before or after has no diary, and the link is
        // refused.
        QTest::newRow("photo, day with a diary") << "TForm41" << DiaryDay << Saved << "2009年08月10日";
        QTest::newRow("photo, day before")
            << "TForm41" << DiaryDay.addDays(-1) << "  您还没有写日记呢，请先写日记吧！ ^_^" << QString();
        QTest::newRow("video, day with a diary") << "TForm42" << DiaryDay << Saved << "2009年08月10日";
        QTest::newRow("video, day after")
            << "TForm42" << DiaryDay.addDays(1) << "  您还没有写呢，请先写日记吧！ ^_^" << QString();
    }
    void diaryLinksFollowTheLinkedDate()
    {
        QFETCH(QString, dialog);
        QFETCH(QDate, linked);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        const DialogCase &c = dialogCase(dialog);
        startProgram();
        seedRecord(c);
        LinkDialog *window = openDialog(dialog);
        fillDialog(window, c);
        // Replaces the linked date fillDialog() set, after all other fields are filled.
        control<QDateEdit>(window, "DateTimePicker1")->setDate(linked);
        QTest::mouseClick(saveButton(window, c), Qt::LeftButton);
        QCOMPARE(fx->prompter->take().value(0).text, message);
        // After a save, the link's 日期 holds the picked day in stored form. After a refusal,
        // nothing is written.
        if (message == Saved)
            QCOMPARE(fx->value(QStringLiteral("SELECT 日期 FROM %1").arg(c.photo ? "tb_Photo" : "tb_video"))
                         .toString(),
                     stored);
        else
            QCOMPARE(links(c), 0);
    }

    void titlesAreComparedAsTyped_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // No trimming on either side: a blank typed before the title, or stored after it, makes
        // the two texts differ and the record is not found.
        QTest::newRow("exact") << "春游"
                               << "春游" << Saved;
        QTest::newRow("leading blank typed") << "春游"
                                             << " 春游" << QString::fromUtf8(NoEvent);
        QTest::newRow("trailing blank stored") << "春游 "
                                               << "春游" << QString::fromUtf8(NoEvent);
        // A single quote in the title is matched and stored as typed.
        QTest::newRow("single quote") << "宝宝's 第一次"
                                      << "宝宝's 第一次" << Saved;
    }
    void titlesAreComparedAsTyped()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        const DialogCase &c = dialogCase("TForm44");
        startProgram();
        seedRecord(c, stored);
        LinkDialog *window = openDialog("TForm44");
        fillDialog(window, c, "Edit1");
        typeText(control<QLineEdit>(window, "Edit1"), typed);
        QTest::mouseClick(saveButton(window, c), Qt::LeftButton);
        QCOMPARE(fx->prompter->take().value(0).text, message);
        if (message == Saved)
            QCOMPARE(fx->value("SELECT 事件 FROM tb_Photo").toString(), typed);
    }

    // --- The file and the lists ----------------------------------------------------------------

    void thePathComesOnlyFromTheFileChooser_data() { addDialogRows(); }
    void thePathComesOnlyFromTheFileChooser()
    {
        QFETCH(QString, dialog);
        const DialogCase &c = dialogCase(dialog);
        startProgram();
        LinkDialog *window = openDialog(dialog);
        auto *pathEdit = control<QLineEdit>(window, rolesOf(c.family).path);

        // The path field takes no typing: typed text followed by a Backspace leaves it empty.
        typeText(pathEdit, QStringLiteral("/tmp/x.jpg"));
        QTest::keyClick(pathEdit, Qt::Key_Backspace);
        QCOMPARE(pathEdit->text(), QString());

        choosePath(window, path());
        QCOMPARE(pathEdit->text(), path());
        // Exactly one call to the chooser, whose filter and default suffix are then checked.
        QCOMPARE(fx->fileChooser->calls.size(), 1);
        const FakeFileChooser::Call call = fx->fileChooser->calls[0];
        // Photos: the two JPEG name forms, also in upper case; videos: every file.
        QCOMPARE(call.filter, c.photo ? QStringLiteral("*.jpg (*.jpg *.JPG);;*.jpeg (*.jpeg *.JPEG)")
                                      : QStringLiteral("所有文件 (*)"));
        QCOMPARE(call.defaultSuffix, QString());

        // A cancelled choice keeps the path there was.
        choosePath(window, QString());
        // The empty answer was a cancelled choice: the path already there stays, and typing into
        // the field still changes nothing.
        QCOMPARE(pathEdit->text(), path());
        typeText(pathEdit, QStringLiteral("y"));
        QCOMPARE(pathEdit->text(), path());
    }

    void choiceListsTakeNoTyping_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("typed");
        // Every dialog has ComboBox1, and the best and celebration dialogs also have ComboBox2.
        // Only TForm47's ComboBox1 takes typing.
        for (const DialogCase &c : Dialogs) {
            QTest::addRow("%s ComboBox1", c.dialog)
                << QString(c.dialog) << "ComboBox1" << (QLatin1String(c.dialog) == QLatin1String("TForm47"));
            if (c.family == Family::Best || c.family == Family::Celebration)
                QTest::addRow("%s ComboBox2", c.dialog) << QString(c.dialog) << "ComboBox2" << false;
        }
    }
    void choiceListsTakeNoTyping()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, list);
        QFETCH(bool, typed);
        startProgram();
        LinkDialog *window = openDialog(dialog);
        auto *box = control<QComboBox>(window, list);
        // An editable box is typed into through its line edit, after what it shows is selected. A
        // plain box receives the keys itself.
        QWidget *target = box->isEditable() ? static_cast<QWidget *>(box->lineEdit()) : box;
        if (box->isEditable())
            box->lineEdit()->selectAll();
        typeText(target, QStringLiteral("毕业照"));
        QTest::keyClick(target, Qt::Key_Backspace);
        // Typed: "毕业照" less its last character. Not typed: the prompt is unchanged.
        QCOMPARE(window->text(list), typed ? QStringLiteral("毕业") : QStringLiteral("请选择"));
    }

    // The society events' photo dialog lets the user name a new album.
    void aTypedAlbumIsSaved()
    {
        const DialogCase &c = dialogCase("TForm47");
        startProgram();
        seedRecord(c);
        LinkDialog *window = openDialog("TForm47");
        fillDialog(window, c, "ComboBox1");
        auto *box = control<QComboBox>(window, "ComboBox1");
        // Save stays disabled until the album is named, since the album is required.
        QVERIFY(!saveButton(window, c)->isEnabled());
        // Selects the shown text first, so the typed name replaces the 请选择 prompt.
        box->lineEdit()->selectAll();
        typeText(box->lineEdit(), QStringLiteral("新闻剪报"));
        QVERIFY(saveButton(window, c)->isEnabled());
        QTest::mouseClick(saveButton(window, c), Qt::LeftButton);
        QCOMPARE(fx->prompter->take().value(0).text, Saved);
        // The typed name becomes the link's 类别.
        QCOMPARE(fx->value("SELECT 类别 FROM tb_Photo").toString(), QStringLiteral("新闻剪报"));
    }

    // A blank album is no album: Save stays disabled as while nothing is picked, whether the blanks
    // are typed into the empty box or over an album picked before, and nothing can be saved.
    void aBlankAlbumIsNotChosen_data()
    {
        QTest::addColumn<QString>("blank");
        QTest::addColumn<bool>("pickedBefore");
        // Every row types a text that looks empty: plain blanks, full-width blanks (U+3000), a
        // zero-width space (U+200B), a Hangul filler (U+3164) or a braille blank (U+2800). Two
        // rows type over an album picked before.
        QTest::newRow("blanks") << "   " << false;
        QTest::newRow("full-width blanks") << "\u3000\u3000" << false;
        QTest::newRow("blanks over a picked album") << "  " << true;
        QTest::newRow("a zero-width space") << "\u200b" << false;
        QTest::newRow("a Hangul filler") << "\u3164" << false;
        QTest::newRow("a braille blank") << "\u2800" << true;
    }
    void aBlankAlbumIsNotChosen()
    {
        QFETCH(QString, blank);
        QFETCH(bool, pickedBefore);
        const DialogCase &c = dialogCase("TForm47");
        startProgram();
        seedRecord(c);
        LinkDialog *window = openDialog("TForm47");
        fillDialog(window, c, "ComboBox1");
        auto *box = control<QComboBox>(window, "ComboBox1");
        // Picking an album first enables Save, so the row shows that blanks take the choice away
        // again.
        if (pickedBefore) {
            chooseItem(box, Album);
            QVERIFY(saveButton(window, c)->isEnabled());
        }
        box->lineEdit()->selectAll();
        typeText(box->lineEdit(), blank);
        // Return commits the typed text to the box.
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QCOMPARE(window->text("ComboBox1"), QStringLiteral("请选择"));
        QVERIFY(!saveButton(window, c)->isEnabled());
        // Clicking the disabled button shows nothing and writes nothing.
        QTest::mouseClick(saveButton(window, c), Qt::LeftButton);
        QVERIFY(fx->prompter->take().isEmpty());
        QCOMPARE(links(c), 0);
    }

    void reopeningAfterASaveShowsAnEmptyDialogWithToday()
    {
        const DialogCase &c = dialogCase("TForm49");
        startProgram();
        seedRecord(c);
        LinkDialog *window = openDialog("TForm49");
        fillDialog(window, c);
        QTest::mouseClick(saveButton(window, c), Qt::LeftButton);
        QCOMPARE(fx->prompter->take().value(0).text, Saved);
        releaseClosedWindows();

        // The fake clock moves to a new day, and the reopened dialog's date must follow it.
        fx->clock->set(QDateTime(QDate(2010, 1, 2), QTime(8, 0)));
        window = openDialog("TForm49");
        // DateTimePicker2 is this family's shooting date.
        QCOMPARE(control<QDateEdit>(window, "DateTimePicker2")->date(), QDate(2010, 1, 2));
        QCOMPARE(window->text("ComboBox2"), QStringLiteral("请选择"));
        QCOMPARE(control<QLineEdit>(window, "Edit4")->text(), QString());
        QCOMPARE(control<QLineEdit>(window, "Edit1")->text(), QString());
        QVERIFY(!saveButton(window, c)->isEnabled());
    }

    // --- The list windows ------------------------------------------------------------------------

    void listWindowsOpenFromTheModeMenu_data()
    {
        // Per window: the menu item that opens it, its class, its caption, and for each shown
        // column in visual order its title, width and whether its cells are centred.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<QList<bool>>("centred");
        QTest::newRow("photos") << "N35"
                                << "TTP_Form29"
                                << "照片档案列表"
                                << QStringList{"相册名称", "照片名称", "事件标题", "拍摄日期"}
                                << QList<int>{100, 215, 200, 100} << QList<bool>{true, true, true, false};
        QTest::newRow("videos") << "DV2"
                                << "TTP_Form30"
                                << "影像档案列表"
                                << QStringList{"DV影集名称", "影像名称", "事件标题", "拍摄日期"}
                                << QList<int>{100, 215, 200, 100} << QList<bool>{true, true, false, false};
    }
    void listWindowsOpenFromTheModeMenu()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QStringList, titles);
        QFETCH(QList<int>, widths);
        QFETCH(QList<bool>, centred);
        startProgram();
        const QString table = window == "TTP_Form29" ? "tb_Photo" : "tb_video";
        // A diary link (a day, no event) and an event link, so the 事件标题 column shows one empty and
        // one filled cell.
        seedMediaLink(table, "日常随拍", "第一张", "/照片/1.jpg", "家", QString(), "2009年01月02日");
        seedMediaLink(table, "旅游纪念", "第二张", "/照片/2.jpg", "海边", "第一次坐飞机");

        // The list window takes the main window's place on the screen.
        main->menuItem(item)->trigger();
        auto *list = qobject_cast<TTP_Form01 *>(visibleWindow(window));
        QVERIFY(list);
        QVERIFY(!main->isVisible());
        QCOMPARE(list->windowTitle(), caption);
        // The group box's title has three spaces on either side of the caption.
        QCOMPARE(control<QGroupBox>(list, "GroupBox1")->title(), "   " + caption + "   ");
        QCOMPARE(control<QPushButton>(list, "Button1")->text(), QStringLiteral("展开阅读"));
        QCOMPARE(control<QPushButton>(list, "Button2")->text(), QStringLiteral("删除选项"));
        // The two buttons sit above the grid.
        QVERIFY(control<QPushButton>(list, "Button1")->geometry().bottom() < grid(list)->geometry().top());
        // The settings item is disabled, the reading and family items hidden.
        QVERIFY(!list->menuItem("N25")->isEnabled());
        // The reading and family items of the list window's menu are hidden.
        for (const char *hidden : {"N2", "N3", "N5", "N6"})
            QVERIFY(!list->menuItem(hidden)->isVisible());
        QCOMPARE(list->menuItem("N8")->text(), QStringLiteral("编辑档案"));

        QTableView *view = grid(list);
        QHeaderView *header = view->horizontalHeader();
        QStringList shown;
        // Walks the header in visual order and skips hidden sections, so each width and alignment
        // is matched to the i-th shown column.
        for (int visual = 0; visual < header->count(); ++visual) {
            const int logical = header->logicalIndex(visual);
            if (header->isSectionHidden(logical))
                continue;
            shown << view->model()->headerData(logical, Qt::Horizontal).toString();
            const int i = int(shown.size()) - 1;
            QCOMPARE(header->sectionSize(logical), widths.value(i));
            // The alignment is read from row 0's cell in that column.
            const int alignment = view->model()->index(0, logical).data(Qt::TextAlignmentRole).toInt();
            QCOMPARE(bool(alignment & Qt::AlignHCenter), centred.value(i));
        }
        QCOMPARE(shown, titles);
        QCOMPARE(view->model()->rowCount(), 2);
        QCOMPARE(cell(view, 0, titles[1]), QStringLiteral("第一张"));
        QCOMPARE(cell(view, 0, "事件标题"), QString()); // a diary link has no title
        QCOMPARE(cell(view, 1, "事件标题"), QStringLiteral("第一次坐飞机"));
        QCOMPARE(cell(view, 1, "拍摄日期"), QStringLiteral("2010年05月01日"));

        // Stripes by record number.
        clickRow(view, 1);
        // Row 0 is record 1 and plain; row 1 is record 2 and striped. Each row is checked while
        // the other one is selected, so the selection colour does not cover the stripe.
        QCOMPARE(cellColour(view, 0), view->palette().color(QPalette::Base));
        clickRow(view, 0);
        QCOMPARE(cellColour(view, 1), StripedGrid::evenRowColour());
        // The stripe colour itself is fixed.
        QCOMPARE(StripedGrid::evenRowColour(), QColor(204, 204, 255));
    }

    void emptyListsRefuseToBrowseAndDelete_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("photos") << "N35";
        QTest::newRow("videos") << "DV2";
    }
    void emptyListsRefuseToBrowseAndDelete()
    {
        QFETCH(QString, item);
        startProgram();
        main->menuItem(item)->trigger();
        QWidget *list = visibleWindow(item == "N35" ? "TTP_Form29" : "TTP_Form30");
        QVERIFY(list);
        // With no rows, 展开阅读 shows a note and opens no browser.
        QTest::mouseClick(control<QPushButton>(list, "Button1"), Qt::LeftButton);
        QCOMPARE(fx->prompter->take().value(0).text, EmptyBrowse);
        QVERIFY(list->isVisible());
        QVERIFY(!visibleWindow("TPhoto_Form") && !visibleWindow("TVideo_Form"));
        // Deleting shows exactly one message, and no confirmation comes before it.
        QTest::mouseClick(control<QPushButton>(list, "Button2"), Qt::LeftButton);
        const QList<Shown> shown = fx->prompter->take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, EmptyDelete);
    }

    void deletingRemovesExactlyTheSelectedLinkAndKeepsTheFile_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("ok");
        QTest::newRow("photos, OK") << "N35" << true;
        QTest::newRow("photos, Cancel") << "N35" << false;
        QTest::newRow("videos, OK") << "DV2" << true;
    }
    void deletingRemovesExactlyTheSelectedLinkAndKeepsTheFile()
    {
        QFETCH(QString, item);
        QFETCH(bool, ok);
        startProgram();
        const QString table = item == "N35" ? "tb_Photo" : "tb_video";
        const QString file = photoFile("同名.jpg", solid(40, 30, Qt::red));
        // Two links with the same values but the title: deleting one never takes the other.
        seedMediaLink(table, "日常随拍", "第一", file);
        // Rows 1 and 2 are identical but for their keys; row 1 is `second`.
        const qint64 second = seedMediaLink(table, "日常随拍", "同名", file);
        seedMediaLink(table, "日常随拍", "同名", file);

        main->menuItem(item)->trigger();
        QWidget *list = visibleWindow(item == "N35" ? "TTP_Form29" : "TTP_Form30");
        QTableView *view = grid(list);
        // Selects row 1, the first of the two 同名 rows.
        clickRow(view, 1);
        // The prompter answers the next confirmation with `ok`.
        fx->prompter->answerNextConfirmation(ok);
        QTest::mouseClick(control<QPushButton>(list, "Button2"), Qt::LeftButton);
        const QList<Shown> shown = fx->prompter->take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, Shown::Confirmation);
        // It names the link chosen, and says that the file stays.
        QCOMPARE(shown[0].text, QStringLiteral("  您确定要删除%1链接「2010年5月1日 同名」？\n  只删除这条链接，%1文件本身不会被删除。")
                                    .arg(table == "tb_Photo" ? "照片" : "视频"));
        QCOMPARE(shown[0].caption, QStringLiteral("确认"));

        // OK removes exactly the row keyed `second`, and Cancel keeps all three. The grid follows
        // and keeps row 1 current, and the file on disk stays either way. The confirmation writes
        // the date without leading zeros, unlike the stored 2010年05月01日.
        QCOMPARE(fx->count(table), ok ? 2 : 3);
        QCOMPARE(fx->value("SELECT count(*) FROM " + table + " WHERE RowKey = ?", {second}).toInt(),
                 ok ? 0 : 1);
        QCOMPARE(view->model()->rowCount(), ok ? 2 : 3);
        QCOMPARE(view->currentIndex().row(), 1);
        QVERIFY(QFile::exists(file));
    }

    void leavingAListWindowShowsTheEditArchiveWindow_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("photos, 编辑档案") << "N35" << true;
        QTest::newRow("photos, closed") << "N35" << false;
        QTest::newRow("videos, 编辑档案") << "DV2" << true;
        QTest::newRow("videos, closed") << "DV2" << false;
    }
    void leavingAListWindowShowsTheEditArchiveWindow()
    {
        QFETCH(QString, item);
        QFETCH(bool, byMenu);
        startProgram();
        main->menuItem(item)->trigger();
        QPointer<TTP_Form01> list
            = qobject_cast<TTP_Form01 *>(visibleWindow(item == "N35" ? "TTP_Form29" : "TTP_Form30"));
        QVERIFY(list);
        // Leaves by the 编辑档案 menu item or by closing the window.
        if (byMenu)
            list->menuItem("N8")->trigger();
        else
            list->close();
        QVERIFY(main->isVisible());
        releaseClosedWindows();
        // After the release, the list is either deleted or hidden.
        QVERIFY(list.isNull() || !list->isVisible());
    }

    void theBrowserOpensFromItsListAndReturnsToIt_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("browser");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("byButton");
        QTest::newRow("photos, closed") << "N35"
                                        << "TPhoto_Form"
                                        << "翻看照片档案" << false;
        QTest::newRow("photos, 返回") << "N35"
                                      << "TPhoto_Form"
                                      << "翻看照片档案" << true;
        QTest::newRow("videos, closed") << "DV2"
                                        << "TVideo_Form"
                                        << "欣赏影像档案" << false;
    }
    void theBrowserOpensFromItsListAndReturnsToIt()
    {
        QFETCH(QString, item);
        QFETCH(QString, browser);
        QFETCH(QString, caption);
        QFETCH(bool, byButton);
        startProgram();
        // A link whose file does not exist is enough to give the list a row to browse.
        seedMediaLink(item == "N35" ? "tb_Photo" : "tb_video", "日常随拍", "第一张", "/不存在/1.jpg");
        main->menuItem(item)->trigger();
        QWidget *list = visibleWindow(item == "N35" ? "TTP_Form29" : "TTP_Form30");
        QTest::mouseClick(control<QPushButton>(list, "Button1"), Qt::LeftButton);
        QPointer<QWidget> shown = visibleWindow(browser);
        QVERIFY(shown);
        QCOMPARE(shown->windowTitle(), caption);
        // The browser takes the list's place; neither the list nor the main window stays visible.
        QVERIFY(!list->isVisible());
        QVERIFY(!main->isVisible());
        auto *back = control<QPushButton>(shown, "Button1");
        // The 返回 button is not visible, yet click() still triggers it, so both ways back can be
        // tried.
        QVERIFY(!back->isVisible());
        QCOMPARE(back->text(), QStringLiteral("返回"));
        if (byButton)
            back->click();
        else
            shown->close();
        // Either way the list comes back, and the browser is deleted once closed windows are
        // released.
        QVERIFY(list->isVisible());
        releaseClosedWindows();
        QVERIFY(shown.isNull());
    }

    // --- The album browsers ------------------------------------------------------------------------

    void onlyAlbumsWithLinksAppear()
    {
        startProgram();
        // Two photo albums, one with two links, and one video album, which the photo tree must not
        // show.
        seedMediaLink("tb_Photo", "日常随拍", "一", "/x/1.jpg");
        seedMediaLink("tb_Photo", "旅游纪念", "二", "/x/2.jpg");
        seedMediaLink("tb_Photo", "日常随拍", "三", "/x/3.jpg");
        seedMediaLink("tb_video", "家族聚会", "四", "/x/4.mp4");
        {
            auto browser = openBrowser<TPhoto_Form>();
            // Each album appears once, as a top-level node with no children.
            QCOMPARE(albumNames(browser.get()), (QStringList{"日常随拍", "旅游纪念"}));
            QCOMPARE(browser->treeView()->topLevelItem(0)->childCount(), 0);
            // Nothing is listed until an album is chosen, also when the tree takes the focus.
            browser->treeView()->setFocus();
            // Focusing the tree does not open an album by itself.
            QCOMPARE(itemCount(browser.get()), 0);
            // Space opens the tree's current album, the first one.
            QTest::keyClick(browser->treeView(), Qt::Key_Space);
            QCOMPARE(captions(browser.get()), (QStringList{"一", "三"}));
            clickAlbum(browser.get(), "旅游纪念");
            QCOMPARE(captions(browser.get()), QStringList{"二"});
        }
        {
            auto browser = openBrowser<TVideo_Form>();
            QCOMPARE(albumNames(browser.get()), QStringList{"家族聚会"});
        }
        // With its last link gone, the album is missing from a newly opened browser.
        fx->exec("DELETE FROM tb_Photo WHERE 类别 = '旅游纪念'");
        auto browser = openBrowser<TPhoto_Form>();
        QCOMPARE(albumNames(browser.get()), QStringList{"日常随拍"});
    }

    void diaryAndEventLinksOfAnAlbumAreListedTogether()
    {
        startProgram();
        // One album holds a diary link and an event link, and both are listed together in stored
        // order.
        seedMediaLink("tb_Photo", "生活纪实", "日记的照片", "/x/1.jpg", "家", QString(), "2009年01月02日");
        seedMediaLink("tb_Photo", "日常随拍", "别的相册", "/x/2.jpg");
        seedMediaLink("tb_Photo", "生活纪实", "大事的照片", "/x/3.jpg", "公园", "第一次走路");
        auto browser = openBrowser<TPhoto_Form>();
        clickAlbum(browser.get(), "生活纪实");
        QCOMPARE(captions(browser.get()), (QStringList{"日记的照片", "大事的照片"}));
        clickAlbum(browser.get(), "日常随拍");
        QCOMPARE(captions(browser.get()), QStringList{"别的相册"});
        // Moving through the tree with the keyboard fills the list as well.
        browser->treeView()->setFocus();
        // Up from 日常随拍 reaches 生活纪实 and lists it.
        QTest::keyClick(browser->treeView(), Qt::Key_Up);
        QCOMPARE(captions(browser.get()), (QStringList{"日记的照片", "大事的照片"}));
    }

    // An album whose name is empty (stored by an older version) opens like any other, also as the
    // first album chosen, and by the keyboard.
    void anAlbumWithoutANameOpensFirst_data() { addMediaRows(); }
    void anAlbumWithoutANameOpensFirst()
    {
        QFETCH(bool, photos);
        startProgram();
        const QString table = photos ? "tb_Photo" : "tb_video";
        // An album stored with an empty name.
        seedMediaLink(table, "", "无名的", "/x/1.jpg");
        seedMediaLink(table, "日常随拍", "有名的", "/x/2.jpg");
        {
            auto browser = openBrowserOf(photos);
            QCOMPARE(albumNames(browser.get()), (QStringList{"", "日常随拍"}));
            // The nameless node is clicked first, then again after another album.
            clickAlbum(browser.get(), "");
            QCOMPARE(captions(browser.get()), QStringList{"无名的"});
            clickAlbum(browser.get(), "日常随拍");
            QCOMPARE(captions(browser.get()), QStringList{"有名的"});
            clickAlbum(browser.get(), "");
            QCOMPARE(captions(browser.get()), QStringList{"无名的"});
        }
        auto browser = openBrowserOf(photos);
        browser->treeView()->setFocus();
        // In a fresh browser, Space on the first node opens the nameless album.
        QTest::keyClick(browser->treeView(), Qt::Key_Space);
        QCOMPARE(captions(browser.get()), QStringList{"无名的"});
    }

    // Choosing another album clears what was shown of the album left: the details, the hidden path
    // and the picture, also a picture still on its way.
    void anotherAlbumClearsTheDetailsAndThePicture_data() { addMediaRows(); }
    void anotherAlbumClearsTheDetailsAndThePicture()
    {
        QFETCH(bool, photos);
        startProgram();
        const QString table = photos ? "tb_Photo" : "tb_video";
        // The hidden path label differs between the browsers: Label3 for photos, Label4 for
        // videos. Only the photo browser has the Image2 picture.
        const char *pathLabel = photos ? "Label3" : "Label4";
        // 400 × 300 files, so each clicked picture needs real decoding and arrives a little later.
        const QString red = photoFile("红.jpg", solid(400, 300, QColor(220, 0, 0)));
        const QString blue = photoFile("蓝.jpg", solid(400, 300, QColor(0, 0, 220)));
        seedMediaLink(table, "日常随拍", "红", red, "家里");
        seedMediaLink(table, "旅游纪念", "蓝", blue, "海边");
        auto browser = openBrowserOf(photos);
        auto *memo = control<QPlainTextEdit>(browser.get(), "Memo1");
        QLabel *picture = photos ? control<QLabel>(browser.get(), "Image2") : nullptr;

        clickAlbum(browser.get(), "日常随拍");
        clickItem(browser.get(), 0);
        QCOMPARE(detail(browser.get(), "Label8"), QStringLiteral("家里"));
        // Waits for the picture of the clicked item before switching.
        if (picture)
            QTRY_VERIFY(!picture->pixmap().isNull());

        // The date, age, place and path labels must be empty, the memo too. The photo browser's
        // picture area must be back to its 缩略图 text.
        const auto checkCleared = [&] {
            for (const char *label : {"Label6", "Label7", "Label8", pathLabel})
                QCOMPARE(detail(browser.get(), label), QString());
            QCOMPARE(memo->toPlainText(), QString());
            if (picture) {
                QVERIFY(picture->pixmap().isNull());
                QCOMPARE(picture->text(), QStringLiteral("缩略图"));
            }
        };
        clickAlbum(browser.get(), "旅游纪念");
        checkCleared();
        // QCOMPARE inside the lambda returns only from the lambda, so a failure there is caught
        // here before the test goes on.
        if (QTest::currentTestFailed())
            return;

        // A picture asked for just before the album changes never shows up afterwards.
        clickItem(browser.get(), 0);
        QCOMPARE(detail(browser.get(), "Label8"), QStringLiteral("海边"));
        // Leaves the album right after 蓝's picture was asked for.
        clickAlbum(browser.get(), "日常随拍");
        // Once every item in view has its outcome, plus 50 ms, a late picture of 蓝 would have
        // arrived; the area must still be clear.
        QTRY_VERIFY(allThumbnailsIn(browser.get()));
        QTest::qWait(50);
        checkCleared();
    }

    // With nothing to show, the list windows and the browsers say so and what to do; the note
    // goes as soon as there is something, and comes back when the last link is deleted.
    void emptyListsAndBrowsersSayWhatToDo_data() { addMediaRows(); }
    void emptyListsAndBrowsersSayWhatToDo()
    {
        QFETCH(bool, photos);
        startProgram();
        const QString table = photos ? "tb_Photo" : "tb_video";
        // The note names the medium and where to add links.
        const QString nothing = photos ? QStringLiteral("还没有关联照片，可以在编辑档案中添加")
                                       : QStringLiteral("还没有关联视频，可以在编辑档案中添加");
        const char *item = photos ? "N35" : "DV2";
        const char *listName = photos ? "TTP_Form29" : "TTP_Form30";

        main->menuItem(item)->trigger();
        QWidget *list = visibleWindow(listName);
        QVERIFY(list);
        auto *note = control<QLabel>(list, "EmptyNote");
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), nothing);
        // Plain text, so the note is shown exactly as written.
        QVERIFY(note->textFormat() == Qt::PlainText);
        {
            auto browser = openBrowserOf(photos);
            auto *browserNote = control<QLabel>(browser.get(), "EmptyNote");
            QVERIFY(browserNote->isVisible());
            QCOMPARE(browserNote->text(), nothing);
        }

        // The list is closed and reopened so that it reads the new link.
        list->close();
        releaseClosedWindows();
        seedMediaLink(table, "日常随拍", "第一", "/x/1.jpg");
        main->menuItem(item)->trigger();
        list = visibleWindow(listName);
        QVERIFY(list);
        note = control<QLabel>(list, "EmptyNote");
        QVERIFY(!note->isVisible());
        {
            // Albums but none chosen yet: the note says where to choose one.
            auto browser = openBrowserOf(photos);
            // With albums present but none chosen, the browser's note points at the tree.
            auto *browserNote = control<QLabel>(browser.get(), "EmptyNote");
            QVERIFY(browserNote->isVisible());
            QCOMPARE(browserNote->text(), photos ? QStringLiteral("请在左边选择一个相册")
                                                 : QStringLiteral("请在左边选择一个影集"));
            clickAlbum(browser.get(), "日常随拍");
            QVERIFY(!browserNote->isVisible());
        }

        // The one link is deleted with OK, and the note must come back in the window that is still
        // open.
        fx->prompter->answerNextConfirmation(true);
        QTest::mouseClick(control<QPushButton>(list, "Button2"), Qt::LeftButton);
        QCOMPARE(fx->prompter->take().size(), 1);
        QCOMPARE(fx->count(table), 0);
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), nothing);
    }

    void clickingAnItemShowsItsDetailsAndEmptySpaceKeepsThem_data()
    {
        QTest::addColumn<bool>("photos");
        QTest::newRow("photos") << true;
        QTest::newRow("videos") << false;
    }
    void clickingAnItemShowsItsDetailsAndEmptySpaceKeepsThem()
    {
        QFETCH(bool, photos);
        startProgram();
        const QString table = photos ? "tb_Photo" : "tb_video";
        // Two links in one album, so a click on row 1 must show that row's own details.
        seedMediaLink(table, "日常随拍", "第一张", "/x/1.jpg", "家里");
        seedMediaLink(table, "日常随拍", "第二张", "/x/2.jpg", "外婆家");
        std::unique_ptr<AlbumBrowser> browser;
        if (photos)
            browser = openBrowser<TPhoto_Form>();
        else
            browser = openBrowser<TVideo_Form>();
        const char *pathLabel = photos ? "Label3" : "Label4";
        // The two group box titles differ in their trailing blanks.
        QCOMPARE(control<QGroupBox>(browser.get(), "GroupBox1")->title(),
                 photos ? QStringLiteral("   档案说明  ") : QStringLiteral("   档案说明   "));
        QCOMPARE(browser->listView()->toolTip(),
                 photos ? QStringLiteral("双击浏览照片") : QStringLiteral("双击欣赏视频"));
        // The labels of the fixed captions have swapped names between the two browsers.
        QCOMPARE(detail(browser.get(), photos ? "Label5" : "Label3"), QStringLiteral("拍摄地点："));
        QCOMPARE(detail(browser.get(), photos ? "Label4" : "Label5"), QStringLiteral("描述："));
        // The path label is never visible, but it holds the clicked item's path.
        QVERIFY(!control<QLabel>(browser.get(), pathLabel)->isVisible());
        QCOMPARE(detail(browser.get(), pathLabel), QString());

        clickAlbum(browser.get(), "日常随拍");
        clickItem(browser.get(), 1);
        QCOMPARE(detail(browser.get(), "Label6"), QStringLiteral("2010年05月01日"));
        QCOMPARE(detail(browser.get(), "Label7"), QStringLiteral("2岁"));
        QCOMPARE(detail(browser.get(), "Label8"), QStringLiteral("外婆家"));
        QCOMPARE(detail(browser.get(), pathLabel), QStringLiteral("/x/2.jpg"));
        QCOMPARE(control<QPlainTextEdit>(browser.get(), "Memo1")->toPlainText(),
                 QStringLiteral("第二张的介绍\n第二行"));

        QListView *list = browser->listView();
        // A click on empty space near the bottom right, where no item lies in a two-item album,
        // leaves the details as they were.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->viewport()->rect().bottomRight() - QPoint(8, 8));
        QCOMPARE(detail(browser.get(), "Label8"), QStringLiteral("外婆家"));
        QCOMPARE(detail(browser.get(), pathLabel), QStringLiteral("/x/2.jpg"));
        QCOMPARE(control<QPlainTextEdit>(browser.get(), "Memo1")->toPlainText(),
                 QStringLiteral("第二张的介绍\n第二行"));
    }

    // Two links of one album with the same title are two items, each with its own details, picture
    // and file.
    void linksWithTheSameTitleKeepTheirOwnDetails()
    {
        startProgram();
        const QString red = photoFile("红.jpg", solid(120, 90, QColor(220, 0, 0)));
        const QString blue = photoFile("蓝.jpg", solid(120, 90, QColor(0, 0, 220)));
        seedMediaLink("tb_Photo", "日常随拍", "生日", red, "家里");
        // Same album and title; a different place and file.
        seedMediaLink("tb_Photo", "日常随拍", "生日", blue, "饭店");
        auto browser = openBrowser<TPhoto_Form>();
        clickAlbum(browser.get(), "日常随拍");
        QCOMPARE(captions(browser.get()), (QStringList{"生日", "生日"}));
        auto *picture = control<QLabel>(browser.get(), "Image2");

        // Row 1 is clicked first, then row 0, so each item's details replace another item's, not
        // an empty state.
        const struct
        {
            int row;
            const char *place;
            QString file;
            QColor colour;
        } items[] = {{1, "饭店", blue, QColor(0, 0, 220)}, {0, "家里", red, QColor(220, 0, 0)}};
        for (const auto &item : items) {
            // Each pass checks the clicked item's place, path and picture, then its viewer.
            clickItem(browser.get(), item.row);
            QCOMPARE(detail(browser.get(), "Label8"), QString::fromUtf8(item.place));
            QCOMPARE(detail(browser.get(), "Label3"), item.file);
            QTRY_VERIFY(!picture->pixmap().isNull());
            const QImage shown = picture->pixmap().toImage();
            QVERIFY(nearColour(shown.pixelColor(shown.width() / 2, shown.height() / 2), item.colour));
            // A double click looks at the photo in the viewer, among the album's photos.
            doubleClickItem(browser.get(), item.row);
            // A double click opens the viewer, not the desktop.
            TPhotoViewer_Form *viewer = shownViewer();
            QVERIFY(viewer);
            QCOMPARE(viewer->current(), item.row);
            QCOMPARE(control<QLabel>(viewer, "PlaceLabel")->text(), QString::fromUtf8(item.place));
            const QImage big = viewer->photoView()->picture();
            QVERIFY(nearColour(big.pixelColor(big.width() / 2, big.height() / 2), item.colour));
            viewer->close();
            releaseClosedWindows();
        }
        // Photos go to the viewer only; nothing was handed to the desktop.
        QVERIFY(fx->desktop->openedFiles.isEmpty());
        QVERIFY(browser->isVisible());
    }

    void doubleClickOpensTheFileOrSaysItIsGone_data()
    {
        QTest::addColumn<bool>("photos");
        QTest::addColumn<bool>("exists");
        QTest::newRow("photo") << true << true;
        QTest::newRow("photo gone") << true << false;
        QTest::newRow("video") << false << true;
        QTest::newRow("video gone") << false << false;
    }
    void doubleClickOpensTheFileOrSaysItIsGone()
    {
        QFETCH(bool, photos);
        QFETCH(bool, exists);
        startProgram();
        const QString file
            = fx->folder() + (photos ? QStringLiteral("/照片/小船.jpg") : QStringLiteral("/视频/小船.mp4"));
        // With `exists` false the file is never written. A video need not be real, since it is
        // only handed to the desktop.
        if (exists)
            writeFile(file, photos ? encodeJpeg(solid(30, 20, Qt::green)) : QByteArray("not really a video"));
        seedMediaLink(photos ? "tb_Photo" : "tb_video", "旅游纪念", "小船", file);
        std::unique_ptr<AlbumBrowser> browser;
        if (photos)
            browser = openBrowser<TPhoto_Form>();
        else
            browser = openBrowser<TVideo_Form>();
        clickAlbum(browser.get(), "旅游纪念");
        doubleClickItem(browser.get(), 0);
        if (photos) {
            // A photo is looked at in the viewer, which says when its file is gone.
            TPhotoViewer_Form *viewer = shownViewer();
            // A photo shows the viewer, with no desktop call and no message box.
            QVERIFY(viewer);
            QVERIFY(fx->desktop->openedFiles.isEmpty());
            QVERIFY(fx->prompter->shown().isEmpty());
            QCOMPARE(viewer->photoView()->picture().isNull(), !exists);
            if (!exists) {
                const QString note = viewer->photoView()->note();
                QVERIFY2(note.startsWith(QStringLiteral("找不到")), qPrintable(note));
                QVERIFY2(note.contains(QDir::toNativeSeparators(file)), qPrintable(note));
                QVERIFY(!control<QPushButton>(viewer, "OpenButton")->isEnabled());
            }
            return;
        }
        if (exists) {
            // An existing video goes to the desktop exactly once.
            QCOMPARE(fx->desktop->openedFiles, QStringList{file});
            QVERIFY(fx->prompter->shown().isEmpty());
        } else {
            QVERIFY(fx->desktop->openedFiles.isEmpty());
            const QString message = fx->prompter->take().value(0).text;
            QVERIFY2(message.contains(QDir::toNativeSeparators(file)), qPrintable(message));
            // The message starts with two spaces and 找不到, and it names the file in native
            // separators.
            QVERIFY(message.startsWith(QStringLiteral("  找不到")));
        }
    }

    void eachPhotoShowsItsOwnThumbnail()
    {
        startProgram();
        // Three solid colours, one per photo, so each icon can be matched to its own file.
        const QColor colours[] = {QColor(220, 0, 0), QColor(0, 200, 0), QColor(0, 0, 220)};
        for (int i = 0; i < 3; ++i)
            seedMediaLink("tb_Photo", "日常随拍", QStringLiteral("第%1张").arg(i),
                          photoFile(QStringLiteral("%1.jpg").arg(i), solid(800, 600, colours[i])));
        const QString notAPicture = fx->folder() + QStringLiteral("/照片/坏的.jpg");
        // 5000 bytes of 'x' under a .jpg name: a readable file that is not a picture.
        writeFile(notAPicture, QByteArray(5000, 'x'));
        seedMediaLink("tb_Photo", "日常随拍", "坏的", notAPicture);
        // This file is never written.
        seedMediaLink("tb_Photo", "日常随拍", "丢了", fx->folder() + QStringLiteral("/照片/丢了.jpg"));
        // A picture in another form than JPEG is shown too.
        const QString png = fx->folder() + QStringLiteral("/照片/画.png");
        // A 90 × 60 PNG, to show that other formats get thumbnails too.
        QVERIFY(solid(90, 60, QColor(230, 230, 0)).save(png));
        seedMediaLink("tb_Photo", "日常随拍", "画", png);

        auto browser = openBrowser<TPhoto_Form>();
        clickAlbum(browser.get(), "日常随拍");
        // Waits until every item in view has an outcome, the failed ones included.
        QTRY_VERIFY(allThumbnailsIn(browser.get()));
        const int ready = int(Thumbnail::Outcome::Ready);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(thumbnailState(browser.get(), i).toInt(), ready);
            const QImage icon = iconPicture(browser.get(), i);
            // 800 × 600 scaled into the 80 × 60 box fills it exactly.
            QCOMPARE(icon.size(), QSize(80, 60));
            QVERIFY(nearColour(icon.pixelColor(40, 30), colours[i]));
        }
        QCOMPARE(thumbnailState(browser.get(), 3).toInt(), int(Thumbnail::Outcome::Unreadable));
        QCOMPARE(thumbnailState(browser.get(), 4).toInt(), int(Thumbnail::Outcome::Missing));
        // Row 5, the PNG, is Ready too.
        QCOMPARE(thumbnailState(browser.get(), 5).toInt(), ready);
        // 90 × 60 fitted into 80 × 60 becomes 80 × 53, centred with 3 or 4 clear rows above, so
        // (40, 26) lies well inside the picture.
        QVERIFY(nearColour(iconPicture(browser.get(), 5).pixelColor(40, 26), QColor(230, 230, 0)));
        // Every item picture has the list's icon size, so that the captions line up below them.
        for (int i = 0; i < 6; ++i)
            QCOMPARE(iconPicture(browser.get(), i).size(), QSize(80, 60));
        // 60 × 80 / 90 = 53.3, so the PNG's opaque part is 80 × 53 inside its 80 × 60 canvas.
        QCOMPARE(opaquePart(iconPicture(browser.get(), 5)).size(), QSize(80, 53));
        // The two that cannot be shown carry a picture of their own, not a photo's.
        QCOMPARE(iconPicture(browser.get(), 3), iconPicture(browser.get(), 4));
        // The unreadable and missing rows share one picture, and it differs from every photo's.
        QVERIFY(iconPicture(browser.get(), 3) != iconPicture(browser.get(), 0));

        // Clicking them says why in the thumbnail area, without an error box.
        auto *picture = control<QLabel>(browser.get(), "Image2");
        // Clicking a failed row changes only the picture area's text.
        clickItem(browser.get(), 3);
        // The text gives the reason, then the file name on a second line.
        QCOMPARE(picture->text(), QStringLiteral("这张照片无法显示\n坏的.jpg"));
        QVERIFY(picture->pixmap().isNull());
        clickItem(browser.get(), 4);
        QCOMPARE(picture->text(), QStringLiteral("找不到这张照片\n丢了.jpg"));
        QVERIFY(fx->prompter->shown().isEmpty());
        // and a good one shows its picture again.
        clickItem(browser.get(), 1);
        // A good row replaces the text with its picture again.
        QTRY_VERIFY(!picture->pixmap().isNull());
        QVERIFY(nearColour(picture->pixmap().toImage().pixelColor(50, 50), colours[1]));
    }

    void theThumbnailAreaSitsBelowTheAlbums()
    {
        startProgram();
        auto photo = openBrowser<TPhoto_Form>();
        // A vertical splitter: the album tree above, Panel2 with the picture below it.
        auto *splitter = control<QSplitter>(photo.get(), "Splitter2");
        QCOMPARE(splitter->orientation(), Qt::Vertical);
        QCOMPARE(splitter->widget(0), static_cast<QWidget *>(photo->treeView()));
        QCOMPARE(splitter->widget(1)->objectName(), QStringLiteral("Panel2"));
        QCOMPARE(control<QLabel>(photo.get(), "Image2")->text(), QStringLiteral("缩略图"));
        QVERIFY(control<QLabel>(photo.get(), "Image2")->isVisible());

        auto video = openBrowser<TVideo_Form>();
        // The video browser has no thumbnail area at all.
        QVERIFY(!video->findChild<QWidget *>("Panel2"));
        QVERIFY(!video->findChild<QWidget *>("Image2"));
        QVERIFY(!video->findChild<QWidget *>("Splitter2"));
    }

    void theClickedPhotoKeepsItsProportionsAndStandsUpright_data()
    {
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("shown");
        QTest::addColumn<QStringList>("corners"); // clockwise from the top left
        // The 400 × 200 photo is limited by width to 210 × 105. Turned to 200 × 400, it is limited
        // by height to 74 × 148. The 120 × 60 photo already fits and is shown at its own size.
        QTest::newRow("wide") << QSize(400, 200) << 1 << QSize(210, 105)
                              << QStringList{"red", "green", "yellow", "blue"};
        // Orientation 3 turns the picture half round, so the yellow bottom right comes to the top
        // left.
        QTest::newRow("upside down") << QSize(400, 200) << 3 << QSize(210, 105)
                                     << QStringList{"yellow", "blue", "red", "green"};
        // Orientation 6 turns it a quarter clockwise, bringing the blue bottom left to the top
        // left. Orientation 8 turns it the other way and brings the green top right there.
        QTest::newRow("on its left side")
            << QSize(400, 200) << 6 << QSize(74, 148) << QStringList{"blue", "red", "green", "yellow"};
        QTest::newRow("on its right side")
            << QSize(400, 200) << 8 << QSize(74, 148) << QStringList{"green", "yellow", "blue", "red"};
        QTest::newRow("small, own size")
            << QSize(120, 60) << 1 << QSize(120, 60) << QStringList{"red", "green", "yellow", "blue"};
    }
    void theClickedPhotoKeepsItsProportionsAndStandsUpright()
    {
        QFETCH(QSize, stored);
        QFETCH(int, orientation);
        QFETCH(QSize, shown);
        QFETCH(QStringList, corners);
        startProgram();
        seedMediaLink("tb_Photo", "日常随拍", "四色",
                      photoFile("四色.jpg", quadrants(stored.width(), stored.height()), orientation));
        auto browser = openBrowser<TPhoto_Form>();
        clickAlbum(browser.get(), "日常随拍");
        clickItem(browser.get(), 0);
        auto *picture = control<QLabel>(browser.get(), "Image2");
        QTRY_VERIFY(!picture->pixmap().isNull());
        // The shown pixmap's size, centred in the label.
        QCOMPARE(picture->pixmap().size(), shown);
        QCOMPARE(picture->alignment(), Qt::AlignCenter);
        QCOMPARE(cornerColours(picture->pixmap().toImage()), corners);
        // The item's own picture stands the same way.
        QTRY_VERIFY(allThumbnailsIn(browser.get()));
        // The item's picture stands the same way as the large one.
        QCOMPARE(cornerColours(opaquePart(iconPicture(browser.get(), 0))), corners);
        // The opaque part is the shown size scaled into 80 × 60: 210 × 105 gives 80 × 40, and 74 ×
        // 148 gives 30 × 60.
        QCOMPARE(opaquePart(iconPicture(browser.get(), 0)).size(), shown.scaled(80, 60, Qt::KeepAspectRatio));
    }

    // Many photos on their way: switching albums and clicking items meanwhile, then closing.
    void theBrowserStaysUsableWhileThumbnailsArrive()
    {
        startProgram();
        const QByteArray jpeg = encodeJpeg(quadrants(1600, 1200));
        {
            // The batch groups the 41 inserts while it lives.
            const ArchiveFixture::Batch batch(*fx);
            for (int i = 0; i < 40; ++i) {
                // Forty copies of one 1600 × 1200 JPEG, each slow enough to decode that work is
                // still in flight during the clicks.
                const QString file = fx->folder() + QStringLiteral("/照片/大/%1.jpg").arg(i);
                writeFile(file, jpeg);
                seedMediaLink("tb_Photo", "大相册", QStringLiteral("大%1").arg(i), file);
            }
            seedMediaLink("tb_Photo", "小相册", "小",
                          photoFile("小.jpg", solid(300, 200, QColor(0, 0, 220))));
        }
        // A heap browser deleted on close and watched by a QPointer. Closing it with work still
        // pending must delete it.
        QPointer<TPhoto_Form> browser = new TPhoto_Form;
        browser->setAttribute(Qt::WA_DeleteOnClose);
        browser->show();
        QVERIFY(QTest::qWaitForWindowExposed(browser.data()));

        clickAlbum(browser, "大相册");
        QCOMPARE(itemCount(browser), 40);
        // Clicked while the big album's thumbnails are still on their way; the details show at
        // once.
        clickItem(browser, 30);
        QCOMPARE(detail(browser, "Label3"), fx->folder() + QStringLiteral("/照片/大/30.jpg"));
        clickAlbum(browser, "小相册");
        QCOMPARE(captions(browser), QStringList{"小"});
        QTRY_VERIFY(allThumbnailsIn(browser));
        QVERIFY(nearColour(iconPicture(browser, 0).pixelColor(40, 30), QColor(0, 0, 220)));

        // Back to the big album: what was made before is kept, the rest comes as it is scrolled to.
        clickAlbum(browser, "大相册");
        // Back in the big album, the rows in view get their pictures again.
        QTRY_VERIFY(allThumbnailsIn(browser));
        // Scrolling to the bottom asks for the last rows.
        browser->listView()->scrollToBottom();
        QTRY_VERIFY(allThumbnailsIn(browser));
        // After the scroll, the last row, 39, is in view.
        QCOMPARE(browser->rowsInView().second, 39);
        QCOMPARE(cornerColours(opaquePart(iconPicture(browser, 39))),
                 (QStringList{"red", "green", "yellow", "blue"}));

        // Switching away and back, then closing at once with work in flight, must still end with
        // the browser deleted.
        clickAlbum(browser, "小相册");
        clickAlbum(browser, "大相册");
        browser->close();
        releaseClosedWindows();
        QVERIFY(browser.isNull());
    }

    // --- The desktop's thumbnail cache ----------------------------------------------------------

    // The names and places the standard gives, written out from its own example and algorithm.
    void theCacheNamesAThumbnailByTheMd5OfItsUri_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("uri");
        QTest::addColumn<QString>("name");
        // The first and last rows compare with fixed names. The others compute their names with
        // thumbnailName() here, so they check how uriOf() encodes a path and that nameOf() hashes
        // that encoding.
        QTest::newRow("the standard's example") << "/home/jens/photos/me.png" << QByteArray("file:///home/jens/photos/me.png")
                                                << "c6ee772d9e49320e97ec29a7eb5b1697.png";
        // The UTF-8 bytes of each Chinese character, and the blank, written as %XX.
        const QByteArray chinese = "file:///home/%E5%A6%88%E5%A6%88/%E7%85%A7%E7%89%87%202009/%E6%B5%B7%E8%BE%B9.jpg";
        QTest::newRow("Chinese and a blank") << QStringLiteral("/home/妈妈/照片 2009/海边.jpg") << chinese
                                             << thumbnailName(chinese);
        // '#', '%' and '?' are encoded; '-', '_', '.' and '~' stay as they are.
        const QByteArray marks = "file:///tmp/a%23b%25c%3Fd-e_f.g~h.jpg";
        QTest::newRow("marks") << QStringLiteral("/tmp/a#b%c?d-e_f.g~h.jpg") << marks << thumbnailName(marks);
        // The dot segments are resolved before the URI is formed, so the name equals the
        // example's.
        QTest::newRow("not clean") << QStringLiteral("/home/jens/./photos/../photos/me.png")
                                   << QByteArray("file:///home/jens/photos/me.png")
                                   << "c6ee772d9e49320e97ec29a7eb5b1697.png";
    }
    void theCacheNamesAThumbnailByTheMd5OfItsUri()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, uri);
        QFETCH(QString, name);
        QCOMPARE(DesktopThumbnails::uriOf(path), uri);
        QCOMPARE(DesktopThumbnails::nameOf(path), name);
        // A cache at a fixed root; none of these folders need exist for the names to be worked
        // out.
        const DesktopThumbnails cache("/home/jens/.cache/thumbnails");
        QCOMPARE(cache.thumbnailPath(path, DesktopThumbnails::Size::Normal),
                 "/home/jens/.cache/thumbnails/normal/" + name);
        QCOMPARE(cache.thumbnailPath(path, DesktopThumbnails::Size::Large),
                 "/home/jens/.cache/thumbnails/large/" + name);
        // A failure entry goes under fail/, in a folder named "cradix-" followed by dot-separated
        // numbers, with the same file name.
        QVERIFY(QRegularExpression("^/home/jens/\\.cache/thumbnails/fail/cradix-[0-9]+(\\.[0-9]+)*/" + name + "$")
                    .match(cache.failurePath(path))
                    .hasMatch());
    }

    void theCacheLiesWhereXdgCacheHomeSays()
    {
        startProgram();
        QCOMPARE(DesktopThumbnails::defaultRoot(), fx->cacheFolder() + "/thumbnails");
        // Saved so the variable can be put back after the check.
        const QByteArray kept = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", "relative/cache"); // not absolute: the standard says to ignore it
        const QString fallback = DesktopThumbnails::defaultRoot();
        qputenv("XDG_CACHE_HOME", kept);
        // A relative value falls back to .cache in the home folder.
        QCOMPARE(fallback, QDir::homePath() + "/.cache/thumbnails");
    }

    // A thumbnail made here is stored where and as the file manager looks for it.
    void aThumbnailIsStoredAsTheStandardSays()
    {
        startProgram();
        // A blank in the file name, so the URI carries an encoded blank.
        const QString file = photoFile("海边 日落.jpg", solid(800, 600, QColor(220, 0, 0)));
        seedMediaLink("tb_Photo", "旅游纪念", "日落", file);
        auto browser = openBrowser<TPhoto_Form>();
        clickAlbum(browser.get(), "旅游纪念");
        // The item's picture and the clicked picture are both made before the cache is checked.
        QTRY_VERIFY(allThumbnailsIn(browser.get()));
        clickItem(browser.get(), 0);
        QTRY_VERIFY(!control<QLabel>(browser.get(), "Image2")->pixmap().isNull());

        // The 4:3 photo fitted into the normal and large sizes: 128 × 96 and 256 × 192.
        const struct
        {
            const char *folder;
            QSize size;
        } stored[] = {{"normal", QSize(128, 96)}, {"large", QSize(256, 192)}};
        for (const auto &thumbnail : stored) {
            const QString png = cachedThumbnail(file, thumbnail.folder);
            // Waited for, since the files may be written after the picture shows.
            QTRY_VERIFY2(QFileInfo(png).isFile(), qPrintable(png));
            QImageReader reader(png);
            QCOMPARE(reader.format(), QByteArray("png"));
            const QImage image = reader.read();
            QCOMPARE(image.size(), thumbnail.size);
            QVERIFY(image.hasAlphaChannel());
            // (64, 48) lies inside both sizes, and must show the photo's red.
            QVERIFY(nearColour(image.pixelColor(64, 48), QColor(220, 0, 0)));
            QCOMPARE(image.text("Thumb::URI").toLatin1(), uriOfFile(file));
            // MTime in whole seconds and Size in bytes must match the file as it is.
            QCOMPARE(image.text("Thumb::MTime").toLongLong(), mtimeOf(file));
            QCOMPARE(image.text("Thumb::Size").toLongLong(), QFileInfo(file).size());
            // The file and its folder must be owner-only, and so must the cache root below.
            QVERIFY(ownerOnly(png));
            QVERIFY(ownerOnly(QFileInfo(png).absolutePath()));
            // Nothing but thumbnails is left in the folder: no temporary file.
            QCOMPARE(QDir(QFileInfo(png).absolutePath()).entryList(QDir::Files), QStringList{QFileInfo(png).fileName()});
        }
        QVERIFY(ownerOnly(thumbnails()));
    }

    // A thumbnail another program made is used at once: the photo itself, which here cannot even be
    // decoded, is not. Once the photo has changed, that thumbnail is stale and not used.
    void aThumbnailAnotherProgramMadeIsUsedWithoutDecoding()
    {
        startProgram();
        // 4000 bytes of 'x' cannot be decoded, so a Ready outcome can only come from the foreign
        // thumbnail.
        const QString file = writeFile(fx->folder() + QStringLiteral("/照片/别人的.jpg"), QByteArray(4000, 'x'));
        seedMediaLink("tb_Photo", "日常随拍", "别人的", file);
        // Green, and stamped with the file's current time, so it counts as fresh.
        writeForeignThumbnail(file, solid(128, 96, QColor(0, 200, 0)), mtimeOf(file));
        {
            auto browser = openBrowser<TPhoto_Form>();
            clickAlbum(browser.get(), "日常随拍");
            QTRY_VERIFY(allThumbnailsIn(browser.get()));
            QCOMPARE(thumbnailState(browser.get(), 0).toInt(), int(Thumbnail::Outcome::Ready));
            QVERIFY(nearColour(iconPicture(browser.get(), 0).pixelColor(40, 30), QColor(0, 200, 0)));
        }
        // Using a good thumbnail writes no failure entry.
        QVERIFY(!QFileInfo::exists(thumbnails() + "/fail"));

        // The file changes: the thumbnail's time no longer matches, the file is decoded, and as it
        // cannot be, this program notes the failure for the file as it is now.
        setMtime(file, mtimeOf(file) + 3600);
        // The file is now an hour newer than the thumbnail's Thumb::MTime, so the cached PNG no
        // longer matches it.
        auto browser = openBrowser<TPhoto_Form>();
        clickAlbum(browser.get(), "日常随拍");
        QTRY_VERIFY(allThumbnailsIn(browser.get()));
        QCOMPARE(thumbnailState(browser.get(), 0).toInt(), int(Thumbnail::Outcome::Unreadable));
        // Exactly one folder under fail/, named for this program.
        const QStringList failures = QDir(thumbnails() + "/fail").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(failures.size(), 1);
        QVERIFY2(failures[0].startsWith("cradix-"), qPrintable(failures[0]));
        const QString failure = thumbnails() + "/fail/" + failures[0] + u'/' + thumbnailName(uriOfFile(file));
        QTRY_VERIFY(QFileInfo(failure).isFile());
        const QImage entry(failure, "PNG");
        QVERIFY(!entry.isNull());
        QCOMPARE(entry.text("Thumb::URI").toLatin1(), uriOfFile(file));
        // The failure entry records the file's new time.
        QCOMPARE(entry.text("Thumb::MTime").toLongLong(), mtimeOf(file));
        QVERIFY(ownerOnly(failure));
        QVERIFY(ownerOnly(QFileInfo(failure).absolutePath()));
    }

    // The failure entry spares the decoder the next time; a change of the file tries again.
    void aNotedFailureIsNotDecodedAgainUntilTheFileChanges()
    {
        startProgram();
        const QString file = writeFile(fx->folder() + QStringLiteral("/照片/坏的.jpg"), QByteArray(4000, 'x'));
        seedMediaLink("tb_Photo", "日常随拍", "坏的", file);
        // One round: open a browser, choose the album, wait, and expect Unreadable.
        const auto open = [&] {
            auto browser = openBrowser<TPhoto_Form>();
            clickAlbum(browser.get(), "日常随拍");
            QTRY_VERIFY(allThumbnailsIn(browser.get()));
            QCOMPARE(thumbnailState(browser.get(), 0).toInt(), int(Thumbnail::Outcome::Unreadable));
        };
        open();
        const DesktopThumbnails cache(thumbnails());
        // The path worked out by a cache object with the same root.
        const QString failure = cache.failurePath(file);
        QTRY_VERIFY(QFileInfo(failure).isFile());
        // Marked as written long ago: a new entry would carry a new time.
        setMtime(failure, 1000000000);
        open();
        // The second round left the entry alone: its time is still the one set by hand.
        QCOMPARE(mtimeOf(failure), 1000000000);

        // The file is replaced by a good photo: its picture shows.
        writeFile(file, encodeJpeg(solid(300, 200, QColor(0, 0, 220))));
        // Moved a minute ahead, so the time differs from the failure entry's even if the write
        // fell in the same second.
        setMtime(file, mtimeOf(file) + 60);
        auto browser = openBrowser<TPhoto_Form>();
        clickAlbum(browser.get(), "日常随拍");
        QTRY_VERIFY(allThumbnailsIn(browser.get()));
        QCOMPARE(thumbnailState(browser.get(), 0).toInt(), int(Thumbnail::Outcome::Ready));
        QVERIFY(nearColour(iconPicture(browser.get(), 0).pixelColor(40, 30), QColor(0, 0, 220)));
    }

    // A photo that changed since its thumbnail was made gets a new one, in the same place.
    void aChangedPhotoGetsANewThumbnail()
    {
        startProgram();
        const QString file = photoFile("变了.jpg", solid(400, 300, QColor(220, 0, 0)));
        seedMediaLink("tb_Photo", "日常随拍", "变了", file);
        // Returns transparent when the pictures never arrive, so the colour check that follows
        // fails.
        const auto iconColour = [&]() -> QColor {
            auto browser = openBrowser<TPhoto_Form>();
            clickAlbum(browser.get(), "日常随拍");
            if (!QTest::qWaitFor([&] { return allThumbnailsIn(browser.get()); }))
                return Qt::transparent;
            return iconPicture(browser.get(), 0).pixelColor(40, 30);
        };
        QVERIFY(nearColour(iconColour(), QColor(220, 0, 0)));
        const QString png = cachedThumbnail(file);
        QTRY_VERIFY(QFileInfo(png).isFile());
        // The thumbnail's recorded time equals the file's.
        const qint64 before = QImage(png).text("Thumb::MTime").toLongLong();
        QCOMPARE(before, mtimeOf(file));

        writeFile(file, encodeJpeg(solid(400, 300, QColor(0, 0, 220))));
        // Two minutes past the old time, so the change shows even if the rewrite fell within the
        // same second.
        setMtime(file, before + 120);
        QVERIFY(nearColour(iconColour(), QColor(0, 0, 220)));
        // The PNG at the same path is rewritten, with the new time and the blue picture.
        QTRY_COMPARE(QImage(png).text("Thumb::MTime").toLongLong(), before + 120);
        QVERIFY(nearColour(QImage(png).pixelColor(64, 48), QColor(0, 0, 220)));
    }

    // --- Only what is seen ----------------------------------------------------------------------

    // Pictures are asked for the items in view and a screen ahead in the direction of scrolling;
    // those of items scrolled away are dropped before they are made.
    void requestsForRowsScrolledAwayAreDropped()
    {
        startProgram();
        // A small 160 × 120 JPEG copied 240 times, so the album spans many screens.
        const QByteArray jpeg = encodeJpeg(quadrants(160, 120));
        constexpr int Count = 240;
        for (int i = 0; i < Count; ++i)
            seedMediaLink("tb_Photo", "大相册", QStringLiteral("第%1张").arg(i),
                          writeFile(fx->folder() + QStringLiteral("/照片/多/%1.jpg").arg(i), jpeg));
        auto browser = openBrowser<TPhoto_Form>();
        ThumbnailLoader *loader = browser->thumbnailLoader();
        // Held: requests queue up but are not served, so the queue can be read as it is.
        loader->setHeld(true);
        clickAlbum(browser.get(), "大相册");
        QCOMPARE(itemCount(browser.get()), Count);

        // Opened: the first screen, then the next one.
        QTRY_VERIFY(!loader->waiting().isEmpty());
        // The rows in view right after opening.
        auto [first, last] = browser->rowsInView();
        QCOMPARE(first, 0);
        // A screen is the number of rows in view. It must be at least 6 and under a quarter of the
        // album, so there are several screens to scroll through.
        int screen = last - first + 1;
        QVERIFY2(screen >= 6 && screen < Count / 4, qPrintable(QString::number(screen)));
        // The rows in view, then as many below them: 0 to 2 × screen − 1.
        QCOMPARE(waitingRows(browser.get()), range(0, 2 * screen - 1));

        // Scrolled down to the middle: what is there now, then the screen below it.
        QScrollBar *bar = browser->listView()->verticalScrollBar();
        // Scrolled to half the bar's range.
        bar->setValue(bar->maximum() / 2);
        // The queue is rebuilt after the scroll; wait until it starts at the first row now in
        // view.
        QTRY_COMPARE(waitingRows(browser.get()).value(0), browser->rowsInView().first);
        std::tie(first, last) = browser->rowsInView();
        // Far enough down that none of these rows were in the first queue.
        QVERIFY(first > 2 * screen);
        // The rows in view, then a screen below: first to last + screen.
        QCOMPARE(waitingRows(browser.get()), range(first, last + (last - first + 1)));

        // A little way back up: the screen above comes next, nearest first.
        bar->setValue(bar->value() - 3 * browser->listView()->gridSize().height());
        // Three grid rows up. Wait for the queue to start at the new first row.
        QTRY_COMPARE(waitingRows(browser.get()).value(0), browser->rowsInView().first);
        std::tie(first, last) = browser->rowsInView();
        screen = last - first + 1;
        QList<int> expected = range(first, last);
        // After the rows in view comes the screen above, in order from the nearest row upwards:
        // first − 1 down to first − screen.
        for (int row = first - 1; row >= first - screen; --row)
            expected << row;
        QCOMPARE(waitingRows(browser.get()), expected);

        // To the end, then let the workers go: only the last screens are made.
        browser->listView()->scrollToBottom();
        // At the bottom, wait for the queue to follow once more.
        QTRY_COMPARE(waitingRows(browser.get()).value(0), browser->rowsInView().first);
        std::tie(first, last) = browser->rowsInView();
        QCOMPARE(last, Count - 1);
        // Every waiting row lies at most one screen above the view.
        for (const int row : waitingRows(browser.get()))
            QVERIFY2(row >= first - (last - first + 1), qPrintable(QString::number(row)));
        // Released, the loader serves what is queued now; rows dropped on the way are never made.
        loader->setHeld(false);
        QTRY_VERIFY(allThumbnailsIn(browser.get()));
        QTRY_VERIFY(loader->waiting().isEmpty());
        // A short pause for any late work before the files are checked.
        QTest::qWait(100);
        const auto thumbnailOf = [&](int row) {
            return cachedThumbnail(itemAt(browser.get(), row).data(AlbumModel::PathRole).toString());
        };
        // The last row's thumbnail was written, and none of the first half's were.
        QVERIFY(QFileInfo::exists(thumbnailOf(Count - 1)));
        for (int row = 0; row < Count / 2; ++row)
            QVERIFY2(!QFileInfo::exists(thumbnailOf(row)), qPrintable(QString::number(row)));
        // Row 0's request was dropped, so it has no outcome.
        QVERIFY(!thumbnailState(browser.get(), 0).isValid());
    }

    // An album larger than a batch is listed a batch at a time, in order, and an album chosen
    // meanwhile is never mixed with the rest of the one left.
    void aLargeAlbumIsListedInBatches()
    {
        startProgram();
        constexpr int Count = 4500;
        // One transaction for the 4503 inserts.
        fx->exec("BEGIN");
        for (int i = 0; i < Count; ++i)
            fx->exec("INSERT INTO tb_Photo (类别, 标题, 路径) VALUES ('大相册', ?, ?)",
                     {QStringLiteral("第%1张").arg(i), QStringLiteral("/不在/%1.jpg").arg(i)});
        for (int i = 0; i < 3; ++i)
            fx->exec("INSERT INTO tb_Photo (类别, 标题, 路径) VALUES ('小相册', ?, '/不在/小.jpg')",
                     {QStringLiteral("小%1").arg(i)});
        fx->exec("COMMIT");
        auto browser = openBrowser<TPhoto_Form>();
        clickAlbum(browser.get(), "大相册");
        // Just after the click, some rows are listed but not yet all of them.
        QVERIFY(itemCount(browser.get()) > 0 && itemCount(browser.get()) < Count);
        QTRY_COMPARE(itemCount(browser.get()), Count);
        const QStringList listed = captions(browser.get());
        // Every 499th row (0, 499, …, 4491), and then the last, come in stored order.
        for (int i = 0; i < Count; i += 499)
            QCOMPARE(listed[i], QStringLiteral("第%1张").arg(i));
        QCOMPARE(listed.last(), QStringLiteral("第%1张").arg(Count - 1));

        clickAlbum(browser.get(), "小相册");
        clickAlbum(browser.get(), "大相册");
        // Back in the big album, the listing starts over.
        QVERIFY(itemCount(browser.get()) < Count);
        clickAlbum(browser.get(), "小相册");
        // The big album is left before it finished. After 100 ms for any late batch, only the
        // small album's three rows may show.
        QTest::qWait(100);
        QCOMPARE(captions(browser.get()), (QStringList{"小0", "小1", "小2"}));
    }

    // The item pictures are kept in a cache bounded by memory: the ones made longest ago go.
    void itemPicturesAreKeptWithinTheirMemory()
    {
        const QSize box(80, 60);
        // A model built on its own, without a browser. It has an 80 × 60 item box, the placeholder
        // and unavailable icons, and a memory bound of 200, which the comment below counts in kB.
        AlbumModel model(mediaicons::photo(box), mediaicons::unavailable(box), QSize(100, 96), 200);
        QList<AlbumModel::Item> items;
        for (int i = 0; i < 40; ++i)
            items.append({.key = i, .title = QString::number(i), .path = QStringLiteral("/照片/%1.jpg").arg(i)});
        model.setItems(items);
        for (int i = 0; i < 40; ++i) {
            // Forty solid reds of rising strength, each 80 × 60 in RGB32.
            const QImage picture = solid(80, 60, QColor(i * 6, 0, 0)).convertToFormat(QImage::Format_RGB32);
            // Each picture arrives Ready in turn, from row 0 up.
            model.setPicture({.path = items[i].path, .box = box, .picture = picture, .outcome = Thumbnail::Outcome::Ready},
                             mediaicons::ofPicture(picture, box), 0, 39);
        }
        // 19 kB each, 200 kB in all: the last ten stay.
        QVERIFY(model.hasPicture(items[39].path));
        // 80 × 60 × 4 bytes is 19 200 bytes. Ten pictures fit in 200 kB and eleven would not, so
        // rows 30 to 39 stay and the older ones go.
        QVERIFY(model.hasPicture(items[30].path));
        QVERIFY(!model.hasPicture(items[0].path));
        QVERIFY(!model.hasPicture(items[20].path));
        // A dropped picture also drops the item's outcome.
        QVERIFY(!model.index(0).data(AlbumModel::ThumbnailRole).isValid());
        QCOMPARE(model.index(39).data(AlbumModel::ThumbnailRole).toInt(), int(Thumbnail::Outcome::Ready));
    }

    // --- The camera's own small picture -----------------------------------------------------------

    void theExifThumbnailServesTheItemAndThePhotoTheLargeView_data()
    {
        QTest::addColumn<QSize>("photo");
        QTest::addColumn<QSize>("small");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<bool>("used");
        QTest::addColumn<QStringList>("corners"); // of the item, clockwise from the top left
        const QStringList asStored{"red", "green", "yellow", "blue"};
        // The thumbnail has the photo's 4:3 shape and is at least the item's 80 × 60, so it is
        // used, turned by the same orientation.
        QTest::newRow("upright") << QSize(1600, 1200) << QSize(160, 120) << 1 << true << asStored;
        QTest::newRow("on its left side") << QSize(1600, 1200) << QSize(160, 120) << 6 << true
                                          << QStringList{"blue", "red", "green", "yellow"};
        // A 16:9 photo with a 4:3 thumbnail: the shapes differ, so the photo itself is decoded
        // instead.
        QTest::newRow("with black bars (another shape)") << QSize(1600, 900) << QSize(160, 120) << 1 << false
                                                         << QStringList();
        // 40 × 30 is smaller than the 80 × 60 item, so it is not used.
        QTest::newRow("too small for the item") << QSize(1600, 1200) << QSize(40, 30) << 1 << false << QStringList();
    }
    void theExifThumbnailServesTheItemAndThePhotoTheLargeView()
    {
        QFETCH(QSize, photo);
        QFETCH(QSize, small);
        QFETCH(int, orientation);
        QFETCH(bool, used);
        QFETCH(QStringList, corners);
        startProgram();
        // The photo is plain grey; its small picture is in four colours, so the item tells which it
        // shows.
        const QByteArray bytes = withExifThumbnail(encodeJpeg(solid(photo.width(), photo.height(), QColor(128, 128, 128))),
                                                   orientation, encodeJpeg(quadrants(small.width(), small.height())));
        // The headers, read without decoding, report the photo's size, its orientation and the
        // thumbnail's bytes.
        const JpegHeaders headers = JpegDecoder::headers(bytes);
        QCOMPARE(headers.size, photo);
        QCOMPARE(headers.orientation, orientation);
        QVERIFY(!headers.exifThumbnail.isEmpty());
        const QString file = writeFile(fx->folder() + QStringLiteral("/照片/相机.jpg"), bytes);
        seedMediaLink("tb_Photo", "日常随拍", "相机", file);
        auto browser = openBrowser<TPhoto_Form>();
        clickAlbum(browser.get(), "日常随拍");
        QTRY_VERIFY(allThumbnailsIn(browser.get()));
        const QImage item = opaquePart(iconPicture(browser.get(), 0));
        // When the small picture is not used, the item is the grey photo. A grey 128 can come back
        // from JPEG as 120 to 139 per channel, which the "other(12" and "other(13" prefixes cover.
        if (used) {
            QCOMPARE(cornerColours(item), corners);
        } else {
            for (const QString &colour : cornerColours(item))
                QVERIFY2(colour.startsWith("other(12") || colour.startsWith("other(13"), qPrintable(colour));
        }
        // The large view decodes the photo itself.
        clickItem(browser.get(), 0);
        auto *picture = control<QLabel>(browser.get(), "Image2");
        QTRY_VERIFY(!picture->pixmap().isNull());
        const QImage large = picture->pixmap().toImage();
        // The large view is grey, from the photo, not the four colours.
        QVERIFY(nearColour(large.pixelColor(large.width() / 4, large.height() / 4), QColor(128, 128, 128)));
    }

    // --- Video pictures ---------------------------------------------------------------------------

    // Each video shows a frame about a second in, not the black it starts with; a file that is not
    // a video, or is gone, shows the unavailable picture.
    void eachVideoShowsAFrameNotItsBlackStart()
    {
        const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
        // The test is skipped where ffmpeg is not installed.
        if (ffmpeg.isEmpty())
            QSKIP("ffmpeg is not installed: test.sh installs it (scripts/common.sh lists it among the test packages)");
        startProgram();
        const QString video = fx->folder() + QStringLiteral("/视频/生日 派对.mp4");
        // The video's folder must exist before ffmpeg writes into it.
        QDir().mkpath(QFileInfo(video).absolutePath());
        // Half a second of black, then green; a key frame every half second, as cameras write them.
        const ProgramRun made = runProgram(
            ffmpeg, {"-v", "error", "-y", "-f", "lavfi", "-i", "color=c=black:s=160x120:r=10:d=0.5", "-f", "lavfi", "-i",
                     "color=c=0x30A050:s=160x120:r=10:d=2.5", "-filter_complex", "[0:v][1:v]concat=n=2:v=1[v]",
                     "-map", "[v]", "-pix_fmt", "yuv420p", "-g", "5", video});
        // ffmpeg must finish with exit code 0. It writes black at 160 × 120 and 10 frames a second
        // for 0.5 s, then the colour for 2.5 s, joined into one stream. -g 5 sets a key frame
        // every 5 frames, that is every half second.
        QVERIFY2(made.finished && made.exitCode == 0, made.errors.constData());
        seedMediaLink("tb_video", "生日", "派对", video);
        // 3000 bytes of 'v' under an .mp4 name: a file, but not a video.
        seedMediaLink("tb_video", "生日", "不是视频",
                      writeFile(fx->folder() + QStringLiteral("/视频/假的.mp4"), QByteArray(3000, 'v')));
        seedMediaLink("tb_video", "生日", "不见了", fx->folder() + QStringLiteral("/视频/不见了.mp4"));

        auto browser = openBrowser<TVideo_Form>();
        const QImage placeholder = iconPicture(browser.get(), 0);
        clickAlbum(browser.get(), "生日");
        // Video frames take longer to make, so the wait runs up to 20 s.
        QTRY_VERIFY_WITH_TIMEOUT(allThumbnailsIn(browser.get()), 20000);
        QCOMPARE(thumbnailState(browser.get(), 0).toInt(), int(Thumbnail::Outcome::Ready));
        const QImage frame = opaquePart(iconPicture(browser.get(), 0));
        QCOMPARE(frame.size(), QSize(80, 60));
        // The middle pixel must be the colour, not the black of the first half second.
        const QColor middle = frame.pixelColor(40, 30);
        QVERIFY2(nearColour(middle, QColor(0x30, 0xA0, 0x50)),
                 qPrintable(QStringLiteral("%1,%2,%3").arg(middle.red()).arg(middle.green()).arg(middle.blue())));
        // The frame is stored in the desktop cache as well.
        QVERIFY(QFileInfo(cachedThumbnail(video)).isFile());

        QCOMPARE(thumbnailState(browser.get(), 1).toInt(), int(Thumbnail::Outcome::Unreadable));
        QCOMPARE(thumbnailState(browser.get(), 2).toInt(), int(Thumbnail::Outcome::Missing));
        // The unavailable icon at the browser's icon size, which both failed videos must show.
        const QImage unavailable = mediaicons::unavailable(AlbumBrowser::IconBox).pixmap(AlbumBrowser::IconBox).toImage();
        QCOMPARE(iconPicture(browser.get(), 1), unavailable);
        QCOMPARE(iconPicture(browser.get(), 2), unavailable);
        QVERIFY(iconPicture(browser.get(), 1) != placeholder);
        QVERIFY(fx->prompter->shown().isEmpty());
    }

    // --- EXIF orientation ---------------------------------------------------------------------

    // --- The photo viewer ------------------------------------------------------------------------

    void theViewerPagesThroughTheAlbum()
    {
        startProgram();
        // A birth date, from which the viewer works out an age.
        fx->insert("tb_Birthdate", {{"宝宝姓名", "小宝"}, {"出生日期", "2008年12月01日"}});
        const QStringList files = seedThreePhotos();
        // 大图 gets a shooting date, an empty age and a two-line description.
        fx->exec("UPDATE tb_Photo SET 拍摄日期 = '2009年08月09日', 年龄 = '', 介绍 = '第一行\n第二行' WHERE 标题 = '大图'");
        auto browser = openBrowser<TPhoto_Form>();
        clickAlbum(browser.get(), "旅游纪念");
        // Row 1 is 大图.
        doubleClickItem(browser.get(), 1);
        TPhotoViewer_Form *viewer = shownViewer();
        QVERIFY(viewer);
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        auto *previous = control<QPushButton>(viewer, "PrevButton");
        auto *next = control<QPushButton>(viewer, "NextButton");
        const auto label = [viewer](const char *name) { return control<QLabel>(viewer, name)->text(); };

        // The clicked photo, with what is stored of it; an age not stored is worked out.
        QCOMPARE(viewer->current(), 1);
        // Position and count, counting from 1.
        QCOMPARE(label("PositionLabel"), QStringLiteral("2 / 3"));
        QCOMPARE(label("TitleLabel"), QStringLiteral("大图"));
        QCOMPARE(label("DateLabel"), QStringLiteral("2009年8月9日")); // the screen's one date style
        // 2008-12-01 to 2009-08-09: eight months to 08-01, then eight days.
        QCOMPARE(label("AgeLabel"), QStringLiteral("8个月8天"));
        QCOMPARE(label("PlaceLabel"), QStringLiteral("青岛"));
        QCOMPARE(control<QPlainTextEdit>(viewer, "DescriptionMemo")->toPlainText(), QStringLiteral("第一行\n第二行"));
        // Fitted to the window, proportions kept.
        const QSize room = viewer->photoView()->viewport()->size();
        // Fitted means within the viewport and touching it on one side.
        const QSize fitted = viewer->photoView()->shownSize();
        // The shown size must fit inside the viewport.
        QVERIFY(fitted.width() <= room.width() && fitted.height() <= room.height());
        QVERIFY(fitted.width() == room.width() || fitted.height() == room.height());
        // Within 3 pixels of the 3:2 shape of 2400 × 1600.
        QVERIFY(qAbs(fitted.width() * 2 - fitted.height() * 3) <= 3);

        // Next: the file that is gone says so, in the viewer.
        QTest::mouseClick(next, Qt::LeftButton);
        // Next moves to row 2, whose file was never written.
        QCOMPARE(viewer->current(), 2);
        // The note names the missing file.
        QVERIFY(viewer->photoView()->note().contains(QDir::toNativeSeparators(files[2])));
        // Next is disabled on the last photo, and so is the open button without a file.
        QVERIFY(!next->isEnabled());
        QVERIFY(!control<QPushButton>(viewer, "OpenButton")->isEnabled());
        QVERIFY(fx->prompter->shown().isEmpty());

        // The keys: left goes back, Home to the first, End to the last, right stops at the end.
        QTest::keyClick(viewer, Qt::Key_Left);
        // Left goes back from row 2 to row 1.
        QCOMPARE(viewer->current(), 1);
        QTest::keyClick(viewer, Qt::Key_Home);
        QCOMPARE(viewer->current(), 0);
        QVERIFY(!previous->isEnabled());
        QTest::keyClick(viewer, Qt::Key_Left);
        QCOMPARE(viewer->current(), 0);
        QTest::keyClick(viewer, Qt::Key_End);
        QCOMPARE(viewer->current(), 2);
        QTest::keyClick(viewer, Qt::Key_Right);
        QCOMPARE(viewer->current(), 2);
        QTest::mouseClick(previous, Qt::LeftButton);
        QCOMPARE(viewer->current(), 1);

        // The wheel: a notch towards the user is the next photo, away from the user the one before.
        const auto turn = [viewer](int degrees) {
            // The wheel event goes to the view's viewport, at its centre.
            QWidget *view = viewer->photoView()->viewport();
            const QPointF at(view->width() / 2.0, view->height() / 2.0);
            // angleDelta is in eighths of a degree, so 15 degrees is 120, one notch. A negative y
            // is a turn towards the user.
            QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, degrees * 8), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(view, &wheel);
        };
        // From row 1, one notch towards the user goes to row 2, and two notches away go back to
        // row 0.
        turn(-15);
        QCOMPARE(viewer->current(), 2);
        turn(15);
        turn(15);
        QCOMPARE(viewer->current(), 0);

        // The first photo stands upright as its EXIF orientation says, as Qt's own reader turns it.
        QBuffer buffer;
        // The same bytes seedThreePhotos() wrote for row 0, read by Qt with its own EXIF turning
        // as the reference.
        const QByteArray bytes = withOrientation(encodeJpeg(quadrants(64, 32)), 6);
        buffer.setData(bytes);
        QImageReader reader(&buffer);
        reader.setAutoTransform(true);
        const QImage expected = reader.read();
        // 64 × 32 turned by orientation 6 stands 32 × 64.
        QCOMPARE(viewer->photoView()->picture().size(), QSize(32, 64));
        QCOMPARE(cornerColours(viewer->photoView()->picture()), cornerColours(expected));

        // "用系统程序打开" hands the shown file to the desktop.
        QTest::mouseClick(control<QPushButton>(viewer, "OpenButton"), Qt::LeftButton);
        // The shown file, row 0's, is the one handed to the desktop.
        QCOMPARE(fx->desktop->openedFiles, QStringList{files[0]});
    }

    void theViewerZoomsToActualSizeAndFillsTheScreen()
    {
        startProgram();
        seedThreePhotos();
        auto browser = openBrowser<TPhoto_Form>();
        clickAlbum(browser.get(), "旅游纪念");
        doubleClickItem(browser.get(), 1);
        TPhotoViewer_Form *viewer = shownViewer();
        QVERIFY(viewer);
        auto *zoom = control<QPushButton>(viewer, "ZoomButton");
        // Fitted, the 2400-wide photo is shown narrower than its size.
        QVERIFY(viewer->photoView()->shownSize().width() < 2400);
        QTest::mouseClick(zoom, Qt::LeftButton);
        // Actual size, and the button now offers to fit again.
        QCOMPARE(viewer->photoView()->shownSize(), QSize(2400, 1600));
        QCOMPARE(zoom->text(), QStringLiteral("适合窗口"));
        // Scrolled to the middle of the photo, where the fitted view was looking.
        for (const QScrollBar *bar : {viewer->photoView()->horizontalScrollBar(), viewer->photoView()->verticalScrollBar()}) {
            QVERIFY(bar->maximum() > 0);
            // Each bar stands at its middle, within one step.
            QVERIFY(qAbs(bar->value() - bar->maximum() / 2) <= 1);
        }
        // Paging keeps the zoom.
        QTest::keyClick(viewer, Qt::Key_Right);
        // Right to row 2 and back to row 1 keeps the actual size.
        QCOMPARE(viewer->current(), 2);
        QTest::keyClick(viewer, Qt::Key_Left);
        QCOMPARE(viewer->photoView()->shownSize(), QSize(2400, 1600));
        QTest::mouseClick(zoom, Qt::LeftButton);
        // The button switches back to fitting.
        QVERIFY(viewer->photoView()->shownSize().width() < 2400);

        QTest::mouseClick(control<QPushButton>(viewer, "FullScreenButton"), Qt::LeftButton);
        QTRY_VERIFY(viewer->isFullScreen());
        // Full screen hides the paging buttons; Escape leaves it and brings them back.
        QVERIFY(!control<QPushButton>(viewer, "NextButton")->isVisible());
        QTest::keyClick(viewer, Qt::Key_Escape);
        QTRY_VERIFY(!viewer->isFullScreen());
        QVERIFY(viewer->isVisible());
        QVERIFY(control<QPushButton>(viewer, "NextButton")->isVisible());
    }

    void thePhotoListOpensTheViewerOnTheClickedRow()
    {
        startProgram();
        const QStringList files = seedThreePhotos();
        QWidget *list = navigation().open(main, "TTP_Form29");
        QVERIFY(list);
        QTableView *view = grid(list);
        QVERIFY(QTest::qWaitForWindowExposed(list));
        // Row 1, column 1, the photo's name.
        const QModelIndex row = view->model()->index(1, 1);
        const QPoint at = view->visualRect(row).center();
        // A view takes a double click on the row its press went to.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        TPhotoViewer_Form *viewer = shownViewer();
        QVERIFY(viewer);
        // The viewer gets all three photos and opens at the clicked row.
        QCOMPARE(viewer->count(), 3);
        QCOMPARE(viewer->current(), 1);
        QCOMPARE(control<QLabel>(viewer, "TitleLabel")->text(), QStringLiteral("大图"));
        viewer->close();
        releaseClosedWindows();

        // Sorted by a title, the grid's order is the viewer's: the photo of the clicked row first,
        // the next one below it after.
        clickTitle(view, QStringLiteral("照片名称"));
        // Sorted by name: 不见了, 侧放的, 大图.
        QCOMPARE(columnTexts(view, QStringLiteral("照片名称")),
                 (QStringList{QStringLiteral("不见了"), QStringLiteral("侧放的"), QStringLiteral("大图")}));
        // After sorting, row 0 is 不见了, whose file is gone. Right then goes to 侧放的, the next row in
        // the grid's order, whose picture shows.
        const QPoint first = view->visualRect(view->model()->index(0, 1)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, first);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, first);
        viewer = shownViewer();
        QVERIFY(viewer);
        QCOMPARE(viewer->current(), 0);
        QCOMPARE(control<QLabel>(viewer, "TitleLabel")->text(), QStringLiteral("不见了"));
        QVERIFY(viewer->photoView()->note().contains(QDir::toNativeSeparators(files[2])));
        QTest::keyClick(viewer, Qt::Key_Right);
        QCOMPARE(control<QLabel>(viewer, "TitleLabel")->text(), QStringLiteral("侧放的"));
        QVERIFY(!viewer->photoView()->picture().isNull());
    }

    void theDayAPhotoWasTaken_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QDate>("expected");
        const QByteArray jpeg = encodeJpeg(quadrants(16, 16));
        // DateTimeOriginal alone gives its day.
        QTest::newRow("original date") << withDates(jpeg, "2009:08:01 10:15:00") << QDate(2009, 8, 1);
        // The same read in Intel byte order; 2012-02-29 is a real leap day.
        QTest::newRow("Intel byte order") << withDates(jpeg, "2012:02:29 23:59:59", {}, true) << QDate(2012, 2, 29);
        // With both dates present, the original date wins over the file's date.
        QTest::newRow("original before the file's date")
            << withDates(jpeg, "2009:08:01 10:15:00", "2010:01:02 08:00:00") << QDate(2009, 8, 1);
        // With only DateTime, that date is used.
        QTest::newRow("the file's date alone") << withDates(jpeg, {}, "2010:01:02 08:00:00") << QDate(2010, 1, 2);
        // All zeros, as a camera without a set clock writes it, gives no date.
        QTest::newRow("a camera without a clock") << withDates(jpeg, "0000:00:00 00:00:00") << QDate();
        // 2023 has no 29 February, so no date.
        QTest::newRow("an impossible day") << withDates(jpeg, "2023:02:29 12:00:00") << QDate();
        QTest::newRow("no EXIF") << jpeg << QDate();
        // EXIF with only an orientation gives no date.
        QTest::newRow("only an orientation") << withOrientation(jpeg, 6) << QDate();
        // The TIFF data starts 12 bytes into the file, so 40 bytes keep 28 bytes of it. That is
        // the header, the first directory and the EXIF directory's count, but not its entry.
        QTest::newRow("cut short") << withDates(jpeg, "2009:08:01 10:15:00").left(40) << QDate();
        QTest::newRow("not a JPEG") << QByteArray("GIF89a........") << QDate();
    }
    void theDayAPhotoWasTaken()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QDate, expected);
        // nullopt becomes a null QDate, the form the rows use for no date.
        QCOMPARE(exifDateTaken(bytes).value_or(QDate()), expected);
    }

    // 拍摄日期 comes from the photo's EXIF date, else from the linked record's day; the age follows it.
    void theShootingDayAndAgeAreFilledIn()
    {
        startProgram();
        fx->insert("tb_Birthdate", {{"宝宝姓名", "小宝"}, {"出生日期", "2008年12月01日"}});
        const QString dated = fx->folder() + QStringLiteral("/相册/有日期.jpg");
        const QString undated = fx->folder() + QStringLiteral("/相册/无日期.jpg");
        // The dated file says 2009-08-01; the undated one has no EXIF at all.
        writeFile(dated, withDates(encodeJpeg(solid(20, 20, Qt::red)), "2009:08:01 10:15:00"));
        writeFile(undated, encodeJpeg(solid(20, 20, Qt::blue)));

        // A diary photo: the diary's day, until a photo says otherwise.
        fx->exec("INSERT INTO tb_Diary (类别, 日期) VALUES ('生活日记', ?)", {DiaryDayText});
        LinkDialog *diary = openDialog("TForm41");
        // With the date linked to the diary day, the shooting date follows it.
        control<QDateEdit>(diary, "DateTimePicker1")->setDate(DiaryDay);
        QCOMPARE(control<QDateEdit>(diary, "DateTimePicker2")->date(), DiaryDay);
        // 2008-12-01 to 2009-08-10 is eight months and nine days.
        QCOMPARE(control<QLineEdit>(diary, "Edit2")->text(), QStringLiteral("8个月9天"));
        choosePath(diary, dated);
        QCOMPARE(control<QDateEdit>(diary, "DateTimePicker2")->date(), QDate(2009, 8, 1));
        // 2009-08-01 is exactly eight months after the birth date.
        QCOMPARE(control<QLineEdit>(diary, "Edit2")->text(), QStringLiteral("8个月"));
        // A photo without a date of its own leaves the day as it is.
        control<QDateEdit>(diary, "DateTimePicker2")->setDate(QDate(2009, 7, 31));
        choosePath(diary, undated);
        // An undated photo keeps the day set by hand; 2009-07-31 gives seven months and thirty
        // days.
        QCOMPARE(control<QDateEdit>(diary, "DateTimePicker2")->date(), QDate(2009, 7, 31));
        QCOMPARE(control<QLineEdit>(diary, "Edit2")->text(), QStringLiteral("7个月30天"));
        diary->close();

        // An event's photo and video: the event's day; the photo's own date wins.
        fx->exec("INSERT INTO tb_TavloMemorabilia (类别, 大事记项目, 日期) VALUES ('宝宝大事记', ?, '2009年06月01日')",
                 {Title});
        for (const char *dialog : {"TForm44", "TForm45"}) {
            LinkDialog *event = openDialog(dialog);
            // Typing the event's title brings in its day and the age on that day.
            typeText(control<QLineEdit>(event, "Edit1"), Title);
            QCOMPARE(control<QDateEdit>(event, "DateTimePicker1")->date(), QDate(2009, 6, 1));
            QCOMPARE(control<QLineEdit>(event, "Edit4")->text(), QStringLiteral("6个月"));
            choosePath(event, dated);
            const bool photo = QLatin1String(dialog) == QLatin1String("TForm44");
            // The video dialog keeps the event's day even for a file with an EXIF date.
            QCOMPARE(control<QDateEdit>(event, "DateTimePicker1")->date(), photo ? QDate(2009, 8, 1) : QDate(2009, 6, 1));
            event->close();
        }
    }

    void exifOrientationTurnsThePictureAsQtDoes_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<bool>("intel");
        // All eight orientations in Motorola byte order, and 6 once more in Intel byte order.
        for (int o = 1; o <= 8; ++o)
            QTest::addRow("orientation %d", o) << o << false;
        QTest::newRow("orientation 6, Intel byte order") << 6 << true;
    }
    void exifOrientationTurnsThePictureAsQtDoes()
    {
        QFETCH(int, orientation);
        QFETCH(bool, intel);
        const QByteArray bytes = withOrientation(encodeJpeg(quadrants(64, 32)), orientation, intel);
        // The orientation read back is the one written.
        QCOMPARE(JpegDecoder::exifOrientation(bytes), orientation);

        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer);
        reader.setAutoTransform(true);
        // Qt's reader with auto-transform is the reference picture.
        const QImage expected = reader.read();
        QVERIFY(!expected.isNull());
        const QImage ours = JpegDecoder::upright(JpegDecoder::decode(bytes), orientation);
        // Same size and corner colours after the program's own turning.
        QCOMPARE(ours.size(), expected.size());
        QCOMPARE(cornerColours(ours), cornerColours(expected));
        const QImage small = JpegDecoder::thumbnail(bytes, QSize(16, 16));
        // The small picture is fitted upright into 16 × 16. 64 × 32 gives 16 × 8, and for
        // orientations 5 to 8, which stand it 32 × 64, it gives 8 × 16.
        QCOMPARE(small.size(), expected.size().scaled(16, 16, Qt::KeepAspectRatio));
    }

    void unreadableExifCountsAsUpright_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray jpeg = encodeJpeg(quadrants(16, 16));
        QTest::newRow("no EXIF") << jpeg;
        QTest::newRow("not a JPEG") << QByteArray("GIF89a........");
        QTest::newRow("empty") << QByteArray();
        QByteArray cut = withOrientation(jpeg, 6);
        // The first 20 bytes hold the start marker, the APP1 marker and length, "Exif\0\0" and the
        // whole TIFF header with its directory offset. The segment's length still says 34.
        QTest::newRow("segment longer than the file") << cut.left(20);
        QByteArray outOfRange = withOrientation(jpeg, 9);
        // 9 lies outside the range 1 to 8.
        QTest::newRow("value out of range") << outOfRange;
        QByteArray badDirectory = withOrientation(jpeg, 6);
        // 2 + 2 + 2 + 6 skips the start marker, the APP1 marker, the length and "Exif\0\0"; 4
        // skips the byte order and 42. +3 is the lowest byte of the big-endian directory offset,
        // which becomes 127 while the TIFF data is only 26 bytes long.
        badDirectory[2 + 2 + 2 + 6 + 4 + 3] = char(0x7F); // the directory offset points past the segment
        QTest::newRow("directory outside the segment") << badDirectory;
    }
    void unreadableExifCountsAsUpright()
    {
        QFETCH(QByteArray, bytes);
        // Every unreadable case reads as 1, upright.
        QCOMPARE(JpegDecoder::exifOrientation(bytes), 1);
    }
};

CRADIX_TEST_MAIN(TestMedia)
#include "test_media.moc"
