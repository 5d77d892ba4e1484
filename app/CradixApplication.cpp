#include "CradixApplication.h"

#include "core/Errors.h"
#include "core/Prompter.h"

#include <QFile>
#include <QWidget>

static void initLookResources()
{
    Q_INIT_RESOURCE(cradix_resources);
}

CradixApplication::CradixApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Cradix"));
    setApplicationDisplayName(QStringLiteral("Cradix"));
}

bool CradixApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        reportError(error);
    }
    return false;
}

void CradixApplication::reportError(const std::exception &error)
{
    const auto *own = dynamic_cast<const CradixError *>(&error);
    const QString text = own ? own->text() : QString::fromUtf8(error.what());
    prompter().error(QApplication::activeWindow(), text);
}

bool CradixApplication::runGuarded(const std::function<void()> &step)
{
    try {
        step();
        return true;
    } catch (const std::exception &error) {
        reportError(error);
    }
    return false;
}

void CradixApplication::applyLook(QApplication &app)
{
    initLookResources();
    QFile sheet(QStringLiteral(":/look/cradix.qss"));
    if (sheet.open(QIODevice::ReadOnly))
        app.setStyleSheet(QString::fromUtf8(sheet.readAll()));
}
