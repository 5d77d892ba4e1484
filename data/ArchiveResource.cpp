#include "ArchiveResource.h"

#include <QFile>

#include <stdexcept>

// Resources of a static library are registered by hand, outside any namespace.
static void initArchiveResources()
{
    Q_INIT_RESOURCE(cradix_archive);
}

namespace cradix {

QString readArchiveResource(const QString &name)
{
    static const bool registered = (initArchiveResources(), true);
    Q_UNUSED(registered);
    QFile file(QStringLiteral(":/archive/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing built-in resource " + name.toStdString());
    return QString::fromUtf8(file.readAll());
}

} // namespace cradix
