#include "Look.h"

#include <QApplication>
#include <QFile>

// Resources of a static library are registered by hand, outside any namespace.
static void initLookResources()
{
    Q_INIT_RESOURCE(cradix_resources);
}

namespace cradix {

void applyLook(QApplication &app)
{
    initLookResources();
    QFile sheet(QStringLiteral(":/look/cradix.qss"));
    if (sheet.open(QIODevice::ReadOnly))
        app.setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

} // namespace cradix
