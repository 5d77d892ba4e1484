#include "ExifDate.h"

#include <QFile>
#include <QRegularExpression>

#include <cstring>

namespace cradix {

namespace {

// The TIFF structure of the first APP1 "Exif" segment before the first scan; empty when none.
QByteArray exifTiff(const QByteArray &bytes)
{
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype size = bytes.size();
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return {};
    qsizetype at = 2;
    while (at + 4 <= size) {
        if (data[at] != 0xFF)
            return {};
        const unsigned char marker = data[at + 1];
        if (marker == 0xFF) { // fill byte before a marker
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) // start of scan, end of image
            return {};
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // markers without a length
            at += 2;
            continue;
        }
        const qsizetype length = qsizetype(data[at + 2]) << 8 | data[at + 3];
        if (length < 2 || at + 2 + length > size)
            return {};
        constexpr char ExifHeader[] = {'E', 'x', 'i', 'f', 0, 0};
        if (marker == 0xE1 && length >= 2 + qsizetype(sizeof ExifHeader)
            && std::memcmp(data + at + 4, ExifHeader, sizeof ExifHeader) == 0)
            return bytes.mid(at + 4 + sizeof ExifHeader, length - 2 - qsizetype(sizeof ExifHeader));
        at += 2 + length;
    }
    return {};
}

class TiffReader
{
public:
    explicit TiffReader(const QByteArray &tiff)
        : m_data(reinterpret_cast<const unsigned char *>(tiff.constData())), m_size(tiff.size())
    {
        if (m_size >= 8 && m_data[0] == 'I' && m_data[1] == 'I')
            m_little = true;
        else if (!(m_size >= 8 && m_data[0] == 'M' && m_data[1] == 'M'))
            m_size = 0;
        if (m_size && u16(2) != 42)
            m_size = 0;
    }

    bool isValid() const { return m_size > 0; }
    quint32 firstDirectory() const { return u32(4); }

    // The entry of `tag` in the directory at `directory`, as the offset of its 12 bytes; -1 when
    // the directory does not hold it or cannot be read.
    qsizetype entry(quint32 directory, quint32 tag) const
    {
        if (directory < 8 || qsizetype(directory) + 2 > m_size)
            return -1;
        const quint32 entries = u16(directory);
        for (quint32 i = 0; i < entries; ++i) {
            const qsizetype at = qsizetype(directory) + 2 + qsizetype(i) * 12;
            if (at + 12 > m_size)
                return -1;
            if (u16(at) == tag)
                return at;
        }
        return -1;
    }

    // A LONG value held in an entry (an offset to a sub-directory).
    std::optional<quint32> longValue(qsizetype at) const
    {
        constexpr quint32 LongType = 4;
        if (at < 0 || u16(at + 2) != LongType)
            return std::nullopt;
        return u32(at + 8);
    }

    // An ASCII value of an entry, without its closing zero.
    QByteArray asciiValue(qsizetype at) const
    {
        constexpr quint32 AsciiType = 2;
        if (at < 0 || u16(at + 2) != AsciiType)
            return {};
        const quint32 count = u32(at + 4);
        if (count == 0 || count > 64)
            return {};
        const qsizetype start = count <= 4 ? at + 8 : qsizetype(u32(at + 8));
        if (start < 0 || start + qsizetype(count) > m_size)
            return {};
        QByteArray value(reinterpret_cast<const char *>(m_data + start), qsizetype(count));
        const qsizetype zero = value.indexOf('\0');
        return zero >= 0 ? value.left(zero) : value;
    }

private:
    quint32 u16(qsizetype at) const
    {
        if (at < 0 || at + 2 > m_size)
            return 0;
        return m_little ? quint32(m_data[at]) | quint32(m_data[at + 1]) << 8
                        : quint32(m_data[at]) << 8 | quint32(m_data[at + 1]);
    }
    quint32 u32(qsizetype at) const
    {
        if (at < 0 || at + 4 > m_size)
            return 0;
        return m_little ? u16(at) | u16(at + 2) << 16 : u16(at) << 16 | u16(at + 2);
    }

    const unsigned char *m_data;
    qsizetype m_size;
    bool m_little = false;
};

// "2009:08:16 10:30:00": the day, when it is one.
std::optional<QDate> exifDay(const QByteArray &value)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4}):(\\d{2}):(\\d{2})"));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(value));
    if (!match.hasMatch())
        return std::nullopt;
    const QDate day(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

} // namespace

std::optional<QDate> exifDateTaken(const QByteArray &jpeg)
{
    const TiffReader tiff(exifTiff(jpeg));
    if (!tiff.isValid())
        return std::nullopt;
    constexpr quint32 ExifDirectoryTag = 0x8769;
    constexpr quint32 DateTimeOriginalTag = 0x9003;
    constexpr quint32 DateTimeDigitizedTag = 0x9004;
    constexpr quint32 DateTimeTag = 0x0132;
    const quint32 first = tiff.firstDirectory();
    if (const std::optional<quint32> exif = tiff.longValue(tiff.entry(first, ExifDirectoryTag))) {
        for (const quint32 tag : {DateTimeOriginalTag, DateTimeDigitizedTag}) {
            if (const std::optional<QDate> day = exifDay(tiff.asciiValue(tiff.entry(*exif, tag))))
                return day;
        }
    }
    return exifDay(tiff.asciiValue(tiff.entry(first, DateTimeTag)));
}

std::optional<QDate> exifDateTakenOfFile(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The APP1 segment that holds EXIF data is at most 64 KB long and comes first.
    return exifDateTaken(file.read(128 * 1024));
}

} // namespace cradix
