// The analysis windows: the finance analysis of the account book (comparison bars, share pies, the
// figures of every item) and the learning analysis (courses on a time line, scores over the exams),
// with the way in from the read window and back.
#include "support/ArchiveFixture.h"
#include "support/Controls.h"
#include "support/TestMain.h"
#include "support/Typing.h"
#include "support/Windows.h"

#include "analysis/FinanceBook.h"
#include "analysis/LearningRecords.h"
#include "analysis/TAnalyze_Form.h"
#include "analysis/TOFA_Form.h"
#include "app/Navigation.h"
#include "entry/TMain_Form.h"
#include "reading/TRead_Form.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedBarSeries>
#include <QTabWidget>
#include <QTableView>

#include <optional>

using namespace cradix;

namespace {

// --- Seeding the archive as the entry windows write it -------------------------------------------

// One row of the account book: an income row fills the income columns, an expense row the expense
// columns; both fill 收支项目, 金额 and 类别.
void book(ArchiveFixture &fx, const QString &category, const QString &item, const QVariant &amount,
          const QString &date = QStringLiteral("2009-08-16"))
{
    // Only the exact category "收入" makes an income row; any other category, "支出" included, fills
    // the expense columns and leaves the income ones empty.
    const bool income = category == QStringLiteral("收入");
    // The bound values follow the column list: for bookIncome(fx, "压岁红包", 100) they are 日期, 压岁红包,
    // 压岁红包, 100, empty, empty, 100, 收入, 测试. 金额 and 类别 are filled for both kinds, so code that sums
    // by 类别 sees every row.
    fx.exec(
        QStringLiteral(
            "INSERT INTO tb_Accounts (日期, 收支项目, 收入项目, 收入金额, 支出项目, 支出金额, 金额, 类别, "
            "摘要说明) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {date, item, income ? QVariant(item) : QVariant(), income ? amount : QVariant(),
         income ? QVariant() : QVariant(item), income ? QVariant() : amount, amount, category,
         QStringLiteral("测试")});
}

// Uses the default date, so every row booked through these helpers shares one day and no test here
// depends on dates in the account book.
void bookIncome(ArchiveFixture &fx, const QString &item, const QVariant &amount)
{
    book(fx, QStringLiteral("收入"), item, amount);
}

void bookExpense(ArchiveFixture &fx, const QString &item, const QVariant &amount)
{
    book(fx, QStringLiteral("支出"), item, amount);
}

// One exam of tb_Education; scores of subjects not named stay empty.
void exam(ArchiveFixture &fx, const QString &stage, const QString &date,
          const QHash<QString, QString> &scores, const QString &kind = QStringLiteral("期末考试"))
{
    // Values are bound in the same order as the subject columns are listed. A subject missing from
    // scores gets QHash::value's default-constructed QString. kind defaults to 期末考试.
    fx.exec(QStringLiteral("INSERT INTO tb_Education (学习阶段, 考试类型, 日期, 数学, 语文, 外语, 生物, "
                           "历史, 地理, 物理, 化学) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {stage, kind, date, scores.value("数学"), scores.value("语文"), scores.value("外语"),
             scores.value("生物"), scores.value("历史"), scores.value("地理"), scores.value("物理"),
             scores.value("化学")});
}

// 类别 is fixed to '学习内容' and 简要说明 to an empty literal, while 提示 gets a fixed hint. Start and end
// are stored as given, so callers can store well-formed dates like "2012年03月01日" or free text like
// "去年春天".
void course(ArchiveFixture &fx, const QString &name, const QString &start, const QString &end,
            const QString &place, const QString &age, const QString &interest, const QString &mastery)
{
    fx.exec(
        QStringLiteral(
            "INSERT INTO tb_Interest (类别, 学习内容, 开始时间, 结束时间, 学习地点, 当时年龄, 宝宝兴趣度, "
            "掌握程度, 简要说明, 提示) VALUES ('学习内容', ?, ?, ?, ?, ?, ?, ?, '', ?)"),
        {name, start, end, place, age, interest, mastery,
         QStringLiteral("请点击**展开阅读**按钮查看详细内容")});
}

// --- Reading what the charts show -------------------------------------------------------------

template<class Series>
Series *seriesNamed(QChartView *view, const QString &name)
{
    // Matches the series' objectName, not the name a legend would show, and returns the first
    // match; qobject_cast yields nullptr if that series is of another type.
    for (QAbstractSeries *series : view->chart()->series()) {
        if (series->objectName() == name)
            return qobject_cast<Series *>(series);
    }
    // qFail records the failure but does not leave the calling test, so this returns nullptr and
    // the caller must check the result before using it.
    QTest::qFail(qPrintable(QStringLiteral("no series %1").arg(name)), __FILE__, __LINE__);
    return nullptr;
}

// The bars as the chart shows them, "category=value" in order: a bar is the one non-zero value of
// its set, standing at its category.
QStringList barsOf(QStackedBarSeries *series)
{
    // Takes the categories from the attached QBarCategoryAxis; with none attached the list stays
    // empty and each entry below starts with an empty category.
    QStringList categories;
    for (QAbstractAxis *axis : series->attachedAxes()) {
        if (auto *barAxis = qobject_cast<QBarCategoryAxis *>(axis))
            categories = barAxis->categories();
    }
    // The chart uses one bar set per category so each bar can get its own colour. Set i should
    // therefore hold its value only at index i. For sets [100, 0] and [0, 30] under 收入, 支出 the
    // result is "收入=100", "支出=30".
    QStringList bars;
    const QList<QBarSet *> sets = series->barSets();
    for (int i = 0; i < sets.size(); ++i) {
        for (int k = 0; k < sets[i]->count(); ++k) {
            // Any non-zero value away from its own category is reported as an extra entry, so a
            // bar standing in the wrong place makes the comparison fail and shows where.
            if (k != i && sets[i]->at(k) != 0)
                bars << QStringLiteral("set %1 stands at %2").arg(i).arg(k);
        }
        // QString::number prints 100.0 as "100", so expected bars are written without decimals,
        // unlike the texts drawn on the chart.
        bars << categories.value(i) + u'=' + QString::number(sets[i]->at(i));
    }
    return bars;
}

// The slices' labels as written: the program escapes what it hands the chart, which reads its labels
// as markup.
QStringList sliceLabels(QPieSeries *series)
{
    QStringList labels;
    for (const QPieSlice *slice : series->slices()) {
        QString label = slice->label();
        // &amp; is undone last: a label holding a literal "&lt;" arrives as "&amp;lt;", and doing
        // &amp; first would turn that into "&lt;" and then into "<".
        label.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        labels << label;
    }
    return labels;
}

// The texts the program writes onto a chart itself (values above bars, slice labels, notes), as
// they stand on screen.
QList<QGraphicsSimpleTextItem *> writtenTexts(QChartView *view)
{
    // dynamic_cast is needed because QGraphicsItem is not a QObject. Only QGraphicsSimpleTextItem
    // counts here, and QGraphicsTextItem does not derive from it, so texts drawn as
    // QGraphicsTextItem never appear.
    QList<QGraphicsSimpleTextItem *> texts;
    for (QGraphicsItem *item : view->scene()->items()) {
        // Hidden items are skipped, so only what is on screen counts, for example the 32 labels
        // required in pieLabelsNeverOverlap.
        if (auto *text = dynamic_cast<QGraphicsSimpleTextItem *>(item); text && text->isVisible())
            texts << text;
    }
    return texts;
}

QStringList writtenTextsOf(QChartView *view)
{
    QStringList texts;
    for (QGraphicsSimpleTextItem *item : writtenTexts(view))
        texts << item->text();
    // Sorted, so the comparisons do not depend on the scene's stacking order; callers sort their
    // expected lists the same way.
    texts.sort();
    return texts;
}

// The texts of the chart's axes that match a pattern, as they stand on screen.
QStringList axisTexts(QChartView *view, const QString &pattern)
{
    // The pattern is unanchored unless it anchors itself; callers use ^…$ so only whole tick texts
    // such as "2012年3月" match.
    const QRegularExpression match(pattern);
    QStringList texts;
    for (QGraphicsItem *item : view->scene()->items()) {
        // Only visible QGraphicsTextItem items count, and their plain text is used, so markup in
        // an axis label does not affect the match.
        if (auto *text = dynamic_cast<QGraphicsTextItem *>(item);
            text && text->isVisible() && match.match(text->toPlainText()).hasMatch())
            texts << text->toPlainText();
    }
    return texts;
}

// Gives the display texts of every column of one row, left to right. Comparing the whole list
// therefore also fixes the model's column count.
QStringList columnTexts(QAbstractItemModel *model, int row)
{
    QStringList texts;
    for (int c = 0; c < model->columnCount(); ++c)
        texts << model->index(row, c).data().toString();
    return texts;
}

// Gives local-time midnight of the day in milliseconds since the epoch, the x values the learning
// charts are compared against. Both start and end points of a course use this same form.
qint64 msecs(int y, int m, int d)
{
    return QDate(y, m, d).startOfDay().toMSecsSinceEpoch();
}

// The item lines of the figures pages as the user sees them: the value label, the caption standing
// left of it, the group caption above it, and its text after one income row of 100 for "压岁红包"
// and one expense row of 30 for "教育类  -  补课费".
struct FigureLine
{
    // The objectName of the QLabel that shows the sum.
    const char *label;
    const char *caption;
    // Null for the totals and for every income line. It reaches the data table as an empty
    // QString, which everyFigureLine takes as "no group to check".
    const char *group;
    // The expected text: two decimals and the unit 元.
    const char *text;
};
// The totals line comes first, then one line per income item. Only 压岁红包 holds the 100 booked by
// everyFigureLine.
const FigureLine IncomeLines[] = {
    {"Label18", "截至今日，宝宝总收入为：", nullptr, "100.00 元"},
    {"Label8", "压岁红包收入：", nullptr, "100.00 元"},
    {"Label9", "生日红包收入：", nullptr, "0.00 元"},
    {"Label10", "庆典日红包收入：", nullptr, "0.00 元"},
    {"Label11", "亲友馈赠收入：", nullptr, "0.00 元"},
    {"Label12", "其它收入：", nullptr, "0.00 元"},
};
// The caption "其它：" appears in every group, so only the group and the position beside the value
// tell those lines apart.
const FigureLine ExpenseLines[] = {
    {"Label21", "截至今日，宝宝支出总额为：", nullptr, "30.00 元"},
    {"Label61", "服装：", "衣食类单项支出：", "0.00 元"},
    {"Label62", "鞋帽：", "衣食类单项支出：", "0.00 元"},
    {"Label63", "饰品：", "衣食类单项支出：", "0.00 元"},
    {"Label64", "奶粉：", "衣食类单项支出：", "0.00 元"},
    {"Label65", "水果：", "衣食类单项支出：", "0.00 元"},
    {"Label66", "零食：", "衣食类单项支出：", "0.00 元"},
    {"Label67", "外餐：", "衣食类单项支出：", "0.00 元"},
    {"Label68", "其它：", "衣食类单项支出：", "0.00 元"},
    {"Label69", "照片：", "游戏类单项支出：", "0.00 元"},
    {"Label70", "玩具：", "游戏类单项支出：", "0.00 元"},
    {"Label71", "连环画：", "游戏类单项支出：", "0.00 元"},
    {"Label72", "光盘：", "游戏类单项支出：", "0.00 元"},
    {"Label74", "磁带：", "游戏类单项支出：", "0.00 元"},
    {"Label75", "游玩：", "游戏类单项支出：", "0.00 元"},
    {"Label76", "其它：", "游戏类单项支出：", "0.00 元"},
    {"Label77", "防疫费：", "医疗类单项支出：", "0.00 元"},
    {"Label78", "体检费：", "医疗类单项支出：", "0.00 元"},
    {"Label79", "门诊就医费：", "医疗类单项支出：", "0.00 元"},
    {"Label80", "住院就医费：", "医疗类单项支出：", "0.00 元"},
    {"Label81", "药店买药费：", "医疗类单项支出：", "0.00 元"},
    {"Label82", "其它：", "医疗类单项支出：", "0.00 元"},
    {"Label83", "托儿费：", "教育类单项支出：", "0.00 元"},
    {"Label84", "学杂费：", "教育类单项支出：", "0.00 元"},
    {"Label85", "书本费：", "教育类单项支出：", "0.00 元"},
    {"Label86", "校服费：", "教育类单项支出：", "0.00 元"},
    {"Label87", "校餐费：", "教育类单项支出：", "0.00 元"},
    {"Label88", "辅导班学费：", "教育类单项支出：", "0.00 元"},
    {"Label89", "教辅资料费：", "教育类单项支出：", "0.00 元"},
    {"Label90", "补课费：", "教育类单项支出：", "30.00 元"},
    {"Label91", "其它：", "教育类单项支出：", "0.00 元"},
    {"Label92", "保险费：", "其它类单项支出：", "0.00 元"},
    {"Label93", "其它：", "其它类单项支出：", "0.00 元"},
};
// Listed top to bottom as the page places them. everyFigureLine uses the next entry as the lower
// edge of a group, so this order must match the page.
const char *const ExpenseGroups[]
    = {"衣食类单项支出：", "游戏类单项支出：", "医疗类单项支出：", "教育类单项支出：", "其它类单项支出："};

// Every expense item text the account book's entry offers.
const char *const ExpenseItems[] = {
    "衣食类  -  服装",       "衣食类  -  鞋帽",       "衣食类  -  饰品",       "衣食类  -  奶粉",
    "衣食类  -  水果",       "衣食类  -  零食",       "衣食类  -  外餐",       "衣食类  -  其它",
    "游戏类  -  照片",       "游戏类  -  玩具",       "游戏类  -  连环画",     "游戏类  -  光盘",
    "游戏类  -  磁带",       "游戏类  -  游玩",       "游戏类  -  其它",       "医疗类  -  防疫费",
    "医疗类  -  体检费",     "医疗类  -  门诊就医费", "医疗类  -  住院就医费", "医疗类  -  药店买药费",
    "医疗类  -  其它",       "教育类  -  托儿费",     "教育类  -  学杂费",     "教育类  -  书本费",
    "教育类  -  校服费",     "教育类  -  校餐费",     "教育类  -  补课费",     "教育类  -  辅导班学费",
    "教育类  -  教辅资料费", "教育类  -  其它",       "其它类  -  保险费",     "其它类  -  其它",
};

} // namespace

// Each test function, and each data row, gets a fresh fixture from init. The windows are held here
// so that cleanup can destroy them before the fixture.
class TestAnalysis : public QObject
{
    Q_OBJECT

    std::unique_ptr<ArchiveFixture> fx;
    // Replaced by each openFinance, which destroys any window already held; cleanup destroys the
    // last one.
    std::unique_ptr<TOFA_Form> finance;
    std::unique_ptr<TAnalyze_Form> learning;

    // --- Driving the windows ---------------------------------------------------------------

    void openFinance()
    {
        // Waiting for the window to be exposed lets the charts get their real geometry before
        // positions are measured. A failing QVERIFY here returns only from this helper, but QTest
        // still records the failure.
        finance = std::make_unique<TOFA_Form>();
        finance->show();
        QVERIFY(QTest::qWaitForWindowExposed(finance.get()));
    }

    void openLearning()
    {
        // Same as openFinance, for the learning window.
        learning = std::make_unique<TAnalyze_Form>();
        learning->show();
        QVERIFY(QTest::qWaitForWindowExposed(learning.get()));
    }

    // Shows a tab as the user does, and lets it be laid out.
    static void showTab(QTabWidget *pages, int index)
    {
        pages->setCurrentIndex(index);
        // A single processEvents pass lets the tab change, and whatever the window does on showing
        // a tab, take effect before values and positions are read.
        QCoreApplication::processEvents();
    }

    QChartView *chart(const QWidget *window, const char *name)
    {
        // The name is converted from Latin-1; every chart name used here is plain ASCII.
        return control<QChartView>(window, QString::fromLatin1(name));
    }

    QString text(const QWidget *window, const char *name)
    {
        return control<QLabel>(window, QString::fromLatin1(name))->text();
    }

private Q_SLOTS:
    // A new fixture per test and per data row keeps the rows booked by one test out of the next.
    void init() { fx = std::make_unique<ArchiveFixture>(); }

    void cleanup()
    {
        // The windows go first, while the archive they read from still exists.
        finance.reset();
        learning.reset();
        fx.reset(); // fails the test on an unexpected error box
    }

    // --- Finance: the comparison chart -----------------------------------------------------

    void theComparisonChartHasOneBarPerCategory()
    {
        // One income of 100 and one expense of 30 give the two bars checked below.
        bookIncome(*fx, "压岁红包", 100);
        bookExpense(*fx, "教育类  -  补课费", 30);
        openFinance();

        QCOMPARE(finance->windowTitle(), QStringLiteral("财务分析"));
        // The window opens on its first tab, so the bar chart is shown without showTab.
        QCOMPARE(finance->pageControl()->currentIndex(), 0);
        QCOMPARE(finance->pageControl()->tabText(0), QStringLiteral("总账分析图"));
        QChartView *view = chart(finance.get(), "DBChart1");
        QCOMPARE(view->chart()->title(), QStringLiteral("收支比较图"));
        QVERIFY(!view->chart()->legend()->isVisible());
        auto *series = seriesNamed<QStackedBarSeries>(view, "Series1");
        QVERIFY(series);
        // The stacked series holds two sets, each with its value at its own category; see barsOf
        // for how "收入=100" is read.
        QCOMPARE(barsOf(series), (QStringList{"收入=100", "支出=30"}));
        // Separate sets allow the two bars different colours; the check requires that they differ.
        QVERIFY(series->barSets()[0]->color() != series->barSets()[1]->color());
        // The values drawn on the chart always carry two decimals, unlike the raw set values
        // compared just above.
        QCOMPARE(writtenTextsOf(view), (QStringList{"100.00", "30.00"}));

        // Each value stands just above its own bar.
        const QList<QGraphicsSimpleTextItem *> values = writtenTexts(view);
        // Tells the two value texts apart by their text, then checks each against the top of its
        // own bar.
        for (QGraphicsSimpleTextItem *value : values) {
            const int bar = value->text() == QStringLiteral("100.00") ? 0 : 1;
            // mapToPosition of (category index, value) gives the top centre of that bar in chart
            // coordinates: (0, 100) for income and (1, 30) for expense.
            const QPointF top = view->chart()->mapToPosition(QPointF(bar, bar == 0 ? 100 : 30), series);
            const QRectF box = value->mapRectToItem(view->chart(), value->boundingRect());
            // The text's bottom must be at or above the bar's top and less than 12 pixels above
            // it, so it neither overlaps the bar nor floats away.
            QVERIFY2(box.bottom() <= top.y() && box.bottom() > top.y() - 12, qPrintable(value->text()));
            // Horizontally centred on the bar within 2 pixels.
            QVERIFY(qAbs(box.center().x() - top.x()) < 2);
        }
    }

    void theComparisonComputedWithoutDrawing()
    {
        // Two expense rows for one item with income booked between them: the expense bar must be
        // their sum, 12.5 + 7.5 = 20.
        bookExpense(*fx, "衣食类  -  奶粉", 12.5);
        bookIncome(*fx, "生日红包", 200);
        bookExpense(*fx, "衣食类  -  奶粉", 7.5);
        // Computed from the archive alone, with no window open. Income comes first whatever the
        // booking order.
        const QList<finance::ChartValue> bars = finance::incomeAgainstExpense();
        QCOMPARE(bars.size(), 2);
        QCOMPARE(bars[0].label, QStringLiteral("收入"));
        QCOMPARE(bars[0].value, 200.0);
        QCOMPARE(bars[1].label, QStringLiteral("支出"));
        QCOMPARE(bars[1].value, 20.0);
    }

    // --- Finance: the share charts ---------------------------------------------------------

    void theShareChartsHaveOneSlicePerItem_data()
    {
        // One row per share chart: the tab it sits on, the objectNames of its view and series, its
        // title and its expected slice labels.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("chartName");
        QTest::addColumn<QString>("seriesName");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("slices");
        // Booked: 压岁红包 100 and 50, 生日红包 50, 奶粉 30, 补课费 90 (and nothing else).
        QTest::newRow("收入分析图") << 1 << "DBChart3"
                                    << "Series3"
                                    << "收入分析图" << QStringList{"压岁红包 75%", "生日红包 25%"};
        // Expense shares: 30 of 120 is 25% and 90 of 120 is 75%. 奶粉 comes before 补课费 although 补课费
        // was booked first, so slice order does not follow booking order.
        QTest::newRow("支出分析图") << 2 << "DBChart4"
                                    << "Series4"
                                    << "支出分析图"
                                    << QStringList{"衣食类  -  奶粉 25%", "教育类  -  补课费 75%"};
    }
    // Income shares in the first data row: 压岁红包 100 + 50 = 150 of 200 is 75%, and 生日红包 50 is 25%.
    void theShareChartsHaveOneSlicePerItem()
    {
        QFETCH(int, tab);
        QFETCH(QString, chartName);
        QFETCH(QString, seriesName);
        QFETCH(QString, title);
        QFETCH(QStringList, slices);
        // Income and expense rows are interleaved, so each pie must pick out its own kind of row.
        bookIncome(*fx, "压岁红包", 100);
        bookExpense(*fx, "教育类  -  补课费", 90);
        bookIncome(*fx, "生日红包", 50);
        bookExpense(*fx, "衣食类  -  奶粉", 30);
        bookIncome(*fx, "压岁红包", 50);
        openFinance();
        // Tabs 1 and 2 hold the income and expense pies.
        showTab(finance->pageControl(), tab);

        QCOMPARE(finance->pageControl()->tabText(tab), title);
        QChartView *view = chart(finance.get(), qPrintable(chartName));
        QCOMPARE(view->chart()->title(), title);
        QVERIFY(!view->chart()->legend()->isVisible());
        auto *series = seriesNamed<QPieSeries>(view, seriesName);
        QVERIFY(series);
        // The rows of the other kind (no item, no sum) make no slice.
        QCOMPARE(sliceLabels(series), slices);
        // The two slices must differ in colour, or they could not be told apart on a pie whose
        // legend is hidden.
        QCOMPARE(series->slices()[0]->color() == series->slices()[1]->color(), false);
        // Every slice's label is written beside the pie.
        QStringList expected = slices;
        expected.sort();
        // Since every item is above zero, the visible simple texts are exactly the slice labels:
        // no note and no other text.
        QCOMPARE(writtenTextsOf(view), expected);
    }

    void smallSlicesAreNeverMerged()
    {
        // 99999 + 1 + 3000 = 103000. 99999 of it is 97.08%, shown as 97.1%; 3000 is 2.91%, shown
        // as 2.9%; 1 is about 0.001%, shown as "<0.1%".
        bookIncome(*fx, "压岁红包", 99999);
        bookIncome(*fx, "生日红包", 1);
        bookIncome(*fx, "亲友馈赠", 3000);
        openFinance();
        showTab(finance->pageControl(), 1);
        auto *series = seriesNamed<QPieSeries>(chart(finance.get(), "DBChart3"), "Series3");
        QVERIFY(series);
        QCOMPARE(sliceLabels(series), (QStringList{"压岁红包 97.1%", "生日红包 <0.1%", "亲友馈赠 2.9%"}));
        // The tiny slice keeps its real value of 1: it is neither merged into another slice nor
        // enlarged to become visible.
        QCOMPARE(series->slices()[1]->value(), 1.0);
    }

    // A pie draws a slice by its size, and a sum of zero or less has none: such items are left out
    // of the pie, whose shares are those of the items above zero, and the note under it names them
    // with their sums. The figures pages keep every item.
    void itemsWithoutAPositiveSumAreLeftOutOfThePie_data()
    {
        // Rows give the tab, chart, series, the slices left in the pie and the exact note text.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("chartName");
        QTest::addColumn<QString>("seriesName");
        QTest::addColumn<QStringList>("slices");
        QTest::addColumn<QString>("note");
        // Booked: 压岁红包 100; 生日红包 50 and -70 (a red envelope given back); 亲友馈赠 0;
        // 奶粉 30; 玩具 40 and -40; 补课费 -15.
        QTest::newRow("收入分析图") << 1 << "DBChart3"
                                    << "Series3" << QStringList{"压岁红包 100%"}
                                    << "合计为零或负数的项目无法画成扇形，未计入饼图：\n生日红包 -20.00 元；亲友馈赠 0.00 元";
        // Expense: 玩具 40 − 40 = 0 and 补课费 −15 are left out, leaving 奶粉 alone at 100%. The note
        // lists 玩具 before 补课费 although 补课费 was booked first.
        QTest::newRow("支出分析图") << 2 << "DBChart4"
                                    << "Series4" << QStringList{"衣食类  -  奶粉 100%"}
                                    << "合计为零或负数的项目无法画成扇形，未计入饼图：\n游戏类  -  玩具 0.00 元；教育类  -  补课费 -15.00 元";
    }
    // Income: 生日红包 50 − 70 = −20 and 亲友馈赠 0 are left out, leaving 压岁红包 alone at 100%. The note
    // gives each left-out sum with two decimals and 元, separated by "；".
    void itemsWithoutAPositiveSumAreLeftOutOfThePie()
    {
        QFETCH(int, tab);
        QFETCH(QString, chartName);
        QFETCH(QString, seriesName);
        QFETCH(QStringList, slices);
        QFETCH(QString, note);
        bookIncome(*fx, "压岁红包", 100);
        bookIncome(*fx, "生日红包", 50);
        bookIncome(*fx, "生日红包", -70);
        bookIncome(*fx, "亲友馈赠", 0);
        bookExpense(*fx, "教育类  -  补课费", -15);
        bookExpense(*fx, "衣食类  -  奶粉", 30);
        bookExpense(*fx, "游戏类  -  玩具", 40);
        bookExpense(*fx, "游戏类  -  玩具", -40);
        openFinance();
        showTab(finance->pageControl(), tab);

        QChartView *view = chart(finance.get(), qPrintable(chartName));
        auto *series = seriesNamed<QPieSeries>(view, seriesName);
        QVERIFY(series);
        QCOMPARE(sliceLabels(series), slices);
        // The pie's sum equals its one slice, so left-out items add nothing to the whole the
        // shares are taken of.
        QCOMPARE(series->sum(), series->slices().value(0)->value());
        // The visible texts are the slice labels plus the note and nothing more.
        QStringList written = slices + QStringList{note};
        written.sort();
        QCOMPARE(writtenTextsOf(view), written);

        // The note stands under the pie and its labels, inside the chart.
        const QRectF shown = view->mapToScene(view->viewport()->rect()).boundingRect();
        QGraphicsSimpleTextItem *noteItem = nullptr;
        for (QGraphicsSimpleTextItem *item : writtenTexts(view)) {
            if (item->text() == note)
                noteItem = item;
        }
        QVERIFY(noteItem);
        const QRectF noteBox = noteItem->sceneBoundingRect();
        QVERIFY(shown.contains(noteBox));
        // Every other written text, here the slice labels, must end above the note's top.
        for (QGraphicsSimpleTextItem *item : writtenTexts(view)) {
            if (item != noteItem)
                QVERIFY2(item->sceneBoundingRect().bottom() < noteBox.top(), qPrintable(item->text()));
        }
        // The pie's centre is the centre of the plot area; it too must lie above the note.
        const QPointF centre = view->chart()->mapToScene(view->chart()->plotArea().center());
        QVERIFY(centre.y() < noteBox.top());

        // The figures pages keep every item with its sum.
        showTab(finance->pageControl(), 3);
        // Income total 100 + 50 − 70 + 0 = 80: the figures keep negative and zero sums that the
        // pie leaves out.
        QCOMPARE(text(finance.get(), "Label18"), QStringLiteral("80.00 元"));
        QCOMPARE(text(finance.get(), "Label9"), QStringLiteral("-20.00 元"));
        QCOMPARE(text(finance.get(), "Label11"), QStringLiteral("0.00 元"));
        showTab(finance->pageControl(), 4);
        // Expense total −15 + 30 + 40 − 40 = 15.
        QCOMPARE(text(finance.get(), "Label21"), QStringLiteral("15.00 元"));
        QCOMPARE(text(finance.get(), "Label70"), QStringLiteral("0.00 元"));
        QCOMPARE(text(finance.get(), "Label90"), QStringLiteral("-15.00 元"));
    }

    // With no item above zero there is no pie: the note takes the middle of the chart.
    void aPieWithNothingAboveZeroShowsOnlyTheNote()
    {
        // The two rows cancel to zero, so the only income item has no positive sum.
        bookIncome(*fx, "生日红包", 50);
        bookIncome(*fx, "生日红包", -50);
        openFinance();
        showTab(finance->pageControl(), 1);
        QChartView *view = chart(finance.get(), "DBChart3");
        // An empty series rather than a missing one: the series stays attached with no slices.
        QVERIFY(seriesNamed<QPieSeries>(view, "Series3")->slices().isEmpty());
        QCOMPARE(writtenTextsOf(view),
                 QStringList{"合计为零或负数的项目无法画成扇形，未计入饼图：\n生日红包 0.00 元"});
    }

    void pieLabelsNeverOverlap()
    {
        // Every expense item booked, many of them tiny beside the big ones.
        {
            // Every expense row is booked while this Batch is alive; it ends at the closing brace,
            // before the window opens.
            const ArchiveFixture::Batch batch(*fx);
            int amount = 1;
            for (const char *item : ExpenseItems) {
                // amount runs 1 to 32, and every seventh item (7, 14, 21, 28) gets 5000 instead,
                // so four large slices stand among 28 tiny ones, all above zero.
                bookExpense(*fx, QString::fromUtf8(item), amount % 7 == 0 ? 5000 : amount);
                ++amount;
            }
        }
        openFinance();
        showTab(finance->pageControl(), 2);
        QChartView *view = chart(finance.get(), "DBChart4");
        const QList<QGraphicsSimpleTextItem *> labels = writtenTexts(view);
        // One label per slice and no note, because every sum is positive.
        QCOMPARE(labels.size(), 32);
        const QRectF shown = view->mapToScene(view->viewport()->rect()).boundingRect();
        // Checks every pair once, 32 × 31 / 2 = 496 pairs, and also that each label lies fully
        // inside the visible area.
        for (int i = 0; i < labels.size(); ++i) {
            const QRectF a = labels[i]->sceneBoundingRect();
            QVERIFY2(shown.contains(a), qPrintable(labels[i]->text()));
            for (int k = i + 1; k < labels.size(); ++k)
                QVERIFY2(!a.intersects(labels[k]->sceneBoundingRect()),
                         qPrintable(labels[i]->text() + QStringLiteral(" / ") + labels[k]->text()));
        }
    }

    void shareTextsOfSlices_data()
    {
        QTest::addColumn<double>("part");
        QTest::addColumn<double>("whole");
        QTest::addColumn<QString>("shown");
        // Whole shares are shown without decimals: 30 of 30 gives "100%", 50 of 100 gives "50%".
        QTest::newRow("whole") << 30.0 << 30.0 << "100%";
        QTest::newRow("half") << 50.0 << 100.0 << "50%";
        // 100 / 130 = 76.92%, shown with one decimal as 76.9%; 2 / 3 = 66.67% rounds to 66.7%.
        QTest::newRow("one decimal") << 100.0 << 130.0 << "76.9%";
        QTest::newRow("rounded up") << 2.0 << 3.0 << "66.7%";
        // 1 / 100000 = 0.001%, which would round to 0.0%, so it is written "<0.1%"; 1 / 1000 is
        // exactly 0.1% and is shown as it is.
        QTest::newRow("too small for 0.1%") << 1.0 << 100000.0 << "<0.1%";
        QTest::newRow("just 0.1%") << 1.0 << 1000.0 << "0.1%";
        // A zero part gives "0%", not "<0.1%".
        QTest::newRow("nothing") << 0.0 << 100.0 << "0%";
    }
    void shareTextsOfSlices()
    {
        QFETCH(double, part);
        QFETCH(double, whole);
        QFETCH(QString, shown);
        // shareText is called directly with no window or archive, so the rounding rules are
        // checked alone.
        QCOMPARE(finance::shareText(part, whole), shown);
    }

    // --- Finance: the figures pages --------------------------------------------------------

    void everyFigureLine_data()
    {
        // One row per figure line, named by the label's objectName: income lines go to tab 3,
        // expense lines to tab 4.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("shown");
        for (const FigureLine &line : IncomeLines)
            QTest::newRow(line.label) << 3 << line.label << line.caption << line.group << line.text;
        for (const FigureLine &line : ExpenseLines)
            QTest::newRow(line.label) << 4 << line.label << line.caption << line.group << line.text;
    }
    void everyFigureLine()
    {
        QFETCH(int, tab);
        QFETCH(QString, label);
        QFETCH(QString, caption);
        QFETCH(QString, group);
        QFETCH(QString, shown);
        // The same two rows that the texts in IncomeLines and ExpenseLines assume.
        bookIncome(*fx, "压岁红包", 100);
        bookExpense(*fx, "教育类  -  补课费", 30);
        openFinance();
        showTab(finance->pageControl(), tab);

        auto *value = control<QLabel>(finance.get(), label);
        QCOMPARE(value->text(), shown);
        // The label must be on screen on its tab, not just present in the widget tree.
        QVERIFY(value->isVisible());
        // Every rectangle compared below comes from rectIn against the same window, so values,
        // captions and group headings are measured alike.
        const QRect at = rectIn(value, finance.get());

        // The caption stands just left of the value, on the same line.
        QWidget *page = finance->pageControl()->widget(tab);
        const QLabel *captionLabel = nullptr;
        // A caption qualifies if its text matches, its centre is within 3 pixels of the value's
        // centre height, and it ends left of the value with a gap under 24 pixels. Only the "其它："
        // beside this value passes among the several on the page.
        for (const QLabel *candidate : page->findChildren<QLabel *>()) {
            const QRect c = rectIn(candidate, finance.get());
            if (candidate->text() == caption && qAbs(c.center().y() - at.center().y()) <= 3
                && c.right() < at.left() && at.left() - c.right() < 24)
                captionLabel = candidate;
        }
        QVERIFY2(captionLabel, qPrintable(QStringLiteral("no caption %1 beside %2").arg(caption, label)));

        // The item stands in its group's rows: from its group's caption down to the next group's.
        if (!group.isEmpty()) {
            // Maps each group heading's text to its top edge, taken from the labels on this page.
            QHash<QString, int> groupTops;
            for (const QLabel *candidate : page->findChildren<QLabel *>()) {
                if (QStringList(std::begin(ExpenseGroups), std::end(ExpenseGroups))
                        .contains(candidate->text()))
                    groupTops.insert(candidate->text(), rectIn(candidate, finance.get()).top());
            }
            // Exactly the five headings of ExpenseGroups must be found.
            QCOMPARE(groupTops.size(), 5);
            const qsizetype g
                = QStringList(std::begin(ExpenseGroups), std::end(ExpenseGroups)).indexOf(group);
            // The item must start at or below its own heading's top and, unless it is in the last
            // group, above the next heading's top. 其它类 has no lower bound.
            QVERIFY(groupTops.value(group) <= at.top());
            if (g + 1 < 5)
                QVERIFY(at.top() < groupTops.value(QString::fromUtf8(ExpenseGroups[g + 1])));
        }
    }

    void theHeadingsOfTheFiguresPages()
    {
        // No rows are booked: only captions and headings are checked here.
        openFinance();
        const QStringList captions
            = {"总账分析图", "收入分析图", "支出分析图", "收入数据分析", "支出数据分析"};
        // Exactly five tabs, in this order.
        QCOMPARE(finance->pageControl()->count(), captions.size());
        for (int i = 0; i < captions.size(); ++i)
            QCOMPARE(finance->pageControl()->tabText(i), captions[i]);
        showTab(finance->pageControl(), 3);
        QCOMPARE(text(finance.get(), "Label1"), QStringLiteral("截至今日，宝宝总收入为："));
        showTab(finance->pageControl(), 4);
        QCOMPARE(text(finance.get(), "Label20"), QStringLiteral("截至今日，宝宝支出总额为："));
        // "其中：" heads the item lines of both pages.
        for (int tab : {3, 4}) {
            // "其中：" must appear exactly once on each figures page, not once per group.
            int found = 0;
            for (const QLabel *label : finance->pageControl()->widget(tab)->findChildren<QLabel *>())
                found += label->text() == QStringLiteral("其中：") ? 1 : 0;
            QCOMPARE(found, 1);
        }
    }

    void anItemWithExtraCharactersCountsOnlyInTotalsAndCharts()
    {
        bookIncome(*fx, "压岁红包", 100);
        // Item texts that differ from every known item, by a trailing blank or by added text,
        // still count in the totals and charts.
        bookIncome(*fx, "压岁红包 ", 40); // a trailing blank
        bookExpense(*fx, "教育类  -  补课费（暑假）", 25);
        openFinance();

        // Income bar 100 + 40 = 140.
        QCOMPARE(barsOf(seriesNamed<QStackedBarSeries>(chart(finance.get(), "DBChart1"), "Series1")),
                 (QStringList{"收入=140", "支出=25"}));
        showTab(finance->pageControl(), 1);
        // Each differing text gets its own slice: 100 / 140 = 71.4% and 40 / 140 = 28.6%. The
        // second label holds the item's trailing blank followed by the separating blank.
        QCOMPARE(sliceLabels(seriesNamed<QPieSeries>(chart(finance.get(), "DBChart3"), "Series3")),
                 (QStringList{"压岁红包 71.4%", "压岁红包  28.6%"}));
        showTab(finance->pageControl(), 2);
        QCOMPARE(sliceLabels(seriesNamed<QPieSeries>(chart(finance.get(), "DBChart4"), "Series4")),
                 (QStringList{"教育类  -  补课费（暑假） 100%"}));
        showTab(finance->pageControl(), 3);
        // The total includes the 40, but only an exact "压岁红包" reaches its line, so Label8 stays
        // 100.
        QCOMPARE(text(finance.get(), "Label18"), QStringLiteral("140.00 元"));
        QCOMPARE(text(finance.get(), "Label8"), QStringLiteral("100.00 元"));
        showTab(finance->pageControl(), 4);
        QCOMPARE(text(finance.get(), "Label21"), QStringLiteral("25.00 元"));
        // The 25 under "补课费（暑假）" reaches neither the 补课费 line nor the group's "其它" line.
        QCOMPARE(text(finance.get(), "Label90"), QStringLiteral("0.00 元"));
        QCOMPARE(text(finance.get(), "Label91"), QStringLiteral("0.00 元"));
    }

    // Before and after for each tab: income becomes 100 + 20 = 120 and expense 30 + 5 = 35. The
    // income pie becomes 100 / 120 = 83.3% and 20 / 120 = 16.7%.
    void showingATabAgainShowsTheNewSums_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        // Booked first: 压岁红包 100, 补课费 30; then, while the window is open: 生日红包 20, 补课费 5.
        QTest::newRow("总账分析图") << 0 << QStringList{"收入=100", "支出=30"}
                                    << QStringList{"收入=120", "支出=35"};
        QTest::newRow("收入分析图") << 1 << QStringList{"压岁红包 100%"}
                                    << QStringList{"压岁红包 83.3%", "生日红包 16.7%"};
        QTest::newRow("支出分析图") << 2 << QStringList{"教育类  -  补课费 100%"}
                                    << QStringList{"教育类  -  补课费 100%"};
        // Label18, Label8 and Label9: the total, 压岁红包 and 生日红包.
        QTest::newRow("收入数据分析")
            << 3 << QStringList{"100.00 元", "100.00 元", "0.00 元"} << QStringList{"120.00 元", "100.00 元", "20.00 元"};
        QTest::newRow("支出数据分析") << 4 << QStringList{"30.00 元", "30.00 元"} << QStringList{"35.00 元", "35.00 元"};
    }
    // The lambda reads whatever the given tab shows, so one body serves every data row.
    void showingATabAgainShowsTheNewSums()
    {
        QFETCH(int, tab);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        bookIncome(*fx, "压岁红包", 100);
        bookExpense(*fx, "教育类  -  补课费", 30);
        openFinance();
        const auto shown = [this, tab]() -> QStringList {
            switch (tab) {
            case 0:
                return barsOf(seriesNamed<QStackedBarSeries>(chart(finance.get(), "DBChart1"), "Series1"));
            case 1:
                return sliceLabels(seriesNamed<QPieSeries>(chart(finance.get(), "DBChart3"), "Series3"));
            case 2:
                return sliceLabels(seriesNamed<QPieSeries>(chart(finance.get(), "DBChart4"), "Series4"));
            case 3:
                return {text(finance.get(), "Label18"), text(finance.get(), "Label8"),
                        text(finance.get(), "Label9")};
            default:
                return {text(finance.get(), "Label21"), text(finance.get(), "Label90")};
            }
        };
        showTab(finance->pageControl(), tab);
        QCOMPARE(shown(), before);

        bookIncome(*fx, "生日红包", 20);
        bookExpense(*fx, "教育类  -  补课费", 5);
        QCOMPARE(shown(), before); // nothing is read again until the tab is shown
        // Switching away and back makes the tab shown again. Tab 0 switches to 1, any other tab to
        // 0.
        showTab(finance->pageControl(), tab == 0 ? 1 : 0);
        showTab(finance->pageControl(), tab);
        QCOMPARE(shown(), after);
    }

    void amountsFollowTheAmountRule_data()
    {
        QTest::addColumn<QVariantList>("amounts");
        QTest::addColumn<QString>("shown");
        // Every value is booked as income under 亲友馈赠. The expected text has two decimals and
        // commas as thousands separators.
        QTest::newRow("whole yuan") << QVariantList{100} << "100.00";
        QTest::newRow("always two decimals") << QVariantList{100.50} << "100.50";
        // 0.1 + 0.2 in double is 0.30000000000000004, which must still show as 0.30.
        QTest::newRow("sum of fractions") << QVariantList{0.1, 0.2} << "0.30";
        // 10.004 + 0.002 = 10.006, rounded to the fen as 10.01.
        QTest::newRow("rounded to the fen") << QVariantList{10.004, 0.002} << "10.01";
        // 1234567.5 + 1000000 = 2234567.5, grouped by thousands rather than written as 2.23e+06.
        QTest::newRow("large, grouped, never in exponent form") << QVariantList{1234567.5, 1000000} << "2,234,567.50";
        QTest::newRow("the example") << QVariantList{1989927.3} << "1,989,927.30";
        // 50 − 80.5 = −30.5: a negative sum keeps its sign and two decimals.
        QTest::newRow("a refund below zero") << QVariantList{50, -80.5} << "-30.50";
    }
    void amountsFollowTheAmountRule()
    {
        QFETCH(QVariantList, amounts);
        QFETCH(QString, shown);
        for (const QVariant &amount : amounts)
            bookIncome(*fx, "亲友馈赠", amount);
        openFinance();
        // With no expense rows the bar chart writes exactly one value text, the income sum.
        QCOMPARE(writtenTextsOf(chart(finance.get(), "DBChart1")), QStringList{shown});
        showTab(finance->pageControl(), 3);
        // Label18 is the income total and Label11 the 亲友馈赠 line; with only 亲友馈赠 rows both equal
        // the sum.
        QCOMPARE(text(finance.get(), "Label18"), shown + QStringLiteral(" 元"));
        QCOMPARE(text(finance.get(), "Label11"), shown + QStringLiteral(" 元"));
    }

    void anEmptyBookOpensWithEmptyChartsAndFigures()
    {
        openFinance();
        QChartView *bars = chart(finance.get(), "DBChart1");
        // An empty book leaves the series without any bar set, and a message is written in place
        // of the values.
        QVERIFY(seriesNamed<QStackedBarSeries>(bars, "Series1")->barSets().isEmpty());
        QCOMPARE(writtenTextsOf(bars), QStringList{"账本中还没有收支记录"});
        showTab(finance->pageControl(), 1);
        QVERIFY(seriesNamed<QPieSeries>(chart(finance.get(), "DBChart3"), "Series3")->slices().isEmpty());
        QCOMPARE(writtenTextsOf(chart(finance.get(), "DBChart3")), QStringList{"账本中还没有收入记录"});
        showTab(finance->pageControl(), 2);
        // The expense pie's text is not compared here, only that it has no slices.
        QVERIFY(seriesNamed<QPieSeries>(chart(finance.get(), "DBChart4"), "Series4")->slices().isEmpty());
        showTab(finance->pageControl(), 3);
        // Every figure line, totals included, shows 0.00 元 rather than being blank.
        for (const FigureLine &line : IncomeLines)
            QCOMPARE(text(finance.get(), line.label), QStringLiteral("0.00 元"));
        showTab(finance->pageControl(), 4);
        for (const FigureLine &line : ExpenseLines)
            QCOMPARE(text(finance.get(), line.label), QStringLiteral("0.00 元"));
    }

    // --- Learning: the preschool time line -------------------------------------------------

    void coursesStandOnATimeLineInOrderOfStart()
    {
        // Booked out of start order, so the drawing must sort by start date.
        course(*fx, "钢琴", "2012年03月01日", "2013年06月30日", "少年宫", "4岁", "很喜欢", "能弹简单曲子");
        course(*fx, "游泳", "2011年07月01日", "2011年08月31日", "体育馆", "3岁", "一般", "会换气");
        course(*fx, "绘画", "2012年09月01日", "2014年01月15日", "社区美术班", "4岁半", "喜欢", "熟练");
        openLearning();

        QCOMPARE(learning->windowTitle(), QStringLiteral("学习分析"));
        QCOMPARE(learning->pageControl()->tabText(0), QStringLiteral("学前教育分析"));
        QCOMPARE(learning->pageControl()->tabText(1), QStringLiteral("课业成绩分析"));
        QChartView *view = chart(learning.get(), "Chart1");
        QVERIFY(view->isVisible());
        // Label1 is the empty-tab message, hidden when there are courses.
        QVERIFY(!control<QLabel>(learning.get(), "Label1")->isVisible());

        // One bar per course from its start to its end, the earliest at the top.
        const struct
        {
            const char *name;
            qint64 from, to;
        } expected[] = {
            {"游泳", msecs(2011, 7, 1), msecs(2011, 8, 31)},
            {"钢琴", msecs(2012, 3, 1), msecs(2013, 6, 30)},
            {"绘画", msecs(2012, 9, 1), msecs(2014, 1, 15)},
        };
        // Every series on the chart must be a line series, one per course.
        QList<QLineSeries *> bars;
        for (QAbstractSeries *series : view->chart()->series())
            bars << qobject_cast<QLineSeries *>(series);
        QCOMPARE(bars.size(), 3);
        // The first QCategoryAxis attached to the first bar carries the course names.
        QCategoryAxis *names = nullptr;
        for (QAbstractAxis *axis : bars[0]->attachedAxes())
            names = names ? names : qobject_cast<QCategoryAxis *>(axis);
        QVERIFY(names);
        // Each bar is two points, start and end, at one height. Heights fall down the list, so the
        // earliest course stands highest.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(bars[i]->name(), QString::fromUtf8(expected[i].name));
            QCOMPARE(bars[i]->count(), 2);
            QCOMPARE(qint64(bars[i]->at(0).x()), expected[i].from);
            QCOMPARE(qint64(bars[i]->at(1).x()), expected[i].to);
            const qreal height = bars[i]->at(0).y();
            QCOMPARE(bars[i]->at(1).y(), height);
            if (i > 0)
                QVERIFY(height < bars[i - 1]->at(0).y());
            // Its label on the axis stands at its height.
            const QString label = QString::fromUtf8(expected[i].name);
            QVERIFY(names->categoriesLabels().contains(label));
            // Each course name is a category whose range contains its bar's height, so the label
            // stands level with its bar.
            QVERIFY(names->startValue(label) < height && height < names->endValue(label));
        }

        // At least two date ticks written as year and month.
        QVERIFY(axisTexts(view, QStringLiteral("^\\d{4}年\\d{1,2}月$")).size() >= 2);

        // Beside it, the courses in the same order with what was entered about them.
        auto *grid = control<QTableView>(learning.get(), "Grid1");
        QVERIFY(grid->isVisible());
        QCOMPARE(grid->model()->rowCount(), 3);
        QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("学习地点"));
        // Grid rows follow the chart's order. The five texts are name, place, age, interest and
        // mastery, which also fixes the model at five columns.
        QCOMPARE(columnTexts(grid->model(), 0), (QStringList{"游泳", "体育馆", "3岁", "一般", "会换气"}));
        QCOMPARE(columnTexts(grid->model(), 1),
                 (QStringList{"钢琴", "少年宫", "4岁", "很喜欢", "能弹简单曲子"}));
        QCOMPARE(columnTexts(grid->model(), 2), (QStringList{"绘画", "社区美术班", "4岁半", "喜欢", "熟练"}));
    }

    void aCourseWithoutDatesIsListedButNotDrawn()
    {
        // A free-text start and an empty end give no date, so this course has no bar.
        course(*fx, "围棋", "去年春天", "", "家里", "5岁", "好奇", "入门");
        // Start and end are the same day, so the bar has zero length.
        course(*fx, "英语", "2013年02月01日", "2013年02月01日", "培训班", "5岁", "喜欢", "会唱儿歌");
        openLearning();
        QChartView *view = chart(learning.get(), "Chart1");
        QCOMPARE(view->chart()->series().size(), 1);
        auto *bar = qobject_cast<QLineSeries *>(view->chart()->series().first());
        QCOMPARE(bar->name(), QStringLiteral("英语"));
        QCOMPARE(qint64(bar->at(0).x()), msecs(2013, 2, 1));
        QCOMPARE(qint64(bar->at(1).x()), msecs(2013, 2, 1));
        // Both points share one x, so only a pen cap other than flat makes the line visible.
        QVERIFY(bar->pen().capStyle() != Qt::FlatCap); // a single day still shows
        auto *grid = control<QTableView>(learning.get(), "Grid1");
        QCOMPARE(grid->model()->rowCount(), 2);
        // The undated course is listed after the dated one although it was booked first.
        QCOMPARE(columnTexts(grid->model(), 1).first(), QStringLiteral("围棋"));
    }

    void recordDates_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QDate>("date");
        // Dates are stored as "yyyy年MM月dd日"; blanks around them are ignored.
        QTest::newRow("record date") << "2009年08月16日" << QDate(2009, 8, 16);
        QTest::newRow("with blanks") << " 2012年03月01日 " << QDate(2012, 3, 1);
        // A day that does not exist gives an invalid QDate, as do free text and the empty string.
        QTest::newRow("no such day") << "2009年02月30日" << QDate();
        QTest::newRow("free text") << "去年春天" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }
    void recordDates()
    {
        QFETCH(QString, stored);
        QFETCH(QDate, date);
        QCOMPARE(learning::recordDate(stored), date);
    }

    // --- Learning: the scores --------------------------------------------------------------

    void onlyNumbersArePlotted()
    {
        // Stored out of date order; 语文 has no score at all.
        exam(*fx, "一年级第二学期", "2010-06-01", {{"数学", "88.5"}});
        // 语文 is stored as an empty text, so it draws no series and gets no grid row.
        exam(*fx, "一年级第一学期", "2010-01-15", {{"数学", "95"}, {"语文", ""}});
        // "缺考" is not a number, so this exam adds no point for 数学.
        exam(*fx, "一年级第二学期", "2010-07-01", {{"数学", "缺考"}});
        openLearning();
        showTab(learning->pageControl(), 1);

        QChartView *view = chart(learning.get(), "Chart2");
        QVERIFY(view->isVisible());
        const QList<QAbstractSeries *> series = view->chart()->series();
        QCOMPARE(series.size(), 1);
        auto *maths = qobject_cast<QLineSeries *>(series.first());
        QCOMPARE(maths->name(), QStringLiteral("数学"));
        // Points are sorted by date, not by storing order.
        QCOMPARE(maths->points(),
                 (QList<QPointF>{QPointF(msecs(2010, 1, 15), 95), QPointF(msecs(2010, 6, 1), 88.5)}));
        QVERIFY(view->chart()->legend()->isVisible());

        auto *grid = control<QTableView>(learning.get(), "Grid2");
        QCOMPARE(grid->model()->rowCount(), 1);
        QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("次数"));
        QCOMPARE(grid->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("最高分"));
        // The time axis is written out under the chart.
        QVERIFY(axisTexts(view, QStringLiteral("^\\d{4}年\\d{1,2}月$")).size() >= 2);
        // Count 2; average (95 + 88.5) / 2 = 91.75, shown as 91.8; highest 95. The last column is
        // 88.5, the latest numeric score; the July exam has none.
        QCOMPARE(columnTexts(grid->model(), 0), (QStringList{"数学", "2", "91.8", "95", "88.5"}));
    }

    // The date axes of the learning charts name each tick once: over a few weeks they show days,
    // over months and years months, never one month under two ticks.
    void dateAxesNameEachTickOnce_data()
    {
        // Tab 1 books one exam per date; tab 0 books one course running from the first to the last
        // date.
        QTest::addColumn<int>("tab"); // 0: the courses' time line, 1: the scores
        QTest::addColumn<QStringList>("dates");
        QTest::newRow("scores, one exam") << 1 << QStringList{"2016-11-10"};
        QTest::newRow("scores, three exams in two months")
            << 1 << QStringList{"2016-11-10", "2016-12-10", "2017-01-05"};
        QTest::newRow("scores, half a year") << 1 << QStringList{"2016-09-01", "2017-01-20", "2017-03-01"};
        // The spans run from one exam to eleven years, so both day ticks and month ticks are
        // reached.
        QTest::newRow("scores, eleven years") << 1 << QStringList{"2006-01-15", "2011-06-30", "2017-01-15"};
        QTest::newRow("courses, one month") << 0 << QStringList{"2012年03月01日", "2012年03月31日"};
        QTest::newRow("courses, four years") << 0 << QStringList{"2010年03月01日", "2014年03月01日"};
    }
    void dateAxesNameEachTickOnce()
    {
        QFETCH(int, tab);
        QFETCH(QStringList, dates);
        if (tab == 1) {
            for (const QString &date : dates)
                exam(*fx, "一年级第一学期", date, {{"数学", "95"}});
        } else {
            course(*fx, "钢琴", dates.first(), dates.last(), "少年宫", "4岁", "很喜欢", "入门");
        }
        openLearning();
        showTab(learning->pageControl(), tab);
        QChartView *view = chart(learning.get(), tab == 1 ? "Chart2" : "Chart1");
        // Ticks written as year and month, with an optional day.
        const QStringList marks = axisTexts(view, QStringLiteral("^\\d{4}年\\d{1,2}月(\\d{1,2}日)?$"));
        // Even a single exam must get at least two ticks.
        QVERIFY2(marks.size() >= 2, qPrintable(marks.join(u' ')));
        // No text may appear twice among the ticks: a set of them is as large as the list.
        QCOMPARE(QSet<QString>(marks.cbegin(), marks.cend()).size(), marks.size());
    }

    void examsWithoutScoresDrawNothing()
    {
        // Exams exist but none of their scores is a number.
        exam(*fx, "一年级第一学期", "2015-01-15", {{"数学", "缺考"}, {"语文", "请假"}});
        openLearning();
        showTab(learning->pageControl(), 1);
        QChartView *view = chart(learning.get(), "Chart2");
        QVERIFY(view->isVisible());
        QVERIFY(view->chart()->series().isEmpty());
        // The chart stays visible with a message in place of series.
        QCOMPARE(writtenTextsOf(view), QStringList{"这些考试还没有可以画出的分数"});
        QCOMPARE(control<QTableView>(learning.get(), "Grid2")->model()->rowCount(), 0);
        // The stage chooser stays shown here, unlike on a tab with no exams at all.
        QVERIFY(control<QComboBox>(learning.get(), "ComboBox1")->isVisible());
    }

    // Exams stored with the old misspelling of the mid-term exam are mid-term exams in the analysis.
    void oldMidTermExamsAreMidTermExams()
    {
        exam(*fx, "一年级第一学期", "2010-11-10", {{"数学", "90"}}, QStringLiteral("其中考试"));
        exam(*fx, "一年级第二学期", "2011-04-20", {{"数学", "94"}}, QStringLiteral("期中考试"));
        exam(*fx, "一年级第二学期", "2011-06-30", {{"数学", "96"}});
        // Read from the archive with no window. The points of each subject come in date order, as
        // the expected kinds show.
        const QList<learning::SubjectScores> scores = learning::scoresBySubject();
        QCOMPARE(scores.size(), 1);
        QStringList kinds;
        for (const learning::ScorePoint &point : scores[0].points)
            kinds << point.kind;
        // The exam stored as "其中考试" is reported as "期中考试".
        QCOMPARE(kinds, (QStringList{"期中考试", "期中考试", "期末考试"}));
    }

    void theSummaryOfEverySubject()
    {
        // Only some subjects have scores in each exam; 化学 first appears in the third.
        exam(*fx, "初一第一学期", "2015-10-10", {{"语文", "90"}, {"外语", "80"}, {"物理", "70"}});
        exam(*fx, "初一第一学期", "2015-11-10", {{"语文", "84"}, {"外语", "100"}});
        exam(*fx, "初一第一学期", "2015-12-10", {{"语文", "93"}, {"外语", "请假"}, {"化学", "88"}});
        openLearning();
        showTab(learning->pageControl(), 1);
        QStringList subjects;
        for (QAbstractSeries *series : chart(learning.get(), "Chart2")->chart()->series())
            subjects << series->name();
        // Series follow the order of the subject columns, not the order of first appearance, and
        // only subjects with a numeric score get one.
        QCOMPARE(subjects, (QStringList{"语文", "外语", "物理", "化学"}));
        auto *grid = control<QTableView>(learning.get(), "Grid2");
        QCOMPARE(grid->model()->rowCount(), 4);
        // 语文: 90, 84, 93 give average 89 (shown without decimals), highest 93, latest 93.
        QCOMPARE(columnTexts(grid->model(), 0), (QStringList{"语文", "3", "89", "93", "93"}));
        // 外语: "请假" is skipped, leaving 80 and 100: average 90, highest 100, latest 100.
        QCOMPARE(columnTexts(grid->model(), 1), (QStringList{"外语", "2", "90", "100", "100"}));
        QCOMPARE(columnTexts(grid->model(), 2), (QStringList{"物理", "1", "70", "70", "70"}));
        QCOMPARE(columnTexts(grid->model(), 3), (QStringList{"化学", "1", "88", "88", "88"}));
    }

    void scoresAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("isScore");
        QTest::addColumn<double>("value");
        // A score is a single number, after trimming blanks, optionally followed by 分; full-width
        // digits count as digits.
        QTest::newRow("whole") << "95" << true << 95.0;
        QTest::newRow("half") << "88.5" << true << 88.5;
        QTest::newRow("blanks around") << " 100 " << true << 100.0;
        QTest::newRow("full-width digits") << "９５" << true << 95.0;
        QTest::newRow("with its unit") << "97分" << true << 97.0;
        QTest::newRow("absent") << "缺考" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("words") << "优秀" << false << 0.0;
        // Two numbers with a blank between them are rejected, not joined.
        QTest::newRow("two numbers") << "9 5" << false << 0.0;
        // Forms a floating-point parse would accept, such as exponents and "nan", are not scores.
        QTest::newRow("exponent") << "1e2" << false << 0.0;
        QTest::newRow("not a number") << "nan" << false << 0.0;
    }
    void scoresAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(bool, isScore);
        QFETCH(double, value);
        const std::optional<double> score = learning::scoreValue(typed);
        // has_value tells whether the text is a score; the value is compared only when it is one.
        QCOMPARE(score.has_value(), isScore);
        if (isScore)
            QCOMPARE(*score, value);
    }

    void aStageLimitsTheChart()
    {
        // 一年级第二学期 is booked first, yet comes second among the offered stages.
        exam(*fx, "一年级第二学期", "2010-05-01", {{"数学", "80"}});
        exam(*fx, "一年级第一学期", "2009-11-01", {{"数学", "90"}, {"语文", "85"}});
        exam(*fx, "一年级第二学期", "2010-06-20", {{"数学", "84"}});
        openLearning();
        showTab(learning->pageControl(), 1);

        auto *stage = control<QComboBox>(learning.get(), "ComboBox1");
        QVERIFY(stage->isVisible());
        QStringList offered;
        for (int i = 0; i < stage->count(); ++i)
            offered << stage->itemText(i);
        // "请选择" heads the list and stands for every stage; each stage appears once.
        QCOMPARE(offered, (QStringList{"请选择", "一年级第一学期", "一年级第二学期"}));
        QCOMPARE(stage->currentText(), QStringLiteral("请选择"));
        QChartView *view = chart(learning.get(), "Chart2");
        // With every stage shown there are two series, 数学 and 语文.
        QCOMPARE(view->chart()->series().size(), 2);

        // 一年级第二学期 holds only 数学, 80 and 84: two points, average 82, highest 84, latest 84.
        chooseItem(stage, "一年级第二学期");
        QCOMPARE(view->chart()->series().size(), 1);
        auto *maths = qobject_cast<QLineSeries *>(view->chart()->series().first());
        QCOMPARE(maths->points(),
                 (QList<QPointF>{QPointF(msecs(2010, 5, 1), 80), QPointF(msecs(2010, 6, 20), 84)}));
        auto *grid = control<QTableView>(learning.get(), "Grid2");
        QCOMPARE(grid->model()->rowCount(), 1);
        QCOMPARE(columnTexts(grid->model(), 0), (QStringList{"数学", "2", "82", "84", "84"}));

        // The choice stays while the tab is shown again; "请选择" shows every stage again.
        showTab(learning->pageControl(), 0);
        showTab(learning->pageControl(), 1);
        // Showing the tab again keeps the chosen stage and its filtered chart.
        QCOMPARE(stage->currentText(), QStringLiteral("一年级第二学期"));
        QCOMPARE(view->chart()->series().size(), 1);
        chooseItem(stage, "请选择");
        QCOMPARE(view->chart()->series().size(), 2);
        // Back on "请选择", both subjects return, in the chart and in the grid.
        QCOMPARE(grid->model()->rowCount(), 2);
    }

    void theEntranceTotalsWhenStored_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QStringList>("totals");
        QTest::addColumn<QStringList>("shown");
        // Each row: whether a DaKaochengji row is stored, its three totals, and each label's
        // expected text. An empty text means the label is hidden.
        QTest::newRow("none stored") << false << QStringList{} << QStringList{"", "", ""};
        QTest::newRow("only 小升初") << true << QStringList{"265", "", ""}
                                     << QStringList{"小升初总分：265", "", ""};
        QTest::newRow("all three") << true << QStringList{"265", "580", "623"}
                                   << QStringList{"小升初总分：265", "中考总分：580", "高考总分：623"};
    }
    void theEntranceTotalsWhenStored()
    {
        QFETCH(bool, stored);
        QFETCH(QStringList, totals);
        QFETCH(QStringList, shown);
        // At most one DaKaochengji row is stored; empty totals stay empty strings.
        if (stored)
            fx->exec("INSERT INTO DaKaochengji (小升初, 中考, 高考, 日期) VALUES (?, ?, ?, '2020-07-01')",
                     {totals[0], totals[1], totals[2]});
        // One exam is booked so the scores tab has content besides the totals.
        exam(*fx, "六年级第二学期", "2018-06-01", {{"数学", "99"}});
        openLearning();
        showTab(learning->pageControl(), 1);
        const char *labels[] = {"Label2", "Label3", "Label4"};
        for (int i = 0; i < 3; ++i) {
            auto *label = control<QLabel>(learning.get(), labels[i]);
            // A label is visible exactly when its total is non-empty, and then reads caption plus
            // total.
            QCOMPARE(label->isVisible(), !shown[i].isEmpty());
            if (!shown[i].isEmpty())
                QCOMPARE(label->text(), shown[i]);
        }
    }

    void emptyTabsSayWhatToDo()
    {
        openLearning();
        // With no courses Label1 is shown in place of the time line.
        auto *noCourses = control<QLabel>(learning.get(), "Label1");
        QVERIFY(noCourses->isVisible());
        QCOMPARE(
            noCourses->text(),
            QStringLiteral("还没有学前教育或课外学习的记录，请先在“编辑档案”的“教育记录”页添加学习内容。"));
        QVERIFY(!chart(learning.get(), "Chart1")->isVisible());

        showTab(learning->pageControl(), 1);
        auto *noExams = control<QLabel>(learning.get(), "Label5");
        QVERIFY(noExams->isVisible());
        QCOMPARE(noExams->text(),
                 QStringLiteral("还没有课业考试成绩，请先在“编辑档案”的“教育记录”页添加课业考试成绩。"));
        // With no exams the stage chooser and the score chart are hidden as well.
        QVERIFY(!control<QComboBox>(learning.get(), "ComboBox1")->isVisible());
        QVERIFY(!chart(learning.get(), "Chart2")->isVisible());
    }

    void learningTabsReadAgainWhenShown()
    {
        // The window opens on an empty archive; both rows are booked after that.
        openLearning();
        course(*fx, "舞蹈", "2013年09月01日", "2014年06月30日", "少年宫", "5岁", "喜欢", "会跳两支舞");
        exam(*fx, "一年级第一学期", "2014-10-01", {{"语文", "96"}});
        showTab(learning->pageControl(), 1);
        // Showing the scores tab reads the archive again and finds the new exam.
        QCOMPARE(chart(learning.get(), "Chart2")->chart()->series().size(), 1);
        // Tab 0 was first shown empty; showing it again replaces the message with the chart and
        // the grid.
        showTab(learning->pageControl(), 0);
        QVERIFY(chart(learning.get(), "Chart1")->isVisible());
        QCOMPARE(chart(learning.get(), "Chart1")->chart()->series().size(), 1);
        QCOMPARE(control<QTableView>(learning.get(), "Grid1")->model()->rowCount(), 1);
    }

    // --- The way in from the read window and back ------------------------------------------

    void openedFromTheReadWindowAndBack_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("subTab");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("hidesOwnItems");
        // hidesOwnItems is true for the finance row: there N2, N3, N5 and N6 must be hidden and
        // N25 disabled; the learning row expects them visible and enabled.
        QTest::newRow("财务分析") << 2 << -1 << "Button5"
                                  << "财务分析"
                                  << "财务分析" << true;
        // The learning button sits on sub-tab 1 of PageControl3 inside tab 5. subTab −1 means no
        // sub-tab needs choosing.
        QTest::newRow("学习分析") << 5 << 1 << "Button25"
                                  << "学习分析"
                                  << "学习分析" << false;
    }
    void openedFromTheReadWindowAndBack()
    {
        QFETCH(int, tab);
        QFETCH(int, subTab);
        QFETCH(QString, button);
        QFETCH(QString, caption);
        QFETCH(QString, title);
        QFETCH(bool, hidesOwnItems);
        bookIncome(*fx, "压岁红包", 100);
        // QPointer lets the end of the test tell whether a window has already been deleted.
        QPointer<TMain_Form> main = showMainWindow();
        QPointer<QWidget> read = navigation().open(main, "TRead_Form");
        QVERIFY(read && read->isVisible());
        auto *pages = control<QTabWidget>(read, "PageControl1");
        // The button must be visible, so its tab, and any sub-tab, is shown first.
        showTab(pages, tab);
        if (subTab >= 0)
            showTab(control<QTabWidget>(read, "PageControl3"), subTab);

        auto *open = control<QPushButton>(read, button);
        QVERIFY(open->isVisible());
        QCOMPARE(open->text(), caption);
        QTest::mouseClick(open, Qt::LeftButton);
        QPointer<QWidget> analysis
            = navigation().current(title == QStringLiteral("财务分析") ? "TOFA_Form" : "TAnalyze_Form");
        QVERIFY(analysis && analysis->isVisible());
        QCOMPARE(analysis->windowTitle(), title);
        // The read window hides while the analysis window is shown.
        QVERIFY(!read->isVisible());
        // qobject_cast succeeds only if the analysis window derives from TTP_Form01, which
        // provides menuItem.
        auto *form = qobject_cast<TTP_Form01 *>(analysis.data());
        QVERIFY(form);
        for (const char *item : {"N2", "N3", "N5", "N6"})
            QCOMPARE(form->menuItem(item)->isVisible(), !hidesOwnItems);
        QCOMPARE(form->menuItem("N25")->isEnabled(), !hidesOwnItems);

        // Closing the analysis window shows the read window again; the analysis window is then
        // either deleted (the QPointer is null) or hidden.
        analysis->close();
        QVERIFY(read->isVisible());
        QVERIFY(!analysis || !analysis->isVisible());
        // Opening and closing an analysis window leaves the account book as it was: the one row
        // booked above.
        QCOMPARE(fx->count("tb_Accounts"), 1);

        // Deleting through QPointer::data is harmless if a window is already gone, since that
        // gives nullptr.
        delete read.data();
        delete main.data();
        releaseClosedWindows();
    }
};

// The moc output is included right after because TestAnalysis, a Q_OBJECT class, is declared in
// this source file.
CRADIX_TEST_MAIN(TestAnalysis)
#include "test_analysis.moc"
