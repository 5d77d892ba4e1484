#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace cradix {

// The version record carried by the cradix executable: a fixed block in the manner of a Windows
// fixed-file-information block. A signature, a layout version and a check word make a record that
// cannot be mistaken for stray bytes of the file. All words are stored little-endian.
struct VersionRecord
{
    static constexpr quint32 Signature = 0xFEEF04BDu;
    static constexpr quint32 Layout = 0x00010000u;

    quint32 signature;
    quint32 layout;
    quint32 fileVersionMS;    // major << 16 | minor
    quint32 fileVersionLS;    // patch << 16 | build
    quint32 productVersionMS; // major << 16 | minor
    quint32 productVersionLS; // patch << 16 | build
    quint32 check;            // complement of the XOR of the six words above

    static constexpr quint32 checkOf(quint32 a, quint32 b, quint32 c, quint32 d, quint32 e, quint32 f)
    {
        return ~(a ^ b ^ c ^ d ^ e ^ f);
    }

    static constexpr VersionRecord make(quint16 major, quint16 minor, quint16 patch, quint16 build)
    {
        const quint32 ms = quint32(major) << 16 | minor;
        const quint32 ls = quint32(patch) << 16 | build;
        return {Signature, Layout, ms, ls, ms, ls, checkOf(Signature, Layout, ms, ls, ms, ls)};
    }

    // The record as the bytes it occupies in a file.
    QByteArray bytes() const;
};
static_assert(sizeof(VersionRecord) == 28);

// The version text of the file at `path`:
//   form 0: file version "a.b.c.d"; form 1: product version "a.b"; form 2: build number "d";
//   any other form, an unreadable file or a file without a version record: the empty text.
// Never fails.
QString FileVersionText(const QString &path, int form);

// FileVersionText of the running program's own executable. The file is searched once per process,
// on the first call; every later call (each window's status bar) reuses what it found.
QString programVersionText(int form);

} // namespace cradix
