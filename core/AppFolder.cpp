#include "AppFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace cradix {

namespace {
QString &overriddenFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString AppFolder()
{
    const QString folder
        = overriddenFolder().isEmpty() ? QCoreApplication::applicationDirPath() : overriddenFolder();
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

void setAppFolder(const QString &folder)
{
    overriddenFolder() = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

} // namespace cradix
