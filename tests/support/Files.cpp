#include "Files.h"

#include "core/ProgramLinks.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTest>

QByteArray fileHash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

QString writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        QTest::qFail(qPrintable(QStringLiteral("cannot write ") + path), __FILE__, __LINE__);
    return path;
}

void writeProgramLinks(const QVariantMap &links)
{
    QSettings settings(cradix::ProgramLinks::fileName(), QSettings::IniFormat);
    for (auto link = links.cbegin(); link != links.cend(); ++link)
        settings.setValue(QStringLiteral("links/") + link.key(), link.value());
    settings.sync();
}
