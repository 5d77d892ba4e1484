#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace cradix {

// tip.ini as the people who edit it by hand expect it to behave: section names in square brackets,
// then a line "key=value" per key. Section and key names match whatever their case, and blanks
// around them and around a value do not count; everything else on a value's line is the value as
// written, so that ";", "\", quotes and commas in a tip are text. A line starting with ";" or "#" is
// a comment. A write changes only the one line of its key and keeps every other line (comments,
// blank lines, order, line endings) as it was.
class TipFile
{
public:
    // Reads the file; one that is missing or cannot be read holds nothing.
    explicit TipFile(QString fileName);

    const QString &fileName() const { return m_fileName; }

    // The value of `key` in `section`, as written; none when the file has no such key. Of two
    // lines with the same key, the first counts.
    std::optional<QString> value(const QString &section, const QString &key) const;

    // Sets `key` in `section` to `value` and writes the file at once: the key's line is rewritten in
    // place, a missing key is added at the end of its section, a missing section at the end of the
    // file. The file is replaced whole or not at all. Returns what went wrong, naming the file, when
    // it cannot be written; the value is kept for reading either way.
    std::optional<QString> setValue(const QString &section, const QString &key, const QString &value);

private:
    struct KeyLine
    {
        qsizetype section = -1; // the line of the section's heading; -1: the section is missing
        qsizetype line = -1;    // the key's line; -1: the key is missing
    };
    KeyLine find(const QString &section, const QString &key) const;
    std::optional<QString> write() const;

    QString m_fileName;
    QStringList m_lines;
    QString m_lineEnd = QStringLiteral("\n");
    bool m_endsWithLineEnd = true;
    bool m_byteOrderMark = false;
};

} // namespace cradix
