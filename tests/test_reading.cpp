// The read-text-archive window: its grids, their stripes, re-reading, deleting, the reader buttons
// and the account book's totals.
#include "support/ArchiveFixture.h"
#include "support/Controls.h"
#include "support/Grids.h"
#include "support/Pictures.h"
#include "support/StandIns.h"
#include "support/TestMain.h"

#include "core/DisplayText.h"
#include "core/TDM.h"
#include "reading/TRead_Form.h"
#include "ui/RecordDeletion.h"
#include "ui/StripedGrid.h"
#include "ui/TableGrid.h"

#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>

using namespace cradix;

namespace {

// Where a page lives: the tab number and, on the education tab, the bottom tab (0 or 1).
struct Place
{
    // One-based tab number, as the user counts tabs; showPlace subtracts one to get the QTabWidget
    // index, so tab 3 selects index 2.
    int tab;
    // Stays -1 for every page except the two education pages; showPlace only touches PageControl3
    // when this is 0 or more.
    int subTab = -1;
};

// Every page of the window, with the table it reads and its buttons.
const struct PageRow
{
    // Page name, used as the data-row name in data-driven tests and as the key that pageRow
    // searches by.
    const char *name;
    Place place;
    // Database table that the page's grid reads; tests seed this table and then count or list its
    // keys.
    const char *table;
    // Object name of the page's QTableView, looked up with grid().
    const char *grid;
    // Object name of the button that opens the reader window named by opens.
    const char *openButton;
    const char *opens;
    // When true, the open button refuses an empty table with EmptyBrowse and stays in this window;
    // when false, the reader opens even with no records (see emptyTablesAreRefused).
    bool checksRecords;
    // Button that deletes the selected row, or shows EmptyDelete when the table is empty.
    const char *deleteButton;
} PageRows[] = {
    {"生活日记", {1}, "tb_Diary", "DBGrid9", "Button1", "TTP_Form10", true, "Button2"},
    {"健康档案", {2}, "tb_Physical", "DBGrid2", "Button4", "TForm17", false, "Button3"},
    {"宝宝账本", {3}, "tb_Accounts", "DBGrid3", "Button5", "TOFA_Form", false, "Button6"},
    {"宝宝之最", {4}, "tb_Best", "DBGrid4", "Button7", "TTP_Form14", true, "Button8"},
    {"庆典记录", {5}, "tb_Celebration", "DBGrid5", "Button9", "TTP_Form15", true, "Button10"},
    {"学前教育", {6, 0}, "tb_Interest", "DBGrid10", "Button19", "TTP_Form26", true, "Button20"},
    {"课业成绩", {6, 1}, "tb_Education", "DBGrid13", "Button25", "TAnalyze_Form", false, "Button26"},
    {"获奖记录", {7}, "tb_Rewards", "DBGrid6", "Button11", "TTP_Form16", true, "Button12"},
    {"宝宝大事记", {8}, "tb_TavloMemorabilia", "DBGrid1", "Button13", "TTP_Form11", true, "Button14"},
    {"家族大事记", {9}, "tb_FamiliaMemorabilia", "DBGrid7", "Button15", "TTP_Form12", true, "Button16"},
    {"社会大事记", {10}, "tb_SocietyMemorabilia", "DBGrid8", "Button17", "TTP_Form13", true, "Button18"},
};

// Linear search over the eleven rows; an unknown name stops the whole run through qFatal rather
// than returning an arbitrary row.
const PageRow &pageRow(const QString &name)
{
    // Names are compared as QStrings built from the UTF-8 literals, so callers can pass the name a
    // QFETCH gave them.
    for (const PageRow &row : PageRows) {
        if (name == QString::fromUtf8(row.name))
            return row;
    }
    qFatal("no such page");
}

// Shared body of the _data functions that run once per page: one row named after the page, holding
// only the page name.
void addPageRows()
{
    QTest::addColumn<QString>("page");
    for (const PageRow &row : PageRows)
        QTest::newRow(row.name) << QString::fromUtf8(row.name);
}

// Compared with QCOMPARE, so the two leading spaces and the trailing emoticon must match the
// window's text exactly.
const QString EmptyBrowse = QStringLiteral("  还没有可浏览的数据呢，请添加数据 ^_^");
// Exact text of the information box from a delete button when its table holds no rows; it also
// keeps its two leading spaces.
const QString EmptyDelete = QStringLiteral("  没有可删除的数据");

} // namespace

// Each test builds its own ArchiveFixture and, after seeding, its own window, so every window
// starts by reading the rows seeded for that test; cleanup tears both down between tests.
class TestReading : public QObject
{
    Q_OBJECT

    std::unique_ptr<ArchiveFixture> fx;
    // Created by openWindow and destroyed in cleanup before the fixture, so the window never
    // outlives the archive it reads.
    std::unique_ptr<TRead_Form> window;
    StandIns standIns;

    // --- Driving the window ----------------------------------------------------------------

    void openWindow()
    {
        // Called after seeding: the window reads its tables while it is being built and shown, so
        // rows added later only appear once a tab is shown again.
        window = std::make_unique<TRead_Form>();
        window->show();
        // Waiting for exposure lets later isVisible checks and mouse clicks act on a laid-out
        // window.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // Inner tab widget of the education tab; index 0 holds the preschool grid and index 1 holds
    // the exam scores grid.
    QTabWidget *educationPages() const { return control<QTabWidget>(window.get(), "PageControl3"); }

    // Shows a page as the user does, by its tab (and bottom tab).
    void showPlace(const Place &place)
    {
        // Changing the index is how the user shows a page, so it also starts the window's
        // re-reading of that tab.
        window->pageControl()->setCurrentIndex(place.tab - 1);
        // A subTab of -1 leaves the bottom tab as the window last had it, which
        // theEducationTabComesBackOnExamScores relies on.
        if (place.subTab >= 0)
            educationPages()->setCurrentIndex(place.subTab);
    }

    // control<> finds the child by object name; the three helpers go through the window, so each
    // needs openWindow first.
    QTableView *grid(const char *name) const { return control<QTableView>(window.get(), name); }
    QPushButton *button(const char *name) const { return control<QPushButton>(window.get(), name); }
    // Returns the label's current text, not a stored value, so totals are checked as the user
    // reads them.
    QString label(const char *name) const { return control<QLabel>(window.get(), name)->text(); }

    // Returns the new row's key from the fixture; an empty map inserts a record with no values
    // set, which is enough wherever only row counts or keys matter.
    qint64 seed(const QString &table, const QVariantMap &values = {}) { return fx->insert(table, values); }

private Q_SLOTS:
    void cleanup()
    {
        standIns.clear();
        // The window is destroyed before the fixture, so nothing reads the archive while the
        // fixture closes it.
        window.reset();
        if (fx) {
            // Every answer queued with answerNextConfirmation must have been used; a queued answer
            // that no box consumed means a confirmation that should have appeared never did.
            QCOMPARE(fx->prompter->unusedAnswers(), 0);

            fx.reset(); // fails the test on an unexpected error box
        }
    }

    // --- Amounts ---------------------------------------------------------------------------

    void amountsAreRoundedToTheFen_data()
    {
        // Amounts always show two decimals and thousands separators; non-numeric text passes
        // through unchanged, and an empty value shows as an empty cell.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        // Examples: 100.5 gives 100.50, 0.1 + 0.2 gives 0.30 despite binary noise, 0.996 rounds up
        // to 1.00, and -0.001 becomes 0.00 with no minus sign.
        QTest::newRow("whole") << QVariant(100.0) << "100.00";
        QTest::newRow("integer sum") << QVariant(qlonglong(2500)) << "2,500.00";
        QTest::newRow("one decimal") << QVariant(100.5) << "100.50";
        QTest::newRow("two decimals") << QVariant(666.66) << "666.66";
        QTest::newRow("binary noise") << QVariant(0.1 + 0.2) << "0.30";
        QTest::newRow("below a fen") << QVariant(12.004) << "12.00";
        QTest::newRow("rounds up") << QVariant(0.996) << "1.00";
        // The double nearest 2.675 lies below it, yet 2.68 is expected, so rounding must follow
        // the decimal value as typed, not plain binary rounding.
        QTest::newRow("half a fen as typed") << QVariant(2.675) << "2.68"; // stored just below 2.675
        QTest::newRow("half a fen, negative") << QVariant(-2.675) << "-2.68";
        QTest::newRow("just under half a fen") << QVariant(1.004999) << "1.00";
        // Rounding can carry across every digit: 999999.995 becomes 1,000,000.00, which adds a
        // group separator.
        QTest::newRow("carry into the thousands") << QVariant(999999.995) << "1,000,000.00";
        QTest::newRow("zero") << QVariant(0.0) << "0.00";
        QTest::newRow("negative") << QVariant(-3.10) << "-3.10";
        QTest::newRow("negative thousands") << QVariant(-1234567.891) << "-1,234,567.89";
        QTest::newRow("tiny negative") << QVariant(-0.001) << "0.00";
        QTest::newRow("three figures") << QVariant(999.0) << "999.00";
        QTest::newRow("four figures") << QVariant(1000.0) << "1,000.00";
        QTest::newRow("large") << QVariant(12345678.9) << "12,345,678.90";
        QTest::newRow("the example") << QVariant(1989927.3) << "1,989,927.30";
        QTest::newRow("largest amount") << QVariant(999999999999.99) << "999,999,999,999.99";
        // Three times the largest amount is 2999999999999.97, fifteen significant digits, which
        // still has to come out exact to the fen.
        QTest::newRow("a sum of large amounts") << QVariant(3 * 999999999999.99) << "2,999,999,999,999.97";
        QTest::newRow("typed as text") << QVariant(QStringLiteral("2000")) << "2,000.00";
        QTest::newRow("not a number") << QVariant(QStringLiteral("两千元")) << "两千元";
        QTest::newRow("empty text") << QVariant(QString()) << "";
        QTest::newRow("empty sum") << QVariant() << "";
    }
    // Checks that display::amount and display::styled with Style::Amount agree on every case, so
    // grid cells and direct calls format the same way.
    void amountsAreRoundedToTheFen()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        // A failure here names the data row, such as "rounds up", which points to the case that
        // broke.
        QCOMPARE(display::amount(stored), shown);
        QCOMPARE(display::styled(stored, display::Style::Amount), shown);
    }

    void sumsReadWithTheirUnit_data()
    {
        // Unlike amount, yuan never yields an empty text: an empty sum reads 0.00 元, the text the
        // account totals show for an empty book.
        QTest::addColumn<QVariant>("sum");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty sum") << QVariant() << "0.00 元";
        QTest::newRow("zero") << QVariant(0) << "0.00 元";
        QTest::newRow("the example") << QVariant(1989927.3) << "1,989,927.30 元";
        QTest::newRow("negative") << QVariant(-12.5) << "-12.50 元";
        // 0.125 is exact in binary and rounds half up to 0.13.
        QTest::newRow("fen rounding") << QVariant(0.125) << "0.13 元";
    }
    void sumsReadWithTheirUnit()
    {
        QFETCH(QVariant, sum);
        QFETCH(QString, shown);
        // Same rounding as display::amount, followed by a space and the unit.
        QCOMPARE(display::yuan(sum), shown);
    }

    void datesReadOneWay_data()
    {
        // Valid dates in either stored form become year, month and day without leading zeros;
        // anything that is not a real day stays as stored.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        // 2024年01月05日 and 2024-01-05 both read 2024年1月5日.
        QTest::newRow("record date text") << QVariant("2024年01月05日") << "2024年1月5日";
        QTest::newRow("date value") << QVariant("2024-01-05") << "2024年1月5日";
        QTest::newRow("two-figure month and day") << QVariant("2024-11-25") << "2024年11月25日";
        QTest::newRow("29 February") << QVariant("2024年02月29日") << "2024年2月29日";
        // Surrounding blanks are trimmed before parsing, so this reads 2009年8月16日.
        QTest::newRow("blanks around it") << QVariant(" 2009年08月16日 ") << "2009年8月16日";
        // 2023 has no 29 February, so the text is kept exactly as stored rather than moved to
        // another day.
        QTest::newRow("no such day") << QVariant("2023年02月29日") << "2023年02月29日";
        // Slash forms are not parsed and pass through unchanged.
        QTest::newRow("another short form") << QVariant("2024/1/5") << "2024/1/5";
        QTest::newRow("words") << QVariant("去年夏天") << "去年夏天";
        // An empty value shows as an empty cell.
        QTest::newRow("empty") << QVariant(QString()) << "";
    }
    // As with amounts, the plain function and the Date style must agree for every stored form.
    void datesReadOneWay()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        QCOMPARE(display::date(stored), shown);
        QCOMPARE(display::styled(stored, display::Style::Date), shown);
    }

    void aDayAndAMonthAsWritten()
    {
        // QDate values skip parsing but use the same written form with no leading zeros.
        QCOMPARE(display::date(QDate(2024, 1, 5)), QStringLiteral("2024年1月5日"));
        QCOMPARE(display::date(QDate(2009, 12, 31)), QStringLiteral("2009年12月31日"));
        // display::month drops the day: 2024年1月.
        QCOMPARE(display::month(QDate(2024, 1, 5)), QStringLiteral("2024年1月"));
    }

    // --- The order of a sorted column ------------------------------------------------------

    void valuesSortAsAReaderExpects_data()
    {
        // Rows give a strict order across kinds: empty before numbers, numbers before dates, dates
        // before other text; within a kind, numbers by value, dates by day and texts by pinyin.
        QTest::addColumn<QVariant>("before");
        QTest::addColumn<QVariant>("after");
        QTest::newRow("empty before a number") << QVariant() << QVariant(0);
        QTest::newRow("empty text before a text") << QVariant(QString()) << QVariant("甲");
        QTest::newRow("numbers by value") << QVariant(9.5) << QVariant(qlonglong(10));
        // Numbers stored as text compare by value, so "9" comes before "10" even though "10" is
        // first character by character.
        QTest::newRow("typed numbers by value") << QVariant("9") << QVariant("10");
        QTest::newRow("negative first") << QVariant(-5) << QVariant("3");
        // "75" parses as a number and so comes before any date.
        QTest::newRow("a number before a date") << QVariant("75") << QVariant("2009年08月16日");
        QTest::newRow("dates by day") << QVariant("2009年12月31日") << QVariant("2010年01月01日");
        // A date stored as 2010-01-01 and one stored as 2010年01月02日 compare as days, not as
        // strings.
        QTest::newRow("both kinds of date") << QVariant("2010-01-01") << QVariant("2010年01月02日");
        QTest::newRow("a date before a text") << QVariant("2010-01-01") << QVariant("感冒");
        QTest::newRow("texts by pinyin") << QVariant("安徽") << QVariant("北京");
        QTest::newRow("pinyin, not code order") << QVariant("钢琴") << QVariant("舞蹈"); // 钢 U+94A2, 舞 U+821E
        // Digit runs inside texts compare as numbers, so 第2次 comes before 第10次.
        QTest::newRow("numbers inside texts") << QVariant("第2次") << QVariant("第10次");
    }
    // Checks a strict weak order: before is less than after, the reverse is false, and no value is
    // less than itself.
    void valuesSortAsAReaderExpects()
    {
        QFETCH(QVariant, before);
        QFETCH(QVariant, after);
        QVERIFY(display::sortsBefore(before, after));
        QVERIFY(!display::sortsBefore(after, before));
        // An irreflexive comparison keeps sorting well defined when equal values sit next to each
        // other.
        QVERIFY(!display::sortsBefore(before, before));
    }

    // --- Grids -----------------------------------------------------------------------------

    void eachGridListsItsTable_data()
    {
        // Each page gets two identical seeded records; every visible row must read exactly as
        // cells, with the titles, widths and alignments given in columns.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QVariantMap>("values");
        // Each shown column as "title:width:c" (centred) or "title:width:l" (left-aligned).
        QTest::addColumn<QStringList>("columns");
        // The expected texts of one row, in the order the columns are shown.
        QTest::addColumn<QStringList>("cells");
        // Records of older versions hold the reading hint with asterisks around the button's name;
        // the grids show it without them.
        const QString storedHint = QStringLiteral("请点击**展开阅读**按钮查看详细内容");
        const QString hint = QStringLiteral("请点击展开阅读按钮查看详细内容");
        // Stored form of dates with leading zeros; shown is how every grid must write it.
        const QString date = QStringLiteral("2009年08月16日");
        const QString shown = QStringLiteral("2009年8月16日"); // every date reads one way

        QTest::newRow("生活日记") << "生活日记" << QVariantMap{{"类别", "生活日记"}, {"日期", date},
                                                               {"星期", "星期日"},   {"天气", "晴"},
                                                               {"宝宝状况", "很好"}, {"日记正文", "第一天"},
                                                               {"提示", storedHint}}
                                  << QStringList{"日期:80:c", "星期:80:c", "天气:80:c", "宝宝状况:80:c",
                                                 "日记正文:290:l"}
                                  << QStringList{shown, "星期日", "晴", "很好", hint};
        QTest::newRow("健康档案") << "健康档案"
                                  << QVariantMap{{"类别", "体检"}, {"日期", date},      {"年龄", "1岁"},
                                                 {"身高", "75"},   {"体重", "9.5"},     {"胸围", "46"},
                                                 {"头围", "45"},   {"左眼视力", "1.0"}, {"右眼视力", "0.9"}}
                                  << QStringList{"体检日期:100:l", "当时年龄:100:l", "身高:70:l",
                                                 "体重:70:l",      "胸围:70:l",      "头围:70:l",
                                                 "左眼视力:70:l",  "右眼视力:70:l"}
                                  << QStringList{shown, "1岁", "75", "9.5", "46", "45", "1.0", "0.9"};
        // The account book stores a date value and doubles: 100.0 shows as 100.00 and 0.1 + 0.2 as
        // 0.30, while the 类别 field is stored but not shown.
        QTest::newRow("宝宝账本") << "宝宝账本" << QVariantMap{{"日期", "2009-08-16"},   {"收支项目", "收入"},
                                                               {"摘要说明", "满月红包"}, {"收入金额", 100.0},
                                                               {"支出金额", 0.1 + 0.2},  {"类别", "收入"}}
                                  << QStringList{"日期:80:c", "收支项目:120:l", "摘要说明:250:l",
                                                 "收入金额:80:c", "支出金额:80:c"}
                                  << QStringList{shown, "收入", "满月红包", "100.00", "0.30"};
        QTest::newRow("宝宝之最") << "宝宝之最"
                                  << QVariantMap{{"年龄段", "0-1岁"},
                                                 {"项目", "最爱的玩具"},
                                                 {"描述", "小熊"},
                                                 {"提示", storedHint},
                                                 {"ID", 1}}
                                  << QStringList{"年龄段:80:c", "项目名称:180:l", "情景描述:350:l"}
                                  << QStringList{"0-1岁", "最爱的玩具", hint};
        // Only the two money columns are formatted as amounts (2000 shows as 2,000.00); counts
        // such as 参加人数 stay as typed.
        QTest::newRow("庆典记录") << "庆典记录"
                                  << QVariantMap{{"庆典日名称", "满月"},   {"庆典日期", date},
                                                 {"庆典活动地址", "家中"}, {"参加人数", "20"},
                                                 {"酒席数量", "2"},        {"收到红包数量", "10"},
                                                 {"收到礼物数量", "5"},    {"收到礼金总计", "2000"},
                                                 {"庆典支出总计", "1500"}, {"提示", storedHint}}
                                  << QStringList{"庆典日名称:80:c",    "庆典举办日期:80:c",
                                                 "庆典活动地址:120:c", "参加人数:60:c",
                                                 "酒席数量:60:c",      "收到红包数量:80:c",
                                                 "收到礼物数量:80:c",  "收到礼金总计:80:c",
                                                 "庆典支出总计:80:c",  "场景描述:370:l"}
                                  << QStringList{"满月", shown, "家中", "20",       "2",
                                                 "10",   "5",   "2,000.00", "1,500.00", hint};
        // Both start and end dates are reformatted, including 2010年06月30日 shown as 2010年6月30日.
        QTest::newRow("学前教育") << "学前教育" << QVariantMap{{"学习内容", "钢琴"},
                                                               {"学习地点", "少年宫"},
                                                               {"当时年龄", "3岁"},
                                                               {"开始时间", date},
                                                               {"结束时间", "2010年06月30日"},
                                                               {"宝宝兴趣度", "很高"},
                                                               {"掌握程度", "良好"},
                                                               {"提示", storedHint}}
                                  << QStringList{"学习内容:70:c", "学习地点:70:c", "宝宝年龄:70:c",
                                                 "开始日期:70:c", "结束日期:70:c", "宝宝兴趣度:70:c",
                                                 "掌握程度:70:c", "简要说明:120:l"}
                                  << QStringList{"钢琴",          "少年宫", "3岁",  shown,
                                                 "2010年6月30日", "很高",   "良好", hint};
        // The 日期 value is stored but gets no column on the scores grid.
        QTest::newRow("课业成绩") << "课业成绩"
                                  << QVariantMap{{"学习阶段", "小学一年级"},
                                                 {"考试类型", "期末"},
                                                 {"日期", "2016-01-15"},
                                                 {"数学", "98"},
                                                 {"语文", "95"},
                                                 {"外语", "99"},
                                                 {"生物", "90"},
                                                 {"历史", "91"},
                                                 {"地理", "92"},
                                                 {"物理", "93"},
                                                 {"化学", "94"}}
                                  << QStringList{"学习阶段:98:c", "考试类型:58:c", "数学:55:c", "语文:55:c",
                                                 "外语:55:c",     "生物:55:c",     "历史:55:c", "地理:55:c",
                                                 "物理:55:c",     "化学:55:c"}
                                  << QStringList{"小学一年级", "期末", "98", "95", "99",
                                                 "90",         "91",   "92", "93", "94"};
        QTest::newRow("获奖记录") << "获奖记录" << QVariantMap{{"获奖时间", date},       {"当时年龄", "4岁"},
                                                               {"获奖项目", "绘画比赛"}, {"获奖级别", "区级"},
                                                               {"奖品", "奖状"},         {"提示", storedHint}}
                                  << QStringList{"获奖时间:80:c", "当时年龄:80:c", "获奖项目:110:c",
                                                 "获奖级别:80:c", "奖品:80:c",     "详细说明:180:l"}
                                  << QStringList{shown, "4岁", "绘画比赛", "区级", "奖状", hint};
        QTest::newRow("宝宝大事记")
            << "宝宝大事记"
            << QVariantMap{{"大事记项目", "第一次翻身"}, {"日期", date}, {"年龄", "2个月"}, {"提示", storedHint}}
            << QStringList{"大事记项目:180:c", "日期:80:c", "当时年龄:80:c", "描述:270:l"}
            << QStringList{"第一次翻身", shown, "2个月", hint};
        QTest::newRow("家族大事记")
            << "家族大事记"
            << QVariantMap{{"事件标题", "搬新家"}, {"日期", date}, {"年龄", "1岁"}, {"提示", storedHint}}
            << QStringList{"事件标题:180:c", "发生日期:80:c", "当时年龄:80:c", "事件描述:270:l"}
            << QStringList{"搬新家", shown, "1岁", hint};
        // 社会大事记 is the one page with five shown columns; its 新闻网址 text appears as stored.
        QTest::newRow("社会大事记") << "社会大事记"
                                    << QVariantMap{{"事件标题", "世博会开幕"},
                                                   {"日期", date},
                                                   {"年龄", "8个月"},
                                                   {"新闻网址", "新闻"},
                                                   {"提示", storedHint}}
                                    << QStringList{"事件标题:180:c", "发生时间:80:c", "当时年龄:80:c",
                                                   "新闻网址:270:l", "事件描述:340:l"}
                                    << QStringList{"世博会开幕", shown, "8个月", "新闻", hint};
    }
    // The reading hint as the program stores it now, beside other texts in 提示, which are shown as
    // stored.
    void hintsAreShownWithoutMarkUp_data()
    {
        // readingHint removes the asterisks only from texts that match the reading hint's wording,
        // whatever the button's name.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("old hint") << "请点击**展开阅读**按钮查看详细内容" << "请点击展开阅读按钮查看详细内容";
        QTest::newRow("new hint") << "请点击展开阅读按钮查看详细内容" << "请点击展开阅读按钮查看详细内容";
        QTest::newRow("family hint") << "请点击**阅读家谱**按钮查看详细内容" << "请点击阅读家谱按钮查看详细内容";
        // Asterisks in other text are kept, since the text does not match the hint's pattern.
        QTest::newRow("other text") << "**重要** 请点击" << "**重要** 请点击";
        // An empty hint stays empty.
        QTest::newRow("empty") << "" << "";
    }
    void hintsAreShownWithoutMarkUp()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        // display::readingHint is tested alone here; the grids use it for the 提示 column (see
        // eachGridListsItsTable).
        QCOMPARE(display::readingHint(stored), shown);
    }

    // Exams stored with the old misspelling of the mid-term exam are shown as mid-term exams.
    void oldMidTermExamsAreShownAsMidTermExams()
    {
        // Three records in stored order: the old spelling, the current mid-term spelling and the
        // final exam.
        const PageRow &row = pageRow("课业成绩");
        fx = std::make_unique<ArchiveFixture>();
        // Each record differs only in 考试类型, so any change in column 1 comes from the display
        // mapping.
        for (const char *kind : {"其中考试", "期中考试", "期末考试"})
            seed(row.table, {{"学习阶段", "一年级第一学期"}, {"考试类型", kind}, {"日期", "2016-01-15"}});
        openWindow();
        showPlace(row.place);
        QTableView *view = grid(row.grid);
        // Column 1 of the scores grid is the exam type; rows 0 and 1 must both read 期中考试, and row
        // 2 stays as stored.
        QCOMPARE(rowTexts(view, 0).value(1), QStringLiteral("期中考试"));
        QCOMPARE(rowTexts(view, 1).value(1), QStringLiteral("期中考试"));
        QCOMPARE(rowTexts(view, 2).value(1), QStringLiteral("期末考试"));
        // As stored: the grid only shows it in today's words.
        QCOMPARE(fx->value("SELECT count(*) FROM tb_Education WHERE 考试类型 = '其中考试'").toInt(), 1);
    }

    // The page's table gets two identical records and the page is shown; both rows must read the
    // same, which shows that the cells come from the values and not from each record's key.
    void eachGridListsItsTable()
    {
        QFETCH(QString, page);
        QFETCH(QVariantMap, values);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, cells);
        const PageRow &row = pageRow(page);
        fx = std::make_unique<ArchiveFixture>();
        // Seeding twice also checks that duplicate records each get their own row instead of being
        // merged.
        seed(row.table, values);
        seed(row.table, values);
        openWindow();
        showPlace(row.place);

        QTableView *view = grid(row.grid);
        // Checks that showPlace really brought this grid's page into view, including the bottom
        // tab for the education pages.
        QVERIFY(view->isVisible());
        QCOMPARE(view->model()->rowCount(), 2);
        QCOMPARE(rowTexts(view, 0), cells);
        QCOMPARE(rowTexts(view, 1), cells);
        // Grids are read-only; records change only through the reader windows and the delete
        // buttons.
        QVERIFY(view->editTriggers() == QAbstractItemView::NoEditTriggers);

        // Titles, widths (at least the given one: wider only to fit the contents) and alignments,
        // in the order shown.
        const QHeaderView *header = view->horizontalHeader();
        // Titles of the visible columns, collected in the order the header shows them.
        QStringList shown;
        QStringList expectedTitles;
        // Walks visual positions and maps each to its model column, so a header that moves
        // sections is checked as the user sees it.
        for (int visual = 0; visual < header->count(); ++visual) {
            const int column = header->logicalIndex(visual);
            // Hidden columns, such as the row key, are skipped and do not use up an entry of
            // columns.
            if (header->isSectionHidden(column))
                continue;
            // The entry used is the count of visible columns so far; columns.value gives an empty
            // string past the end, so an extra visible column fails the title comparison below.
            const QStringList expected = columns.value(int(shown.size())).split(u':');
            shown << view->model()->headerData(column, Qt::Horizontal).toString();
            expectedTitles << expected.value(0);
            // A column may be wider than its given width, only to fit its contents; the column's
            // title is reported when the check fails.
            QVERIFY2(header->sectionSize(column) >= expected.value(1).toInt(), qPrintable(expected.value(0)));
            // Alignment is read from the first data row's cell, not the header; both seeded rows
            // are alike.
            const int alignment = view->model()->index(0, column).data(Qt::TextAlignmentRole).toInt();
            // A cell is centred exactly when the entry ends in "c"; left-aligned columns must not
            // carry AlignHCenter.
            QCOMPARE(bool(alignment & Qt::AlignHCenter), expected.value(2) == QStringLiteral("c"));
        }
        // Compares the whole list at once, so a missing, extra or misordered title shows up in a
        // single message.
        QCOMPARE(shown, expectedTitles);
        // Header titles are centred whatever their cells' alignment.
        QVERIFY(header->defaultAlignment() & Qt::AlignHCenter);
        // The row key is never shown.
        QCOMPARE(shown.size(), columns.size());
    }

    // --- Sorting by a column's title --------------------------------------------------------

    void aTitleClickSortsTheGrid_data()
    {
        // Seeds one record per value, filling only the given column, then clicks that column's
        // title three times.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("column");
        // The values are set in seeding order, which is the order the grid lists them before any
        // click.
        QTest::addColumn<QVariantList>("stored"); // the column's values, in stored order
        QTest::addColumn<QString>("title");
        // Texts as shown after the first click, in ascending order; the second click must show
        // them reversed.
        QTest::addColumn<QStringList>("ascending"); // as shown

        QTest::newRow("diary dates") << "生活日记" << "日期"
                                     << QVariantList{"2010年03月01日", "2009年12月31日", "2010年01月15日"}
                                     << "日期" << QStringList{"2009年12月31日", "2010年1月15日", "2010年3月1日"};
        QTest::newRow("heights typed as text") << "健康档案" << "身高" << QVariantList{"9", "75.5", "100"}
                                               << "身高" << QStringList{"9", "75.5", "100"};
        // The empty amount sorts first and shows as an empty cell; the others sort by value, not
        // by their shown text.
        QTest::newRow("amounts") << "宝宝账本" << "支出金额" << QVariantList{25.5, 100, 3, QVariant()}
                                 << "支出金额" << QStringList{"", "3.00", "25.50", "100.00"};
        QTest::newRow("date values") << "宝宝账本" << "日期"
                                     << QVariantList{"2024-11-25", "2024-01-05", "2023-12-31"} << "日期"
                                     << QStringList{"2023年12月31日", "2024年1月5日", "2024年11月25日"};
        // Titles sort by pinyin, which differs from stored order and from code-point order.
        QTest::newRow("titles by pinyin") << "宝宝之最" << "项目" << QVariantList{"舞蹈", "钢琴", "画画"}
                                          << "项目名称" << QStringList{"钢琴", "画画", "舞蹈"};
        QTest::newRow("scores") << "课业成绩" << "数学" << QVariantList{"98", "100", "9"} << "数学"
                                << QStringList{"9", "98", "100"};
        // Shown as amounts, so 12,000.00 must still come after 2,000.00 even though its text would
        // sort first.
        QTest::newRow("celebration money") << "庆典记录" << "收到礼金总计" << QVariantList{"2000", "500", "12000"}
                                           << "收到礼金总计" << QStringList{"500.00", "2,000.00", "12,000.00"};
    }
    // Three clicks on one title cycle ascending, descending and back to the stored order, and
    // sorting never writes to the table.
    void aTitleClickSortsTheGrid()
    {
        QFETCH(QString, page);
        QFETCH(QString, column);
        QFETCH(QVariantList, stored);
        QFETCH(QString, title);
        QFETCH(QStringList, ascending);
        const PageRow &row = pageRow(page);
        fx = std::make_unique<ArchiveFixture>();
        for (const QVariant &value : stored)
            seed(row.table, {{column, value}});
        openWindow();
        showPlace(row.place);
        QTableView *view = grid(row.grid);
        // Captured before any click, so the third click can be checked against the original order.
        const QStringList asStored = columnTexts(view, title);
        QCOMPARE(asStored.size(), stored.size());

        // Reversing ascending gives descending, which holds only because each case's values are
        // distinct.
        QStringList descending = ascending;
        std::reverse(descending.begin(), descending.end());
        // clickTitle clicks the header section with this title; the shown order is then read back
        // by title, so column moves do not matter.
        clickTitle(view, title);
        QCOMPARE(columnTexts(view, title), ascending);
        QCOMPARE(view->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
        clickTitle(view, title);
        QCOMPARE(columnTexts(view, title), descending);
        QCOMPARE(view->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
        // The third click gives the stored order back.
        clickTitle(view, title);
        QCOMPARE(columnTexts(view, title), asStored);
        // -1 means no section carries a sort indicator, i.e. the grid is back in stored order.
        QCOMPARE(view->horizontalHeader()->sortIndicatorSection(), -1);
        // Nothing stored changed.
        QCOMPARE(fx->count(row.table), stored.size());
    }

    // Whatever order the grid shows, deleting acts on the record of the row the user picked, by its
    // key, even beside a row holding the same values.
    void sortedRowsKeepTheirRecords()
    {
        // a and d hold identical values, so only their keys tell them apart in the grid.
        fx = std::make_unique<ArchiveFixture>();
        const qint64 a = seed("tb_Accounts", {{"日期", "2024-01-05"}, {"支出金额", 25.5}, {"摘要说明", "书"}});
        const qint64 b = seed("tb_Accounts", {{"日期", "2024-01-06"}, {"支出金额", 100}, {"摘要说明", "鞋"}});
        const qint64 c = seed("tb_Accounts", {{"日期", "2024-01-07"}, {"支出金额", 3}, {"摘要说明", "糖"}});
        const qint64 d = seed("tb_Accounts", {{"日期", "2024-01-05"}, {"支出金额", 25.5}, {"摘要说明", "书"}});
        openWindow();
        showPlace({3});
        auto *view = qobject_cast<TableGrid *>(grid("DBGrid3"));
        QVERIFY(view);
        clickTitle(view, QStringLiteral("支出金额"));
        // Ascending by amount: c (3), a (25.5), d (25.5), b (100); the two equal amounts keep
        // their seeding order, a before d.
        QCOMPARE(columnTexts(view, QStringLiteral("支出金额")), (QStringList{"3.00", "25.50", "25.50", "100.00"}));

        // Each row shown stands for its own record; rows of equal amounts keep their stored order.
        const QList<qint64> shownKeys{c, a, d, b};
        // Clicking each row in turn must select the key of the record shown there, not the record
        // at that row in stored order.
        for (int r = 0; r < shownKeys.size(); ++r) {
            clickRow(view, r);
            QCOMPARE(view->selectedKey(), std::optional<qint64>(shownKeys[r]));
        }
        // selectKey finds a record by key in the sorted view; b, the largest amount, sits at row
        // 3.
        QVERIFY(view->selectKey(b));
        QCOMPARE(view->currentIndex().row(), 3);

        // The second of the two alike goes, and only it.
        clickRow(view, 2);
        // The answer is queued before the click because the confirmation appears during the click.
        fx->prompter->answerNextConfirmation(true);
        QTest::mouseClick(button("Button6"), Qt::LeftButton);
        // take returns every box shown since the last take; only the confirmation may appear.
        QCOMPARE(fx->prompter->take().size(), 1);
        // a, b and c remain; d was deleted, not a, although both rows read the same.
        QCOMPARE(fx->rowKeys("tb_Accounts"), (QList<qint64>{a, b, c}));
        // The grid stays sorted, the same place selected.
        QCOMPARE(columnTexts(view, QStringLiteral("支出金额")), (QStringList{"3.00", "25.50", "100.00"}));
        // After the removal, row 2 holds b (3.00, 25.50, 100.00), so the selection stays on the
        // same row number.
        QCOMPARE(view->selectedKey(), std::optional<qint64>(b));

        // Reading the page again keeps the order chosen.
        showPlace({1});
        seed("tb_Accounts", {{"日期", "2024-02-01"}, {"支出金额", 50}});
        showPlace({3});
        QCOMPARE(columnTexts(view, QStringLiteral("支出金额")),
                 (QStringList{"3.00", "25.50", "50.00", "100.00"}));

        // Descending, the first row is the largest amount; deleting it leaves the others.
        clickTitle(view, QStringLiteral("支出金额"));
        clickRow(view, 0);
        fx->prompter->answerNextConfirmation(true);
        QTest::mouseClick(button("Button6"), Qt::LeftButton);
        QCOMPARE(fx->prompter->take().size(), 1);
        // Checked with SQL on the stored amount, so the test does not depend on which key b had.
        QCOMPARE(fx->value("SELECT count(*) FROM tb_Accounts WHERE 支出金额 = 100").toInt(), 0);
        // Three of the four records remain: a, c and the 50.00 record.
        QCOMPARE(fx->count("tb_Accounts"), 3);
    }

    // 600 diary records are added with one recursive SQL statement; the diary grid, on the first
    // page, is checked without showing any tab.
    void everyRowOfALargeTableIsReachable()
    {
        fx = std::make_unique<ArchiveFixture>();
        // Each 日期 is text such as 第1天, which does not parse as a date and so is shown as stored.
        fx->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
                 "INSERT INTO tb_Diary (日期, 星期) SELECT printf('第%d天', i), '' FROM n");
        openWindow();
        QTableView *view = grid("DBGrid9");
        // All 600 rows are in the model right after opening, with no scrolling needed to load
        // more.
        QCOMPARE(view->model()->rowCount(), 600);
        // The last row is the last inserted record, so the grid keeps stored order up to the end.
        QCOMPARE(rowTexts(view, 599).first(), QStringLiteral("第600天"));
    }

    // A tab re-reads its table each time it is shown, and the tab in view is re-read when the
    // window itself is shown again.
    void aTabReadsItsTableAgainWhenShown()
    {
        fx = std::make_unique<ArchiveFixture>();
        seed("tb_Best", {{"项目", "最爱的玩具"}});
        openWindow();
        showPlace({4});
        // One record, read when the window opened.
        QCOMPARE(grid("DBGrid4")->model()->rowCount(), 1);

        // Saved elsewhere while another tab is in view.
        showPlace({1});
        seed("tb_Best", {{"项目", "最爱吃的食物"}});
        showPlace({4});
        QCOMPARE(grid("DBGrid4")->model()->rowCount(), 2);
        // The new record comes after the first in stored order; column 1 is 项目名称.
        QCOMPARE(rowTexts(grid("DBGrid4"), 1).value(1), QStringLiteral("最爱吃的食物"));

        // Saved while the window was hidden: showing the window shows the tab in view again.
        window->hide();
        seed("tb_Best", {{"项目", "最喜欢的儿歌"}});
        window->show();
        // No tab change here; showing the window alone must re-read the tab in view.
        QCOMPARE(grid("DBGrid4")->model()->rowCount(), 3);
    }

    // A right-click on the family events grid re-reads it without any change of tab.
    void aRightClickInTheFamilyEventsPageReadsItAgain()
    {
        fx = std::make_unique<ArchiveFixture>();
        openWindow();
        showPlace({9});
        QTableView *view = grid("DBGrid7");
        // The table is empty when the window opens, so any row later shows that the grid read the
        // table again.
        QCOMPARE(view->model()->rowCount(), 0);
        seed("tb_FamiliaMemorabilia", {{"事件标题", "全家福合影"}});
        // The event carries both the viewport position and the matching global position, as a real
        // mouse right-click does.
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(20, 20),
                                     view->viewport()->mapToGlobal(QPoint(20, 20)));
        // sendEvent delivers the event synchronously, so the row count can be checked at once.
        QApplication::sendEvent(view->viewport(), &rightClick);
        QCOMPARE(view->model()->rowCount(), 1);
    }

    // --- Buttons on an empty table ---------------------------------------------------------

    void emptyTablesAreRefused_data() { addPageRows(); }
    // For every page: on an empty table the delete button shows EmptyDelete, and the open button
    // either refuses with EmptyBrowse or opens the reader, depending on checksRecords.
    void emptyTablesAreRefused()
    {
        QFETCH(QString, page);
        const PageRow &row = pageRow(page);
        fx = std::make_unique<ArchiveFixture>();
        standIns.add(QString::fromLatin1(row.opens)); // this window is tested alone
        openWindow();
        showPlace(row.place);

        // No row exists to select, so the click must stop at the information box and queue no
        // question.
        QTest::mouseClick(button(row.deleteButton), Qt::LeftButton);
        QList<Shown> shown = fx->prompter->take();
        QCOMPARE(shown.size(), 1);
        // An information box, not a confirmation, so no answer is used.
        QCOMPARE(shown[0].kind, Shown::Information);
        QCOMPARE(shown[0].text, EmptyDelete);

        // The open button must be visible on its page before it is clicked.
        QPushButton *open = button(row.openButton);
        QVERIFY(open->isVisible());
        QTest::mouseClick(open, Qt::LeftButton);
        // Null when no window with this name has been opened.
        QWidget *reader = StandIns::opened(QString::fromLatin1(row.opens));
        // Pages that check records first refuse, stay open, and only open the reader after a
        // record exists.
        if (row.checksRecords) {
            shown = fx->prompter->take();
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown[0].text, EmptyBrowse);
            QVERIFY(!reader);
            // The window stays visible when the reader is refused.
            QVERIFY(window->isVisible());

            // With a record the reader opens in place of this window.
            seed(row.table);
            // Leaves the page for another tab and comes back so that it re-reads the new record;
            // tab 2 is used when the page itself is on tab 1, e.g. the diary goes to tab 2 and
            // back.
            showPlace({row.place.tab == 1 ? 2 : 1});
            showPlace(row.place);
            QTest::mouseClick(open, Qt::LeftButton);
            reader = StandIns::opened(QString::fromLatin1(row.opens));
        }
        // Either way, the successful open shows no box.
        QVERIFY(fx->prompter->take().isEmpty());
        QVERIFY(reader && reader->isVisible());
        // The reader replaces this window: after a successful open this window is hidden.
        QVERIFY(!window->isVisible());
    }

    // On the exam scores page the open button is labelled 学习分析 and opens the analysis window,
    // beside the delete button.
    void theLearningAnalysisButtonIsOffered()
    {
        fx = std::make_unique<ArchiveFixture>();
        openWindow();
        showPlace({6, 1});
        QVERIFY(button("Button26")->isVisible());
        QVERIFY(button("Button25")->isVisible());
        QCOMPARE(button("Button25")->text(), QStringLiteral("学习分析"));
    }

    // --- Deleting --------------------------------------------------------------------------

    void deletingRemovesExactlyTheSelectedRow_data() { addPageRows(); }
    // Per page: three identical records, one picked, a declined delete and then a confirmed one;
    // only the picked record goes, and other pages' tables are untouched.
    void deletingRemovesExactlyTheSelectedRow()
    {
        QFETCH(QString, page);
        const PageRow &row = pageRow(page);
        fx = std::make_unique<ArchiveFixture>();
        // Three rows holding the same values, and a row in tables of other pages.
        const QList<qint64> seeded = {seed(row.table), seed(row.table), seed(row.table)};
        // The negative lookahead keeps every name except the page's own table; for 生活日记 this
        // leaves only tb_Interest, for other pages both.
        const QStringList others = QStringList{"tb_Diary", "tb_Interest"}.filter(
            QRegularExpression(QStringLiteral("^(?!%1$)").arg(QString::fromLatin1(row.table))));
        for (const QString &other : others)
            seed(other);
        openWindow();
        showPlace(row.place);
        QTableView *view = grid(row.grid);
        // Row 1 stands for seeded[1], the record the question must name.
        clickRow(view, 1);

        // Declined first: the question appears, nothing is deleted and the grid still lists three
        // rows.
        fx->prompter->answerNextConfirmation(false);
        QTest::mouseClick(button(row.deleteButton), Qt::LeftButton);
        QList<Shown> shown = fx->prompter->take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, Shown::Confirmation);
        // The question names the record chosen (the wording of each kind: test_correction).
        QCOMPARE(shown[0].text, deleteQuestion(QString::fromLatin1(row.table), seeded[1]));
        // Every delete question carries the caption 确认.
        QCOMPARE(shown[0].caption, QStringLiteral("确认"));
        QCOMPARE(fx->rowKeys(row.table), seeded);
        QCOMPARE(view->model()->rowCount(), 3);

        // Confirmed the second time: the same selected row is deleted.
        fx->prompter->answerNextConfirmation(true);
        QTest::mouseClick(button(row.deleteButton), Qt::LeftButton);
        QCOMPARE(fx->prompter->take().size(), 1);
        // The first and third keys remain, in order, so the middle record was the one deleted.
        QCOMPARE(fx->rowKeys(row.table), (QList<qint64>{seeded[0], seeded[2]}));
        // The grid drops the row at once, with no change of tab.
        QCOMPARE(view->model()->rowCount(), 2);
        // Deleting from one table must leave the seeded row in each other page's table.
        for (const QString &other : others)
            QCOMPARE(fx->count(other), 1);
    }

    // The education tab remembers which bottom tab was last shown, and when it is shown again it
    // re-reads the exam scores.
    void theEducationTabComesBackOnExamScores()
    {
        fx = std::make_unique<ArchiveFixture>();
        seed("tb_Interest", {{"学习内容", "钢琴"}});
        seed("tb_Education", {{"学习阶段", "小学一年级"}, {"考试类型", "期中"}});
        openWindow();
        showPlace({6});
        // The preschool grid is the bottom tab shown on first entry.
        QVERIFY(grid("DBGrid10")->isVisible()); // preschool education first
        // Set directly, as a click on the bottom tab would, before leaving for tab 7.
        educationPages()->setCurrentIndex(1);
        showPlace({7});
        // Saved while the education tab is hidden, so the new exam only appears if the scores are
        // re-read on return.
        seed("tb_Education", {{"学习阶段", "小学一年级"}, {"考试类型", "期末"}});
        showPlace({6});

        QTableView *scores = grid("DBGrid13");
        QVERIFY(scores->isVisible());
        QVERIFY(!grid("DBGrid10")->isVisible());
        // One exam from before opening plus the one saved while away.
        QCOMPARE(scores->model()->rowCount(), 2);
        QCOMPARE(rowTexts(scores, 1).value(1), QStringLiteral("期末"));

        // Row 0 is the 期中 exam.
        clickRow(scores, 0);
        fx->prompter->answerNextConfirmation(true);
        // Button26 deletes from the scores grid only, so tb_Interest keeps its record.
        QTest::mouseClick(button("Button26"), Qt::LeftButton);
        QCOMPARE(fx->prompter->take().size(), 1);
        QCOMPARE(fx->count("tb_Education"), 1);
        // The remaining record is the 期末 exam, so the selected row was the one deleted.
        QCOMPARE(fx->value("SELECT 考试类型 FROM tb_Education").toString(), QStringLiteral("期末"));
        QCOMPARE(fx->count("tb_Interest"), 1);
    }

    // --- The account book's totals ---------------------------------------------------------

    void totalsOfAnEmptyBook()
    {
        // With no records both totals read 0.00 元, not an empty text.
        fx = std::make_unique<ArchiveFixture>();
        openWindow();
        showPlace({3});
        // Label4 and Label5 hold the captions; Label8 and Label9 hold the income and expense
        // totals.
        QCOMPARE(label("Label4"), QStringLiteral("累计收入："));
        QCOMPARE(label("Label5"), QStringLiteral("支出总计："));
        QCOMPARE(label("Label8"), QStringLiteral("0.00 元"));
        QCOMPARE(label("Label9"), QStringLiteral("0.00 元"));
    }

    // Totals are computed when the account tab is shown, not after each delete.
    void totalsChangeOnlyWhenTheTabIsShownAgain()
    {
        fx = std::make_unique<ArchiveFixture>();
        // Incomes 0.1 and 0.2 sum to 0.30 after rounding; expenses 100 and 0.5 sum to 100.50.
        seed("tb_Accounts", {{"收入金额", 0.1}});
        seed("tb_Accounts", {{"收入金额", 0.2}});
        seed("tb_Accounts", {{"支出金额", 100}});
        seed("tb_Accounts", {{"支出金额", 0.5}});
        openWindow();
        showPlace({3});
        QCOMPARE(label("Label8"), QStringLiteral("0.30 元"));
        QCOMPARE(label("Label9"), QStringLiteral("100.50 元"));

        // Row 1 in stored order is the 0.2 income record.
        clickRow(grid("DBGrid3"), 1);
        fx->prompter->answerNextConfirmation(true);
        QTest::mouseClick(button("Button6"), Qt::LeftButton);
        QCOMPARE(fx->count("tb_Accounts"), 3);
        // The delete removed a row, but the income total still reads 0.30 until the tab is shown
        // again.
        QCOMPARE(label("Label8"), QStringLiteral("0.30 元"));

        showPlace({1});
        showPlace({3});
        // After re-showing: only the 0.1 income remains, so 0.10 元; the expenses are unchanged.
        QCOMPARE(label("Label8"), QStringLiteral("0.10 元"));
        QCOMPARE(label("Label9"), QStringLiteral("100.50 元"));
    }

    // Dates are written in the Chinese form even when the default locale is English.
    void accountDatesAreChineseWhateverTheSystemLanguage()
    {
        // A machine set to English: the interface still writes dates the Chinese way.
        const QLocale before;
        // Set before the fixture and the window are built, so both see the English default.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        fx = std::make_unique<ArchiveFixture>();
        seed("tb_Accounts", {{"日期", "2024-01-05"}, {"支出金额", 12}});
        seed("tb_Accounts", {{"日期", "2024-11-25"}, {"支出金额", 30}});
        openWindow();
        showPlace({3});
        QTableView *view = grid("DBGrid3");
        // The first visual column, wherever it sits in the model.
        const int dateColumn = view->horizontalHeader()->logicalIndex(0);
        // The title stays Chinese too, so the column checked is the date column.
        QCOMPARE(view->model()->headerData(dateColumn, Qt::Horizontal).toString(), QStringLiteral("日期"));
        QCOMPARE(view->model()->index(0, dateColumn).data().toString(), QStringLiteral("2024年1月5日"));
        QCOMPARE(view->model()->index(1, dateColumn).data().toString(), QStringLiteral("2024年11月25日"));
        // Restores the default locale so later tests run with the one they started with.
        QLocale::setDefault(before);
    }

    // --- Stripes ---------------------------------------------------------------------------

    void rowsAreStripedAndTheSelectionHighlighted()
    {
        // Four diary records give two plain and two striped rows, with one of them selected.
        fx = std::make_unique<ArchiveFixture>();
        for (int i = 0; i < 4; ++i)
            seed("tb_Diary");
        openWindow();
        QTableView *view = grid("DBGrid9");
        // Odd rows use the palette's base colour, which must differ from the stripe for the checks
        // to mean anything.
        const QColor plain = view->palette().color(QPalette::Base);
        const QColor stripe(204, 204, 255);
        // The grid's stripe colour must be the one StripedGrid reports for even rows.
        QCOMPARE(StripedGrid::evenRowColour(), stripe);
        QVERIFY(plain != stripe);
        // The style draws the highlight with a slight gradient over the highlight colour.
        const auto highlighted = [view](const QColor &colour) {
            // nearColour allows a small difference from the highlight colour.
            return nearColour(colour, view->palette().color(QPalette::Highlight));
        };

        // Row 3 is selected: rows 0 and 2 stay plain and row 1 is striped, so even rows are
        // counted from one.
        clickRow(view, 3);
        QCOMPARE(cellColour(view, 0), plain);
        QCOMPARE(cellColour(view, 1), stripe);
        QCOMPARE(cellColour(view, 2), plain);
        QVERIFY(highlighted(cellColour(view, 3)));

        clickRow(view, 0);
        // Moving the selection to row 0 highlights it instead of its plain colour.
        QVERIFY(highlighted(cellColour(view, 0)));
        // The row left behind returns to its stripe colour.
        QCOMPARE(cellColour(view, 3), stripe);
    }
};

CRADIX_TEST_MAIN(TestReading)
#include "test_reading.moc"
