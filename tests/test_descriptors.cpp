// The descriptor tables name tables, columns and controls that exist: a misspelt name fails here
// instead of being skipped when the code that uses it runs.
#include "support/ArchiveFixture.h"
#include "support/TestMain.h"

#include "analysis/FinanceBook.h"
#include "app/DescriptorCheck.h"
#include "app/Navigation.h"
#include "app/WindowRegistry.h"
#include "core/Errors.h"
#include "core/Schema.h"
#include "core/SchemaCheck.h"
#include "entry/EditArchiveTabs.h"
#include "entry/TMain_Form.h"
#include "media/LinkDialog.h"
#include "ui/Form.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QSet>

using namespace cradix;

namespace {

// Every control of the edit-archive window, all ten tabs built.
std::unique_ptr<TMain_Form> editWindowWithEveryTab()
{
    // Each call to entryTab builds that tab's sheet, so after the loop findChild can reach the
    // controls of every tab from 1 to TabCount.
    auto window = std::make_unique<TMain_Form>();
    for (int tab = 1; tab <= TTP_Form2::TabCount; ++tab)
        window->entryTab(tab);
    return window;
}

// A window of the kind as the program makes it (the edit-archive window with every tab built);
// nullptr for a kind the registry cannot make.
std::unique_ptr<QWidget> builtWindow(const QString &kind)
{
    // The edit-archive window is made here rather than through the registry, so its controls are
    // looked up only after every tab is built.
    if (kind == QLatin1String("TMain_Form"))
        return editWindowWithEveryTab();
    // The first registered row with this kind and a maker wins; a row without a maker is passed
    // over, so a kind registered only as data gives nullptr.
    for (const WindowKind &row : windowRegistry()) {
        if (kind == row.kind && row.make)
            return std::unique_ptr<QWidget>(row.make(nullptr));
    }
    return nullptr;
}

} // namespace

class TestDescriptors : public QObject
{
    Q_OBJECT

    std::unique_ptr<ArchiveFixture> fx;

private Q_SLOTS:
    // QtTest calls init before each test function and cleanup after it, so every test starts on a
    // fresh archive.
    void init() { fx = std::make_unique<ArchiveFixture>(); }
    // Resetting destroys the fixture before the next test's init makes a new one.
    void cleanup() { fx.reset(); }

    // --- The checker itself finds what is wrong ---------------------------------------------

    void theSchemaCheckFindsMisspeltNames()
    {
        // Row a names only what exists, row b misspells a column and row c misspells the table
        // itself.
        const QStringList missing = missingSchemaNames({
            {.owner = "a", .table = "tb_Diary", .columns = {"日期", "日记正文"}},
            {.owner = "b", .table = "tb_Diary", .columns = {"日记正問"}},
            {.owner = "c", .table = "tb_Dairy", .columns = {"日期"}},
        });
        // Messages follow the input order. A missing table is reported as the table alone, without
        // the columns listed under it, so row c gives one message and row a gives none.
        QCOMPARE(missing, (QStringList{"b: tb_Diary.日记正問", "c: table tb_Dairy"}));
    }

    void theArchiveCheckFindsWhatIsMissing()
    {
        // Each kind of check gets one entry that names real things: a column use, a statement and
        // a reference value. With no controls or problems given, the result must be empty.
        const DescriptorRow sound{
            .owner = "sound",
            .uses = {{.table = "tb_Diary", .columns = {"日期"}}},
            .statements = {"SELECT 标题 FROM tb_Name WHERE 类别 = ? ORDER BY rowid"},
            .values = {{.table = "tb_Family", .column = "类别", .values = {"祖父家族"}}},
        };
        QCOMPARE(archiveProblems(sound), QStringList());

        // Every field of the sound row is broken once, Label5 is named twice, and the problems
        // field carries a message of its own.
        const DescriptorRow misspelt{
            .owner = "row",
            .uses = {{.table = "tb_Diary", .columns = {"日其"}}},
            .statements = {"SELECT 标题 FROM tb_Name WHERE 类另 = ?"},
            .values = {{.table = "tb_Family", .column = "类别", .values = {"祖父家簇"}}},
            .controls = {"Label5", "Label6", "Label5"},
            .problems = {"the key label Label50 is none of its value labels"},
        };
        const QStringList problems = archiveProblems(misspelt);
        // Five messages: one each for the column use, the statement, the reference value, the
        // row's own problem and the repeated control. They come in that order.
        QCOMPARE(problems.size(), 5);
        QCOMPARE(problems[0], QStringLiteral("row: tb_Diary.日其"));
        // Only the owner prefix and the misspelt name are checked, so the rest of the statement's
        // message may word the failure in any way.
        QVERIFY2(problems[1].startsWith(QStringLiteral("row: "))
                     && problems[1].contains(QStringLiteral("类另")),
                 qPrintable(problems[1]));
        // A missing reference value is reported as table, column and quoted value after the owner.
        QCOMPARE(problems[2], QStringLiteral("row: no tb_Family.类别 \"祖父家簇\""));
        QCOMPARE(problems[3], QStringLiteral("row: the key label Label50 is none of its value labels"));
        // Label5 appears twice in the list but is reported once, as a name two controls share.
        QCOMPARE(problems[4], QStringLiteral("row: names two controls Label5"));
    }

    void theTabCheckFindsUndeclaredControls()
    {
        // The descriptor is copied, so the changes below leave the shared tab table untouched. The
        // unchanged copy must pass first, so that the two problems counted later come only from
        // the additions.
        FormDescriptor tab = editArchiveTabs().at(7);
        QVERIFY(Form::problemsOf(tab).isEmpty());
        // Both additions name controls the tab does not have, and each is reported separately: one
        // for the required control and one for the column's control.
        tab.required << "Edit61";
        tab.columns << ColumnSource{.column = "描述", .control = "Memo44"};
        QCOMPARE(Form::problemsOf(tab).size(), 2);
    }

    // --- Every descriptor of the program -----------------------------------------------------

    void editTabsNameWhatExists_data()
    {
        // One data row per tab number, from 1 to TabCount.
        QTest::addColumn<int>("tab");
        for (int tab = 1; tab <= TTP_Form2::TabCount; ++tab)
            QTest::addRow("tab %d", tab) << tab;
    }
    void editTabsNameWhatExists()
    {
        QFETCH(int, tab);
        // Descriptors are kept in tab order, so index tab - 1 must carry the number tab, which the
        // next line confirms.
        const FormDescriptor &descriptor = editArchiveTabs().at(tab - 1);
        QCOMPARE(descriptor.tab, tab);
        QCOMPARE(Form::problemsOf(descriptor), QStringList());
        // schemaUsesOf turns the descriptor into the same table-and-columns form that
        // missingSchemaNames checks against the archive.
        QCOMPARE(missingSchemaNames(Form::schemaUsesOf(descriptor)), QStringList());

        const auto window = editWindowWithEveryTab();
        // The names collected are the required controls, the save button, every control a column
        // or a row check reads from, and every link button.
        QStringList names = descriptor.required;
        names << descriptor.saveButton;
        QList<ColumnSource> sources = descriptor.columns;
        for (const RowCheck &check : descriptor.checks)
            sources << check.where;
        for (const ColumnSource &source : std::as_const(sources)) {
            // A source may carry no control; an empty name would find nothing, so it is left out.
            if (!source.control.isEmpty())
                names << source.control;
        }
        for (const LinkButton &link : descriptor.linkButtons)
            names << link.name;
        // The search stays inside this tab's own sheet, so a control that exists only on another
        // tab still fails.
        for (const QString &name : std::as_const(names))
            QVERIFY2(window->tabSheet(tab)->findChild<QWidget *>(name), qPrintable(name));
    }

    // Every member of every family of windows: its tables, columns, statements and reference texts
    // are the archive's, and each control it names stands once where it says.
    void everyDescriptorRowNamesWhatExists_data()
    {
        QTest::addColumn<int>("index");
        // Each data row is named after its owner and carries only an index; the test fetches the
        // row again by that index.
        const QList<DescriptorRow> rows = descriptorRows();
        for (int i = 0; i < rows.size(); ++i)
            QTest::addRow("%s", rows[i].owner.toUtf8().constData()) << i;
    }
    void everyDescriptorRowNamesWhatExists()
    {
        QFETCH(int, index);
        const DescriptorRow row = descriptorRows().at(index);
        const QStringList problems = archiveProblems(row);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("\n"))));

        const std::unique_ptr<QWidget> window = builtWindow(row.window);
        QVERIFY2(window, qPrintable(row.window + QStringLiteral(" is not a window the program makes")));
        // An empty container means the controls are looked for anywhere in the window.
        QWidget *container
            = row.container.isEmpty() ? window.get() : window->findChild<QWidget *>(row.container);
        QVERIFY2(container, qPrintable(row.window + QStringLiteral(" has no ") + row.container));
        for (const QString &control : row.controls) {
            // findChildren searches all descendants. Zero means the name is missing, and two or
            // more mean a lookup by name could land on the wrong one, so exactly one is required.
            const qsizetype found = container->findChildren<QObject *>(control).size();
            QVERIFY2(found == 1, qPrintable(QStringLiteral("%1 holds %2 controls named %3")
                                                .arg(row.container.isEmpty() ? row.window : row.container)
                                                .arg(found)
                                                .arg(control)));
        }
    }

    // The items the figures pages sum are the items the account book's choice boxes offer.
    void figuresItemsAreBooked_data()
    {
        QTest::addColumn<int>("side");
        // The side is stored as an int and cast back to finance::Side in the test.
        QTest::newRow("income") << int(finance::Side::Income);
        QTest::newRow("expense") << int(finance::Side::Expense);
    }
    void figuresItemsAreBooked()
    {
        QFETCH(int, side);
        const auto window = editWindowWithEveryTab();
        // The accounts tab is found by its table, not by a fixed number. It stays 0 when no tab
        // uses that table, which the check after the loop catches.
        int accountTab = 0;
        for (const FormDescriptor &tab : editArchiveTabs()) {
            if (tab.table == QLatin1String(schema::Accounts))
                accountTab = tab.tab;
        }
        QVERIFY(accountTab > 0);
        QSet<QString> offered;
        // The texts offered by every choice box on the tab are pooled, so an item passes if any
        // box lists it.
        for (const QComboBox *box : window->tabSheet(accountTab)->findChildren<QComboBox *>()) {
            for (int i = 0; i < box->count(); ++i)
                offered.insert(box->itemText(i));
        }
        const QStringList items = finance::itemVocabulary(finance::Side(side));
        // An empty vocabulary would pass the loop below without checking anything.
        QVERIFY(!items.isEmpty());
        for (const QString &item : items)
            QVERIFY2(offered.contains(item), qPrintable(item));
    }

    // The button a link dialog's row names is the one the navigation opens the dialog from.
    void eachLinkDialogOpensFromItsButton_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("button");
        // One data row per link dialog, pairing its name with the button its descriptor says opens
        // it.
        for (const LinkDialogDescriptor &d : linkDialogs())
            QTest::newRow(qPrintable(d.dialog)) << d.dialog << d.openedBy;
    }
    void eachLinkDialogOpensFromItsButton()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, button);
        // The registry row is found by matching the dialog's name against each kind.
        const auto row = std::find_if(windowRegistry().begin(), windowRegistry().end(),
                                      [&](const WindowKind &kind) { return dialog == kind.kind; });
        QVERIFY(row != windowRegistry().end());
        // The dialog must have exactly one opener, placed on the edit-archive window and naming
        // the same button.
        QCOMPARE(row->openedBy.size(), std::size_t(1));
        QCOMPARE(row->openedBy[0].window, QLatin1String("TMain_Form"));
        QCOMPARE(row->openedBy[0].control, button);
    }

    // A name the dialog table does not hold is an error the guard reports, not the end of the
    // program.
    void anUnknownLinkDialogIsAnError()
    {
        // An unknown name must throw Error rather than end the program, while a known name returns
        // the entry for that same dialog.
        QVERIFY_THROWS_EXCEPTION(Error, linkDialog(QStringLiteral("TForm99")));
        QCOMPARE(linkDialog(QStringLiteral("TForm41")).dialog, QStringLiteral("TForm41"));
    }

    // descriptorProblems is the whole check run at start-up; any message it returns fails here.
    void theStartUpCheckFindsNothing() { QCOMPARE(descriptorProblems(), QStringList()); }

    // --- The window registry -----------------------------------------------------------------

    void everyOpenerExists_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        // Each opener of each kind becomes its own data row; a kind with no openers adds none.
        for (const WindowKind &row : windowRegistry()) {
            for (const Opener &opener : row.openedBy)
                QTest::addRow("%s by %s %s", qPrintable(row.kind), qPrintable(opener.window),
                              qPrintable(opener.control))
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
        // An opener that stands on any window is checked against the edit-archive window, built
        // with every tab.
        if (window == QLatin1String("TMain_Form") || window == AnyWindow) {
            opener = editWindowWithEveryTab();
        } else {
            for (const WindowKind &row : windowRegistry()) {
                if (window == row.kind && row.make)
                    opener.reset(row.make(nullptr));
            }
        }
        if (!opener)
            QSKIP("the opening window is not built yet");
        // findChild searches all descendants. A null result fails all three casts below, so a
        // missing control fails the same way as one of the wrong type.
        QObject *found = opener->findChild<QObject *>(control);
        // A button or menu item, or a list or grid whose items open the window on a double click.
        QVERIFY2(qobject_cast<QAction *>(found) || qobject_cast<QAbstractButton *>(found)
                     || qobject_cast<QAbstractItemView *>(found),
                 qPrintable(QStringLiteral("%1 has no button, menu item, list or grid %2 opening %3")
                                .arg(window, control, kind)));
    }

    void everyRowIsConsistent_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(windowRegistry().size()); ++i)
            QTest::addRow("%s", qPrintable(windowRegistry()[i].kind)) << i;
    }
    void everyRowIsConsistent()
    {
        QFETCH(int, index);
        const WindowKind &row = windowRegistry()[index];
        // A kind counts as registered when any registry row carries exactly that name.
        const auto registered = [](const QString &kind) {
            for (const WindowKind &other : windowRegistry()) {
                if (kind == other.kind)
                    return true;
            }
            return false;
        };
        // A switch window other than the edit-archive window must name a registered window to
        // return to.
        if (row.how == Opening::Switch && row.kind != QLatin1String("TMain_Form"))
            QVERIFY2(!row.returnsTo.isEmpty() && registered(row.returnsTo),
                     "a switch window returns to a registered window");
        // A modal window may name neither a window to return to nor a way back to the main window.
        if (row.how == Opening::Modal)
            QVERIFY2(row.returnsTo.isEmpty() && row.backToMainBy.isEmpty(), "a modal window only closes");
        for (const Opener &opener : row.openedBy)
            QVERIFY2(opener.window == AnyWindow || registered(opener.window), qPrintable(opener.window));
        // A row without a maker is checked only on its data. When a maker exists, the class it
        // builds must be the class the row's kind names.
        if (row.make) {
            std::unique_ptr<QWidget> window(row.make(nullptr));
            QCOMPARE(QString::fromLatin1(window->metaObject()->className()), row.kind);
        }
    }
};

// The moc output is included after the class because a Q_OBJECT class declared in a .cpp file
// needs its meta-object code compiled in the same unit.
CRADIX_TEST_MAIN(TestDescriptors)
#include "test_descriptors.moc"
