// Moving between windows: menu commands and item states of each window, the switch, modal and
// close protocols, the mode switch between editing and reading, the feedback window and the maker's
// web pages.
#include "support/ArchiveFixture.h"
#include "support/Controls.h"
#include "support/Files.h"
#include "support/StandIns.h"
#include "support/TestMain.h"
#include "support/Typing.h"
#include "support/Windows.h"

#include "app/Navigation.h"
#include "app/TForm37.h"
#include "app/WindowRegistry.h"
#include "core/ProgramLinks.h"
#include "entry/TMain_Form.h"
#include "reading/TRead_Form.h"
#include "ui/TTP_Form01.h"

#include <QAccessible>
#include <QAction>
#include <QDialog>
#include <QMainWindow>
#include <QMenuBar>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>

using namespace cradix;

namespace {

// The windows the items of only some windows open.
const QHash<QString, QString> OwnItemTargets = {
    {"N2", "TBirth_Form"}, {"N3", "TForm32"},    {"N5", "TFamilytree_Form"},
    {"N6", "TTP_Form27"},  {"N25", "TSet_Form"},
};

// The modal windows the items of every window open.
const QHash<QString, QString> SharedItemTargets = {
    {"N10", "TTP_Form54"}, {"N11", "TTP_Form55"}, {"N12", "TTP_Form56"},
    {"N15", "TTP_Form57"}, {"N22", "TForm25"},    {"N18", "TForm37"},
};

// Window kinds built by other parts of the program; the tests put stand-ins in their place.
const QStringList SwitchStandIns = {
    "TBirth_Form", "TForm32",    "TFamilytree_Form", "TTP_Form27", "TSet_Form",   "TDisease_Form",
    "THurt_Form",  "TEdu_Form",  "TTP_Form29",       "TTP_Form30", "TTP_Form10",  "TTP_Form11",
    "TTP_Form12",  "TTP_Form13", "TTP_Form14",       "TTP_Form15", "TTP_Form16",  "TTP_Form26",
    "TForm17",     "TOFA_Form",  "TAnalyze_Form",    "TTP_Form43", "TPhoto_Form", "TVideo_Form",
};
const QStringList ModalStandIns = {"TTP_Form54", "TTP_Form55", "TTP_Form56", "TTP_Form57", "TForm25"};

// Writes the three program links in one call; tests pass {} for the links they don't exercise.
void writeLinks(const QString &update, const QString &music, const QString &email)
{
    writeProgramLinks({{"update_page", update}, {"music_page", music}, {"feedback_email", email}});
}

// Counts visible top-level windows but skips popup menus, so an open menu does not change the
// count that tests compare before and after a command.
int visibleWindowCount()
{
    int count = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        count += w->isVisible() && w->isWindow() && !qobject_cast<QMenu *>(w) ? 1 : 0;
    return count;
}

} // namespace

class TestNavigation : public QObject
{
    Q_OBJECT

    std::unique_ptr<ArchiveFixture> fx;
    // QPointer becomes null once the main window is deleted, for example by deleteAllWindows in
    // cleanup, so tests never hold a dangling window.
    QPointer<TMain_Form> main;
    StandIns standIns;

    // The fixture is made before the main window is shown; the fixture of the previous test was
    // reset in cleanup.
    void startProgram()
    {
        fx = std::make_unique<ArchiveFixture>();
        main = showMainWindow();
    }

    // Returns null for a window that is not a TTP_Form01, so callers check the result with QVERIFY
    // before using it.
    static TTP_Form01 *form(QWidget *window) { return qobject_cast<TTP_Form01 *>(window); }

    // Opens a window of the kind from the main window the way the program does: the read window is
    // the real one, other kinds are stand-ins.
    QWidget *openFromMain(const QString &kind)
    {
        // The main window is already shown by startProgram, so asking for it returns that window
        // instead of opening a second one.
        if (kind == QLatin1String("TMain_Form"))
            return main;
        return navigation().open(main, kind);
    }

private Q_SLOTS:
    void init()
    {
        for (const QString &kind : SwitchStandIns)
            standIns.add(kind, StandIns::Shape::Framed);
        for (const QString &kind : ModalStandIns)
            standIns.add(kind, StandIns::Shape::Modal);
    }

    void cleanup()
    {
        deleteAllWindows();
        standIns.clear();
        // fx is null when a test never reached startProgram.
        if (fx) {
            fx.reset(); // fails the test on an unexpected error box
        }
    }

    // --- Menu items of each window ---------------------------------------------------------

    void menuItemsOfEachWindow_data()
    {
        // The state is one of "hidden", "disabled", "works", or "nothing", which means the item is
        // visible and enabled but opens no window.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("state");
        // The items N2 N3 N5 N6 N25, which only some windows command, in each window.
        const struct
        {
            QStringList windows;
            QStringList states;
        } table[] = {
            {{"TMain_Form"}, {"works", "disabled", "works", "disabled", "works"}},
            {{"TRead_Form"}, {"disabled", "works", "disabled", "works", "disabled"}},
            {{"TSet_Form"}, {"disabled", "disabled", "disabled", "disabled", "disabled"}},
            {{"TAnalyze_Form"}, {"nothing", "nothing", "nothing", "nothing", "nothing"}},
            {{"TBirth_Form", "TDisease_Form", "THurt_Form", "TEdu_Form", "TFamilytree_Form", "TOFA_Form",
              "TTP_Form27", "TTP_Form29", "TTP_Form30"},
             {"hidden", "hidden", "hidden", "hidden", "disabled"}},
        };
        // The states of each table row follow this order, so states[i] belongs to own[i]; in the
        // TRead_Form row, for example, N3 gets "works" and N25 gets "disabled".
        const QStringList own = {"N2", "N3", "N5", "N6", "N25"};
        for (const auto &row : table) {
            for (const QString &window : row.windows) {
                for (int i = 0; i < own.size(); ++i)
                    QTest::addRow("%s %s", qPrintable(window), qPrintable(own[i]))
                        << window << own[i] << row.states[i];
            }
        }
        // The tools and about items work in every window with the menu.
        for (const char *window : {"TMain_Form", "TRead_Form", "TAnalyze_Form", "TBirth_Form"}) {
            // Gives rows such as "TBirth_Form N10", each expecting the shared item to open its
            // modal window.
            for (const char *item : {"N10", "N11", "N12", "N15", "N22", "N18"})
                QTest::addRow("%s %s", window, item) << window << item << "works";
        }
        // Hidden in every window, with no command.
        for (const char *item : {"N13", "N14", "N19"})
            QTest::addRow("TRead_Form %s", item) << "TRead_Form" << item << "hidden";
    }
    // Opens the window, finds the item, and checks it as far as its state requires: only its
    // visibility, its enabled flag, or what triggering it opens.
    void menuItemsOfEachWindow()
    {
        QFETCH(QString, window);
        QFETCH(QString, item);
        QFETCH(QString, state);
        startProgram();
        // Every window is opened directly from the main window, even kinds such as TAnalyze_Form
        // that are reached through the read window elsewhere.
        TTP_Form01 *shown = form(openFromMain(window));
        QVERIFY(shown && shown->isVisible());
        QAction *action = shown->menuItem(item);
        QVERIFY(action);

        // A hidden item is checked for visibility only; it has no command to trigger.
        if (state == QLatin1String("hidden")) {
            QVERIFY(!action->isVisible());
            return;
        }
        QVERIFY(action->isVisible());
        // Both "works" and "nothing" need an enabled item; only "disabled" expects it greyed out.
        QCOMPARE(action->isEnabled(), state != QLatin1String("disabled"));
        if (state == QLatin1String("disabled"))
            return;

        // Every item that gets this far is in exactly one of the two maps; the hidden items N13,
        // N14 and N19, which are in neither, returned above.
        const bool modal = SharedItemTargets.contains(item);
        const QString target = modal ? SharedItemTargets.value(item) : OwnItemTargets.value(item);
        // Counted before the trigger so that the "nothing" case can show that no window was added.
        const int before = visibleWindowCount();
        action->trigger();
        QWidget *opened
            = visibleWindow(target == QLatin1String("TForm37") ? target : StandIns::nameOf(target));
        // Nothing opened, no window added, and the calling window still shown.
        if (state == QLatin1String("nothing")) {
            QVERIFY(!opened);
            QCOMPARE(visibleWindowCount(), before);
            QVERIFY(shown->isVisible());
        } else if (modal) {
            QVERIFY(opened);
            QVERIFY(opened->isModal());
            QVERIFY(shown->isVisible());
        } else {
            QVERIFY(opened);
            QCOMPARE(navigation().current(target), opened);
            QVERIFY(!shown->isVisible());
        }
    }

    // With no factory for TBirth_Form, N2 must leave the main window alone as the only visible
    // window; an error box would also fail the test in cleanup.
    void aCommandForAWindowNotBuiltYetDoesNothing()
    {
        startProgram();
        navigation().setFactory("TBirth_Form", nullptr);
        main->menuItem("N2")->trigger();
        QCOMPARE(visibleWindowCount(), 1);
        QVERIFY(main->isVisible());
    }

    // --- Switching and closing -------------------------------------------------------------

    void editReadEditReadGivesAFreshReadWindow()
    {
        startProgram();
        // A half-typed exam on the edit window is cleared when the window comes back.
        main->pageControl()->setCurrentIndex(1);
        auto *height = control<QLineEdit>(main, "Edit22");
        typeText(height, QStringLiteral("75"));
        main->menuItem("N8")->trigger();
        // N8 switches to the read window, and the edit window is hidden.
        QPointer<QWidget> first = navigation().current("TRead_Form");
        QVERIFY(qobject_cast<TRead_Form *>(first));
        QVERIFY(first->isVisible());
        QVERIFY(!main->isVisible());
        QCOMPARE(first->windowTitle(), QStringLiteral("阅读文字档案"));
        auto *tabs = control<QTabWidget>(first, "PageControl1");
        // Tab 4 is chosen here so that tab 0 on the second read window shows it was built fresh
        // and is not this one shown again.
        tabs->setCurrentIndex(4);

        form(first)->menuItem("N8")->trigger();
        QVERIFY(main->isVisible());
        QVERIFY(!first->isVisible());
        QCOMPARE(main->pageControl()->currentIndex(), 1);
        QCOMPARE(height->text(), QString());
        // Deletes the closed windows, which nulls the QPointer to the first read window.
        releaseClosedWindows();
        QVERIFY(!first); // released

        main->menuItem("N8")->trigger();
        QWidget *second = navigation().current("TRead_Form");
        QVERIFY(second && second->isVisible());
        QVERIFY(!main->isVisible());
        QCOMPARE(control<QTabWidget>(second, "PageControl1")->currentIndex(), 0);
    }

    void closingAWindowShowsTheOneItReturnsTo_data()
    {
        // Each path is a chain of windows: one step from main returns to main, and steps through
        // the read window or deeper return to the window just before the last.
        QTest::addColumn<QStringList>("path"); // opened one after the other from the main window
        QTest::addColumn<QString>("shown");    // what closing the last one shows
        for (const char *kind : {"TBirth_Form", "TFamilytree_Form", "TSet_Form", "TDisease_Form",
                                 "THurt_Form", "TEdu_Form", "TRead_Form", "TTP_Form29", "TTP_Form30"})
            QTest::newRow(kind) << QStringList{kind} << "TMain_Form";
        for (const char *kind :
             {"TForm32", "TTP_Form27", "TTP_Form10", "TTP_Form11", "TTP_Form12", "TTP_Form13", "TTP_Form14",
              "TTP_Form15", "TTP_Form16", "TTP_Form26", "TForm17", "TOFA_Form", "TAnalyze_Form"})
            QTest::newRow(kind) << QStringList{"TRead_Form", kind} << "TRead_Form";
        QTest::newRow("TTP_Form43") << QStringList{"TRead_Form", "TTP_Form27", "TTP_Form43"} << "TTP_Form27";
        QTest::newRow("TPhoto_Form") << QStringList{"TTP_Form29", "TPhoto_Form"} << "TTP_Form29";
        QTest::newRow("TVideo_Form") << QStringList{"TTP_Form30", "TVideo_Form"} << "TTP_Form30";
    }
    void closingAWindowShowsTheOneItReturnsTo()
    {
        QFETCH(QStringList, path);
        QFETCH(QString, shown);
        startProgram();
        QWidget *caller = main;
        QList<QPointer<QWidget>> opened;
        // Each kind is opened from the window opened before it; for example, the TTP_Form43 path
        // goes main, TRead_Form, TTP_Form27, TTP_Form43.
        for (const QString &kind : path) {
            caller = navigation().open(caller, kind);
            QVERIFY(caller && caller->isVisible());
            opened << caller;
        }
        // Only the last window of the chain may be visible; every caller before it and the main
        // window are hidden.
        for (int i = 0; i + 1 < opened.size(); ++i)
            QVERIFY(!opened[i]->isVisible());
        QVERIFY(!main->isVisible());

        QPointer<QWidget> last = opened.last();
        // The close must be accepted, and it returns true.
        QVERIFY(last->close());
        QWidget *back = navigation().current(shown);
        QVERIFY(back->isVisible());
        QVERIFY(!last->isVisible());
        // Exactly one window stays visible after the close: the one it returned to.
        QCOMPARE(visibleWindowCount(), 1);
        releaseClosedWindows();
        QVERIFY(!last); // a closed window is never shown again
    }

    // A menu that would open onto nothing is not shown: every top-level menu of a window shows at
    // least one item, and a window without any such menu shows no menu bar.
    void menusWithNothingToOpenAreHidden_data()
    {
        QTest::addColumn<QStringList>("path"); // opened one after the other from the main window
        QTest::addColumn<QStringList>("menus"); // the top-level menus shown, in order
        // The full list of top-level menus in menu-bar order; each row expects a subset of it, in
        // the same order.
        const QStringList all = {"宝宝资料", "荣耀家族", "转换模式", "工具", "关于"};
        QTest::newRow("TMain_Form") << QStringList{} << all;
        QTest::newRow("TRead_Form") << QStringList{"TRead_Form"} << all;
        for (const char *kind : {"TSet_Form"})
            QTest::newRow(kind) << QStringList{kind} << QStringList{"宝宝资料", "荣耀家族", "工具", "关于"};
        for (const char *kind : {"TFamilytree_Form", "TBirth_Form", "TDisease_Form", "THurt_Form", "TEdu_Form"})
            QTest::newRow(kind) << QStringList{kind} << QStringList{"工具", "关于"};
        for (const char *kind : {"TTP_Form29", "TTP_Form30"})
            QTest::newRow(kind) << QStringList{kind} << QStringList{"转换模式", "工具", "关于"};
        for (const char *kind : {"TTP_Form27", "TOFA_Form"})
            QTest::newRow(kind) << QStringList{"TRead_Form", kind} << QStringList{"工具", "关于"};
        QTest::newRow("TAnalyze_Form") << QStringList{"TRead_Form", "TAnalyze_Form"}
                                       << QStringList{"宝宝资料", "荣耀家族", "工具", "关于"};
        for (const char *kind : {"TTP_Form10", "TTP_Form13", "TForm17"})
            QTest::newRow(kind) << QStringList{"TRead_Form", kind} << QStringList{};
    }
    void menusWithNothingToOpenAreHidden()
    {
        QFETCH(QStringList, path);
        QFETCH(QStringList, menus);
        standIns.clear(); // the real windows
        startProgram();
        QWidget *window = main;
        for (const QString &kind : path) {
            window = navigation().open(window, kind);
            QVERIFY(window && window->isVisible());
        }
        auto *shown = qobject_cast<QMainWindow *>(window);
        QVERIFY(shown);
        QMenuBar *bar = shown->menuBar();
        QStringList titles;
        // Hidden top-level menus are skipped; each shown one needs a submenu with at least one
        // visible item that is not a separator, and a failure names the menu.
        for (QAction *top : bar->actions()) {
            if (!top->isVisible())
                continue;
            titles << top->text();
            QVERIFY(top->menu());
            bool hasItem = false;
            for (QAction *item : top->menu()->actions())
                hasItem = hasItem || (item->isVisible() && !item->isSeparator());
            QVERIFY2(hasItem, qPrintable(top->text()));
        }
        QCOMPARE(titles, menus);
        // The bar is shown only if some menu is expected, so TTP_Form10, TTP_Form13 and TForm17
        // show no bar.
        QCOMPARE(bar->isVisible(), !menus.isEmpty());
    }

    // Every window the program opens is a main window or a dialog, which assistive technology
    // announces as a window (a plain widget is announced as a mere filler).
    void everyWindowIsAWindowToAssistiveTechnology()
    {
        standIns.clear(); // the real windows
        startProgram();
        int made = 0;
        // Walks every registered kind that has a maker; the main window is not made again but is
        // checked as the one already shown, and the unique_ptr deletes each made window at the end
        // of its pass.
        for (const WindowKind &kind : windowRegistry()) {
            if (!kind.make)
                continue;
            std::unique_ptr<QWidget> window(kind.kind == QLatin1String("TMain_Form") ? nullptr : kind.make(main));
            QWidget *w = window ? window.get() : main.data();
            // Failure messages carry the kind name, so a failing kind can be found in the output.
            QVERIFY2(qobject_cast<QMainWindow *>(w) || qobject_cast<QDialog *>(w), qPrintable(kind.kind));
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(w);
            QVERIFY2(accessible, qPrintable(kind.kind));
            QVERIFY2(accessible->role() == QAccessible::Window || accessible->role() == QAccessible::Dialog,
                     qPrintable(kind.kind));
            ++made;
        }
        // More than 40 kinds must really have been checked, so an empty or nearly empty registry
        // cannot pass.
        QVERIFY(made > 40);
        // Making all the windows must not have raised any prompt.
        QVERIFY(fx->prompter->take().isEmpty());
    }

    void aModalWindowLeavesItsCallerVisible()
    {
        startProgram();
        main->menuItem("N8")->trigger();
        auto *read = form(navigation().current("TRead_Form"));
        read->menuItem("N10")->trigger();
        QPointer<QWidget> handbook = visibleWindow(StandIns::nameOf("TTP_Form54"));
        QVERIFY(handbook);
        QCOMPARE(handbook->windowModality(), Qt::ApplicationModal);
        QVERIFY(read->isVisible());

        // Closing and deleting the modal window must leave the read window as it was and keep the
        // main window hidden; closing it switches nothing.
        handbook->close();
        releaseClosedWindows();
        QVERIFY(!handbook);
        QVERIFY(read->isVisible());
        QVERIFY(!main->isVisible());
    }

    // --- The about menu --------------------------------------------------------------------

    void theFeedbackWindow_data()
    {
        // One row with a feedback address and one with an empty address.
        QTest::addColumn<QString>("email");
        QTest::newRow("with an address") << "feedback@example.org";
        QTest::newRow("without an address") << "";
    }
    void theFeedbackWindow()
    {
        QFETCH(QString, email);
        startProgram();
        // The address is written after startup and must still appear, so the window takes it when
        // N18 opens it.
        writeLinks({}, {}, email);
        main->menuItem("N18")->trigger();
        QPointer<QWidget> feedback = visibleWindow("TForm37");
        QVERIFY(qobject_cast<TForm37 *>(feedback));
        QVERIFY(feedback->isModal());
        QVERIFY(main->isVisible());
        QCOMPARE(feedback->windowTitle(), QStringLiteral("意见反馈"));
        QCOMPARE(feedback->size(), QSize(493, 254));
        // The window has neither a minimize nor a maximize button.
        QVERIFY(!(feedback->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

        const auto label = [&](const char *name) { return control<QLabel>(feedback, name); };
        QCOMPARE(label("Label1")->text(), QStringLiteral("您的需求就是我们的使命！"));
        QVERIFY(!label("Image1")->pixmap().isNull());
        // With no address, Label2 is hidden and Label3 holds only the thanks; with an address,
        // Label3 holds the address followed by the thanks.
        if (email.isEmpty()) {
            QVERIFY(!label("Label2")->isVisible());
            QCOMPARE(label("Label3")->text(), QStringLiteral("谢谢！"));
        } else {
            QVERIFY(label("Label2")->isVisible());
            QCOMPARE(label("Label2")->text(), QStringLiteral("请将您对软件的要求或修改建议发 Email  至："));
            QCOMPARE(label("Label3")->text(), email + QStringLiteral("     谢谢！"));
        }

        auto *close = control<QPushButton>(feedback, "Button1");
        QCOMPARE(close->text(), QStringLiteral("关闭"));
        // A real click on the close button; after the release the window is gone and the main
        // window is still shown.
        QTest::mouseClick(close, Qt::LeftButton);
        releaseClosedWindows();
        QVERIFY(!feedback);
        QVERIFY(main->isVisible());
    }

    void webPagesNeedTheirAddresses()
    {
        startProgram();
        // Without a links file, both web-page items start disabled.
        QVERIFY(!QFile::exists(ProgramLinks::fileName()));
        QVERIFY(!main->menuItem("N21")->isEnabled());
        QVERIFY(!main->menuItem("N17")->isEnabled());

        // The file as shipped: present, addresses empty.
        writeLinks({}, {}, {});
        // The read window is built after the empty addresses are written and still shows both
        // items disabled.
        main->menuItem("N8")->trigger();
        auto *read = form(navigation().current("TRead_Form"));
        QVERIFY(!read->menuItem("N21")->isEnabled());
        QVERIFY(!read->menuItem("N17")->isEnabled());

        // Once the addresses are written, the main window shown again by N8 enables both items, so
        // their state is refreshed when a window comes back.
        writeLinks("https://example.org/update.html", "https://example.org/music.html", {});
        read->menuItem("N8")->trigger();
        QVERIFY(main->isVisible());
        QVERIFY(main->menuItem("N21")->isEnabled());
        QVERIFY(main->menuItem("N17")->isEnabled());
        main->menuItem("N21")->trigger();
        main->menuItem("N17")->trigger();
        QCOMPARE(fx->desktop->openedUrls, (QList<QUrl>{QUrl("https://example.org/update.html"),
                                                       QUrl("https://example.org/music.html")}));
    }

    // --- Ending the program ----------------------------------------------------------------

    void closingTheEditWindowEndsTheProgram()
    {
        startProgram();
        // Only the navigation may end the program here, not Qt's last-window rule.
        QGuiApplication::setQuitOnLastWindowClosed(false);
        // If the program has not ended after ten seconds, the loop exits with status 1, so the
        // test fails instead of hanging.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        watchdog.start(10000);
        // The close is queued so that it runs inside the event loop that exec starts below.
        QTimer::singleShot(0, main, [this] { main->close(); });
        const int status = QCoreApplication::exec();
        watchdog.stop();
        // Restores Qt's default for the tests that follow.
        QGuiApplication::setQuitOnLastWindowClosed(true);
        // Status 0 means the loop was ended by the program, not by the watchdog.
        QCOMPARE(status, 0);
        QVERIFY(!main->isVisible());
    }
};

// Defines the program entry point that runs this test class.
CRADIX_TEST_MAIN(TestNavigation)
#include "test_navigation.moc"
