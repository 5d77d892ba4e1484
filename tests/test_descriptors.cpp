// The descriptor tables name tables, columns and controls that exist: a misspelt name fails here
// instead of being skipped when the code that uses it runs.
#include "support/ArchiveFixture.h"
#include "support/TestMain.h"

#include "app/DescriptorCheck.h"
#include "app/Navigation.h"
#include "app/WindowRegistry.h"
#include "core/SchemaCheck.h"
#include "entry/EditArchiveTabs.h"
#include "entry/EntryTab.h"
#include "entry/TMain_Form.h"
#include "reading/TRead_Form.h"

#include <QAbstractButton>
#include <QAction>

using namespace cradix;

namespace {

// Every control of the edit-archive window, all ten tabs built.
std::unique_ptr<TMain_Form> editWindowWithEveryTab()
{
    auto window = std::make_unique<TMain_Form>();
    for (int tab = 1; tab <= TTP_Form2::TabCount; ++tab)
        window->entryTab(tab);
    return window;
}

} // namespace

class TestDescriptors : public QObject
{
    Q_OBJECT

    std::unique_ptr<ArchiveFixture> fx;

private Q_SLOTS:
    void init() { fx = std::make_unique<ArchiveFixture>(); }
    void cleanup() { fx.reset(); }

    // --- The checker itself finds what is wrong ---------------------------------------------

    void theSchemaCheckFindsMisspeltNames()
    {
        const QStringList missing = missingSchemaNames({
            {.owner = "a", .table = "tb_Diary", .columns = {"日期", "日记正文"}},
            {.owner = "b", .table = "tb_Diary", .columns = {"日记正問"}},
            {.owner = "c", .table = "tb_Dairy", .columns = {"日期"}},
        });
        QCOMPARE(missing, (QStringList{"b: tb_Diary.日记正問", "c: table tb_Dairy"}));
    }

    void theTabCheckFindsUndeclaredControls()
    {
        EntryTabDescriptor tab = editArchiveTabs().at(7);
        QVERIFY(EntryTab::problemsOf(tab).isEmpty());
        tab.required << "Edit61";
        tab.columns << ColumnSource{.column = "描述", .control = "Memo44"};
        QCOMPARE(EntryTab::problemsOf(tab).size(), 2);
    }

    // --- Every descriptor of the program -----------------------------------------------------

    void editTabsNameWhatExists_data()
    {
        QTest::addColumn<int>("tab");
        for (int tab = 1; tab <= TTP_Form2::TabCount; ++tab)
            QTest::addRow("tab %d", tab) << tab;
    }
    void editTabsNameWhatExists()
    {
        QFETCH(int, tab);
        const EntryTabDescriptor &descriptor = editArchiveTabs().at(tab - 1);
        QCOMPARE(descriptor.tab, tab);
        QCOMPARE(EntryTab::problemsOf(descriptor), QStringList());
        QCOMPARE(missingSchemaNames(EntryTab::schemaUsesOf(descriptor)), QStringList());

        const auto window = editWindowWithEveryTab();
        QStringList names = descriptor.required;
        names << descriptor.saveButton;
        for (const ColumnSource &source : descriptor.key + descriptor.columns) {
            if (!source.control.isEmpty())
                names << source.control;
        }
        for (const LinkButton &link : descriptor.linkButtons)
            names << link.name;
        for (const QString &name : std::as_const(names))
            QVERIFY2(window->tabSheet(tab)->findChild<QWidget *>(name), qPrintable(name));
    }

    void readPagesNameWhatExists() { QCOMPARE(missingSchemaNames(TRead_Form::schemaUses()), QStringList()); }

    void theStartUpCheckFindsNothing() { QCOMPARE(descriptorProblems(), QStringList()); }

    // --- The window registry -----------------------------------------------------------------

    void everyOpenerExists_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        for (const WindowKind &row : windowRegistry()) {
            for (const Opener &opener : row.openedBy)
                QTest::addRow("%s by %s %s", row.kind, opener.window, opener.control)
                    << row.kind << opener.window << opener.control;
        }
    }
    void everyOpenerExists()
    {
        QFETCH(QString, kind);
        QFETCH(QString, window);
        QFETCH(QString, control);
        // The opener window is made as the program makes it; one not built yet cannot be checked.
        std::unique_ptr<QWidget> opener;
        if (window == QLatin1String("TMain_Form") || window == QLatin1String(AnyWindow)) {
            opener = editWindowWithEveryTab();
        } else {
            for (const WindowKind &row : windowRegistry()) {
                if (window == QLatin1String(row.kind) && row.make)
                    opener.reset(row.make(nullptr));
            }
        }
        if (!opener)
            QSKIP("the opening window is not built yet");
        QObject *found = opener->findChild<QObject *>(control);
        QVERIFY2(
            qobject_cast<QAction *>(found) || qobject_cast<QAbstractButton *>(found),
            qPrintable(
                QStringLiteral("%1 has no button or menu item %2 opening %3").arg(window, control, kind)));
    }

    void everyRowIsConsistent_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(windowRegistry().size()); ++i)
            QTest::addRow("%s", windowRegistry()[i].kind) << i;
    }
    void everyRowIsConsistent()
    {
        QFETCH(int, index);
        const WindowKind &row = windowRegistry()[index];
        const auto registered = [](const char *kind) {
            for (const WindowKind &other : windowRegistry()) {
                if (QLatin1String(kind) == QLatin1String(other.kind))
                    return true;
            }
            return false;
        };
        if (row.how == Opening::Switch && QLatin1String(row.kind) != QLatin1String("TMain_Form"))
            QVERIFY2(row.returnsTo && registered(row.returnsTo),
                     "a switch window returns to a registered window");
        if (row.how == Opening::Modal)
            QVERIFY2(!row.returnsTo && !row.backToMainBy, "a modal window only closes");
        for (const Opener &opener : row.openedBy)
            QVERIFY2(QLatin1String(opener.window) == QLatin1String(AnyWindow) || registered(opener.window),
                     opener.window);
        if (row.make) {
            std::unique_ptr<QWidget> window(row.make(nullptr));
            QCOMPARE(QString::fromLatin1(window->metaObject()->className()), QString::fromLatin1(row.kind));
        }
    }
};

CRADIX_TEST_MAIN(TestDescriptors)
#include "test_descriptors.moc"
