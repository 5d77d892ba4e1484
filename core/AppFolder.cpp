#include "AppFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace cradix {

namespace {

QString &overriddenFolder()
{
    static QString folder;
    return folder;
}

struct Chosen
{
    QString folder; // without a trailing separator
    bool portable = false;
};

Chosen choose()
{
    const QString home = qEnvironmentVariable("CRADIX_HOME");
    if (!home.isEmpty())
        return {QDir::cleanPath(QDir(home).absolutePath()), false};
    const QString executableFolder = QCoreApplication::applicationDirPath();
    if (QFileInfo(executableFolder + QStringLiteral("/Data")).isDir())
        return {executableFolder, true};
    return {QDir::cleanPath(QDir::homePath() + QStringLiteral("/Cradix")), false};
}

// Chosen on first use and kept for the run: the folder a program works in never changes under it,
// even when its first start makes a folder Data somewhere.
const Chosen &chosen()
{
    static const Chosen folder = choose();
    return folder;
}

} // namespace

QString AppFolder()
{
    const QString folder = overriddenFolder().isEmpty() ? chosen().folder : overriddenFolder();
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

bool isPortableAppFolder()
{
    return overriddenFolder().isEmpty() && chosen().portable;
}

void setAppFolder(const QString &folder)
{
    overriddenFolder() = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

} // namespace cradix
