#include "Application.h"

#include "core/Guard.h"
#include "ui/Look.h"

#include <QLocale>

namespace cradix {

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Cradix"));
    setApplicationDisplayName(QStringLiteral("Cradix"));
    // The interface is Chinese whatever the system's language: calendars and standard dialogs too.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    applyLook(*this);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        reportError(error);
    }
    return false;
}

} // namespace cradix
