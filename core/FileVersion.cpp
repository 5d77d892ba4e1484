#include "FileVersion.h"

#include <QCoreApplication>
#include <QFile>
#include <QtEndian>

#include <cstring>
#include <optional>

namespace cradix {

namespace {

quint32 wordAt(const uchar *p, int index)
{
    return qFromLittleEndian<quint32>(p + 4 * index);
}

std::optional<VersionRecord> findRecord(const uchar *data, qint64 size)
{
    constexpr qint64 recordSize = sizeof(VersionRecord);
    const uchar *const end = data + size;
    // memchr finds the candidates (the signature's low byte) many bytes at a time; only those are
    // read as whole words.
    for (const uchar *p = data; end - p >= recordSize; ++p) {
        p = static_cast<const uchar *>(std::memchr(p, 0xBD, size_t(end - p - recordSize + 1)));
        if (!p)
            break;
        VersionRecord r{wordAt(p, 0), wordAt(p, 1), wordAt(p, 2), wordAt(p, 3),
                        wordAt(p, 4), wordAt(p, 5), wordAt(p, 6)};
        if (r.signature == VersionRecord::Signature && r.layout == VersionRecord::Layout
            && r.check
                   == VersionRecord::checkOf(r.signature, r.layout, r.fileVersionMS, r.fileVersionLS,
                                             r.productVersionMS, r.productVersionLS))
            return r;
    }
    return std::nullopt;
}

} // namespace

QByteArray VersionRecord::bytes() const
{
    QByteArray out(sizeof(VersionRecord), Qt::Uninitialized);
    const quint32 words[]
        = {signature, layout, fileVersionMS, fileVersionLS, productVersionMS, productVersionLS, check};
    for (int i = 0; i < 7; ++i)
        qToLittleEndian<quint32>(words[i], out.data() + 4 * i);
    return out;
}

namespace {

std::optional<VersionRecord> recordOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < qint64(sizeof(VersionRecord)))
        return std::nullopt;
    const uchar *data = file.map(0, file.size());
    QByteArray contents;
    if (!data) {
        contents = file.readAll();
        data = reinterpret_cast<const uchar *>(contents.constData());
    }
    return findRecord(data, file.size());
}

QString versionText(const std::optional<VersionRecord> &record, int form)
{
    if (!record || form < 0 || form > 2)
        return {};
    const auto high = [](quint32 w) { return int(w >> 16); };
    const auto low = [](quint32 w) { return int(w & 0xFFFF); };
    switch (form) {
    case 0:
        return QStringLiteral("%1.%2.%3.%4")
            .arg(high(record->fileVersionMS))
            .arg(low(record->fileVersionMS))
            .arg(high(record->fileVersionLS))
            .arg(low(record->fileVersionLS));
    case 1:
        return QStringLiteral("%1.%2").arg(high(record->productVersionMS)).arg(low(record->productVersionMS));
    default:
        return QString::number(low(record->fileVersionLS));
    }
}

} // namespace

QString FileVersionText(const QString &path, int form)
{
    if (form < 0 || form > 2)
        return {};
    return versionText(recordOf(path), form);
}

QString programVersionText(int form)
{
    // A function-local static: searched once, on the first call, safely from any thread.
    static const std::optional<VersionRecord> own = recordOf(QCoreApplication::applicationFilePath());
    return versionText(own, form);
}

} // namespace cradix
