// Views told of changes: what the data module announces once a write has committed, and every open
// view following a correction made in a dialog, a deletion made in another window and a restored
// archive without being told by whoever wrote, on the same record where it is still there; views of
// other tables, and views nobody sees, read nothing meanwhile.
#include "support/ArchiveFixture.h"
#include "support/Controls.h"
#include "support/Forms.h"
#include "support/Grids.h"
#include "support/TestMain.h"
#include "support/Trees.h"
#include "support/Windows.h"

#include "app/ArchiveCommands.h"
#include "app/Navigation.h"
#include "core/ArchiveBackup.h"
#include "core/ArchiveChanges.h"
#include "core/TDM.h"
#include "family/TTP_Form27.h"
#include "family/TTP_Form43.h"
#include "media/TTimeline_Form.h"
#include "media/TimelineModel.h"
#include "reading/RecordTree.h"
#include "reading/SearchResultModel.h"
#include "reading/TForm17.h"
#include "reading/TRead_Form.h"
#include "reading/TSearch_Form.h"
#include "reading/TreeReaders.h"
#include "ui/TCorrect_Form.h"
#include "ui/TableGrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

#include <memory>

using namespace cradix;

namespace {

const QString Saved = QStringLiteral("  保存成功！");
const QString Hint = QStringLiteral("请点击**展开阅读**按钮查看详细内容");

QVariantMap diary(const char *day, const char *weekday, const char *weather, const char *text)
{
    return {{"类别", "生活日记"}, {"日期", day},      {"星期", weekday}, {"天气", weather},
            {"宝宝状况", "很乖"}, {"日记正文", text}, {"提示", Hint}};
}

QVariantMap exam(const char *day, const char *age, const char *height)
{
    return {{"类别", "体检档案"}, {"日期", day}, {"年龄", age}, {"身高", height}, {"体重", "9"}};
}

QVariantMap relative(const char *name, const char *calledBy)
{
    return {{"类别", "祖父家族"},   {"辈分", "宝宝祖辈"},           {"序号", 2},   {"姓名", name},
            {"宝宝称谓", calledBy}, {"出生日期", "1950年01月01日"}, {"提示", Hint}};
}

// Shows a window as the program shows it and waits until it is on screen.
bool shown(QWidget &window)
{
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

// The rows of a grid as their texts joined by "|", in the order shown.
QStringList rowsOf(const QTableView *grid)
{
    QStringList rows;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        rows << rowTexts(grid, row).join(u'|');
    return rows;
}

// The title the time line shows for a record; empty when it does not list it.
QString lineTitle(TTimeline_Form &line, const RecordRef &record)
{
    const int row = line.timelineModel()->rowOf(record);
    return row < 0 ? QString() : line.timelineModel()->index(row).data().toString();
}

// A record as "table:key"; empty for none.
QString named(const std::optional<RecordRef> &record)
{
    return record ? QStringLiteral("%1:%2").arg(record->table).arg(record->key) : QString();
}

QSet<qint64> keys(std::initializer_list<qint64> list)
{
    return QSet<qint64>(list);
}

} // namespace

class TestViews : public QObject
{
    Q_OBJECT

    std::unique_ptr<ArchiveFixture> fx;

    // The search window with the results of `term`, as Enter in its field gives them.
    static void searchFor(TSearch_Form &search, const QString &term)
    {
        enter(&search, QStringLiteral("SearchEdit"), term);
        search.searchNow();
    }

    // Presses a window's "修改" and gives the correction dialog it opens.
    TCorrect_Form *pressEdit(QWidget *window)
    {
        press(control<QAbstractButton>(window, "EditButton"), *fx->prompter);
        auto *dialog = qobject_cast<TCorrect_Form *>(visibleWindow(QStringLiteral("TCorrect_Form")));
        return dialog && QTest::qWaitForWindowExposed(dialog) ? dialog : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        navigation(); // the program's navigation opens the correction dialog
    }

    void init() { fx = std::make_unique<ArchiveFixture>(); }

    void cleanup()
    {
        deleteAllWindows();
        releaseClosedWindows();
        ArchiveCommands::setRestart(nullptr);
        if (fx) {
            QCOMPARE(fx->prompter->unusedAnswers(), 0);
            fx.reset(); // fails the test on an unexpected error box
        }
    }

    // --- What the data module announces ----------------------------------------------------------

    // Once per committed write, after the outermost transaction: the rows written and deleted of
    // each table; a rollback and a failed statement announce nothing; connecting announces the whole
    // archive.
    void theDataModuleAnnouncesEachCommittedWrite()
    {
        QList<ArchiveChange> heard;
        const QObject listening; // the connections end with the test
        connect(&ArchiveChanges::instance(), &ArchiveChanges::changed, &listening,
                [&heard](const ArchiveChange &change) { heard << change; });

        // A write of its own.
        const qint64 day = DM->append("tb_Diary", {{"日期", "2009年08月16日"}, {"日记正文", "公园"}});
        QCOMPARE(heard.size(), 1);
        QCOMPARE(heard[0].tables(), QStringList{"tb_Diary"});
        QCOMPARE(heard[0].written("tb_Diary"), keys({day}));
        QVERIFY(heard[0].deleted("tb_Diary").isEmpty());
        QVERIFY(!heard[0].touches("tb_Accounts"));
        QVERIFY(!heard[0].isEverything());
        heard.clear();

        // Scopes within a scope: nothing until the outermost commits, then every row of every table
        // at once. A row written and deleted within it is deleted.
        {
            TDM::Transaction outer(*DM);
            const qint64 kept = DM->append("tb_Accounts", {{"金额", "8"}});
            const qint64 spent = DM->append("tb_Accounts", {{"金额", "5"}});
            DM->update("tb_Diary", day, {{"天气", "晴"}});
            DM->remove("tb_Accounts", spent);
            QVERIFY(heard.isEmpty());
            outer.commit();
            QCOMPARE(heard.size(), 1);
            QCOMPARE(heard[0].written("tb_Diary"), keys({day}));
            QCOMPARE(heard[0].written("tb_Accounts"), keys({kept}));
            QCOMPARE(heard[0].deleted("tb_Accounts"), keys({spent}));
            QVERIFY(!heard[0].onlyDeletes("tb_Accounts"));
        }
        heard.clear();

        // A rollback announces nothing, and what it undid is not carried into the next write.
        {
            TDM::Transaction undone(*DM);
            DM->remove("tb_Diary", day);
        }
        QVERIFY(heard.isEmpty());
        QCOMPARE(fx->count("tb_Diary"), 1);
        const qint64 next = DM->append("tb_Diary", {{"日期", "2009年08月17日"}});
        QCOMPARE(heard.size(), 1);
        QCOMPARE(heard[0].tables(), QStringList{"tb_Diary"});
        QCOMPARE(heard[0].written("tb_Diary"), keys({next}));
        QVERIFY(heard[0].deleted("tb_Diary").isEmpty());
        heard.clear();

        // A statement that fails announces nothing.
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 DM->exec("UPDATE tb_Accounts SET 金额 = ?", {QStringLiteral("五元")}));
        QVERIFY_THROWS_EXCEPTION(DbError, DM->append("tb_Accounts", {{"金额", "五元"}}));
        QVERIFY(heard.isEmpty());

        // Emptying a table names every row that went, and only deletions.
        DM->exec("DELETE FROM tb_Diary");
        QCOMPARE(heard.size(), 1);
        QCOMPARE(heard[0].deleted("tb_Diary"), keys({day, next}));
        QVERIFY(heard[0].onlyDeletes("tb_Diary"));
        heard.clear();

        // What a listener writes is a write of its own, committed and announced on its own.
        bool wrote = false;
        connect(&ArchiveChanges::instance(), &ArchiveChanges::changed, &listening,
                [&wrote](const ArchiveChange &) {
                    if (!std::exchange(wrote, true))
                        DM->append("tb_Head", {{"寄语", "回信"}});
                });
        DM->append("tb_Diary", {{"日期", "2009年08月18日"}});
        QCOMPARE(heard.size(), 2);
        QCOMPARE(heard[0].tables(), QStringList{"tb_Diary"});
        QCOMPARE(heard[1].tables(), QStringList{"tb_Head"});
        QCOMPARE(fx->value("SELECT 寄语 FROM tb_Head").toString(), QStringLiteral("回信"));
        heard.clear();

        // Connecting to the archive: whatever was shown may have changed.
        DM->DataModuleCreate();
        QCOMPARE(heard.size(), 1);
        QVERIFY(heard[0].isEverything());
        QVERIFY(heard[0].touches("tb_Diary"));
        QVERIFY(!heard[0].onlyDeletes("tb_Diary"));
    }

    // --- Every open view follows ------------------------------------------------------------------

    // A diary corrected in the dialog of its reader: the reader, the read window's grid, the search
    // results and the time line, all open at once, show the correction; each stays on the record it
    // had selected.
    void aCorrectionShowsInEveryOpenView()
    {
        const qint64 park = fx->insert("tb_Diary", diary("2009年08月16日", "星期日", "晴", "去了公园。"));
        const qint64 zoo
            = fx->insert("tb_Diary", diary("2009年08月17日", "星期一", "阴", "去了公园旁边的动物园。"));

        TRead_Form read;
        QVERIFY(shown(read));
        auto *grid = control<TableGrid>(&read, "DBGrid9");
        clickRow(grid, 1);
        QCOMPARE(grid->selectedKey(), std::optional<qint64>(zoo));
        TTP_Form10 reader;
        QVERIFY(shown(reader));
        QVERIFY(reader.selectRecord({"tb_Diary", park}));
        TSearch_Form search;
        QVERIFY(shown(search));
        searchFor(search, QStringLiteral("公园"));
        QCOMPARE(search.results()->hitCount(), 2);
        search.resultsView()->setCurrentIndex(search.results()->indexOf({"tb_Diary", zoo}));
        TTimeline_Form line;
        QVERIFY(shown(line));
        QCOMPARE(lineTitle(line, {"tb_Diary", park}), QStringLiteral("去了公园。"));

        TCorrect_Form *dialog = pressEdit(&reader);
        QVERIFY(dialog);
        enter(dialog, "RichEdit1", QStringLiteral("在家看书。"));
        enter(dialog, "ComboBox6", QStringLiteral("多云"));
        QCOMPARE(texts(press(control<QPushButton>(dialog, "Button1"), *fx->prompter)), QStringList{Saved});
        QTRY_VERIFY(!dialog->isVisible());

        QCOMPARE(reader.shownKey(), std::optional<qint64>(park));
        QCOMPARE(control<QPlainTextEdit>(&reader, "Memo1")->toPlainText(), QStringLiteral("在家看书。"));
        QCOMPARE(control<QLabel>(&reader, "Label7")->text(), QStringLiteral("多云"));
        QCOMPARE(rowsOf(grid), (QStringList{"2009年8月16日|星期日|多云|很乖|请点击展开阅读按钮查看详细内容",
                                            "2009年8月17日|星期一|阴|很乖|请点击展开阅读按钮查看详细内容"}));
        QCOMPARE(grid->selectedKey(), std::optional<qint64>(zoo));
        QCOMPARE(search.results()->hitCount(), 1);
        QCOMPARE(named(search.results()->recordAt(search.resultsView()->currentIndex())),
                 named(RecordRef{"tb_Diary", zoo}));
        QCOMPARE(lineTitle(line, {"tb_Diary", park}), QStringLiteral("在家看书。"));
    }

    // A physical exam deleted in the read window leaves the health archive's tree, the search results
    // and the time line open beside it; the tree keeps the rest as it stood.
    void aDeletionInOneWindowShowsInEveryOther()
    {
        fx->insert("tb_Birthdate", {{"宝宝性别", "女"}, {"出生日期", "2009年05月01日"}});
        const qint64 spring = fx->insert("tb_Physical", exam("2010年05月01日", "1岁", "75"));
        const qint64 autumn = fx->insert("tb_Physical", exam("2010年11月01日", "1岁6个月", "80"));

        TRead_Form read;
        QVERIFY(shown(read));
        clickTab(read.pageControl(), 1);
        auto *grid = control<TableGrid>(&read, "DBGrid2");
        QVERIFY(grid->selectKey(autumn));
        TForm17 health;
        QVERIFY(shown(health));
        auto *tree = control<QTreeWidget>(&health, "TreeView1");
        QCOMPARE(control<QLabel>(&health, "Label10")->text(), QStringLiteral("80"));
        TSearch_Form search;
        QVERIFY(shown(search));
        searchFor(search, QStringLiteral("岁"));
        QCOMPARE(search.results()->hitCount(), 2);
        TTimeline_Form line;
        QVERIFY(shown(line));
        QVERIFY(line.timelineModel()->rowOf({"tb_Physical", autumn}) >= 0);

        fx->prompter->answerNextConfirmation(true);
        QCOMPARE(press(control<QPushButton>(&read, "Button3"), *fx->prompter).size(), 1);
        QCOMPARE(fx->rowKeys("tb_Physical"), QList<qint64>{spring});

        QCOMPARE(grid->rowCount(), 1);
        QVERIFY(!recordNode(tree, autumn));
        QVERIFY(recordNode(tree, spring));
        QCOMPARE(topTexts(tree), QStringList{"体检档案"});
        QVERIFY(control<QLabel>(&health, "Label10")->text() != QStringLiteral("80"));
        QCOMPARE(search.results()->hitCount(), 1);
        QCOMPARE(
            named(search.results()->recordAt(search.results()->index(0, 0, search.results()->index(0, 0)))),
            named(RecordRef{"tb_Physical", spring}));
        QCOMPARE(line.timelineModel()->rowOf({"tb_Physical", autumn}), -1);
        QVERIFY(line.timelineModel()->rowOf({"tb_Physical", spring}) >= 0);
    }

    // Relatives deleted in the member list leave the family tree open beside it: its generation
    // shows the member that followed, and a generation left without members leaves the tree.
    void membersDeletedInTheListLeaveTheFamilyTree()
    {
        const qint64 first = fx->insert("tb_Familytree", relative("张建国", "爷爷"));
        const qint64 second = fx->insert("tb_Familytree", relative("张建民", "二爷爷"));
        TTP_Form27 list;
        QVERIFY(shown(list));
        TTP_Form43 family;
        QVERIFY(shown(family));
        QVERIFY(family.selectRecord({"tb_Familytree", first}));
        QCOMPARE(control<QLineEdit>(&family, "Edit1")->text(), QStringLiteral("张建国"));

        QVERIFY(list.grid()->selectKey(first));
        fx->prompter->answerNextConfirmation(true);
        QCOMPARE(press(control<QPushButton>(&list, "Button2"), *fx->prompter).size(), 1);
        QCOMPARE(fx->rowKeys("tb_Familytree"), QList<qint64>{second});
        QCOMPARE(control<QLineEdit>(&family, "Edit1")->text(), QStringLiteral("张建民"));
        QTreeWidget *tree = family.treeView();
        QCOMPARE(childTexts(treeNode(tree, "祖父家族")), QStringList{"宝宝祖辈"});

        QVERIFY(list.grid()->selectKey(second));
        fx->prompter->answerNextConfirmation(true);
        QCOMPARE(press(control<QPushButton>(&list, "Button2"), *fx->prompter).size(), 1);
        QCOMPARE(fx->count("tb_Familytree"), 0);
        QCOMPARE(childTexts(treeNode(tree, "祖父家族")), QStringList());
        QCOMPARE(control<QLineEdit>(&family, "Edit1")->text(), QString());
        QVERIFY(!control<QPushButton>(&family, "EditButton")->isEnabled());
    }

    // A restored archive takes the place of the one the open views showed: once it is connected,
    // they show its records.
    void aRestoredArchiveShowsInEveryOpenView()
    {
        const qint64 earlier = fx->insert("tb_Diary", diary("2009年08月01日", "星期六", "晴", "八月第一天"));
        QTemporaryDir elsewhere;
        const QString backup = elsewhere.filePath(QStringLiteral("tavlo-20090801-200000.mdb"));
        ArchiveBackup::copy(fx->databasePath(), backup);
        fx->exec("DELETE FROM tb_Diary");
        const qint64 later = fx->insert("tb_Diary", diary("2009年08月02日", "星期日", "雨", "八月第二天"));
        // The program starting afresh on the restored archive, here in the same windows.
        ArchiveCommands::setRestart([] { DM->DataModuleCreate(); });

        TRead_Form read;
        QVERIFY(shown(read));
        auto *grid = control<TableGrid>(&read, "DBGrid9");
        QCOMPARE(rowsOf(grid), QStringList{"2009年8月2日|星期日|雨|很乖|请点击展开阅读按钮查看详细内容"});
        TTP_Form10 reader;
        QVERIFY(shown(reader));
        QCOMPARE(control<QPlainTextEdit>(&reader, "Memo1")->toPlainText(), QStringLiteral("八月第二天"));
        TTimeline_Form line;
        QVERIFY(shown(line));
        QCOMPARE(lineTitle(line, {"tb_Diary", later}), QStringLiteral("八月第二天"));

        fx->fileChooser->chooseNext(backup);
        fx->prompter->answerNextConfirmation(true);
        control<QAction>(&read, "RestoreArchive")->trigger();
        const QList<Shown> said = fx->prompter->take();
        QCOMPARE(said.size(), 2);
        QVERIFY(said[1].text.startsWith(QStringLiteral("  档案已经恢复。")));

        QCOMPARE(rowsOf(grid), QStringList{"2009年8月1日|星期六|晴|很乖|请点击展开阅读按钮查看详细内容"});
        QCOMPARE(control<QPlainTextEdit>(&reader, "Memo1")->toPlainText(), QStringLiteral("八月第一天"));
        QCOMPARE(line.timelineModel()->recordCount(), 1);
        QCOMPARE(lineTitle(line, {"tb_Diary", earlier}), QStringLiteral("八月第一天"));
    }

    // --- What it costs -----------------------------------------------------------------------------

    // A write reads again only the views shown of the tables it touched: a grid of another table, a
    // tab behind another and a window hidden read nothing, and show the change once they are shown.
    void onlyShownViewsOfTheTablesWrittenReadAgain()
    {
        const qint64 day = fx->insert("tb_Diary", diary("2009年08月16日", "星期日", "晴", "去了公园。"));
        const qint64 spent
            = fx->insert("tb_Accounts", {{"日期", "2009-08-16"}, {"摘要说明", "买衣服"}, {"支出金额", 12}});
        TRead_Form read;
        QVERIFY(shown(read));
        auto *diaries = control<TableGrid>(&read, "DBGrid9");
        auto *accounts = control<TableGrid>(&read, "DBGrid3");
        TTP_Form10 reader;
        QVERIFY(shown(reader));
        reader.hide();
        QSignalSpy diaryReads(diaries->model(), &QAbstractItemModel::modelReset);
        QSignalSpy accountReads(accounts->model(), &QAbstractItemModel::modelReset);
        QSignalSpy treeReads(reader.treeView()->model(), &QAbstractItemModel::modelReset);

        DM->update("tb_Accounts", spent, {{"摘要说明", "买外套"}});
        QCOMPARE(diaryReads.size(), 0);   // another table
        QCOMPARE(accountReads.size(), 0); // its tab is behind the diaries'
        DM->update("tb_Diary", day, {{"天气", "雨"}});
        QCOMPARE(diaryReads.size(), 1);
        QCOMPARE(rowTexts(diaries, 0).value(2), QStringLiteral("雨"));
        QCOMPARE(accountReads.size(), 0);
        QCOMPARE(treeReads.size(), 0); // the reader is hidden

        clickTab(read.pageControl(), 2);
        QCOMPARE(rowTexts(accounts, 0).value(2), QStringLiteral("买外套"));
        QVERIFY(shown(reader));
        QCOMPARE(control<QLabel>(&reader, "Label7")->text(), QStringLiteral("雨"));
    }
};

CRADIX_TEST_MAIN(TestViews)
#include "test_views.moc"
