#include "TipFile.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QSaveFile>

namespace cradix {

namespace {

Q_LOGGING_CATEGORY(tipFileLog, "cradix.tips")

const QByteArray ByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

// A line without the carriage return a Windows line end leaves on it.
QString withoutReturn(const QString &line)
{
    return line.endsWith(u'\r') ? line.chopped(1) : line;
}

// The name of the section a line opens ("[tip]" gives "tip"); none for any other line.
std::optional<QString> sectionOf(const QString &line)
{
    const QString text = withoutReturn(line).trimmed();
    if (!text.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = text.indexOf(u']');
    if (close < 0)
        return std::nullopt;
    return text.mid(1, close - 1).trimmed();
}

bool isComment(const QString &text)
{
    return text.startsWith(u';') || text.startsWith(u'#');
}

// Where the '=' of a key's line is; -1 for a line that holds no key.
qsizetype equalsOf(const QString &line)
{
    const QString text = withoutReturn(line).trimmed();
    if (text.isEmpty() || isComment(text) || text.startsWith(u'['))
        return -1;
    return line.indexOf(u'=');
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

TipFile::TipFile(QString fileName) : m_fileName(std::move(fileName))
{
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QByteArray bytes = file.readAll();
    if (bytes.startsWith(ByteOrderMark)) {
        m_byteOrderMark = true;
        bytes.remove(0, ByteOrderMark.size());
    }
    const QString text = QString::fromUtf8(bytes);
    if (text.isEmpty())
        return;
    if (text.contains(QStringLiteral("\r\n")))
        m_lineEnd = QStringLiteral("\r\n");
    // Each line keeps the carriage return of a Windows line end, so that it is written back as read.
    m_lines = text.split(u'\n');
    m_endsWithLineEnd = text.endsWith(u'\n');
    if (m_endsWithLineEnd)
        m_lines.removeLast();
}

TipFile::KeyLine TipFile::find(const QString &section, const QString &key) const
{
    KeyLine found;
    bool inSection = false;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QString &line = m_lines[i];
        if (const std::optional<QString> name = sectionOf(line)) {
            inSection = sameName(*name, section);
            if (inSection && found.section < 0)
                found.section = i;
            continue;
        }
        const qsizetype equals = equalsOf(line);
        if (inSection && equals >= 0 && sameName(line.left(equals).trimmed(), key)) {
            found.line = i;
            return found;
        }
    }
    return found;
}

std::optional<QString> TipFile::value(const QString &section, const QString &key) const
{
    const KeyLine found = find(section, key);
    if (found.line < 0)
        return std::nullopt;
    const QString line = withoutReturn(m_lines[found.line]);
    return line.mid(line.indexOf(u'=') + 1).trimmed();
}

std::optional<QString> TipFile::setValue(const QString &section, const QString &key, const QString &value)
{
    // A line added to the file ends as the file's lines do.
    const QString returnChar = m_lineEnd.size() > 1 ? QStringLiteral("\r") : QString();
    const KeyLine found = find(section, key);
    if (found.line >= 0) {
        // The key as written, the '=' and the blanks after it stay; only the value changes.
        QString &line = m_lines[found.line];
        const bool windowsEnd = line.endsWith(u'\r');
        const QString bare = withoutReturn(line);
        qsizetype start = bare.indexOf(u'=') + 1;
        while (start < bare.size() && bare[start].isSpace())
            ++start;
        line = bare.left(start) + value + (windowsEnd ? QStringLiteral("\r") : QString());
    } else if (found.section >= 0) {
        // After the last line of the section that is not blank.
        qsizetype after = found.section;
        for (qsizetype i = found.section + 1; i < m_lines.size() && !sectionOf(m_lines[i]); ++i) {
            if (!withoutReturn(m_lines[i]).trimmed().isEmpty())
                after = i;
        }
        m_lines.insert(after + 1, key + u'=' + value + returnChar);
    } else {
        if (!m_lines.isEmpty() && !withoutReturn(m_lines.last()).trimmed().isEmpty())
            m_lines << returnChar;
        m_lines << u'[' + section + u']' + returnChar << key + u'=' + value + returnChar;
        m_endsWithLineEnd = true;
    }
    return write();
}

std::optional<QString> TipFile::write() const
{
    QString text = m_lines.join(u'\n');
    if (m_endsWithLineEnd && !m_lines.isEmpty())
        text += u'\n';
    QByteArray bytes = text.toUtf8();
    if (m_byteOrderMark)
        bytes.prepend(ByteOrderMark);

    // A hidden copy is written and then renamed over the file, so that the file is never left
    // half-written.
    QSaveFile file(m_fileName);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return std::nullopt;
    qCWarning(tipFileLog) << "cannot write" << m_fileName << file.errorString();
    file.cancelWriting();
    return QStringLiteral("  无法写入文件「%1」，这次的提示设置没有保存。请检查这个文件是否只读，"
                          "或者它所在的文件夹能否写入。")
        .arg(QDir::toNativeSeparators(m_fileName));
}

} // namespace cradix
