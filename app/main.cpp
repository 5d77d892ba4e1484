#include "Application.h"
#include "DescriptorCheck.h"
#include "Navigation.h"

#include "core/Guard.h"
#include "core/TDM.h"
#include "entry/TMain_Form.h"

#include <QEvent>
#include <QTimer>

namespace {

// For start-up measurements (bench/): with CRADIX_EXIT_AFTER_FIRST_PAINT set, the program ends as
// soon as the first window has been painted and put on screen.
class ExitAfterFirstPaint final : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && !m_done) {
            m_done = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    bool m_done = false;
};

} // namespace

int main(int argc, char *argv[])
{
    cradix::Application app(argc, argv);

    // The edit-archive window comes first and touches no data while it is created.
    TMain_Form mainForm;
    // Its menu commands lead to every other window; closing it ends the program.
    cradix::navigation().setMainWindow(&mainForm);

    // Then the data module connects to the archive; a failure is reported and start-up goes on.
    DM = new TDM(&app);
    cradix::runGuarded([] { DM->DataModuleCreate(); });
#ifndef NDEBUG
    if (DM->isConnected()) {
        for (const QString &problem : cradix::descriptorProblems())
            qCritical().noquote() << "descriptor:" << problem;
    }
#endif

    ExitAfterFirstPaint exitAfterFirstPaint;
    if (qEnvironmentVariableIsSet("CRADIX_EXIT_AFTER_FIRST_PAINT"))
        app.installEventFilter(&exitAfterFirstPaint);

    // Showing the window fills its side panel and resets its first tab.
    mainForm.show();
    return app.exec();
}
