#include "Application.h"
#include "DescriptorCheck.h"
#include "Navigation.h"
#include "ProgramFolderSetup.h"
#include "ProgramInstance.h"

#include "book/BookCommandLine.h"
#include "core/AppFolder.h"
#include "core/FileVersion.h"
#include "core/StartupBackup.h"
#include "core/TDM.h"
#include "entry/TMain_Form.h"
#include "reference/StartupTips.h"
#include "ui/ArchiveReports.h"
#include "ui/ExitAfterFirstPaint.h"
#include "ui/Guard.h"

int main(int argc, char *argv[])
{
    // "--export-book FILE": the book is written without a window, so no display is needed.
    const bool bookOnly = cradix::book::asksForBook(argc, argv);
    if (bookOnly && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    cradix::Application app(argc, argv);
    // It reads the archive read-only, so it may run while the program is open on the same folder.
    if (bookOnly)
        return cradix::book::exportFromCommandLine(app.arguments());

    // One running program per program folder: a second start says so and leaves the archive alone.
    // Without the lock the archive is only read: another run may be writing it.
    cradix::ProgramInstance instance(cradix::AppFolder());
    const cradix::ProgramInstance::Claim claim = instance.claim();
    if (claim == cradix::ProgramInstance::Claim::Held)
        return 0;
    // An installed program's first start lays out its program folder: the archive, cradix.ini, tip.ini.
    cradix::ProgramFolderSetup setup;
    if (claim == cradix::ProgramInstance::Claim::Taken)
        cradix::runGuarded([&setup] { setup.layOut(); });

    // For start-up measurements (bench/): the program ends after its first paint, which is the tip
    // window's when tip.ini asks for one.
    cradix::ExitAfterFirstPaint exitAfterFirstPaint;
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
    if (claim == cradix::ProgramInstance::Claim::Unavailable)
        DM->setReadOnly(instance.readOnlyReason());
    // The first start of a new version brings the archive's reference tables up to its content.
    if (cradix::connectArchive() && claim == cradix::ProgramInstance::Claim::Taken)
        setup.refreshReference(cradix::programVersionText(0));
#ifndef NDEBUG
    if (DM->isConnected()) {
        for (const QString &problem : cradix::descriptorProblems())
            qCritical().noquote() << "descriptor:" << problem;
    }
#endif

    // Showing the window fills its side panel and resets its first tab.
    mainForm.showNotice(setup.notice().text, setup.notice().detail);
    mainForm.show();

    // Once the window has been painted, the archive is checked and backed up off the interface thread.
    // CRADIX_SKIP_START_BACKUP leaves the step out, for start-up measurements (bench/).
    cradix::StartupBackup startupBackup;
    cradix::reportOutcomes(startupBackup);
    if (DM->isConnected() && claim == cradix::ProgramInstance::Claim::Taken
        && !qEnvironmentVariableIsSet("CRADIX_SKIP_START_BACKUP"))
        startupBackup.startAfterFirstPaint(&mainForm);
    const int code = app.exec();
    // The archive is let go before the program folder is (the lock goes with `instance`, after the
    // start-up step has ended).
    delete DM;
    DM = nullptr;
    return code;
}
