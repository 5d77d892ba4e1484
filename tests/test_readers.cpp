// The tree readers and the health archive window: what each reader's tree and details show, the
// record each node stands for, the linked photo and video, the news address, the health tabs with
// their deletion rules and growth reference, and the growth chart.
#include "support/ArchiveFixture.h"
#include "support/Controls.h"
#include "support/Files.h"
#include "support/Forms.h"
#include "support/TestMain.h"
#include "support/Trees.h"
#include "support/Typing.h"
#include "support/Windows.h"

#include "app/Navigation.h"
#include "core/GrowthCurves.h"
#include "media/PhotoView.h"
#include "media/TPhotoViewer_Form.h"
#include "reading/GrowthChartPage.h"
#include "reading/TForm17.h"
#include "reading/TRead_Form.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGraphicsSimpleTextItem>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScatterSeries>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

using namespace cradix;

namespace {

// Where the read window offers each reader: its tab (and bottom tab) and its "展开阅读" button.
const struct ReaderPlace
{
    // The reader's class name. placeOf matches it against the kind a test passes, and
    // eachReaderShowsItsRecords checks that the widget opened has this class name.
    const char *kind;
    // One-based tab number on the read window's page control; openReader subtracts one, so
    // TForm17's 2 selects index 1.
    int tab;
    // Index on the read window's PageControl3 to select as well, or -1 when the reader has no
    // bottom tab; in the table only TTP_Form26 uses one (index 0).
    int subTab;
    // Object name of the read window's QPushButton that opens this reader; converted from Latin-1
    // before the lookup.
    const char *button;
} ReaderPlaces[] = {
    {"TTP_Form10", 1, -1, "Button1"},  {"TForm17", 2, -1, "Button4"},     {"TTP_Form14", 4, -1, "Button7"},
    {"TTP_Form15", 5, -1, "Button9"},  {"TTP_Form26", 6, 0, "Button19"},  {"TTP_Form16", 7, -1, "Button11"},
    {"TTP_Form11", 8, -1, "Button13"}, {"TTP_Form12", 9, -1, "Button15"}, {"TTP_Form13", 10, -1, "Button17"},
};

// Linear search of ReaderPlaces by kind. An unknown kind ends the whole test process rather than
// failing one test, so every kind passed to openReader must appear in the table.
const ReaderPlace &placeOf(const QString &kind)
{
    for (const ReaderPlace &place : ReaderPlaces) {
        if (kind == QLatin1String(place.kind))
            return place;
    }
    // qFatal does not return, which is why no value follows the loop.
    qFatal("no reader %s", qPrintable(kind));
}

// Texts the prompter records, compared whole by QCOMPARE, so the leading spaces are part of what
// is checked.
const QString NoPhoto = QStringLiteral("    没有关联照片");
const QString NoVideo = QStringLiteral("    没有关联视频");
// The message a delete gets when the tab's table holds no rows; it comes without a confirmation.
const QString EmptyDelete = QStringLiteral("  没有可删除的数据");
// The message a delete gets after a click in the reference grid, shown as an information box.
const QString ReferenceRefused = QStringLiteral("  该数据不能删除！");

// "name=value" pairs as a map.
QMap<QString, QString> pairs(const QStringList &list)
{
    // Key is the text before the first '=', value everything after it, so "a=b=c" gives a → "b=c";
    // a repeated key keeps its last value, and the map iterates in key order rather than in list
    // order.
    QMap<QString, QString> out;
    for (const QString &item : list)
        out.insert(item.section(u'=', 0, 0), item.section(u'=', 1));
    return out;
}

// Returns the points of the first series whose object name matches, or an empty list, which
// callers use to check that a named series is absent, as with StandardEnd on the length chart.
QList<QPointF> pointsOf(const QChart *chart, const QString &name)
{
    for (QAbstractSeries *series : chart->series()) {
        if (series->objectName() == name)
            return static_cast<QLineSeries *>(series)->points();
    }
    return {};
}

// Point lists match when they are the same length and each x and y differs by at most 1e-9, so
// ages worked out as days / 30.4375 in the test can be compared with the chart's own.
bool samePoints(const QList<QPointF> &actual, const QList<QPointF> &expected)
{
    if (actual.size() != expected.size())
        return false;
    for (int i = 0; i < actual.size(); ++i) {
        if (qAbs(actual[i].x() - expected[i].x()) > 1e-9 || qAbs(actual[i].y() - expected[i].y()) > 1e-9)
            return false;
    }
    return true;
}

} // namespace

// Each test builds its own ArchiveFixture and seeds it before opening windows. cleanup deletes the
// windows, checks that no queued confirmation answer was left unused, and drops the fixture.
class TestReaders : public QObject
{
    Q_OBJECT

    std::unique_ptr<ArchiveFixture> fx;
    // A QPointer becomes null when its window is deleted, so after cleanup's deleteAllWindows the
    // next openReader opens a fresh read window; within one test a closed reader's read window is
    // reused.
    QPointer<TRead_Form> readWindow;

    // --- Driving the windows ---------------------------------------------------------------

    qint64 seed(const QString &table, const QVariantMap &values) { return fx->insert(table, values); }

    // A file on disk for a link to point at.
    QString mediaFile(const QString &name) { return writeFile(fx->folder() + u'/' + name, "media"); }

    // Opens a reader as the user does: the read window, the reader's tab, its "展开阅读" button.
    QWidget *openReader(const QString &kind)
    {
        // Looked up first, so an unknown kind stops the run before any window opens.
        const ReaderPlace &place = placeOf(kind);
        if (!readWindow) {
            // The read window is opened with no parent; a null result or a window of another class
            // returns nullptr, and callers fail on QVERIFY(reader).
            readWindow = qobject_cast<TRead_Form *>(navigation().open(nullptr, QStringLiteral("TRead_Form")));
            if (!readWindow || !QTest::qWaitForWindowExposed(readWindow.data()))
                return nullptr;
        }
        // Tab numbers in ReaderPlaces are one-based; the page control is zero-based.
        readWindow->pageControl()->setCurrentIndex(place.tab - 1);
        if (place.subTab >= 0)
            control<QTabWidget>(readWindow, QStringLiteral("PageControl3"))->setCurrentIndex(place.subTab);
        // No row chosen on the page: the reader opens in its own first state. (A reader opened on
        // a chosen row shows that record: see test_correction.)
        for (QTableView *grid : readWindow->findChildren<QTableView *>()) {
            // Only grids on the page now shown are cleared; hidden pages keep their selection,
            // which does not affect the reader being opened.
            if (grid->isVisible())
                grid->clearSelection();
        }
        // A real mouse click on the button, so the read window runs the same slot a user's click
        // does.
        QTest::mouseClick(control<QPushButton>(readWindow, QString::fromLatin1(place.button)),
                          Qt::LeftButton);
        // The reader is looked up through navigation by class name, not found among the read
        // window's children.
        QWidget *reader = navigation().current(kind);
        // A reader that exists but is hidden or never exposed counts as not opened.
        return reader && reader->isVisible() && QTest::qWaitForWindowExposed(reader) ? reader : nullptr;
    }

    // Readers and the health tab for exams use TreeView1; the disease and injury tabs pass
    // TreeView2 and TreeView3.
    static QTreeWidget *treeOf(const QWidget *window, const QString &name = QStringLiteral("TreeView1"))
    {
        return control<QTreeWidget>(window, name);
    }

    static QString labelText(const QWidget *window, const QString &name)
    {
        return control<QLabel>(window, name)->text();
    }

    // Every node of a tree as the path of texts from its top-level node ("生活日记/2024年/1月/
    // 2024年1月5日"), in the order the tree shows them.
    static QStringList shape(const QTreeWidget *tree)
    {
        // Walks depth first, a node before its children, each level in child-index order, which is
        // the order the tree displays when all nodes are expanded; openPaths relies on this exact
        // order.
        QStringList paths;
        // A std::function rather than a plain lambda, so that the lambda can call itself through
        // the captured reference.
        const std::function<void(const QTreeWidgetItem *, const QString &)> walk
            = [&](const QTreeWidgetItem *node, const QString &above) {
                  // Top-level nodes get no leading slash: "G" then "G/2024年" then "G/2024年/1月".
                  const QString path = above.isEmpty() ? node->text(0) : above + u'/' + node->text(0);
                  paths << path;
                  for (int i = 0; i < node->childCount(); ++i)
                      walk(node->child(i), path);
              };
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            walk(tree->topLevelItem(i), {});
        return paths;
    }

    // The paths of the nodes that are open.
    static QStringList openPaths(const QTreeWidget *tree)
    {
        // paths[i] and nodes[i] must describe the same node; both walks visit parent before
        // children in index order, and changing one walk without the other would pair paths with
        // the wrong nodes.
        QStringList open;
        const QStringList paths = shape(tree);
        QList<const QTreeWidgetItem *> nodes;
        const std::function<void(const QTreeWidgetItem *)> walk = [&](const QTreeWidgetItem *node) {
            nodes << node;
            for (int i = 0; i < node->childCount(); ++i)
                walk(node->child(i));
        };
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            walk(tree->topLevelItem(i));
        // Expansion is read from each node itself, so a node can count as open even under a closed
        // parent.
        for (int i = 0; i < nodes.size(); ++i) {
            if (nodes[i]->isExpanded())
                open << paths[i];
        }
        return open;
    }

    // The record node (a node under a top-level node that holds no nodes of its own) with this
    // text, the `index`-th of those in the order the tree shows them; a missing one fails the test.
    static QTreeWidgetItem *recordNode(const QTreeWidget *tree, const QString &text, int index = 0)
    {
        // Top-level nodes are excluded by the parent check, and year or month nodes by having
        // children, so an empty category or a lone year node is never taken for a record.
        QList<QTreeWidgetItem *> found;
        const std::function<void(QTreeWidgetItem *)> walk = [&](QTreeWidgetItem *node) {
            if (node->parent() && node->childCount() == 0 && node->text(0) == text)
                found << node;
            for (int i = 0; i < node->childCount(); ++i)
                walk(node->child(i));
        };
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            walk(tree->topLevelItem(i));
        // Index counts matching leaves in display order: with two leaves "2012年6月1日" on one day,
        // index 0 is the first shown and index 1 the second.
        if (index >= found.size()) {
            // qFail records the failure against this helper's file and line; it cannot stop the
            // calling test, so the helper still returns null.
            QTest::qFail(qPrintable(QStringLiteral("no record node %1 #%2").arg(text).arg(index)), __FILE__,
                         __LINE__);
            return nullptr;
        }
        return found[index];
    }

    // The path of the node selected, or nothing.
    static QString selectedPath(const QTreeWidget *tree)
    {
        // No selection or several selected nodes give an empty string, which never equals an
        // expected path.
        const QList<QTreeWidgetItem *> selected = tree->selectedItems();
        if (selected.size() != 1)
            return {};
        QStringList texts;
        // Climbs from the selected node to the top, prepending each text, so the result has the
        // same form as the paths shape returns.
        for (const QTreeWidgetItem *node = selected.first(); node; node = node->parent())
            texts.prepend(node->text(0));
        return texts.join(u'/');
    }

    // Chooses an order above a reader's tree as the user does.
    static void chooseOrder(QWidget *window, const QString &text)
    {
        auto *choice = control<QComboBox>(window, QStringLiteral("TreeOrder"));
        // findText matches the whole text exactly; an order that is not offered gives -1 and fails
        // here.
        const int index = choice->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        // setCurrentIndex emits currentIndexChanged but not activated, so the reader must rebuild
        // its tree on the index change for these checks to pass.
        choice->setCurrentIndex(index);
    }

    // Every value label of the list, blank or not.
    static QStringList labelTexts(const QWidget *window, const QStringList &names)
    {
        // Keeps the order of names and includes blank texts, so comparing with {"", "", "", ""}
        // checks that all four labels are empty.
        QStringList texts;
        for (const QString &name : names)
            texts << labelText(window, name);
        return texts;
    }

    // Each fixed label ("fixed text=value label") stands just before its value label in the frame,
    // each unit ("value label=unit") just after it, on the same line.
    static void checkLabelsBeside(const QWidget *window, const QWidget *frame, const QStringList &fixed,
                                  const QStringList &units)
    {
        for (const QString &pair : fixed) {
            // The fixed label is found by its text among the frame's visible labels; a missing one
            // fails with the pair named.
            QLabel *before = visibleLabel(frame, pair.section(u'=', 0, 0));
            QVERIFY2(before, qPrintable(pair));
            // Both rectangles are mapped into the frame's coordinates, so labels inside nested
            // layouts compare on one grid.
            const QRect f = rectIn(before, frame);
            const QRect v = rectIn(control<QLabel>(window, pair.section(u'=', 1)), frame);
            // "Before" means the fixed label ends left of the value label; "same line" means their
            // vertical extents overlap, since each top lies above the other's bottom.
            QVERIFY2(f.right() < v.left() && f.top() < v.bottom() && v.top() < f.bottom(), qPrintable(pair));
        }
        for (const QString &pair : units) {
            const QRect v = rectIn(control<QLabel>(window, pair.section(u'=', 0, 0)), frame);
            // Any visible label in the frame with the unit's text satisfies the check, so one
            // matching unit is enough even when the same unit text appears on several lines.
            bool found = false;
            for (QLabel *unit : frame->findChildren<QLabel *>()) {
                const QRect u = rectIn(unit, frame);
                // The unit need only start no further left than its value label and overlap it
                // vertically; it is not required to begin after the value's right edge.
                found = found
                        || (unit->text() == pair.section(u'=', 1) && unit->isVisible() && u.left() >= v.left()
                            && u.top() < v.bottom() && v.top() < u.bottom());
            }
            QVERIFY2(found, qPrintable(pair));
        }
    }

    // Null when the reader fails to open or is not a TForm17.
    TForm17 *openHealth() { return qobject_cast<TForm17 *>(openReader(QStringLiteral("TForm17"))); }

private Q_SLOTS:
    void initTestCase()
    {
        // Called once before any test so that navigation exists before the first openReader.
        navigation(); // the program's navigation opens the windows
    }

    void cleanup()
    {
        // Windows are deleted while the fixture still exists, before the fixture is reset.
        deleteAllWindows();
        if (fx) {
            // Every answer queued with answerNextConfirmation must have been used by a
            // confirmation; a leftover answer means a confirmation the test expected never came.
            QCOMPARE(fx->prompter->unusedAnswers(), 0);
            fx.reset(); // fails the test on an unexpected error box
        }
    }

    // --- What each reader shows ------------------------------------------------------------

    void eachReaderShowsItsRecords_data()
    {
        // Each row seeds one record into its table and describes everything its reader shows for
        // it on opening and after a click on its node.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QVariantMap>("record");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QStringList>("tree");   // every node's path, as shown
        QTest::addColumn<QString>("opensOn");    // the path of the record node the reader opens on
        QTest::addColumn<QStringList>("fixed");  // "fixed label=value label", in the frame
        QTest::addColumn<QStringList>("values"); // "value label=text"
        QTest::addColumn<QStringList>("units");  // "value label=unit after it"
        QTest::addColumn<QStringList>("hidden"); // "value label=text", never shown
        QTest::addColumn<QString>("memoHeading");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("photo"); // captions; empty: no such buttons
        QTest::addColumn<QString>("video");
        // Whether the photo and video buttons are visible; the award reader has them but hidden,
        // and the preschool reader has none.
        QTest::addColumn<bool>("buttonsShown");

        // Dates are stored with zero-padded month and day, and the readers show them unpadded:
        // "2009年08月16日" is shown as "2009年8月16日".
        const QString day = QStringLiteral("2009年08月16日");
        const QString shown = QStringLiteral("2009年8月16日"); // as the screen writes dates
        // The diary's leaf is named by its date. Its body is stored with "\r\n" and expected in
        // the memo with "\n".
        QTest::newRow("TTP_Form10 diary")
            << "TTP_Form10"
            << "tb_Diary" << QVariantMap{{"类别", "生活日记"}, {"日期", day},
                                         {"星期", "星期日"},   {"天气", "多云"},
                                         {"宝宝状况", "很乖"}, {"日记正文", "第一次去公园。\r\n看到了鸽子。"}}
            << "阅读日记"
            << "   生活日记   "
            << QStringList{"生活日记", "生活日记/2009年", "生活日记/2009年/8月", "生活日记/2009年/8月/" + shown}
            << "生活日记/2009年/8月/" + shown
            << QStringList{"日期：=Label5", "星期：=Label6", "天气：=Label7", "宝宝状况：=Label8"}
            << QStringList{"Label5=" + shown, "Label6=星期日", "Label7=多云", "Label8=很乖"} << QStringList{}
            << QStringList{} << ""
            << "第一次去公园。\n看到了鸽子。"
            << "翻阅相关照片"
            << "观看相关影像" << true;
        // Child events are named by their title, not their date; Label4 holds the age as stored.
        QTest::newRow("TTP_Form11 child events")
            << "TTP_Form11"
            << "tb_TavloMemorabilia"
            << QVariantMap{{"类别", "宝宝大事记"},
                           {"大事记项目", "第一次走路"},
                           {"日期", day},
                           {"年龄", "11个月"},
                           {"描述", "扶着沙发走了三步。"}}
            << "阅读宝宝大事记"
            << "   宝宝大事记   "
            << QStringList{"宝宝大事记", "宝宝大事记/2009年", "宝宝大事记/2009年/8月", "宝宝大事记/2009年/8月/第一次走路"}
            << "宝宝大事记/2009年/8月/第一次走路" << QStringList{"事件标题：=Label5", "发生日期：=Label6", "宝宝当时年龄：=Label4"}
            << QStringList{"Label5=第一次走路", "Label6=" + shown, "Label4=11个月"} << QStringList{}
            << QStringList{} << "事件描述："
            << "扶着沙发走了三步。"
            << "翻看相关照片"
            << "观看相关影像" << true;
        // Family events use the column 事件标题 for the title, where child events use 大事记项目.
        QTest::newRow("TTP_Form12 family events")
            << "TTP_Form12"
            << "tb_FamiliaMemorabilia"
            << QVariantMap{{"类别", "家族大事记"},
                           {"事件标题", "搬新家"},
                           {"日期", day},
                           {"年龄", "1岁"},
                           {"描述", "全家搬进了新房子。"}}
            << "阅读家族大事记"
            << "   家族大事记   "
            << QStringList{"家族大事记", "家族大事记/2009年", "家族大事记/2009年/8月", "家族大事记/2009年/8月/搬新家"}
            << "家族大事记/2009年/8月/搬新家" << QStringList{"事件标题：=Label5", "发生日期：=Label6", "宝宝当时年龄：=Label4"}
            << QStringList{"Label5=搬新家", "Label6=" + shown, "Label4=1岁"} << QStringList{} << QStringList{}
            << "事件描述："
            << "全家搬进了新房子。"
            << "翻看相关照片"
            << "观看相关影像" << true;
        // The news address has its own fixed label and value label Label9, whose link behaviour
        // theNewsAddressLightsUpAndOpens checks.
        QTest::newRow("TTP_Form13 society events")
            << "TTP_Form13"
            << "tb_SocietyMemorabilia"
            << QVariantMap{{"类别", "社会大事记"},
                           {"事件标题", "世博会开幕"},
                           {"日期", day},
                           {"年龄", "8个月"},
                           {"新闻网址", "https://news.example.cn/expo"},
                           {"新闻摘要", "上海世博会今天开幕。"}}
            << "阅读社会大事记"
            << "   社会大事记   "
            << QStringList{"社会大事记", "社会大事记/2009年", "社会大事记/2009年/8月", "社会大事记/2009年/8月/世博会开幕"}
            << "社会大事记/2009年/8月/世博会开幕"
            << QStringList{"事件标题：=Label5", "发生日期：=Label6", "宝宝当时年龄：=Label4",
                           "新闻网址：=Label9"}
            << QStringList{"Label5=世博会开幕", "Label6=" + shown, "Label4=8个月",
                           "Label9=https://news.example.cn/expo"}
            << QStringList{} << QStringList{} << "新闻摘要："
            << "上海世博会今天开幕。"
            << "翻看相关照片"
            << "观看相关影像" << true;
        // Bests have no date, so the tree is age band then item, with no year or month nodes;
        // Label3 holds the band but is never shown.
        QTest::newRow("TTP_Form14 bests")
            << "TTP_Form14"
            << "tb_Best"
            << QVariantMap{{"类别", "宝宝之最"},
                           {"年龄段", "2-3 岁阶段"},
                           {"ID", 2},
                           {"项目", "最爱听的故事"},
                           {"描述", "小红帽，每晚都要听。"}}
            << "阅读宝宝之最"
            << "   详细内容：  "
            << QStringList{"2-3 岁阶段", "2-3 岁阶段/最爱听的故事"} // no dates: age bands only
            << "2-3 岁阶段/最爱听的故事" << QStringList{"事件标题：=Label4"} << QStringList{"Label4=最爱听的故事"}
            << QStringList{} << QStringList{"Label3=2-3 岁阶段"} << "场景描述："
            << "小红帽，每晚都要听。"
            << "翻看相关照片"
            << "观看相关影像" << true;
        // Money values are shown with thousands separators and two decimals ("2000" becomes
        // "2,000.00"), while counts stay as stored; each of the six figures has a unit label after
        // it.
        QTest::newRow("TTP_Form15 celebrations")
            << "TTP_Form15"
            << "tb_Celebration"
            << QVariantMap{{"类别", "庆典记录"},     {"庆典日名称", "满月庆典"},  {"庆典日期", day},
                           {"庆典活动地址", "家中"}, {"参加人数", "20"},          {"酒席数量", "2"},
                           {"收到红包数量", "10"},   {"收到礼物数量", "5"},       {"收到礼金总计", "2000"},
                           {"庆典支出总计", "1500"}, {"简要描述", "亲友都来了。"}}
            << "阅读庆典记录"
            << "   庆典记录   "
            << QStringList{"庆典记录", "庆典记录/2009年", "庆典记录/2009年/8月", "庆典记录/2009年/8月/满月庆典"}
            << "庆典记录/2009年/8月/满月庆典"
            << QStringList{"庆典举办日期：=Label10", "庆典活动地址：=Label11", "参加人数：=Label12",
                           "酒席数量：=Label14",     "收到礼物数量：=Label16", "收到红包数量：=Label18",
                           "收到礼金总计：=Label20", "庆典支出总计：=Label22"}
            << QStringList{"Label10=" + shown, "Label11=家中", "Label12=20",       "Label14=2",
                           "Label16=5",        "Label18=10",   "Label20=2,000.00", "Label22=1,500.00"}
            << QStringList{"Label12=人", "Label14=桌", "Label16=个", "Label18=个", "Label20=元", "Label22=元"}
            << QStringList{"Label24=满月庆典"} << "场面描述："
            << "亲友都来了。"
            << "翻看相关照片"
            << "观看相关影像" << true;
        // Awards are named by their date, like diary days; Label10 holds the item without being
        // shown, and the photo and video buttons exist but are hidden.
        QTest::newRow("TTP_Form16 awards")
            << "TTP_Form16"
            << "tb_Rewards"
            << QVariantMap{{"类别", "获奖记录列表"},        {"获奖时间", day},        {"当时年龄", "4岁"},
                           {"获奖项目", "绘画比赛"},        {"获奖级别", "区级奖励"}, {"奖品", "奖状"},
                           {"简要概述", "画了一只大熊猫。"}}
            << "阅读获奖记录"
            << "   获奖记录   "
            << QStringList{"获奖记录列表", "获奖记录列表/2009年", "获奖记录列表/2009年/8月",
                           "获奖记录列表/2009年/8月/" + shown}
            << "获奖记录列表/2009年/8月/" + shown
            << QStringList{"获奖项目：=Label6", "宝宝当时年龄：=Label7", "获奖级别：=Label8",
                           "获得的奖品：=Label9"}
            << QStringList{"Label6=绘画比赛", "Label7=4岁", "Label8=区级奖励", "Label9=奖状"} << QStringList{}
            << QStringList{"Label10=绘画比赛"} << "获奖纪实："
            << "画了一只大熊猫。"
            << "翻看相关照片"
            << "观看相关影像" << false;
        // The preschool reader sits under a bottom tab and has no photo or video buttons, given as
        // empty captions; both the start date and the end date are reformatted.
        QTest::newRow("TTP_Form26 preschool")
            << "TTP_Form26"
            << "tb_Interest"
            << QVariantMap{{"类别", "学习内容"},           {"学习内容", "钢琴"},   {"开始时间", day},
                           {"结束时间", "2010年06月30日"}, {"学习地点", "少年宫"}, {"当时年龄", "3岁"},
                           {"掌握程度", "良好"},           {"宝宝兴趣度", "很高"}, {"简要说明", "每周两次。"}}
            << "阅读学前教育档案"
            << "   详细内容：   "
            << QStringList{"学习内容", "学习内容/2009年", "学习内容/2009年/8月", "学习内容/2009年/8月/钢琴"}
            << "学习内容/2009年/8月/钢琴" << QStringList{"开始日期：=Label8",      "结束日期：=Label9",  "学习地点：=Label10",
                                     "宝宝当时年龄：=Label11", "掌握程度：=Label12", "宝宝兴趣度：=Label13"}
            << QStringList{"Label8=" + shown, "Label9=2010年6月30日", "Label10=少年宫",
                           "Label11=3岁",   "Label12=良好",          "Label13=很高"}
            << QStringList{} << QStringList{} << "说明："
            << "每周两次。"
            << ""
            << "" << false;
    }
    void eachReaderShowsItsRecords()
    {
        QFETCH(QString, kind);
        QFETCH(QString, table);
        QFETCH(QVariantMap, record);
        QFETCH(QString, caption);
        QFETCH(QString, frame);
        QFETCH(QStringList, tree);
        QFETCH(QString, opensOn);
        QFETCH(QStringList, fixed);
        QFETCH(QStringList, values);
        QFETCH(QStringList, units);
        QFETCH(QStringList, hidden);
        QFETCH(QString, memoHeading);
        QFETCH(QString, memo);
        QFETCH(QString, photo);
        QFETCH(QString, video);
        QFETCH(bool, buttonsShown);
        // A fresh fixture per row, so each row's reader sees only its own record.
        fx = std::make_unique<ArchiveFixture>();
        seed(table, record);

        QWidget *reader = openReader(kind);
        QVERIFY(reader);
        // The class name is compared with the kind, so a button wired to the wrong reader fails
        // here.
        QCOMPARE(QString::fromLatin1(reader->metaObject()->className()), kind);
        // The read window hides while one of its readers is open.
        QVERIFY(!readWindow->isVisible());
        QCOMPARE(reader->windowTitle(), caption);
        auto *details = control<QGroupBox>(reader, "GroupBox1");
        QCOMPARE(details->title(), frame);

        // The tree: the group, the record under it (in its year and month when it has a date).
        QTreeWidget *nodes = treeOf(reader);
        QCOMPARE(shape(nodes), tree);

        // The reader opens on the record; a click on it shows the same.
        const QMap<QString, QString> expected = pairs(values);
        // Checked before any click: the reader must select and show its record on opening.
        QCOMPARE(selectedPath(nodes), opensOn);
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QCOMPARE(labelText(reader, it.key()), it.value());
        // The record's leaf is found by the last segment of its path, which is its date or its
        // title.
        clickNode(nodes, recordNode(nodes, opensOn.section(u'/', -1)));
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            QCOMPARE(labelText(reader, it.key()), it.value());
            QVERIFY2(control<QLabel>(reader, it.key())->isVisible(), qPrintable(it.key()));
        }
        // Hidden labels still carry their record's value; they just stay invisible.
        const QMap<QString, QString> kept = pairs(hidden);
        for (auto it = kept.begin(); it != kept.end(); ++it) {
            QCOMPARE(labelText(reader, it.key()), it.value());
            QVERIFY(!control<QLabel>(reader, it.key())->isVisible());
        }
        auto *memoBox = control<QPlainTextEdit>(reader, "Memo1");
        QCOMPARE(memoBox->toPlainText(), memo);
        // The memo opens scrolled to its start, with the cursor at position 0 and nothing
        // selected.
        QCOMPARE(memoBox->textCursor().position(), 0);
        QVERIFY(!memoBox->textCursor().hasSelection());
        if (!memoHeading.isEmpty()) {
            QLabel *heading = visibleLabel(details, memoHeading);
            QVERIFY2(heading, qPrintable(memoHeading));
            // The heading's bottom edge lies at or above the memo's top, so the heading stands
            // over the memo.
            QVERIFY(rectIn(heading, details).bottom() <= rectIn(memoBox, details).top());
        }

        // Each fixed label stands just before its value label, each unit just after it.
        checkLabelsBeside(reader, details, fixed, units);

        // The photo and video buttons.
        auto *photoButton = reader->findChild<QToolButton *>("SpeedButton1");
        auto *videoButton = reader->findChild<QToolButton *>("SpeedButton2");
        // An empty caption means the buttons do not exist at all, which findChild returns as null;
        // a reader with hidden buttons still has them.
        if (photo.isEmpty()) {
            QVERIFY(!photoButton && !videoButton);
        } else {
            QVERIFY(photoButton && videoButton);
            QCOMPARE(photoButton->text(), photo);
            QCOMPARE(videoButton->text(), video);
            QCOMPARE(photoButton->isVisible(), buttonsShown);
            QCOMPARE(videoButton->isVisible(), buttonsShown);
        }

        // Closing the reader shows the read window again.
        QVERIFY(reader->close());
        // Closing the reader brings the read window back.
        QVERIFY(readWindow->isVisible());
        QVERIFY(!reader->isVisible());
    }

    // --- Tree order ------------------------------------------------------------------------

    // The diary's own order stays a choice: categories and days in ascending order, every node open.
    void theDiaryCanStillBeReadFromItsFirstDay()
    {
        fx = std::make_unique<ArchiveFixture>();
        for (const char *date : {"2010年03月01日", "2009年12月31日", "2010年01月15日"})
            seed("tb_Diary", {{"类别", "生活日记"}, {"日期", date}});
        seed("tb_Diary", {{"类别", "旅行日记"}, {"日期", "2010年05月01日"}});
        seed("tb_Diary", {{"类别", "旅行日记"}, {"日期", "2009年10月01日"}});
        QWidget *reader = openReader("TTP_Form10");
        QVERIFY(reader);
        QTreeWidget *tree = treeOf(reader);
        // Chosen after opening; the reader first opened in its default newest-first order.
        chooseOrder(reader, QStringLiteral("按日期，最早在前"));
        // In this order the days stand directly under their category, with no year or month nodes,
        // and the categories are sorted as well.
        QCOMPARE(topTexts(tree), (QStringList{"旅行日记", "生活日记"}));
        QCOMPARE(childTexts(tree->topLevelItem(0)), (QStringList{"2009年10月1日", "2010年5月1日"}));
        QCOMPARE(childTexts(tree->topLevelItem(1)), (QStringList{"2009年12月31日", "2010年1月15日", "2010年3月1日"}));
        QVERIFY(tree->topLevelItem(0)->isExpanded());
        QVERIFY(tree->topLevelItem(1)->isExpanded());
        // The day shown stays shown.
        QCOMPARE(selectedPath(tree), QStringLiteral("旅行日记/2010年5月1日"));
        QCOMPARE(labelText(reader, "Label5"), QStringLiteral("2010年5月1日"));
    }

    void bestsFollowTheAgeBandListAndStartCollapsed()
    {
        // Bests have no date: no choice of order, and the reader opens on the best saved last, in
        // its band, the other bands closed.
        fx = std::make_unique<ArchiveFixture>();
        // The bands are stored out of order, and one best has no band ("请选择", with a null ID).
        seed("tb_Best", {{"年龄段", "10-11 岁阶段"}, {"ID", 10}, {"项目", "最爱读的书"}});
        seed("tb_Best", {{"年龄段", "0-1 岁阶段"}, {"ID", 0}, {"项目", "最爱的玩具"}});
        seed("tb_Best", {{"年龄段", "2-3 岁阶段"}, {"ID", 2}, {"项目", "最爱唱的儿歌"}});
        seed("tb_Best", {{"年龄段", "请选择"}, {"ID", QVariant()}, {"项目", "最爱的颜色"}}); // no band chosen
        seed("tb_Best", {{"年龄段", "0-1 岁阶段"}, {"ID", 0}, {"项目", "最爱吃的食物"}});
        QWidget *reader = openReader("TTP_Form14");
        QVERIFY(reader);
        QTreeWidget *tree = treeOf(reader);
        // Bands follow their ID, so "10-11 岁阶段" comes after "2-3 岁阶段", which sorting by text would
        // not give; the unchosen band comes last.
        QCOMPARE(topTexts(tree), (QStringList{"0-1 岁阶段", "2-3 岁阶段", "10-11 岁阶段", "请选择"}));
        // Within a band, bests keep their stored order.
        QCOMPARE(childTexts(tree->topLevelItem(0)), (QStringList{"最爱的玩具", "最爱吃的食物"}));
        QCOMPARE(openPaths(tree), QStringList{"0-1 岁阶段"});
        // The best saved last, the fifth seed, is selected; only its band is expanded.
        QCOMPARE(selectedPath(tree), QStringLiteral("0-1 岁阶段/最爱吃的食物"));
        QCOMPARE(labelText(reader, "Label4"), QStringLiteral("最爱吃的食物"));
        // No order choice exists, so findChild returns null.
        QVERIFY(!reader->findChild<QComboBox *>(QStringLiteral("TreeOrder")));
    }

    // The other readers' own order, the order of their rows, stays a choice.
    void otherReadersKeepTheOrderOfTheirRows()
    {
        fx = std::make_unique<ArchiveFixture>();
        // The middle event has an empty date, which the newest-first order puts under 日期不详.
        for (const auto &[title, date] : {std::pair{"第一次翻身", "2009年10月01日"}, std::pair{"第一次叫妈妈", ""},
                                          std::pair{"第一次走路", "2009年08月16日"}})
            seed("tb_TavloMemorabilia", {{"类别", "宝宝大事记"}, {"大事记项目", title}, {"日期", date}});
        QWidget *reader = openReader("TTP_Form11");
        QVERIFY(reader);
        QTreeWidget *tree = treeOf(reader);
        // In entry order the rows stand flat under their category in stored order, dated or not.
        chooseOrder(reader, QStringLiteral("按录入顺序"));
        QCOMPARE(shape(tree), (QStringList{"宝宝大事记", "宝宝大事记/第一次翻身", "宝宝大事记/第一次叫妈妈",
                                           "宝宝大事记/第一次走路"}));
        QVERIFY(tree->topLevelItem(0)->isExpanded());
        // The newest dated event, selected on opening, stays selected after the order changes.
        QCOMPARE(selectedPath(tree), QStringLiteral("宝宝大事记/第一次翻身"));

        // And back: newest first, an event without a date last.
        chooseOrder(reader, QStringLiteral("按年月，最新在前"));
        // Newest first: the year 2009, October before August, and the undated node after every
        // year.
        QCOMPARE(shape(tree), (QStringList{"宝宝大事记", "宝宝大事记/2009年", "宝宝大事记/2009年/10月",
                                           "宝宝大事记/2009年/10月/第一次翻身", "宝宝大事记/2009年/8月",
                                           "宝宝大事记/2009年/8月/第一次走路", "宝宝大事记/日期不详",
                                           "宝宝大事记/日期不详/第一次叫妈妈"}));
        // The same record stays selected when switching back, now at its dated path.
        QCOMPARE(selectedPath(tree), QStringLiteral("宝宝大事记/2009年/10月/第一次翻身"));
    }

    // Records with dates stand newest first, in a node per year and per month; the reader opens on
    // the newest, with its year open and the older years closed.
    void treesStandNewestFirstInYearsAndMonths_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QStringList>("records"); // "item=date", in stored order
        QTest::addColumn<QStringList>("tree");
        QTest::addColumn<QStringList>("open");
        QTest::addColumn<QString>("opensOn");

        // Items b and f share a day; stored b then f, they stand f before b, the later saved
        // first.
        const QStringList days{"a=2023年12月31日", "b=2024年01月05日", "c=2022年06月01日", "d=2024年01月20日",
                               "e=2024年11月25日", "f=2024年01月05日"};
        // Here the item column is the date column, so the leaves are dates, and each record's text
        // before '=' is empty. The leap day 2024-02-29 is included, and months 11, 2 and 1 stand
        // in descending number order.
        QTest::newRow("diary days") << "TTP_Form10" << "tb_Diary" << "日期" << "日期"
                                    << QStringList{"=2023年12月31日", "=2024年01月05日", "=2022年06月01日",
                                                   "=2024年11月25日", "=2024年02月29日"}
                                    << QStringList{"G", "G/2024年", "G/2024年/11月", "G/2024年/11月/2024年11月25日",
                                                   "G/2024年/2月", "G/2024年/2月/2024年2月29日", "G/2024年/1月",
                                                   "G/2024年/1月/2024年1月5日", "G/2023年", "G/2023年/12月",
                                                   "G/2023年/12月/2023年12月31日", "G/2022年", "G/2022年/6月",
                                                   "G/2022年/6月/2022年6月1日"}
                                    << QStringList{"G", "G/2024年", "G/2024年/11月", "G/2024年/2月", "G/2024年/1月"}
                                    << "G/2024年/11月/2024年11月25日";
        // Only the newest year is expanded together with all its months; the 2023 and 2022 years
        // stay closed.
        QTest::newRow("events by their dates")
            << "TTP_Form11" << "tb_TavloMemorabilia" << "大事记项目" << "日期" << days
            << QStringList{"G", "G/2024年", "G/2024年/11月", "G/2024年/11月/e", "G/2024年/1月", "G/2024年/1月/d",
                           "G/2024年/1月/f", "G/2024年/1月/b", "G/2023年", "G/2023年/12月", "G/2023年/12月/a",
                           "G/2022年", "G/2022年/6月", "G/2022年/6月/c"}
            << QStringList{"G", "G/2024年", "G/2024年/11月", "G/2024年/1月"} << "G/2024年/11月/e";
        // "无日期=" stores an empty date, which goes under 日期不详 after the years.
        QTest::newRow("celebrations") << "TTP_Form15" << "tb_Celebration" << "庆典日名称" << "庆典日期"
                                      << QStringList{"满月=2009年09月16日", "百日=2009年11月24日",
                                                     "周岁=2010年08月16日", "无日期="}
                                      << QStringList{"G", "G/2010年", "G/2010年/8月", "G/2010年/8月/周岁", "G/2009年",
                                                     "G/2009年/11月", "G/2009年/11月/百日", "G/2009年/9月",
                                                     "G/2009年/9月/满月", "G/日期不详", "G/日期不详/无日期"}
                                      << QStringList{"G", "G/2010年", "G/2010年/8月"} << "G/2010年/8月/周岁";
        // Awards use 获奖时间 both as item and date, so the leaves are dates.
        QTest::newRow("awards on their days")
            << "TTP_Form16" << "tb_Rewards" << "获奖时间" << "获奖时间"
            << QStringList{"=2012年06月01日", "=2011年06月01日", "=2012年05月20日"}
            << QStringList{"G", "G/2012年", "G/2012年/6月", "G/2012年/6月/2012年6月1日", "G/2012年/5月",
                           "G/2012年/5月/2012年5月20日", "G/2011年", "G/2011年/6月", "G/2011年/6月/2011年6月1日"}
            << QStringList{"G", "G/2012年", "G/2012年/6月", "G/2012年/5月"} << "G/2012年/6月/2012年6月1日";
        // 钢琴 and 画画 share a start date; 画画, saved second, stands first in 2012年/9月.
        QTest::newRow("preschool by start")
            << "TTP_Form26" << "tb_Interest" << "学习内容" << "开始时间"
            << QStringList{"钢琴=2012年09月01日", "舞蹈=2013年03月01日", "画画=2012年09月01日"}
            << QStringList{"G", "G/2013年", "G/2013年/3月", "G/2013年/3月/舞蹈", "G/2012年", "G/2012年/9月",
                           "G/2012年/9月/画画", "G/2012年/9月/钢琴"}
            << QStringList{"G", "G/2013年", "G/2013年/3月"} << "G/2013年/3月/舞蹈";
    }
    void treesStandNewestFirstInYearsAndMonths()
    {
        QFETCH(QString, kind);
        QFETCH(QString, table);
        QFETCH(QString, item);
        QFETCH(QString, date);
        QFETCH(QStringList, records);
        QFETCH(QStringList, tree);
        QFETCH(QStringList, open);
        QFETCH(QString, opensOn);
        fx = std::make_unique<ArchiveFixture>();
        for (const QString &record : records) {
            // Every record goes into category G; the text after '=' is the date, possibly empty.
            QVariantMap values{{"类别", "G"}, {date, record.section(u'=', 1)}};
            // When the item is the date column, the date already names the node, so no separate
            // item value is stored.
            if (item != date)
                values.insert(item, record.section(u'=', 0, 0));
            seed(table, values);
        }
        QWidget *reader = openReader(kind);
        QVERIFY(reader);
        QTreeWidget *nodes = treeOf(reader);
        // The default order, without any choice made, must be newest first in years and months.
        QCOMPARE(control<QComboBox>(reader, "TreeOrder")->currentText(), QStringLiteral("按年月，最新在前"));
        QCOMPARE(shape(nodes), tree);
        QCOMPARE(openPaths(nodes), open);
        QCOMPARE(selectedPath(nodes), opensOn);
        // Nothing stored changed by reading it.
        QCOMPARE(fx->count(table), records.size());
    }

    // Two records of one day stand newest saved first, and each shows its own values.
    void aDayOfTwoRecordsShowsTheLastSavedFirst()
    {
        fx = std::make_unique<ArchiveFixture>();
        seed("tb_Rewards", {{"类别", "获奖记录列表"}, {"获奖时间", "2012年06月01日"}, {"获奖项目", "绘画比赛"}});
        seed("tb_Rewards", {{"类别", "获奖记录列表"}, {"获奖时间", "2012年06月01日"}, {"获奖项目", "跳绳比赛"}});
        seed("tb_Rewards", {{"类别", "获奖记录列表"}, {"获奖时间", "2011年06月01日"}, {"获奖项目", "唱歌比赛"}});
        QWidget *reader = openReader("TTP_Form16");
        QVERIFY(reader);
        QTreeWidget *tree = treeOf(reader);
        // Two awards on 2012年06月01日: the reader opens on 跳绳比赛, the later saved.
        QCOMPARE(labelText(reader, "Label6"), QStringLiteral("跳绳比赛"));
        // Index 1 is the second of the two equal leaves, which is 绘画比赛, saved first.
        clickNode(tree, recordNode(tree, "2012年6月1日", 1));
        QCOMPARE(labelText(reader, "Label6"), QStringLiteral("绘画比赛"));
        // A year or month node leaves the record shown.
        clickNode(tree, treeNode(tree, "获奖记录列表")->child(0));
        QCOMPARE(labelText(reader, "Label6"), QStringLiteral("绘画比赛"));
        // child(1)->child(0) is the 2011年/6月 month node; it too leaves the award shown.
        clickNode(tree, treeNode(tree, "获奖记录列表")->child(1)->child(0));
        QCOMPARE(labelText(reader, "Label6"), QStringLiteral("绘画比赛"));
    }

    // --- Which record a node shows ---------------------------------------------------------

    void theFirstNodeKeepsTheDetailsAndAnotherGroupBlanksThem()
    {
        fx = std::make_unique<ArchiveFixture>();
        seed("tb_Diary",
             {{"类别", "旅行日记"}, {"日期", "2010年05月01日"}, {"天气", "晴"}, {"日记正文", "海边"}});
        seed("tb_Diary",
             {{"类别", "生活日记"}, {"日期", "2010年05月02日"}, {"天气", "阴"}, {"日记正文", "在家"}});
        QWidget *reader = openReader("TTP_Form10");
        QVERIFY(reader);
        QTreeWidget *tree = treeOf(reader);
        auto *memo = control<QPlainTextEdit>(reader, "Memo1");
        const QStringList labels{"Label5", "Label6", "Label7", "Label8"};

        clickNode(tree, recordNode(tree, "2010年5月1日"));
        QCOMPARE(labelText(reader, "Label7"), QStringLiteral("晴"));
        clickNode(tree, recordNode(tree, "2010年5月2日"));
        QCOMPARE(labelText(reader, "Label7"), QStringLiteral("阴"));
        QCOMPARE(memo->toPlainText(), QStringLiteral("在家"));

        // The tree's first node is the travel diary; a click there keeps the life diary day still
        // shown.
        clickNode(tree, treeNode(tree, "旅行日记")); // the first node of the tree
        QCOMPARE(labelText(reader, "Label5"), QStringLiteral("2010年5月2日"));
        QCOMPARE(labelText(reader, "Label7"), QStringLiteral("阴"));
        QCOMPARE(memo->toPlainText(), QStringLiteral("在家"));

        // A click on any other top-level node clears the four date, weekday, weather and state
        // labels and the memo.
        clickNode(tree, treeNode(tree, "生活日记")); // another group
        QCOMPARE(labelTexts(reader, labels), (QStringList{"", "", "", ""}));
        QCOMPARE(memo->toPlainText(), QString());

        // The photo button has no record to look up any more.
        QTest::mouseClick(control<QToolButton>(reader, "SpeedButton1"), Qt::LeftButton);
        // With the details cleared, the photo button finds no record and no message appears.
        QVERIFY(fx->prompter->take().isEmpty());
    }

    void recordsSharingTheirTextShowTheirOwn_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QVariantMap>("shared");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("item");
        // The two records differ only in this column, which is not part of the node text, so only
        // the record behind each node can give the right value.
        QTest::addColumn<QString>("column"); // what sets the two records apart
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("own"); // its value in the first and the second record
        QTest::addColumn<QStringList>("shown"); // the same as the label shows them

        QTest::newRow("two awards on the same day")
            << "TTP_Form16"
            << "tb_Rewards" << QVariantMap{{"类别", "获奖记录列表"}, {"获奖时间", "2012年06月01日"}}
            << "获奖记录列表"
            << "2012年6月1日"
            << "获奖项目"
            << "Label6" << QStringList{"绘画比赛", "跳绳比赛"} << QStringList{"绘画比赛", "跳绳比赛"};
        // Both events share a title and so have the same leaf text; their dates place them in
        // different years, and the label shows each date reformatted.
        QTest::newRow("two child events with one title")
            << "TTP_Form11"
            << "tb_TavloMemorabilia" << QVariantMap{{"类别", "宝宝大事记"}, {"大事记项目", "去动物园"}}
            << "宝宝大事记"
            << "去动物园"
            << "日期"
            << "Label6" << QStringList{"2011年04月02日", "2012年10月03日"}
            << QStringList{"2011年4月2日", "2012年10月3日"};
        QTest::newRow("two family events with one title")
            << "TTP_Form12"
            << "tb_FamiliaMemorabilia" << QVariantMap{{"类别", "家族大事记"}, {"事件标题", "全家旅行"}}
            << "家族大事记"
            << "全家旅行"
            << "年龄"
            << "Label4" << QStringList{"2岁", "5岁"} << QStringList{"2岁", "5岁"};
        // A title with apostrophes and double quotes, to check that quotes in the node's text do
        // not stop each record from being found.
        QTest::newRow("a title holding quotes")
            << "TTP_Form13"
            << "tb_SocietyMemorabilia"
            << QVariantMap{{"类别", "社会大事记"}, {"事件标题", "Tom's \"big\" day'"}} << "社会大事记"
            << "Tom's \"big\" day'"
            << "年龄"
            << "Label4" << QStringList{"3岁", "4岁"} << QStringList{"3岁", "4岁"};
    }
    void recordsSharingTheirTextShowTheirOwn()
    {
        QFETCH(QString, kind);
        QFETCH(QString, table);
        QFETCH(QVariantMap, shared);
        QFETCH(QString, group);
        QFETCH(QString, item);
        QFETCH(QString, column);
        QFETCH(QString, label);
        QFETCH(QStringList, own);
        QFETCH(QStringList, shown);
        fx = std::make_unique<ArchiveFixture>();
        // One record per value in own, each with the shared columns and its own value in column.
        for (const QString &value : own) {
            QVariantMap record = shared;
            record.insert(column, value);
            seed(table, record);
        }
        QWidget *reader = openReader(kind);
        QVERIFY(reader);
        QTreeWidget *tree = treeOf(reader);
        // All records sit in the one group.
        QCOMPARE(topTexts(tree), QStringList{group});

        // The second saved (or the later) stands first and is shown first.
        QCOMPARE(labelText(reader, label), shown[1]);
        // In display order the second leaf is the first saved record, so its value shown[0]
        // appears.
        clickNode(tree, recordNode(tree, item, 1));
        QCOMPARE(labelText(reader, label), shown[0]);
        clickNode(tree, recordNode(tree, item, 0));
        QCOMPARE(labelText(reader, label), shown[1]);
        clickNode(tree, recordNode(tree, item, 1));
        QCOMPARE(labelText(reader, label), shown[0]);
    }

    // --- Linked photo and video ------------------------------------------------------------

    void theFirstLinkedFileOpens_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QVariantMap>("record");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("item"); // its node, as shown
        QTest::addColumn<QVariantMap>("link");  // what a link row of this record holds
        QTest::addColumn<QVariantMap>("other"); // a link row of another record, stored first

        const QString day = QStringLiteral("2010年05月01日");
        // Diary links match on the date; the other record's link carries a different date.
        QTest::newRow("TTP_Form10 by date")
            << "TTP_Form10"
            << "tb_Diary" << QVariantMap{{"类别", "生活日记"}, {"日期", day}} << "生活日记" << "2010年5月1日"
            << QVariantMap{{"日期", day}} << QVariantMap{{"日期", "2010年05月02日"}};
        // Event links match on the title in 事件; the other link names another title.
        QTest::newRow("TTP_Form11 by title")
            << "TTP_Form11"
            << "tb_TavloMemorabilia" << QVariantMap{{"类别", "宝宝大事记"}, {"大事记项目", "第一次走路"}}
            << "宝宝大事记"
            << "第一次走路" << QVariantMap{{"事件", "第一次走路"}} << QVariantMap{{"事件", "第一次翻身"}};
        QTest::newRow("TTP_Form12 by title")
            << "TTP_Form12"
            << "tb_FamiliaMemorabilia" << QVariantMap{{"类别", "家族大事记"}, {"事件标题", "搬新家"}}
            << "家族大事记"
            << "搬新家" << QVariantMap{{"事件", "搬新家"}} << QVariantMap{{"事件", "买新车"}};
        QTest::newRow("TTP_Form13 by title")
            << "TTP_Form13"
            << "tb_SocietyMemorabilia" << QVariantMap{{"类别", "社会大事记"}, {"事件标题", "奥运会开幕"}}
            << "社会大事记"
            << "奥运会开幕" << QVariantMap{{"事件", "奥运会开幕"}} << QVariantMap{{"事件", "世博会开幕"}};
        // Bests link on item and age band together; the other link has the same item in a
        // different band, so matching on the item alone would take the wrong link.
        QTest::newRow("TTP_Form14 by item and age band")
            << "TTP_Form14"
            << "tb_Best"
            << QVariantMap{{"类别", "宝宝之最"}, {"年龄段", "2-3 岁阶段"}, {"ID", 2}, {"项目", "最爱的玩具"}}
            << "2-3 岁阶段"
            << "最爱的玩具" << QVariantMap{{"事件", "最爱的玩具"}, {"年龄段", "2-3 岁阶段"}}
            << QVariantMap{{"事件", "最爱的玩具"}, {"年龄段", "0-1 岁阶段"}};
        QTest::newRow("TTP_Form15 by celebration")
            << "TTP_Form15"
            << "tb_Celebration" << QVariantMap{{"类别", "庆典记录"}, {"庆典日名称", "一周岁"}} << "庆典记录"
            << "一周岁" << QVariantMap{{"事件", "一周岁"}} << QVariantMap{{"事件", "满月庆典"}};
    }
    void theFirstLinkedFileOpens()
    {
        QFETCH(QString, kind);
        QFETCH(QString, table);
        QFETCH(QVariantMap, record);
        QFETCH(QString, group);
        QFETCH(QString, item);
        QFETCH(QVariantMap, link);
        QFETCH(QVariantMap, other);
        fx = std::make_unique<ArchiveFixture>();
        // Only the record is seeded; its links are added after the reader is open.
        seed(table, record);
        QWidget *reader = openReader(kind);
        QVERIFY(reader);
        QTreeWidget *tree = treeOf(reader);
        auto *photo = control<QToolButton>(reader, "SpeedButton1");
        auto *video = control<QToolButton>(reader, "SpeedButton2");

        // The reader opens on the record. Nothing linked: each button says so.
        QCOMPARE(selectedPath(tree).section(u'/', 0, 0), group);
        QCOMPARE(selectedPath(tree).section(u'/', -1), item);
        QTest::mouseClick(photo, Qt::LeftButton);
        QTest::mouseClick(video, Qt::LeftButton);
        QList<Shown> shown = fx->prompter->take();
        // One message per click, in click order: photo, then video.
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0].text, NoPhoto);
        QCOMPARE(shown[1].text, NoVideo);
        QVERIFY(fx->desktop->openedFiles.isEmpty());

        // Two photos and a video linked (and a link of another record stored before them): the
        // first of the record's files in stored order opens.
        const QString elsewhere = mediaFile("别的记录.jpg");
        const QString first = mediaFile("第一张 照片.jpg");
        const QString second = mediaFile("第二张.jpg");
        const QString film = mediaFile("录像.mp4");
        // The other record's link rows are stored before this record's in both tables, so "first
        // in stored order" must skip rows that do not match the record; the reader reads the links
        // at click time, after they were added.
        for (const auto &[linkTable, path, values] :
             {std::tuple{"tb_Photo", elsewhere, other}, std::tuple{"tb_Photo", first, link},
              std::tuple{"tb_Photo", second, link}, std::tuple{"tb_video", elsewhere, other},
              std::tuple{"tb_video", film, link}}) {
            QVariantMap row = values;
            row.insert("路径", path);
            seed(linkTable, row);
        }
        // The photos are looked at in the viewer, the first in stored order shown first; the
        // video goes to the desktop's player.
        QTest::mouseClick(photo, Qt::LeftButton);
        // Photos open in the program's own viewer window, holding both of the record's photos and
        // starting at the first.
        auto *viewer = qobject_cast<TPhotoViewer_Form *>(visibleWindow("TPhotoViewer_Form"));
        QVERIFY(viewer);
        QCOMPARE(viewer->count(), 2);
        QCOMPARE(viewer->current(), 0);
        // OpenButton hands the current photo to the desktop; after NextButton the second photo is
        // current.
        QTest::mouseClick(control<QPushButton>(viewer, "OpenButton"), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(viewer, "NextButton"), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(viewer, "OpenButton"), Qt::LeftButton);
        QCOMPARE(fx->desktop->openedFiles, (QStringList{first, second}));
        viewer->close();
        // The closed viewer is released before the next click, so visibleWindow later finds only a
        // new one.
        releaseClosedWindows();
        // The video has no viewer: the single linked video goes to the desktop, with no message.
        QTest::mouseClick(video, Qt::LeftButton);
        QVERIFY(fx->prompter->take().isEmpty());
        QCOMPARE(fx->desktop->openedFiles, (QStringList{first, second, film}));

        // A linked photo that is gone is named in the viewer instead of shown.
        QVERIFY(QFile::remove(first));
        QTest::mouseClick(photo, Qt::LeftButton);
        viewer = qobject_cast<TPhotoViewer_Form *>(visibleWindow("TPhotoViewer_Form"));
        QVERIFY(viewer);
        QVERIFY2(viewer->photoView()->note().contains(QDir::toNativeSeparators(first)),
                 qPrintable(viewer->photoView()->note()));
        QVERIFY(fx->prompter->take().isEmpty());
        QCOMPARE(fx->desktop->openedFiles.size(), 3);
        viewer->close();
        releaseClosedWindows();
    }

    void theAwardReaderHidesItsButtons()
    {
        fx = std::make_unique<ArchiveFixture>();
        seed("tb_Rewards",
             {{"类别", "获奖记录列表"}, {"获奖时间", "2012年06月01日"}, {"获奖项目", "绘画比赛"}});
        QWidget *reader = openReader("TTP_Form16");
        QVERIFY(reader);
        // The buttons exist, as control finds them, but stay hidden for awards.
        QVERIFY(!control<QToolButton>(reader, "SpeedButton1")->isVisible());
        QVERIFY(!control<QToolButton>(reader, "SpeedButton2")->isVisible());
    }

    // --- The news address of society events ------------------------------------------------

    void theNewsAddressLightsUpAndOpens()
    {
        fx = std::make_unique<ArchiveFixture>();
        seed("tb_SocietyMemorabilia", {{"类别", "社会大事记"},
                                       {"事件标题", "世博会开幕"},
                                       {"新闻网址", "https://news.example.cn/expo?id=1"}});
        QWidget *reader = openReader("TTP_Form13");
        QVERIFY(reader);
        QTreeWidget *tree = treeOf(reader);
        clickNode(tree, recordNode(tree, "世博会开幕"));
        auto *address = control<QLabel>(reader, "Label9");
        // When the record has an address, the label shows a pointing hand, a tooltip, and blue
        // text without underline.
        QCOMPARE(address->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(address->toolTip(), QStringLiteral("点击打开网页"));
        const auto colour = [address] { return address->palette().color(address->foregroundRole()); };
        QCOMPARE(colour(), QColor(Qt::blue));
        QVERIFY(!address->font().underline());

        // Hovering turns it red and underlined.
        QTest::mouseMove(address, address->rect().center());
        QCOMPARE(colour(), QColor(Qt::red));
        QVERIFY(address->font().underline());

        // Moving the mouse onto the tree's viewport leaves the label, which restores blue without
        // underline.
        QTest::mouseMove(tree->viewport(), QPoint(10, 10));
        QCOMPARE(colour(), QColor(Qt::blue));
        QVERIFY(!address->font().underline());

        // Clicked a few pixels from the left edge, inside the text; the address opens on the
        // desktop, query included.
        QTest::mouseClick(address, Qt::LeftButton, {}, QPoint(5, address->height() / 2));
        QCOMPARE(fx->desktop->openedUrls, (QList<QUrl>{QUrl("https://news.example.cn/expo?id=1")}));
    }

    void onlyWebAddressesOpen_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("message"); // the user is told why nothing opens
        // An empty address opens nothing and shows no message.
        QTest::newRow("empty") << "" << false;
        QTest::newRow("the default left alone") << "http://" << true;
        // A file address is refused although it is a valid URL; only web addresses open.
        QTest::newRow("a local program") << "file:///usr/bin/xterm" << true;
        QTest::newRow("no scheme") << "news.example.cn" << true;
    }
    void onlyWebAddressesOpen()
    {
        QFETCH(QString, address);
        QFETCH(bool, message);
        fx = std::make_unique<ArchiveFixture>();
        seed("tb_SocietyMemorabilia", {{"类别", "社会大事记"}, {"事件标题", "新闻"}, {"新闻网址", address}});
        QWidget *reader = openReader("TTP_Form13");
        QVERIFY(reader);
        QTreeWidget *tree = treeOf(reader);
        clickNode(tree, recordNode(tree, "新闻"));
        auto *label = control<QLabel>(reader, "Label9");
        // The label shows the address as stored, even one that will be refused.
        QCOMPARE(label->text(), address);
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(2, label->height() / 2));
        // No click here opens anything on the desktop.
        QVERIFY(fx->desktop->openedUrls.isEmpty());
        const QList<Shown> shown = fx->prompter->take();
        QCOMPARE(shown.size(), message ? 1 : 0);
        // The message quotes the address that was refused.
        if (message)
            QVERIFY(shown[0].text.contains(address));
    }

    // --- The preschool reader's memo -------------------------------------------------------

    void thePreschoolMemoTakesTypingAndStoresNothing()
    {
        fx = std::make_unique<ArchiveFixture>();
        seed("tb_Interest", {{"类别", "学习内容"}, {"学习内容", "钢琴"}, {"简要说明", "每周两次。"}});
        QWidget *reader = openReader("TTP_Form26");
        QVERIFY(reader);
        QTreeWidget *tree = treeOf(reader);
        clickNode(tree, recordNode(tree, "钢琴"));
        auto *memo = control<QPlainTextEdit>(reader, "Memo1");
        // Only the preschool memo is editable.
        QVERIFY(!memo->isReadOnly());
        memo->setFocus();
        // The cursor is moved to the end first, so the typed text is appended after the stored
        // note.
        memo->moveCursor(QTextCursor::End);
        typeText(memo, QStringLiteral("老师说进步很快"));
        QCOMPARE(memo->toPlainText(), QStringLiteral("每周两次。老师说进步很快"));
        QVERIFY(reader->close());
        // After the reader closes, the stored note is unchanged: typing in this memo is never
        // saved.
        QCOMPARE(fx->value("SELECT 简要说明 FROM tb_Interest").toString(), QStringLiteral("每周两次。"));

        // The other readers' memos are read-only.
        seed("tb_Diary", {{"类别", "生活日记"}, {"日期", "2010年05月01日"}});
        QWidget *diary = openReader("TTP_Form10");
        QVERIFY(diary);
        QVERIFY(control<QPlainTextEdit>(diary, "Memo1")->isReadOnly());
    }

    // --- The health archive ----------------------------------------------------------------

    void theHealthTabsShowTheirRecords_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QVariantMap>("record");
        QTest::addColumn<QString>("tree");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QStringList>("fixed");  // "fixed label=value label"
        QTest::addColumn<QStringList>("values"); // "value label=text"
        QTest::addColumn<QStringList>("units");  // "value label=unit"
        QTest::addColumn<QString>("memo");       // the memo's name and text, "Memo1=…"

        const QString day = QStringLiteral("2010年05月01日");
        // Exams use TreeView1 and have no memo. Label8 shows the stored date with its zero
        // padding, unlike the tree's leaf.
        QTest::newRow("体检档案")
            << 0 << "tb_Physical"
            << QVariantMap{{"类别", "体检档案"}, {"日期", day},       {"年龄", "1岁"},
                           {"身高", "75.5"},     {"体重", "9.6"},     {"胸围", "46"},
                           {"头围", "46.1"},     {"左眼视力", "1.0"}, {"右眼视力", "0.9"}}
            << "TreeView1"
            << "体检档案"
            << QStringList{"宝宝年龄：=Label9", "身高：=Label10",     "体重：=Label12",    "胸围：=Label14",
                           "头围：=Label16",    "左眼视力：=Label17", "右眼视力：=Label19"}
            << QStringList{"Label9=1岁",   "Label10=75.5", "Label12=9.6", "Label14=46",
                           "Label16=46.1", "Label17=1.0",  "Label19=0.9", "Label8=" + day}
            << QStringList{"Label10=厘米", "Label12=公斤", "Label14=厘米", "Label16=厘米"} << "";
        // Diseases use TreeView2 and Memo1; the stored "\r\n" reads as "\n" in the memo, and the
        // treatment time has the unit 天.
        QTest::newRow("疾病档案") << 1 << "tb_Disease"
                                  << QVariantMap{{"类别", "疾病档案"},
                                                 {"日期", day},
                                                 {"年龄", "2岁"},
                                                 {"患病类型", "感冒"},
                                                 {"发病初期症状", "发烧咳嗽"},
                                                 {"治疗方式", "医院门诊治疗"},
                                                 {"治疗时间", "5"},
                                                 {"救治医院", "儿童医院"},
                                                 {"主治医师", "王医生"},
                                                 {"患病诱因", "着凉"},
                                                 {"治愈状况", "完全康复"},
                                                 {"愈后禁忌事项", "多喝水，\r\n注意保暖。"}}
                                  << "TreeView2"
                                  << "疾病档案" << QStringList{"宝宝年龄：=Label30",     "患病类型：=Label31",
                                                               "发病初期症状：=Label32", "治疗方式：=Label33",
                                                               "治疗时间：=Label34",     "救治医院：=Label35",
                                                               "治愈状况：=Label36",     "患病诱因：=Label37",
                                                               "主治医师：=Label38"}
                                  << QStringList{"Label30=2岁",          "Label31=感冒", "Label32=发烧咳嗽",
                                                 "Label33=医院门诊治疗", "Label34=5",    "Label35=儿童医院",
                                                 "Label36=完全康复",     "Label37=着凉", "Label38=王医生"}
                                  << QStringList{"Label34=天"} << "Memo1=多喝水，\n注意保暖。";
        // Injuries use TreeView3, their memo is Memo2, and the healing time has the unit 天.
        QTest::newRow("意外伤害档案")
            << 2 << "tb_Hurt" << QVariantMap{{"类别", "意外伤害档案"}, {"日期", day},
                                             {"年龄", "3岁"},          {"伤害类型", "擦伤"},
                                             {"受伤部位", "膝盖"},     {"治疗方式", "买药自行治疗"},
                                             {"疗伤时间", "3"},        {"救治医院", "社区医院"},
                                             {"主治医师", "李医生"},   {"受伤原因", "跑步摔倒"},
                                             {"治愈状况", "完全康复"}, {"愈后禁忌事项", "伤口别沾水。"}}
            << "TreeView3"
            << "意外伤害档案" << QStringList{"宝宝年龄：=Label42", "伤害类型：=Label43", "受伤部位：=Label45",
                                             "治疗方式：=Label47", "疗伤时间：=Label49", "救治医院：=Label52",
                                             "治愈状况：=Label54", "受伤原因：=Label56", "主治医师：=Label58"}
            << QStringList{"Label42=3岁",          "Label43=擦伤",     "Label45=膝盖",
                           "Label47=买药自行治疗", "Label49=3",        "Label52=社区医院",
                           "Label54=完全康复",     "Label56=跑步摔倒", "Label58=李医生"}
            << QStringList{"Label49=天"} << "Memo2=伤口别沾水。";
    }
    void theHealthTabsShowTheirRecords()
    {
        QFETCH(int, tab);
        QFETCH(QString, table);
        QFETCH(QVariantMap, record);
        QFETCH(QString, tree);
        QFETCH(QString, category);
        QFETCH(QStringList, fixed);
        QFETCH(QStringList, values);
        QFETCH(QStringList, units);
        QFETCH(QString, memo);
        fx = std::make_unique<ArchiveFixture>();
        seed(table, record);
        TForm17 *health = openHealth();
        QVERIFY(health);
        // Like the readers, the health window hides the read window while open.
        QVERIFY(!readWindow->isVisible());
        QCOMPARE(health->windowTitle(), QStringLiteral("健康档案"));
        QTabWidget *pages = health->pageControl();
        // The tabs stand on the right side, and the window opens on the exam tab whatever row was
        // seeded.
        QCOMPARE(pages->tabPosition(), QTabWidget::East);
        QCOMPARE(pages->currentIndex(), 0);
        QCOMPARE(pages->tabText(0), QStringLiteral("体检档案"));
        QCOMPARE(pages->tabText(1), QStringLiteral("疾病档案"));
        QCOMPARE(pages->tabText(2), QStringLiteral("意外伤害档案"));
        clickTab(health->pageControl(), tab);
        QCOMPARE(pages->currentIndex(), tab);

        QWidget *page = pages->currentWidget();
        // The first QGroupBox on the tab is the details frame whose labels are checked.
        auto *frame = page->findChild<QGroupBox *>();
        QCOMPARE(frame->title(), QStringLiteral("   详细内容：   "));
        QTreeWidget *dates = treeOf(health, tree);
        QCOMPARE(shape(dates), (QStringList{category, category + "/2010年", category + "/2010年/5月",
                                            category + "/2010年/5月/2010年5月1日"}));
        // The category node is expanded on opening.
        QVERIFY(dates->topLevelItem(0)->isExpanded());

        // The tab opens on the record; a click on it shows the same.
        const QMap<QString, QString> expected = pairs(values);
        QCOMPARE(selectedPath(dates), category + "/2010年/5月/2010年5月1日");
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QCOMPARE(labelText(health, it.key()), it.value());
        clickNode(dates, recordNode(dates, "2010年5月1日"));
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QCOMPARE(labelText(health, it.key()), it.value());
        checkLabelsBeside(health, frame, fixed, units);
        if (!memo.isEmpty()) {
            auto *box = control<QPlainTextEdit>(health, memo.section(u'=', 0, 0));
            // The health memos are read-only, unlike the preschool reader's.
            QVERIFY(box->isReadOnly());
            QCOMPARE(box->toPlainText(), memo.section(u'=', 1));
            // A tab with a memo shows the 愈后禁忌事项： heading in its frame.
            QVERIFY(visibleLabel(frame, QStringLiteral("愈后禁忌事项：")));
        }

        QVERIFY(health->close());
        QVERIFY(readWindow->isVisible());
    }

    void twoExamsShowTheirOwnValues_data()
    {
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("different dates") << QStringList{"2010年05月01日", "2010年11月01日"}
                                         << QStringList{"2010年5月1日", "2010年11月1日"};
        QTest::newRow("the same date") << QStringList{"2010年05月01日", "2010年05月01日"}
                                       << QStringList{"2010年5月1日", "2010年5月1日"};
    }
    void twoExamsShowTheirOwnValues()
    {
        QFETCH(QStringList, dates);
        QFETCH(QStringList, shown);
        fx = std::make_unique<ArchiveFixture>();
        seed("tb_Physical", {{"类别", "体检档案"}, {"日期", dates[0]}, {"身高", "75"}, {"体重", "9.5"}});
        seed("tb_Physical", {{"类别", "体检档案"}, {"日期", dates[1]}, {"身高", "80"}, {"体重", "10.5"}});
        TForm17 *health = openHealth();
        QVERIFY(health);
        QTreeWidget *tree = treeOf(health);
        // The later (or, on one day, the last saved) first.
        QCOMPARE(labelTexts(health, {"Label10", "Label12"}), (QStringList{"80", "10.5"}));
        // On one day both leaves read "2010年5月1日"; index 1 is the first saved, 75 cm. On different
        // days the May leaf is unique, so index 0.
        clickNode(tree, recordNode(tree, shown[0], dates[0] == dates[1] ? 1 : 0));
        QCOMPARE(labelTexts(health, {"Label10", "Label12"}), (QStringList{"75", "9.5"}));
        clickNode(tree, recordNode(tree, shown[1]));
        QCOMPARE(labelTexts(health, {"Label10", "Label12"}), (QStringList{"80", "10.5"}));
    }

    void deletingFollowsTheTreeAndNeverTheReference()
    {
        fx = std::make_unique<ArchiveFixture>();
        // A sex is stored so the reference grid has rows to click later.
        seed("tb_Birthdate", {{"宝宝性别", "女"}});
        const qint64 spring
            = seed("tb_Physical", {{"类别", "体检档案"}, {"日期", "2010年05月01日"}, {"身高", "75"}});
        const qint64 autumn
            = seed("tb_Physical", {{"类别", "体检档案"}, {"日期", "2010年11月01日"}, {"身高", "80"}});
        TForm17 *health = openHealth();
        QVERIFY(health);
        QTreeWidget *tree = treeOf(health);
        auto *remove = control<QToolButton>(health, "SpeedButton1");
        // SpeedButton1 is the exam tab's delete button; the disease tab uses SpeedButton2.
        QCOMPARE(remove->toolTip(), QStringLiteral("删除选项"));
        // The tab opens on the newest exam, which the button would delete.
        QCOMPARE(labelText(health, "Label10"), QStringLiteral("80"));
        QVERIFY(remove->isEnabled());

        // Deleting on the category asks and changes nothing; so does deleting on a year or month.
        clickNode(tree, treeNode(tree, "体检档案"));
        QVERIFY(remove->isEnabled());
        fx->prompter->answerNextConfirmation(true);
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(fx->prompter->take().size(), 1);
        QCOMPARE(fx->count("tb_Physical"), 2);
        // child(0)->child(0) is the 2010年/11月 month node, which also deletes nothing.
        clickNode(tree, treeNode(tree, "体检档案")->child(0)->child(0));
        fx->prompter->answerNextConfirmation(true);
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(fx->prompter->take().size(), 1);
        QCOMPARE(fx->count("tb_Physical"), 2);

        // After a click in the reference grid the button refuses.
        clickNode(tree, recordNode(tree, "2010年11月1日"));
        QCOMPARE(labelText(health, "Label10"), QStringLiteral("80"));
        // Row 2, column 1 of the reference grid; it has rows because a sex was stored.
        auto *grid = control<QTableView>(health, "DBGrid1");
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(2, 1)).center());
        QTest::mouseClick(remove, Qt::LeftButton);
        QList<Shown> shown = fx->prompter->take();
        QCOMPARE(shown.size(), 1);
        // The refusal is an information box and asks for nothing, so no answer is queued before
        // it.
        QCOMPARE(shown[0].kind, Shown::Information);
        QCOMPARE(shown[0].text, ReferenceRefused);
        QCOMPARE(fx->count("tb_Physical"), 2);

        // A click in the tree again: the confirmation; Cancel keeps the record.
        clickNode(tree, recordNode(tree, "2010年11月1日"));
        fx->prompter->answerNextConfirmation(false);
        QTest::mouseClick(remove, Qt::LeftButton);
        shown = fx->prompter->take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, Shown::Confirmation);
        // The confirmation names the record by the date as the tree shows it, unpadded.
        QCOMPARE(shown[0].text, QStringLiteral("  您确定要删除体检记录「2010年11月1日」？"));
        QCOMPARE(shown[0].caption, QStringLiteral("确认"));
        QCOMPARE(fx->count("tb_Physical"), 2);

        // OK deletes exactly that record and its node, with its month left empty; the category
        // stays, even when empty.
        fx->prompter->answerNextConfirmation(true);
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(fx->prompter->take().size(), 1);
        // Exactly one row is left, and RowKey shows it is the spring exam, the one not selected.
        QCOMPARE(fx->rows("SELECT RowKey FROM tb_Physical").size(), 1);
        QCOMPARE(fx->value("SELECT RowKey FROM tb_Physical").toLongLong(), spring);
        // The expected shape lists no 11月 node after the November exam is deleted.
        QCOMPARE(shape(tree), (QStringList{"体检档案", "体检档案/2010年", "体检档案/2010年/5月",
                                           "体检档案/2010年/5月/2010年5月1日"}));
        // Whatever the labels show now, it is not the deleted November exam's height.
        QVERIFY(labelText(health, "Label10") != QStringLiteral("80")); // never the deleted record's values
        Q_UNUSED(autumn);

        // Deleting the last exam leaves the category node with no children.
        clickNode(tree, recordNode(tree, "2010年5月1日"));
        fx->prompter->answerNextConfirmation(true);
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(fx->prompter->take().size(), 1);
        QCOMPARE(fx->count("tb_Physical"), 0);
        QCOMPARE(topTexts(tree), QStringList{"体检档案"});
        QCOMPARE(tree->topLevelItem(0)->childCount(), 0);

        // The table is empty now.
        clickNode(tree, treeNode(tree, "体检档案"));
        QTest::mouseClick(remove, Qt::LeftButton);
        shown = fx->prompter->take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, EmptyDelete);
    }

    void healthCategoriesBehaveAsInTheReaders()
    {
        fx = std::make_unique<ArchiveFixture>();
        seed("tb_Disease", {{"类别", "疾病档案"},
                            {"日期", "2010年05月01日"},
                            {"患病类型", "感冒"},
                            {"愈后禁忌事项", "多喝水"}});
        // A second category in the same table, with a later date.
        seed("tb_Disease", {{"类别", "慢性病档案"}, {"日期", "2010年06月01日"}, {"患病类型", "湿疹"}});
        TForm17 *health = openHealth();
        QVERIFY(health);
        clickTab(health->pageControl(), 1);
        QTreeWidget *tree = treeOf(health, "TreeView2");
        auto *remove = control<QToolButton>(health, "SpeedButton2");
        QCOMPARE(topTexts(tree), (QStringList{"疾病档案", "慢性病档案"}));
        // The tab opens on the newest record, whatever its category.
        QCOMPARE(selectedPath(tree), QStringLiteral("慢性病档案/2010年/6月/2010年6月1日"));
        QCOMPARE(labelText(health, "Label31"), QStringLiteral("湿疹"));
        QVERIFY(remove->isEnabled());

        clickNode(tree, recordNode(tree, "2010年5月1日"));
        QCOMPARE(labelText(health, "Label31"), QStringLiteral("感冒"));
        // The first top-level node keeps the record shown, its memo included.
        clickNode(tree, treeNode(tree, "疾病档案")); // the first node keeps the details
        QCOMPARE(labelText(health, "Label31"), QStringLiteral("感冒"));
        QCOMPARE(control<QPlainTextEdit>(health, "Memo1")->toPlainText(), QStringLiteral("多喝水"));
        // Any other category node clears the labels and the memo.
        clickNode(tree, treeNode(tree, "慢性病档案")); // another category blanks them
        QCOMPARE(labelText(health, "Label31"), QString());
        QCOMPARE(control<QPlainTextEdit>(health, "Memo1")->toPlainText(), QString());

        // Leaving the tab and coming back reads the table again; with nothing shown when it was
        // left, it shows the newest record.
        clickTab(health->pageControl(), 0);
        seed("tb_Disease", {{"类别", "疾病档案"}, {"日期", "2010年07月01日"}, {"患病类型", "水痘"}});
        clickTab(health->pageControl(), 1);
        QCOMPARE(shape(tree), (QStringList{"疾病档案", "疾病档案/2010年", "疾病档案/2010年/7月",
                                           "疾病档案/2010年/7月/2010年7月1日", "疾病档案/2010年/5月",
                                           "疾病档案/2010年/5月/2010年5月1日", "慢性病档案", "慢性病档案/2010年",
                                           "慢性病档案/2010年/6月", "慢性病档案/2010年/6月/2010年6月1日"}));
        // Nothing was shown when the tab was left, so it comes back on the newest record, 水痘.
        QCOMPARE(labelText(health, "Label31"), QStringLiteral("水痘"));
        // With a record shown when it was left, it comes back on that record.
        clickNode(tree, recordNode(tree, "2010年5月1日"));
        clickTab(health->pageControl(), 0);
        clickTab(health->pageControl(), 1);
        QCOMPARE(labelText(health, "Label31"), QStringLiteral("感冒"));
        QCOMPARE(selectedPath(tree), QStringLiteral("疾病档案/2010年/5月/2010年5月1日"));

        // Deleted elsewhere after the tree was read: nothing left to delete.
        clickNode(tree, recordNode(tree, "2010年7月1日"));
        // All rows are deleted behind the window; the tree still holds their nodes.
        fx->exec("DELETE FROM tb_Disease");
        QTest::mouseClick(remove, Qt::LeftButton);
        const QList<Shown> shown = fx->prompter->take();
        QCOMPARE(shown.size(), 1);
        // The delete finds the table empty and reports EmptyDelete rather than asking.
        QCOMPARE(shown[0].text, EmptyDelete);
    }

    void theReferenceGridShowsTheChildsSex_data()
    {
        QTest::addColumn<QString>("sex");
        QTest::addColumn<int>("rows");
        // Rows as shown: 月份, 身高, 体重, 头围.
        QTest::addColumn<QStringList>("birth");
        QTest::addColumn<QStringList>("month61");
        QTest::addColumn<QStringList>("month121");
        // Rows 0, 61 and 121 show months 0, 61 and 121. At 61 months the boy's head cell is blank,
        // and at 121 months weight and head are both blank, where their reference stops.
        QTest::newRow("boy") << "男" << 217 << QStringList{"0", "49.9", "3.3", "34.5"}
                             << QStringList{"61", "110.3", "18.5", ""} << QStringList{"121", "138.2", "", ""};
        // For a girl only the birth row's figures are checked.
        QTest::newRow("girl") << "女" << 217 << QStringList{"0", "49.1", "3.2", "33.9"} << QStringList{}
                              << QStringList{};
        // No birth data: the sex label is empty and the grid has no rows.
        QTest::newRow("no birth data") << "" << 0 << QStringList{} << QStringList{} << QStringList{};
    }
    void theReferenceGridShowsTheChildsSex()
    {
        QFETCH(QString, sex);
        QFETCH(int, rows);
        QFETCH(QStringList, birth);
        QFETCH(QStringList, month61);
        QFETCH(QStringList, month121);
        fx = std::make_unique<ArchiveFixture>();
        // The no-birth-data row stores nothing in tb_Birthdate.
        if (!sex.isEmpty())
            seed("tb_Birthdate", {{"宝宝姓名", "小宝"}, {"宝宝性别", sex}});
        TForm17 *health = openHealth();
        QVERIFY(health);
        QCOMPARE(labelText(health, "Label62"), sex);
        auto *grid = control<QTableView>(health, "DBGrid1");
        // The grid is shown even when it has no rows.
        QVERIFY(grid->isVisible());
        QCOMPARE(grid->model()->rowCount(), rows);

        // The titles carry their units; chest circumference, for which WHO publishes no standard,
        // has no column but a line that says so.
        const QStringList titles{"月份", "身高（厘米）", "体重（公斤）", "头围（厘米）"};
        // Expected header section widths, in the same order as the titles.
        const QList<int> widths{100, 122, 122, 122};
        QCOMPARE(grid->model()->columnCount(), titles.size());
        for (int c = 0; c < titles.size(); ++c) {
            QCOMPARE(grid->model()->headerData(c, Qt::Horizontal).toString(), titles[c]);
            QCOMPARE(grid->horizontalHeader()->sectionSize(c), widths[c]);
        }
        QVERIFY(grid->horizontalHeader()->defaultAlignment() & Qt::AlignHCenter);
        const auto rowTexts = [grid](int row) {
            QStringList texts;
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                texts << grid->model()->index(row, c).data().toString();
            return texts;
        };
        // The first cell of the birth row must be centred as well as the header.
        if (!birth.isEmpty()) {
            QCOMPARE(rowTexts(0), birth);
            QVERIFY(grid->model()->index(0, 0).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHCenter);
        }
        if (!month61.isEmpty())
            QCOMPARE(rowTexts(61), month61);
        if (!month121.isEmpty())
            QCOMPARE(rowTexts(121), month121);
        QVERIFY(visibleLabel(health, QStringLiteral("（说明：以下为中位数，0～60个月取自世界卫生组织儿童生长标准（2006年），61个月起取自世界卫生组织5～19岁生长参考值（2007年），仅供参考！）")));
        // The older note about data taken from the web must not be visible.
        QVERIFY(!visibleLabel(health, QStringLiteral("（说明：以下数据来源于网络，仅供参考！）")));
        QVERIFY(visibleLabel(health, QStringLiteral("参考数据：")));
        QVERIFY(visibleLabel(health, QStringLiteral("宝宝性别：")));
        // The chest note is visible with or without birth data.
        QVERIFY(control<QLabel>(health, "ChestNote")->isVisible());
        QVERIFY(labelText(health, "ChestNote").contains(QStringLiteral("世界卫生组织未发布胸围")));
    }

    // Beside each figure of an exam, its percentile and z-score by WHO's standards.
    void theExamIsJudgedByWhosStandards_data()
    {
        QTest::addColumn<QVariantMap>("exam");
        QTest::addColumn<QStringList>("shown"); // "label=text"
        QTest::addColumn<QString>("lengthName");
        QTest::addColumn<QString>("gridTitle");
        // A boy born 2020-01-15. At 182 days, rows (sex, day, L, M, S): length 1 182 1 67.5904 0.03166,
        // weight 1 182 0.126 7.926 0.10959, head 1 182 1 43.316 0.02817, BMI 1 182 -0.1903 17.3419
        // 0.08235; 7.6 kg at 67 cm is BMI 16.930274. Worked out by hand.
        QTest::newRow("half a year")
            << QVariantMap{{"日期", "2020年07月15日"}, {"身高", "67.0"}, {"体重", "7.6"}, {"头围", "43.0"}, {"胸围", "44"}}
            << QStringList{"Label10=67.0", "ZHeight=第39百分位（Z = −0.28）", "ZWeight=第35百分位（Z = −0.38）",
                           "ZHead=第40百分位（Z = −0.26）", "BmiValue=16.9", "ZBmi=第38百分位（Z = −0.29）", "Label14=44"}
            << "身长：" << "身长（厘米）";
        // At 1096 days (2023-01-15), standing: height 1 1096 1 96.0889 0.03858 H, weight 1 1096 -0.0689
        // 14.3443 0.12116, BMI 1 1096 -0.31 15.5986 0.07931 H; 14 kg at 95 cm is BMI 15.512465.
        QTest::newRow("three years, with units as typed")
            << QVariantMap{{"日期", "2023年01月15日"}, {"身高", "95cm"}, {"体重", "１４公斤"}, {"头围", ""}}
            << QStringList{"Label10=95cm", "ZHeight=第38百分位（Z = −0.29）", "ZWeight=第42百分位（Z = −0.20）",
                           "ZHead=", "BmiValue=15.5", "ZBmi=第47百分位（Z = −0.07）"}
            << "身高：" << "身高（厘米）";
        // "未测" and "四十六" are not numbers: both get the unreadable-value message, and BMI is left
        // blank because no height is read; the weight 9.8 is not among the checks.
        QTest::newRow("figures that are not numbers")
            << QVariantMap{{"日期", "2021年01月15日"}, {"身高", "未测"}, {"体重", "9.8"}, {"头围", "四十六"}}
            << QStringList{"Label10=未测", "ZHeight=数值无法识别，不作评价", "ZHead=数值无法识别，不作评价",
                           "BmiValue=", "ZBmi=数值无法识别，不作评价"}
            << "身长：" << "身长（厘米）";
        // At six years the head standard has ended. "9500" is read as 9500 kilograms, which the
        // judgement shows as above the 99th percentile with a very large z-score; the missing
        // height leaves height and BMI blank.
        QTest::newRow("after the head circumference standard")
            << QVariantMap{{"日期", "2026年02月01日"}, {"头围", "52.5"}, {"体重", "9500"}}
            << QStringList{"ZHead=无参考标准", "ZWeight=高于第99百分位（Z = 2143.51）", "ZHeight=", "ZBmi="}
            << "身高：" << "身高（厘米）";
        // An exam dated before the birth date is not judged, but BMI is still worked out: 3 /
        // 0.50² = 12.0.
        QTest::newRow("an exam before birth")
            << QVariantMap{{"日期", "2019年12月01日"}, {"身高", "50"}, {"体重", "3"}}
            << QStringList{"ZHeight=无参考标准", "ZWeight=无参考标准", "BmiValue=12.0", "ZBmi=无参考标准"}
            << "身高：" << "身高（厘米）";
    }
    void theExamIsJudgedByWhosStandards()
    {
        QFETCH(QVariantMap, exam);
        QFETCH(QStringList, shown);
        QFETCH(QString, lengthName);
        QFETCH(QString, gridTitle);
        fx = std::make_unique<ArchiveFixture>();
        // Today is fixed in 2030, when the child is ten. The rows expecting 身长 show that the
        // exam's age, not today's, decides between length and height once an exam is shown.
        fx->clock->set(QDateTime(QDate(2030, 1, 1), QTime(9, 0)));
        seed("tb_Birthdate", {{"宝宝性别", "男"}, {"出生日期", "2020年01月15日"}});
        // The category is added here so that the data rows need not repeat it.
        exam.insert("类别", "体检档案");
        seed("tb_Physical", exam);
        TForm17 *health = openHealth();
        QVERIFY(health);
        QTreeWidget *tree = treeOf(health);
        // The tab opens on the exam, judged at once; a click on it shows the same.
        const QMap<QString, QString> expected = pairs(shown);
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QCOMPARE(labelText(health, it.key()), it.value());
        // Clicks the node the tab opened on; value(0) gives null if nothing is selected.
        clickNode(tree, tree->selectedItems().value(0));
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QCOMPARE(labelText(health, it.key()), it.value());
        auto *frame = health->pageControl()->widget(0)->findChild<QGroupBox *>();
        QVERIFY(visibleLabel(frame, lengthName));
        QVERIFY(visibleLabel(frame, QStringLiteral("BMI：")));
        // The reference grid's second column title follows the same length or height choice as the
        // frame's label.
        QCOMPARE(control<QTableView>(health, "DBGrid1")->model()->headerData(1, Qt::Horizontal).toString(),
                 gridTitle);
        // Each judgement stands on its figure's line, after its unit.
        checkLabelsBeside(health, frame, {lengthName + "=Label10", "体重：=Label12", "BMI：=BmiValue", "头围：=Label16"},
                          {"Label10=厘米", "Label12=公斤", "BmiValue=kg/m²", "Label16=厘米"});
        // Each judgement label must start right of its value label's right edge and overlap it
        // vertically; with the units checked just before, it lies after its unit.
        for (const QString &pair : {QStringLiteral("Label10=ZHeight"), QStringLiteral("Label12=ZWeight"),
                                    QStringLiteral("BmiValue=ZBmi"), QStringLiteral("Label16=ZHead")}) {
            const QRect value = rectIn(control<QLabel>(health, pair.section(u'=', 0, 0)), frame);
            const QRect judgement = rectIn(control<QLabel>(health, pair.section(u'=', 1)), frame);
            QVERIFY2(judgement.left() > value.right() && judgement.top() < value.bottom()
                         && value.top() < judgement.bottom(),
                     qPrintable(pair));
        }
        // The chest line says why it is not judged.
        QVERIFY(visibleLabel(frame, QStringLiteral("世界卫生组织未发布胸围标准，不作评价")));
        // Nothing of the exam was changed by showing it.
        QCOMPARE(fx->value("SELECT 身高 FROM tb_Physical").toString(), exam.value("身高").toString());
    }

    // Before an exam is chosen, length or height by the child's age today.
    void aBabyUnderTwoHasALength_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        // Born 2029-06-01, the girl is 730 days old on 2031-06-01 and still has a lying length;
        // one day later, at 731 days, she has a standing height.
        QTest::newRow("730 days old") << QDate(2031, 6, 1) << "身长：" << "身长（厘米）";
        QTest::newRow("731 days old") << QDate(2031, 6, 2) << "身高：" << "身高（厘米）";
    }
    void aBabyUnderTwoHasALength()
    {
        QFETCH(QDate, today);
        QFETCH(QString, name);
        QFETCH(QString, title);
        fx = std::make_unique<ArchiveFixture>();
        fx->clock->set(QDateTime(today, QTime(9, 0)));
        seed("tb_Birthdate", {{"宝宝性别", "女"}, {"出生日期", "2029年06月01日"}});
        TForm17 *health = openHealth();
        QVERIFY(health);
        // With no exam chosen, the label follows the child's age on the fixture clock.
        QVERIFY(visibleLabel(health->pageControl()->widget(0), name));
        QCOMPARE(control<QTableView>(health, "DBGrid1")->model()->headerData(1, Qt::Horizontal).toString(), title);
    }

    void withoutBirthDataNothingIsJudged()
    {
        fx = std::make_unique<ArchiveFixture>();
        seed("tb_Physical", {{"类别", "体检档案"}, {"日期", "2020年07月15日"}, {"身高", "67.0"}, {"头围", ""}});
        TForm17 *health = openHealth();
        QVERIFY(health);
        QTreeWidget *tree = treeOf(health);
        clickNode(tree, recordNode(tree, "2020年7月15日"));
        // Without tb_Birthdate, the height judgement explains why nothing is judged; the empty
        // head and the missing weight leave their judgements blank.
        QCOMPARE(labelText(health, "ZHeight"), QStringLiteral("无出生资料，无法评价"));
        QCOMPARE(labelText(health, "ZHead"), QString());
        QCOMPARE(labelText(health, "ZBmi"), QString());
        // Another record blanks the judgements with the figures.
        clickNode(tree, treeNode(tree, "体检档案"));
        // The category node is the tree's first node, so it keeps the record shown and its
        // judgement.
        QCOMPARE(labelText(health, "ZHeight"), QStringLiteral("无出生资料，无法评价"));
        // The rows are deleted behind the tree; a click on the stale node finds no record and
        // clears figure and judgement together.
        fx->exec("DELETE FROM tb_Physical");
        clickNode(tree, recordNode(tree, "2020年7月15日"));
        QCOMPARE(labelText(health, "Label10"), QString());
        QCOMPARE(labelText(health, "ZHeight"), QString());
    }

    // --- Growth chart ----------------------------------------------------------------------

    void theGrowthTabDrawsTheBoysCurves()
    {
        fx = std::make_unique<ArchiveFixture>();
        seed("tb_Birthdate", {{"宝宝姓名", "小宝"}, {"宝宝性别", "男"}, {"出生日期", "2020年01月15日"}});
        seed("tb_Physical", {{"类别", "体检档案"},
                             {"日期", "2020年07月15日"},
                             {"身高", "67.0"},
                             {"体重", "7.6"},
                             {"头围", "43.0"}});
        seed("tb_Physical", {{"类别", "体检档案"},
                             {"日期", "2021年01月15日"},
                             {"身高", "76.1"},
                             {"体重", "9.8"},
                             {"头围", "46.3"}});
        TForm17 *health = openHealth();
        QVERIFY(health);
        // The growth chart is the fourth tab, index 3.
        QCOMPARE(health->pageControl()->tabText(3), QStringLiteral("生长曲线"));
        clickTab(health->pageControl(), 3);
        auto *view = control<QChartView>(health, "GrowthChart");
        QVERIFY(view->isVisible());
        // With birth date and sex stored, the chart shows and the message stays hidden.
        QVERIFY(!control<QLabel>(health, "GrowthMessage")->isVisible());

        // The exams at 182 and 366 days, by WHO's months (days / 30.4375). The bands at those days,
        // rows (sex, day, L, M, S): length 1 182 1 67.5904 0.03166 and 1 366 1 75.7781 0.03138; head
        // 1 182 1 43.316 0.02817 and 1 366 1 46.0732 0.02789.
        const double spring = 182 / 30.4375;
        const double autumn = 366 / 30.4375;
        // Returns a band's y at the given x, or -1 when no point lies within 1e-9, a value none of
        // the checks accepts.
        const auto band = [view](const QString &name, double x) {
            for (const QPointF &p : pointsOf(view->chart(), name)) {
                if (qAbs(p.x() - x) < 1e-9)
                    return p.y();
            }
            return -1.0;
        };
        QVERIFY(samePoints(pointsOf(view->chart(), "ChildCurve"), {{spring, 67.0}, {autumn, 76.1}}));
        // QCOMPARE on doubles uses Qt's fuzzy comparison, so the median must equal the table's M.
        QCOMPARE(band("MedianCurve", spring), 67.5904);
        QCOMPARE(band("MedianCurve", autumn), 75.7781);
        // With L = 1, a percentile is M × (1 + z × S); for the 3rd percentile z = −1.880794, so at
        // 182 days 67.5904 × (1 − 0.059546) is about 63.566 cm.
        QVERIFY(qAbs(band("P3Curve", spring) - 67.5904 * (1 - 1.880794 * 0.03166)) < 1e-5);
        QVERIFY(qAbs(band("P97Curve", autumn) - 75.7781 * (1 + 1.880794 * 0.03138)) < 1e-5);
        // The 15th and 85th percentiles use z = ∓1.036433 with the same formula.
        QVERIFY(qAbs(band("P15Curve", spring) - 67.5904 * (1 - 1.036433 * 0.03166)) < 1e-5);
        QVERIFY(qAbs(band("P85Curve", spring) - 67.5904 * (1 + 1.036433 * 0.03166)) < 1e-5);
        QVERIFY(view->chart()->findChild<QObject *>("BandArea"));
        QVERIFY(view->chart()->title().contains(QStringLiteral("身长")));

        // Switching to head circumference replaces the child's points and the bands in the same
        // chart.
        QTest::mouseClick(control<QRadioButton>(health, "HeadCurve"), Qt::LeftButton);
        QVERIFY(samePoints(pointsOf(view->chart(), "ChildCurve"), {{spring, 43.0}, {autumn, 46.3}}));
        QCOMPARE(band("MedianCurve", spring), 43.316);
        QCOMPARE(band("MedianCurve", autumn), 46.0732);

        // BMI from height and weight: 7.6 / 0.67², 9.8 / 0.761².
        QTest::mouseClick(control<QRadioButton>(health, "RadioBmi"), Qt::LeftButton);
        QVERIFY(samePoints(pointsOf(view->chart(), "ChildCurve"),
                           {{spring, 7.6 / (0.67 * 0.67)}, {autumn, 9.8 / (0.761 * 0.761)}}));
        QVERIFY(view->chart()->title().contains(QStringLiteral("BMI")));

        // An exam deleted on the first tab leaves the curve when the tab is shown again.
        QTest::mouseClick(control<QRadioButton>(health, "HeadCurve"), Qt::LeftButton);
        clickTab(health->pageControl(), 0);
        QTreeWidget *tree = treeOf(health);
        // Deletes the spring exam through the exam tab's button, answering the confirmation with
        // OK.
        clickNode(tree, recordNode(tree, "2020年7月15日"));
        fx->prompter->answerNextConfirmation(true);
        QTest::mouseClick(control<QToolButton>(health, "SpeedButton1"), Qt::LeftButton);
        QCOMPARE(fx->prompter->take().size(), 1);
        clickTab(health->pageControl(), 3);
        // Back on the chart, only the autumn point remains, so showing the tab reads the exams
        // again.
        QVERIFY(samePoints(pointsOf(view->chart(), "ChildCurve"), {{autumn, 46.3}}));
    }

    // Over many years: the standards named where they apply, the mark where lying length gives way
    // to standing height, the end of a standard with its note, and what hovering a point says.
    void theGrowthChartSpansTheStandards()
    {
        fx = std::make_unique<ArchiveFixture>();
        // A girl with exams at one year and at about six years and three months, so the chart
        // spans both WHO standards.
        seed("tb_Birthdate", {{"宝宝性别", "女"}, {"出生日期", "2015年03月01日"}});
        seed("tb_Physical", {{"类别", "体检档案"}, {"日期", "2016年03月01日"}, {"身高", "74"}, {"头围", "45"}});
        seed("tb_Physical", {{"类别", "体检档案"}, {"日期", "2021年06月01日"}, {"身高", "118"}, {"头围", "51"}});
        TForm17 *health = openHealth();
        QVERIFY(health);
        clickTab(health->pageControl(), 3);
        auto *view = control<QChartView>(health, "GrowthChart");
        // Collects the visible simple text items in the chart's scene, where the standards' names
        // and the length/height caption are drawn.
        const auto texts = [view] {
            QStringList shown;
            for (QGraphicsItem *item : view->scene()->items()) {
                if (auto *text = dynamic_cast<QGraphicsSimpleTextItem *>(item); text && text->isVisible())
                    shown << text->text();
            }
            return shown;
        };
        QVERIFY(texts().contains(QStringLiteral("WHO 2006")));
        QVERIFY(texts().contains(QStringLiteral("WHO 2007")));
        QVERIFY(texts().contains(QStringLiteral("卧位身长 | 立位身高")));
        // The standing mark is a two-point line at 731 days, about 24.02 months, the same boundary
        // the frame's label uses.
        const QList<QPointF> standing = pointsOf(view->chart(), "StandingMark");
        QCOMPARE(standing.size(), 2);
        QCOMPARE(standing[0].x(), 731 / 30.4375);
        QVERIFY(!pointsOf(view->chart(), "StandardDivider").isEmpty());
        // The length chart has a divider between the two standards but no end marker.
        QVERIFY(pointsOf(view->chart(), "StandardEnd").isEmpty());
        QVERIFY(view->chart()->title().contains(QStringLiteral("身长/身高")));
        // The age axis reads in months up to two years and in years after.
        auto *axis = qobject_cast<QCategoryAxis *>(view->chart()->axes(Qt::Horizontal).value(0));
        QVERIFY(axis);
        // The category axis starts at 出生 and labels months up to two years, then years.
        QCOMPARE(axis->categoriesLabels().first(), QStringLiteral("出生"));
        QVERIFY(axis->categoriesLabels().contains(QStringLiteral("12个月")));
        QVERIFY(axis->categoriesLabels().contains(QStringLiteral("7岁")));

        // Head circumference ends at five years, and says so; the child's point after it stays.
        QTest::mouseClick(control<QRadioButton>(health, "HeadCurve"), Qt::LeftButton);
        // The head standard ends at 60 months, where the end marker stands; the note says the
        // standard stops at five years.
        QCOMPARE(pointsOf(view->chart(), "StandardEnd").value(0).x(), 60.0);
        QVERIFY(labelText(health, "GrowthNote").contains(QStringLiteral("头围标准只到5岁")));
        QVERIFY(pointsOf(view->chart(), "StandingMark").isEmpty());
        // Both of the child's head points stay, including the one after five years.
        QCOMPARE(pointsOf(view->chart(), "ChildCurve").size(), 2);
        const QList<QPointF> median = pointsOf(view->chart(), "MedianCurve");
        // The median's last point is at 1826 days, just under 60 months.
        QVERIFY(qAbs(median.last().x() - 1826 / 30.4375) < 1e-9);

        // Hovering a point: date, age, value, percentile and z-score, as the plain code words them
        // (its own tests check the wording against WHO's figures).
        auto *page = health->findChild<GrowthChartPage *>();
        auto *points = view->chart()->findChild<QScatterSeries *>("ChildPoints");
        QVERIFY(page && points);
        // The first head point is the exam of 2016-03-01.
        const growth::ChildPoint first = page->curves().head.child.first();
        Q_EMIT points->hovered(first.point, true);
        // The hover text must equal what growth::pointTip gives for that point and birth date.
        QCOMPARE(page->hoverText(), growth::pointTip(growth::Indicator::Head, first, QDate(2015, 3, 1)));
        QVERIFY(page->hoverText().startsWith(QStringLiteral("2016年03月01日　1岁\n头围：45 厘米\n第")));
        // Leaving the point clears the hover text.
        Q_EMIT points->hovered(first.point, false);
        QVERIFY(page->hoverText().isEmpty());
    }

    void theGrowthTabAsksForTheBirthDataFirst_data()
    {
        QTest::addColumn<QVariantMap>("birth");
        // Each row lacks birth date, sex, or both.
        QTest::newRow("no birth data") << QVariantMap{};
        QTest::newRow("no birth date") << QVariantMap{{"宝宝性别", "女"}};
        QTest::newRow("no sex") << QVariantMap{{"出生日期", "2020年01月15日"}};
    }
    void theGrowthTabAsksForTheBirthDataFirst()
    {
        QFETCH(QVariantMap, birth);
        fx = std::make_unique<ArchiveFixture>();
        if (!birth.isEmpty())
            seed("tb_Birthdate", birth);
        // An exam is stored so that only the missing birth data keeps the chart from showing.
        seed("tb_Physical", {{"类别", "体检档案"}, {"日期", "2020年07月15日"}, {"身高", "67.0"}});
        TForm17 *health = openHealth();
        QVERIFY(health);
        clickTab(health->pageControl(), 3);
        auto *message = control<QLabel>(health, "GrowthMessage");
        QVERIFY(message->isVisible());
        QVERIFY(message->text().contains(QStringLiteral("出生日期")));
        QVERIFY(message->text().contains(QStringLiteral("性别")));
        // The chart view may be absent or hidden; either passes.
        QVERIFY(!health->findChild<QChartView *>("GrowthChart")
                || !health->findChild<QChartView *>("GrowthChart")->isVisible());
    }
};

CRADIX_TEST_MAIN(TestReaders)
#include "test_readers.moc"
