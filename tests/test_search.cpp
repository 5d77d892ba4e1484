// Searching the whole archive and its time line: what the search finds in every kind of record
// and nothing else, the search window driven by the keyboard alone, opening a result or a time
// line item on its own record, and the time line's order, grouping, kinds and "那年今日".
#include "support/ArchiveFixture.h"
#include "support/Controls.h"
#include "support/Forms.h"
#include "support/Pictures.h"
#include "support/TestMain.h"
#include "support/Typing.h"
#include "support/Windows.h"

#include "app/Navigation.h"
#include "core/ArchiveKinds.h"
#include "core/ArchiveSearch.h"
#include "entry/TMain_Form.h"
#include "media/TTimeline_Form.h"
#include "media/TimelineModel.h"
#include "reading/SearchResultModel.h"
#include "reading/TRead_Form.h"
#include "reading/TSearch_Form.h"
#include "ui/Form.h"
#include "ui/TCorrect_Form.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTimerEvent>
#include <QTreeView>

#include <memory>

using namespace cradix;

namespace {

// What the search looks for in the tests: one and two Chinese characters, Latin letters in another
// case than stored, and a percent sign that must match itself.
const QString Stored = QStringLiteral("今天宝宝第一次叫爸爸，搭了 LeGo 积木，满意度 100%！");
// Near every term, never one: the same kind of record must not be found.
const QString Decoy = QStringLiteral("今天宝宝叫了妈妈，搭了 Duplo 积木，满意度 1000 分。");

QVariantMap columns(const QStringList &pairs)
{
    QVariantMap map;
    for (const QString &pair : pairs)
        map.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    return map;
}

// Delivers a timer's tick as its own event.
void tick(QTimer *timer)
{
    QVERIFY(timer->isActive());
    QTimerEvent event(timer->timerId());
    QCoreApplication::sendEvent(timer, &event);
}

// The record a reader shows selected: the one its "修改" opens for correction.
std::optional<qint64> selectedInReader(QWidget *reader, FakePrompter &prompter)
{
    QAbstractButton *edit = nullptr;
    for (auto *candidate : reader->findChildren<QAbstractButton *>(QStringLiteral("EditButton"))) {
        if (candidate->isVisible())
            edit = candidate;
    }
    if (!edit)
        return std::nullopt;
    press(edit, prompter);
    auto *dialog = qobject_cast<TCorrect_Form *>(visibleWindow(QStringLiteral("TCorrect_Form")));
    if (!dialog)
        return std::nullopt;
    const std::optional<qint64> key = dialog->form()->correctedRecord();
    dialog->close();
    releaseClosedWindows();
    return key;
}

} // namespace

class TestSearch : public QObject
{
    Q_OBJECT

    std::unique_ptr<ArchiveFixture> fx;

    // The hits of `term` as "table:key".
    static QStringList hitsOf(const QString &term)
    {
        QStringList found;
        for (const search::Hit &hit : search::find(term))
            found << QStringLiteral("%1:%2").arg(kinds::all()[hit.kind].table).arg(hit.key);
        return found;
    }

    TSearch_Form *openSearch(QWidget *from)
    {
        auto *window = qobject_cast<TSearch_Form *>(navigation().open(from, QStringLiteral("TSearch_Form")));
        return window && QTest::qWaitForWindowExposed(window) ? window : nullptr;
    }

    // Types into the search field and lets the pause end.
    void searchFor(TSearch_Form *window, const QString &term)
    {
        QLineEdit *edit = control<QLineEdit>(window, "SearchEdit");
        edit->setFocus();
        edit->clear();
        typeText(edit, term);
        auto *pause = window->findChild<QTimer *>(QStringLiteral("SearchPause"));
        QVERIFY(pause);
        tick(pause);
        QTRY_VERIFY(!window->searching());
    }

private Q_SLOTS:
    void init()
    {
        fx = std::make_unique<ArchiveFixture>();
        navigation();
    }
    void cleanup()
    {
        deleteAllWindows();
        fx.reset();
    }

    // --- What the search finds -------------------------------------------------------------------

    // Every kind: the record holding the terms is found by each of them (in the column given), its
    // decoy never, and nothing of another kind.
    void findsEachTermInEachKind_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariantMap>("common");
        QTest::addColumn<QString>("group");

        const auto row = [](const char *name, const char *table, const char *column, const QStringList &common,
                            const char *group) {
            QTest::newRow(name) << table << column << columns(common) << group;
        };
        const QString hint = QStringLiteral("提示=请点击**展开阅读**按钮查看详细内容");
        row("diary", "tb_Diary", "日记正文", {"类别=生活日记", "日期=2012年05月01日", "天气=晴", hint}, "生活日记");
        row("physical exam", "tb_Physical", "左眼视力", {"类别=体检档案", "日期=2012年05月01日", "身高=90"}, "体检");
        row("disease", "tb_Disease", "发病初期症状", {"类别=疾病档案", "日期=2012年05月01日", "患病类型=感冒", hint}, "疾病");
        row("injury", "tb_Hurt", "受伤原因", {"类别=意外伤害档案", "日期=2012年05月01日", "伤害类型=擦伤", hint}, "意外伤害");
        row("accounts", "tb_Accounts", "摘要说明", {"类别=支出", "日期=2012-05-01", "收支项目=玩具", "金额=50"}, "宝宝账本");
        row("bests", "tb_Best", "描述", {"类别=宝宝之最", "年龄段=2-3 岁阶段", "项目=最爱的玩具", hint}, "宝宝之最");
        row("celebration", "tb_Celebration", "简要描述", {"类别=庆典记录", "庆典日名称=两周岁", "庆典日期=2012年05月01日", hint}, "庆典");
        row("courses", "tb_Interest", "简要说明", {"类别=学习内容", "学习内容=钢琴", "开始时间=2012年05月01日", hint}, "教育");
        row("school exams", "tb_Education", "考试类型", {"学习阶段=一年级第一学期", "日期=2012-05-01", "数学=98"}, "教育");
        row("awards", "tb_Rewards", "简要概述", {"类别=获奖记录列表", "获奖时间=2012年05月01日", "获奖项目=绘画", hint}, "获奖");
        row("child events", "tb_TavloMemorabilia", "描述", {"类别=宝宝大事记", "大事记项目=第一次", "日期=2012年05月01日", hint}, "宝宝大事记");
        row("family events", "tb_FamiliaMemorabilia", "描述", {"类别=家族大事记", "事件标题=搬家", "日期=2012年05月01日", hint}, "家族大事记");
        row("society events", "tb_SocietyMemorabilia", "新闻摘要", {"类别=社会大事记", "事件标题=奥运", "日期=2012年05月01日", "新闻网址=http://", hint}, "社会大事记");
        row("family members", "tb_Familytree", "特点描述", {"类别=祖父家族", "辈分=宝宝祖辈", "序号=2", "姓名=王大山", "出生日期=1950年01月01日", "提示=请点击**阅读家谱**按钮查看详细内容"}, "家族成员");
        row("photos", "tb_Photo", "介绍", {"类别=成长相册", "拍摄日期=2012年05月01日", "标题=积木", "路径=/照片/1.jpg"}, "照片");
        row("videos", "tb_video", "介绍", {"类别=成长影像", "拍摄日期=2012年05月01日", "标题=积木", "路径=/视频/1.mp4"}, "视频");
    }
    void findsEachTermInEachKind()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QVariantMap, common);
        QFETCH(QString, group);

        QVariantMap holding = common;
        holding.insert(column, Stored);
        QVariantMap decoy = common;
        decoy.insert(column, Decoy);
        fx->insert(table, decoy);
        const qint64 key = fx->insert(table, holding);
        fx->insert(table, decoy);
        const QStringList only{QStringLiteral("%1:%2").arg(table).arg(key)};

        for (const QString &term : {QStringLiteral("爸"), QStringLiteral("爸爸"), QStringLiteral("lEgO"),
                                    QStringLiteral("%"), QStringLiteral("100%")}) {
            QCOMPARE(hitsOf(term), only);
            const QList<search::Hit> hits = search::find(term);
            const search::Hit &hit = hits.first();
            QCOMPARE(kinds::all()[hit.kind].group, group);
            // The excerpt marks the hit as stored.
            QCOMPARE(hit.excerpt.mid(hit.markStart, hit.markLength).toLower(), term.toLower());
        }
        // Wildcards and quotes are characters; the fixed words of a kind are not its records' words.
        for (const QString &term : {QStringLiteral("_"), QStringLiteral("'"), QStringLiteral("10_0"),
                                    QStringLiteral("请点击"), QStringLiteral("爸妈")})
            QCOMPARE(hitsOf(term), QStringList());
        // Blanks around what is typed do not count; nothing typed finds nothing.
        QCOMPARE(hitsOf(QStringLiteral("  爸爸 ")), only);
        QCOMPARE(hitsOf(QStringLiteral("   ")), QStringList());
    }

    // A typed underscore, backslash or quote is matched as itself too.
    void wildcardsAndQuotesMatchThemselves()
    {
        const QVariantMap diary = columns({"类别=生活日记", "日期=2012年05月01日"});
        QVariantMap a = diary;
        a.insert("日记正文", "文件名 a_b.txt");
        QVariantMap b = diary;
        b.insert("日期", "2012年05月02日");
        b.insert("日记正文", R"(路径 C:\照片 与 "引号" 和 '单引号')");
        QVariantMap c = diary;
        c.insert("日期", "2012年05月03日");
        c.insert("日记正文", "文件名 axb.txt");
        const qint64 ka = fx->insert("tb_Diary", a);
        const qint64 kb = fx->insert("tb_Diary", b);
        fx->insert("tb_Diary", c);
        QCOMPARE(hitsOf("a_b"), QStringList{QStringLiteral("tb_Diary:%1").arg(ka)});
        QCOMPARE(hitsOf(R"(C:\照)"), QStringList{QStringLiteral("tb_Diary:%1").arg(kb)});
        QCOMPARE(hitsOf("'单引号'"), QStringList{QStringLiteral("tb_Diary:%1").arg(kb)});
        QCOMPARE(hitsOf("\"引号\""), QStringList{QStringLiteral("tb_Diary:%1").arg(kb)});
    }

    // Results come kind by kind, the newest first, with the excerpt around the hit on one line.
    void resultsAreGroupedNewestFirstWithAnExcerpt()
    {
        fx->insert("tb_Diary", columns({"类别=生活日记", "日期=2011年01月02日", "日记正文=第一行\r\n  发烧 38 度，喝了很多水。"}));
        fx->insert("tb_Diary", columns({"类别=生活日记", "日期=2013年06月07日", "日记正文=又发烧了"}));
        fx->insert("tb_Disease", columns({"类别=疾病档案", "日期=2012年03月04日", "患病类型=发烧"}));
        fx->insert("tb_Best", columns({"类别=宝宝之最", "年龄段=1-2 岁阶段", "项目=发烧时最爱的歌"}));
        const QList<search::Hit> hits = search::find(QStringLiteral("发烧"));
        QStringList seen;
        for (const search::Hit &hit : hits)
            seen << kinds::all()[hit.kind].group + u' ' + hit.date;
        QCOMPARE(seen, (QStringList{"生活日记 2013年06月07日", "生活日记 2011年01月02日", "疾病 2012年03月04日", "宝宝之最 "}));
        QCOMPARE(hits[1].excerpt, QStringLiteral("第一行 发烧 38 度，喝了很多水。"));
        QCOMPARE(hits[1].markStart, 4);
        QCOMPARE(hits[2].title, QStringLiteral("发烧"));
        QCOMPARE(hits[3].title, QStringLiteral("1-2 岁阶段 发烧时最爱的歌"));

        // A long text is cut around the hit, with an ellipsis on each side it was cut.
        int mark = 0;
        const QString text = QString(40, u'甲') + QStringLiteral("发烧") + QString(80, u'乙');
        const QString piece = search::excerptAround(text, 40, 2, mark);
        QVERIFY(piece.startsWith(QChar(0x2026)));
        QVERIFY(piece.endsWith(QChar(0x2026)));
        QCOMPARE(piece.mid(mark, 2), QStringLiteral("发烧"));
        QVERIFY(piece.size() < 60);
    }

    // --- The search window -------------------------------------------------------------------------

    // "搜索档案…" (Ctrl+F) under "工具" of every window with the base menu opens the search; closing it
    // shows the window it came from.
    void theToolsMenuOpensTheSearch()
    {
        TMain_Form *main = showMainWindow();
        QVERIFY(main);
        QAction *item = main->menuItem(QStringLiteral("SearchArchive"));
        QVERIFY(item);
        QCOMPARE(item->text(), QStringLiteral("搜索档案…"));
        QCOMPARE(item->shortcut(), QKeySequence(QKeySequence::Find));
        QVERIFY(main->menu(QStringLiteral("N9"))->actions().contains(item));
        item->trigger();
        auto *search = qobject_cast<TSearch_Form *>(visibleWindow(QStringLiteral("TSearch_Form")));
        QVERIFY(search);
        QCOMPARE(search->windowTitle(), QStringLiteral("搜索档案"));
        QVERIFY(!main->isVisible());
        search->close();
        QVERIFY(main->isVisible());
        releaseClosedWindows();

        // From the read-text-archive window, back to it.
        QWidget *read = navigation().open(main, QStringLiteral("TRead_Form"));
        QVERIFY(QTest::qWaitForWindowExposed(read));
        static_cast<TTP_Form01 *>(read)->menuItem(QStringLiteral("SearchArchive"))->trigger();
        search = qobject_cast<TSearch_Form *>(visibleWindow(QStringLiteral("TSearch_Form")));
        QVERIFY(search);
        search->close();
        QVERIFY(read->isVisible());
    }

    // Typing only restarts the pause; the results come when it ends, grouped by kind with date, age,
    // title and the marked excerpt; a search with no result says so.
    void typingSearchesAfterAPause()
    {
        fx->insert("tb_Birthdate", columns({"宝宝姓名=小宝", "出生日期=2010年03月15日"}));
        fx->insert("tb_Diary", columns({"类别=生活日记", "日期=2013年05月20日", "日记正文=宝宝第一次叫爸爸。"}));
        fx->insert("tb_TavloMemorabilia", columns({"类别=宝宝大事记", "大事记项目=叫爸爸", "日期=2010年03月14日", "描述=还没出生"}));
        TSearch_Form *window = openSearch(nullptr);
        QVERIFY(window);
        QLineEdit *edit = control<QLineEdit>(window, "SearchEdit");
        QVERIFY(edit->hasFocus());
        typeText(edit, QStringLiteral("爸爸"));
        auto *results = control<QTreeView>(window, "SearchResults");
        QCOMPARE(results->model()->rowCount(), 0);
        auto *pause = window->findChild<QTimer *>(QStringLiteral("SearchPause"));
        QVERIFY(pause->isActive());
        tick(pause);
        // The search runs on its own thread; the results come back to the tree.
        QVERIFY(window->searching());
        QCOMPARE(results->model()->rowCount(), 0);
        QTRY_VERIFY(!window->searching());

        QAbstractItemModel *model = results->model();
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("生活日记（1）"));
        QCOMPARE(model->index(1, 0).data().toString(), QStringLiteral("宝宝大事记（1）"));
        const QModelIndex diary = model->index(0, 0, model->index(0, 0));
        QStringList shown;
        for (int c = 0; c < SearchResultModel::ColumnCount; ++c)
            shown << diary.siblingAtColumn(c).data().toString();
        QCOMPARE(shown, (QStringList{"2013年05月20日", "3岁2个月5天", "宝宝第一次叫爸爸。", "宝宝第一次叫爸爸。"}));
        QCOMPARE(diary.siblingAtColumn(SearchResultModel::ExcerptColumn).data(SearchResultModel::MarkRole).toPoint(),
                 QPoint(6, 2));
        const QModelIndex event = model->index(0, 0, model->index(1, 0));
        QCOMPARE(event.siblingAtColumn(SearchResultModel::AgeColumn).data().toString(), QStringLiteral("出生前"));
        QCOMPARE(control<QLabel>(window, "SearchSummary")->text(), QStringLiteral("2 类，共 2 条记录"));

        // A text typed over while its search runs: only the last one's results are shown.
        edit->clear();
        typeText(edit, QStringLiteral("第一次"));
        tick(pause);
        typeText(edit, QStringLiteral("叫妈妈"));
        tick(pause);
        QTRY_VERIFY(!window->searching());
        QCOMPARE(model->rowCount(), 0);
        QCOMPARE(control<QLabel>(window, "SearchSummary")->text(), QStringLiteral("没有找到"));

        searchFor(window, QStringLiteral("奶奶"));
        QCOMPARE(model->rowCount(), 0);
        QCOMPARE(control<QLabel>(window, "SearchSummary")->text(), QStringLiteral("没有找到"));
        QLabel *note = visibleLabel(window, QStringLiteral("没有找到含有“奶奶”的记录。"));
        QVERIFY(note);
        QCOMPARE(note->textFormat(), Qt::PlainText);
    }

    // The keyboard alone: type, Enter goes to the first result, Down moves, Enter opens the record
    // in its reader with that record selected, even beside another of the same title; closing the
    // reader comes back to the results, Escape to the field.
    void theKeyboardSearchesMovesAndOpens_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QVariantMap>("common");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("reader");
        QTest::newRow("diary") << "tb_Diary" << columns({"类别=生活日记", "日记正文=学会了骑车"}) << "日期=2012年05月02日"
                               << "日期=2012年05月01日" << "TTP_Form10";
        QTest::newRow("child events (same title)")
            << "tb_TavloMemorabilia" << columns({"类别=宝宝大事记", "大事记项目=学会了骑车"}) << "日期=2012年05月02日"
            << "日期=2012年05月01日" << "TTP_Form11";
        QTest::newRow("disease") << "tb_Disease" << columns({"类别=疾病档案", "患病类型=学会了骑车后摔伤"})
                                 << "日期=2012年05月02日" << "日期=2012年05月01日" << "TForm17";
        QTest::newRow("family members (same name)")
            << "tb_Familytree" << columns({"类别=祖父家族", "辈分=宝宝祖辈", "序号=2", "姓名=李学会了骑车"})
            << "出生日期=1950年05月02日" << "出生日期=1950年05月01日" << "TTP_Form43";
        QTest::newRow("read window grid (accounts)")
            << "tb_Accounts" << columns({"类别=支出", "收支项目=玩具", "摘要说明=学会了骑车", "金额=5", "支出金额=5"})
            << "日期=2012-05-02" << "日期=2012-05-01" << "TRead_Form";
    }
    void theKeyboardSearchesMovesAndOpens()
    {
        QFETCH(QString, table);
        QFETCH(QVariantMap, common);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, reader);

        QVariantMap one = common;
        one.insert(first.section(u'=', 0, 0), first.section(u'=', 1));
        QVariantMap two = common;
        two.insert(second.section(u'=', 0, 0), second.section(u'=', 1));
        const qint64 newer = fx->insert(table, one);
        const qint64 older = fx->insert(table, two);

        TMain_Form *main = showMainWindow();
        QVERIFY(main);
        QTest::keySequence(main, QKeySequence::Find);
        auto *window = qobject_cast<TSearch_Form *>(visibleWindow(QStringLiteral("TSearch_Form")));
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QLineEdit *edit = control<QLineEdit>(window, "SearchEdit");
        QVERIFY(edit->hasFocus());
        typeText(edit, QStringLiteral("学会了骑车"));
        // Enter does not wait for the pause.
        QTest::keyClick(edit, Qt::Key_Return);
        auto *results = control<QTreeView>(window, "SearchResults");
        QVERIFY(results->hasFocus());
        const auto *model = static_cast<SearchResultModel *>(results->model());
        QCOMPARE(model->recordAt(results->currentIndex())->key, newer);
        QTest::keyClick(results, Qt::Key_Down);
        QCOMPARE(model->recordAt(results->currentIndex())->key, older);

        for (const qint64 key : {older, newer}) {
            QTest::keyClick(results, Qt::Key_Return);
            QWidget *opened = navigation().current(reader);
            QVERIFY(opened);
            QVERIFY(QTest::qWaitForWindowExposed(opened));
            QVERIFY(!window->isVisible());
            QCOMPARE(selectedInReader(opened, *fx->prompter), std::optional<qint64>(key));
            opened->close();
            QVERIFY(window->isVisible());
            releaseClosedWindows();
            // Back with the same result selected.
            QCOMPARE(model->recordAt(results->currentIndex())->key, key);
            QTest::keyClick(results, Qt::Key_Up);
        }
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(results, Qt::Key_Escape);
        QVERIFY(edit->hasFocus());
    }

    // --- The time line -----------------------------------------------------------------------------

    // Opened from the read-text-archive window: newest first under year and month rows with the
    // child's age, "那年今日" on top, the other order, the kinds filter and the jump to a year.
    void theTimelineOrdersGroupsAndFilters()
    {
        fx->clock->set(QDateTime(QDate(2014, 6, 1), QTime(10, 0)));
        fx->insert("tb_Birthdate", columns({"宝宝姓名=小宝", "出生日期=2012年05月20日"}));
        const qint64 birthDiary = fx->insert("tb_Diary", columns({"类别=生活日记", "日期=2012年05月20日", "日记正文=出生了"}));
        const qint64 june = fx->insert("tb_Diary", columns({"类别=生活日记", "日期=2013年06月01日", "日记正文=一岁的儿童节"}));
        const qint64 exam = fx->insert("tb_Physical", columns({"类别=体检档案", "日期=2013年06月15日", "年龄=1岁"}));
        const qint64 spent = fx->insert("tb_Accounts", columns({"类别=支出", "日期=2013-06-01", "收支项目=玩具", "摘要说明=积木", "金额=30", "支出金额=30"}));
        const qint64 uncle = fx->insert("tb_Familytree", columns({"类别=祖父家族", "辈分=宝宝父辈", "序号=3", "姓名=王叔叔", "出生日期=1980年06月01日"}));
        fx->insert("tb_Best", columns({"类别=宝宝之最", "年龄段=0-1 岁阶段", "项目=最爱的歌"}));      // undated
        fx->insert("tb_Diary", columns({"类别=生活日记", "日期=某天", "日记正文=日期不明"})); // no date

        TMain_Form *main = showMainWindow();
        QVERIFY(main);
        auto *read = static_cast<TTP_Form01 *>(navigation().open(main, QStringLiteral("TRead_Form")));
        QVERIFY(QTest::qWaitForWindowExposed(read));
        QAction *item = read->menuItem(QStringLiteral("TimelineItem"));
        QVERIFY(item);
        QCOMPARE(item->text(), QStringLiteral("成长时间轴"));
        item->trigger();
        auto *window = qobject_cast<TTimeline_Form *>(visibleWindow(QStringLiteral("TTimeline_Form")));
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("成长时间轴"));
        auto *view = control<QListView>(window, "TimelineView");
        TimelineModel *model = window->timelineModel();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));

        const auto rows = [&] {
            QStringList texts;
            for (int row = 0; row < model->rowCount(); ++row) {
                const QModelIndex index = model->index(row);
                switch (TimelineModel::RowType(index.data(TimelineModel::RowTypeRole).toInt())) {
                case TimelineModel::RowType::Record:
                    texts << QStringLiteral("  %1 %2 %3")
                                 .arg(index.data(TimelineModel::DateRole).toString(),
                                      index.data(TimelineModel::KindRole).toString(), index.data().toString());
                    break;
                case TimelineModel::RowType::MonthHeader:
                    texts << index.data().toString() + u' ' + index.data(TimelineModel::AgeRole).toString();
                    break;
                default:
                    texts << index.data().toString();
                }
            }
            return texts;
        };
        QCOMPARE(rows(), (QStringList{
                             "那年今日 · 6月1日",
                             "  2013年 生活日记 一岁的儿童节",
                             "  2013年 宝宝账本 玩具 积木",
                             "  1980年 家族成员 王叔叔",
                             "2013年",
                             "2013年6月 1岁",
                             "  06月15日 体检 1岁",
                             "  06月01日 生活日记 一岁的儿童节",
                             "  06月01日 宝宝账本 玩具 积木",
                             "2012年",
                             "2012年5月 出生当月",
                             "  05月20日 生活日记 出生了",
                             "1980年",
                             "1980年6月 出生前",
                             "  06月01日 家族成员 王叔叔",
                         }));
        QCOMPARE(model->recordCount(), 5);
        QCOMPARE(control<QLabel>(window, "TimelineSummary")->text(), QStringLiteral("共 5 条记录"));

        // Oldest first.
        chooseItem(control<QComboBox>(window, "OrderBox"), QStringLiteral("最早的在前"));
        QStringList order;
        for (int row = 0; row < model->rowCount(); ++row) {
            if (const std::optional<RecordRef> record = model->recordAt(row); record && row > 4)
                order << QString::number(record->key) + record->table;
        }
        QCOMPARE(order, (QStringList{QString::number(uncle) + "tb_Familytree", QString::number(birthDiary) + "tb_Diary",
                                     QString::number(june) + "tb_Diary", QString::number(spent) + "tb_Accounts",
                                     QString::number(exam) + "tb_Physical"}));

        // Without diaries and accounts: "那年今日" keeps the relative only, 2012 is gone.
        window->kindBox(QStringLiteral("生活日记"))->click();
        window->kindBox(QStringLiteral("宝宝账本"))->click();
        QCOMPARE(model->recordCount(), 2);
        QCOMPARE(model->years(), (QList<int>{1980, 2013}));
        QCOMPARE(model->index(1).data().toString(), QStringLiteral("王叔叔"));
        QCOMPARE(TimelineModel::RowType(model->index(2).data(TimelineModel::RowTypeRole).toInt()),
                 TimelineModel::RowType::YearHeader);
        // Nothing chosen: nothing listed, and "那年今日" says it has nothing.
        for (QCheckBox *box : window->findChildren<QCheckBox *>()) {
            if (box->isChecked())
                box->click();
        }
        QCOMPARE(model->recordCount(), 0);
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->index(1).data().toString(), QStringLiteral("往年的今天还没有记录"));
        for (QCheckBox *box : window->findChildren<QCheckBox *>())
            box->click();
        QCOMPARE(model->recordCount(), 5);

        // The jump to a year puts its first record current; Enter opens it on that record.
        auto *years = control<QComboBox>(window, "YearBox");
        const int at = years->findText(QStringLiteral("2013年"));
        QVERIFY(at > 0);
        years->setCurrentIndex(at);
        Q_EMIT years->activated(at);
        QCOMPARE(model->recordAt(view->currentIndex().row())->key, june);
        QVERIFY(view->hasFocus());
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(model->recordAt(view->currentIndex().row())->key, spent);
        QTest::keyClick(view, Qt::Key_Return);
        QWidget *reader = navigation().current(QStringLiteral("TRead_Form"));
        QVERIFY(reader && reader != read);
        QVERIFY(QTest::qWaitForWindowExposed(reader));
        QCOMPARE(selectedInReader(reader, *fx->prompter), std::optional<qint64>(spent));
        reader->close();
        QVERIFY(window->isVisible());
        releaseClosedWindows();
        // The read window it was opened from, not the one closed meanwhile.
        window->close();
        QVERIFY(read->isVisible());
    }

    // A photo's row gets the small picture of its file, made off the interface thread.
    void theTimelineShowsPhotosAsPictures()
    {
        const QString path = fx->folder() + QStringLiteral("/公园 1.jpg");
        QImage image(320, 240, QImage::Format_RGB32);
        image.fill(QColor(200, 40, 40));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(jpegBytes(image));
        file.close();
        fx->insert("tb_Photo", columns({"类别=成长相册", "拍摄日期=2013年06月01日", "标题=公园", QStringLiteral("路径=") + path}));
        auto *window = qobject_cast<TTimeline_Form *>(navigation().open(nullptr, QStringLiteral("TTimeline_Form")));
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        TimelineModel *model = window->timelineModel();
        int row = -1;
        for (int r = 0; r < model->rowCount(); ++r) {
            if (model->recordAt(r))
                row = r;
        }
        QVERIFY(row > 0);
        QCOMPARE(model->index(row).data(TimelineModel::PathRole).toString(), path);
        QTRY_VERIFY(!model->index(row).data(Qt::DecorationRole).value<QPixmap>().isNull());
        const QImage shown = model->index(row).data(Qt::DecorationRole).value<QPixmap>().toImage();
        QVERIFY(nearColour(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(200, 40, 40)));
    }
};

CRADIX_TEST_MAIN(TestSearch)
#include "test_search.moc"
