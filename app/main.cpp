#include "Application.h"
#include "DescriptorCheck.h"
#include "Navigation.h"

#include "core/Guard.h"
#include "core/TDM.h"
#include "entry/TMain_Form.h"
#include "ui/ExitAfterFirstPaint.h"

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

    // For start-up measurements (bench/): the program ends after its first paint.
    cradix::ExitAfterFirstPaint exitAfterFirstPaint;
    if (qEnvironmentVariableIsSet("CRADIX_EXIT_AFTER_FIRST_PAINT"))
        app.installEventFilter(&exitAfterFirstPaint);

    // Showing the window fills its side panel and resets its first tab.
    mainForm.show();
    return app.exec();
}
