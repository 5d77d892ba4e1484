#include "Application.h"
#include "Navigation.h"

#include "core/Guard.h"
#include "core/TDM.h"
#include "entry/TMain_Form.h"
#include "reference/StartupTips.h"

#include <QEvent>
#include <QTimer>

namespace {

// For start-up measurements (bench/): with CRADIX_EXIT_AFTER_FIRST_PAINT set, the program ends as
// soon as the first window (the tip window when tip.ini asks for it) has been painted and put on
// screen. exit() also ends the modal loop of a window shown before the main loop runs.
class ExitAfterFirstPaint final : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && !m_done) {
            m_done = true;
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
        return false;
    }

    bool done() const { return m_done; }

private:
    bool m_done = false;
};

} // namespace

int main(int argc, char *argv[])
{
    cradix::Application app(argc, argv);

    ExitAfterFirstPaint exitAfterFirstPaint;
    if (qEnvironmentVariableIsSet("CRADIX_EXIT_AFTER_FIRST_PAINT"))
        app.installEventFilter(&exitAfterFirstPaint);

    // The edit-archive window comes first and touches no data while it is created.
    TMain_Form mainForm;
    // Its menu commands lead to every other window; closing it ends the program.
    cradix::navigation().setMainWindow(&mainForm);
    // Its creation ends with the start-up tips of tip.ini, shown before any other window and
    // before the archive is connected.
    cradix::runGuarded([] { cradix::runStartupTips(); });
    if (exitAfterFirstPaint.done())
        return 0;

    // Then the data module connects to the archive; a failure is reported and start-up goes on.
    DM = new TDM(&app);
    cradix::runGuarded([] { DM->DataModuleCreate(); });

    // Showing the window fills its side panel and resets its first tab.
    mainForm.show();
    return app.exec();
}
