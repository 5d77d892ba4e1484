#include "CradixApplication.h"
#include "Navigation.h"
#include "core/TDM.h"
#include "entry/TMain_Form.h"

int main(int argc, char *argv[])
{
    CradixApplication app(argc, argv);
    CradixApplication::applyLook(app);

    // The edit-archive window comes first and touches no data while it is created.
    TMain_Form mainForm;
    // Its menu commands lead to every other window; closing it ends the program.
    navigation().setMainWindow(&mainForm);

    // Then the data module connects to the archive; a failure is reported and start-up goes on.
    DM = new TDM(&app);
    CradixApplication::runGuarded([] { DM->DataModuleCreate(); });

    // Showing the window fills its side panel and resets its first tab.
    mainForm.show();
    const int status = app.exec();
    return status;
}
