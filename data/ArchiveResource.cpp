#include "ArchiveResource.h"

#include "core/Errors.h"

#include <QFile>

// Resources of a static library are registered by hand, outside any namespace.
static void initArchiveResources()
{
    Q_INIT_RESOURCE(cradix_archive);
}

namespace cradix {

QByteArray readArchiveResourceBytes(const QString &name)
{
    static const bool registered = (initArchiveResources(), true);
    Q_UNUSED(registered);
    QFile file(QStringLiteral(":/archive/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("missing built-in resource ") + name);
    return file.readAll();
}

QString readArchiveResource(const QString &name)
{
    return QString::fromUtf8(readArchiveResourceBytes(name));
}

} // namespace cradix
