/*
 * Builds the reading window's record tabs from the constant Pages table, where each descriptor
 * names a tab page, the table its grid reads, the grid's columns and two buttons. The constructor
 * wraps each named tab in a ReadingPage and keeps it in m_pages, keyed by that tab.
 * buildEducationTab must run first, since it creates the two inner tabs that two descriptors name.
 * When either tab control changes its current tab, showTabInView asks pageInView for the page in
 * front and reloads it, and on the account book it also sums income and expense again.
 * selectRecord finds a page by its table, brings it forward through both tab controls and selects
 * the row by its key.
 */
#include "TRead_Form.h"

#include "ReadingPage.h"
#include "core/DisplayText.h"
#include "core/Schema.h"
#include "core/TDM.h"
#include "ui/ArchiveWatch.h"
#include "ui/Guard.h"
#include "ui/TableGrid.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSqlRecord>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

using namespace cradix;

namespace {

// Column helpers that keep the table below close to the grids it describes.
GridColumn centred(const QString &name, const QString &title, int width,
                  ColumnText text = ColumnText::AsStored)
{
    // Written with designated initializers, so the fields must follow GridColumn's declaration
    // order. The only difference from left below is the centred flag.
    return {.name = name, .title = title, .width = width, .centred = true, .text = text};
}
GridColumn left(const QString &name, const QString &title, int width, ColumnText text = ColumnText::AsStored)
{
    return {.name = name, .title = title, .width = width, .centred = false, .text = text};
}
// Short aliases for the two column text kinds the Pages table uses most, so each column entry fits
// on one line.
constexpr ColumnText Date = ColumnText::Date;
constexpr ColumnText Amount = ColumnText::Amount;
// The reading hint every record keeps in 提示, under a title of the page's own.
GridColumn hint(const QString &title, int width)
{
    // Every hint column reads the same stored column, 提示, whatever title the page gives it, so
    // only the title and width differ between pages.
    return {.name = "提示", .title = title, .width = width, .centred = false, .text = ColumnText::Hint};
}

// The pages of the window, in tab order. An empty title shows the column's name.
// clang-format off
const ReadingPageDescriptor Pages[] = {
    {.page = "TabSheet1", .table = schema::Diary, .grid = "DBGrid9",
     .columns = {centred("日期", {}, 80, Date), centred("星期", {}, 80), centred("天气", {}, 80),
                 centred("宝宝状况", {}, 80), hint("日记正文", 290)},
     .openButton = "Button1", .openCaption = "展开阅读", .checksRecords = true, .deleteButton = "Button2", .gridTabStop = false},
    {.page = "TabSheet2", .table = schema::Physical, .grid = "DBGrid2",
     .columns = {left("日期", "体检日期", 100, Date), left("年龄", "当时年龄", 100), left("身高", {}, 70),
                 left("体重", {}, 70), left("胸围", {}, 70), left("头围", {}, 70),
                 left("左眼视力", {}, 70), left("右眼视力", {}, 70)},
     .openButton = "Button4", .openCaption = "展开阅读", .deleteButton = "Button3"},
    {.page = "TabSheet3", .table = schema::Accounts, .grid = "DBGrid3",
     .columns = {centred("日期", {}, 80, Date), left("收支项目", {}, 120),
                 left("摘要说明", {}, 250), centred("收入金额", {}, 80, Amount),
                 centred("支出金额", {}, 80, Amount)},
     .openButton = "Button5", .openCaption = "财务分析", .deleteButton = "Button6"},
    {.page = "TabSheet4", .table = schema::Best, .grid = "DBGrid4",
     .columns = {centred("年龄段", {}, 80), left("项目", "项目名称", 180), hint("情景描述", 350)},
     .openButton = "Button7", .openCaption = "展开阅读", .checksRecords = true, .deleteButton = "Button8"},
    {.page = "TabSheet5", .table = schema::Celebration, .grid = "DBGrid5",
     .columns = {centred("庆典日名称", {}, 80), centred("庆典日期", "庆典举办日期", 80, Date), centred("庆典活动地址", {}, 120),
                 centred("参加人数", {}, 60), centred("酒席数量", {}, 60), centred("收到红包数量", {}, 80),
                 centred("收到礼物数量", {}, 80), centred("收到礼金总计", {}, 80, Amount),
                 centred("庆典支出总计", {}, 80, Amount), hint("场景描述", 370)},
     .openButton = "Button9", .openCaption = "展开阅读", .checksRecords = true, .deleteButton = "Button10"},
    {.page = "TabSheet14", .table = schema::Interest, .grid = "DBGrid10",
     .columns = {centred("学习内容", {}, 70), centred("学习地点", {}, 70), centred("当时年龄", "宝宝年龄", 70),
                 centred("开始时间", "开始日期", 70, Date), centred("结束时间", "结束日期", 70, Date), centred("宝宝兴趣度", {}, 70),
                 centred("掌握程度", {}, 70), hint("简要说明", 120)},
     .openButton = "Button19", .openCaption = "展开阅读", .checksRecords = true, .deleteButton = "Button20"},
    {.page = "TabSheet15", .table = schema::Education, .grid = "DBGrid13",
     .columns = {centred("学习阶段", {}, 98), centred("考试类型", {}, 58, ColumnText::ExamKind), centred("数学", {}, 55),
                 centred("语文", {}, 55), centred("外语", {}, 55), centred("生物", {}, 55),
                 centred("历史", {}, 55), centred("地理", {}, 55), centred("物理", {}, 55),
                 centred("化学", {}, 55)},
     .openButton = "Button25", .openCaption = "学习分析", .deleteButton = "Button26"},
    {.page = "TabSheet7", .table = schema::Rewards, .grid = "DBGrid6",
     .columns = {centred("获奖时间", {}, 80, Date), centred("当时年龄", {}, 80), centred("获奖项目", {}, 110),
                 centred("获奖级别", {}, 80), centred("奖品", {}, 80), hint("详细说明", 180)},
     .openButton = "Button11", .openCaption = "展开阅读", .checksRecords = true, .deleteButton = "Button12"},
    {.page = "TabSheet8", .table = schema::ChildEvents, .grid = "DBGrid1",
     .columns = {centred("大事记项目", {}, 180), centred("日期", {}, 80, Date), centred("年龄", "当时年龄", 80),
                 hint("描述", 270)},
     .openButton = "Button13", .openCaption = "展开阅读", .checksRecords = true, .deleteButton = "Button14"},
    {.page = "TabSheet9", .table = schema::FamilyEvents, .grid = "DBGrid7",
     .columns = {centred("事件标题", {}, 180), centred("日期", "发生日期", 80, Date), centred("年龄", "当时年龄", 80),
                 hint("事件描述", 270)},
     .openButton = "Button15", .openCaption = "展开阅读", .checksRecords = true, .deleteButton = "Button16"},
    {.page = "TabSheet10", .table = schema::SocietyEvents, .grid = "DBGrid8",
     .columns = {centred("事件标题", {}, 180), centred("日期", "发生时间", 80, Date), centred("年龄", "当时年龄", 80),
                 left("新闻网址", {}, 270), hint("事件描述", 340)},
     .openButton = "Button17", .openCaption = "展开阅读", .checksRecords = true, .deleteButton = "Button18"},
};
// clang-format on

constexpr int AccountBookTab = 3;
// Indices passed to tabSheet. Index 6 is the outer tab that buildEducationTab fills with its own
// page control, and index 9 is the family events page, which gets the right-click reload below.
constexpr int EducationTab = 6;
constexpr int FamilyEventsTab = 9;

// Sets an object name as well as the text, so the totals panel's labels keep names such as Label4
// and Label8.
QLabel *makeLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

// buildEducationTab must run before the loop. TabSheet14 and TabSheet15 only exist once it has
// run, and without them findChild would find nothing for those two descriptors.
TRead_Form::TRead_Form(QWidget *parent) : TTP_Form2(parent)
{
    setWindowTitle(QStringLiteral("阅读文字档案"));
    addModeItem(QStringLiteral("N8"), QStringLiteral("编辑档案"));
    addModeItem(QStringLiteral("TimelineItem"), QStringLiteral("成长时间轴"));
    buildEducationTab();

    // For each descriptor, the tab page is found by its object name among the form's descendants
    // and given a margin-free layout that holds a new ReadingPage.
    for (const ReadingPageDescriptor &descriptor : Pages) {
        auto *tab = findChild<QWidget *>(descriptor.page);
        auto *layout = new QVBoxLayout(tab);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *page = new ReadingPage(descriptor, tab);
        layout->addWidget(page);
        // The tab page is the key by which pageInView and selectRecord find this page again.
        m_pages.insert(tab, page);
        // A screen reader names the grid after its tab: "生活日记列表".
        const QTabWidget *tabs = m_educationPages->indexOf(tab) >= 0 ? m_educationPages : pageControl();
        // The title comes from whichever control actually holds the tab. The outer control's
        // indexOf gives -1 for an inner tab, so, for example, TabSheet14 is named from the inner
        // control as "学前教育列表".
        page->grid()->setAccessibleName(tabs->tabText(tabs->indexOf(tab)) + QStringLiteral("列表"));
    }
    // The account book page gets its totals panel before any connection that can call
    // showAccountTotals, which reads m_income and m_expense.
    ReadingPage *accounts = m_pages.value(tabSheet(AccountBookTab));
    buildTotalsPanel(accounts);
    // An amount saved or corrected changes the totals at once; after a deletion they are worked out
    // again when the tab is shown again.
    rereadOnChange(accounts, {QString(schema::Accounts)}, [this](const ArchiveChange &change) {
        if (!change.onlyDeletes(QString(schema::Accounts)))
            showAccountTotals();
    });

    // Both controls are connected. Switching an inner tab reloads that inner page, and switching
    // the outer control to the education tab reloads whichever inner tab is current, through
    // pageInView.
    connectGuarded(pageControl(), &QTabWidget::currentChanged, this, &TRead_Form::showTabInView);
    connectGuarded(m_educationPages, &QTabWidget::currentChanged, this, &TRead_Form::showTabInView);
    // A right-click inside the family events page reads it again, as showing it does.
    QWidget *familyEvents = tabSheet(FamilyEventsTab);
    // Qt emits customContextMenuRequested only under this policy. The position it carries is
    // dropped by the connection, and showTabInView reloads the tab in front, which is this one
    // when the click lands on it.
    familyEvents->setContextMenuPolicy(Qt::CustomContextMenu);
    connectGuarded(familyEvents, &QWidget::customContextMenuRequested, this, &TRead_Form::showTabInView);
}

// Builds one row per Pages entry, in tab order. Each row has a single use that lists the grid's
// column names in display order, and it names the same edit button for every page.
QList<DescriptorRow> TRead_Form::descriptorRows()
{
    QList<DescriptorRow> rows;
    for (const ReadingPageDescriptor &page : Pages) {
        DescriptorRow row{.owner = QStringLiteral("read page %1").arg(page.grid),
                          .window = QStringLiteral("TRead_Form"),
                          .container = page.page,
                          .uses = {{.table = page.table}},
                          .controls = {page.grid, page.openButton,
                                       page.deleteButton, QStringLiteral("EditButton")}};
        // The columns go into the first and only use, since the row was built with one use.
        for (const GridColumn &column : page.columns)
            row.uses[0].columns << column.name;
        rows << row;
    }
    return rows;
}

// The education tab holds its own page control, tabs at the bottom: preschool education first,
// then exam scores.
void TRead_Form::buildEducationTab()
{
    // Index 6 of the outer control. Its whole area becomes the inner page control.
    QWidget *tab = tabSheet(EducationTab);
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    m_educationPages = new QTabWidget(tab);
    m_educationPages->setObjectName(QStringLiteral("PageControl3"));
    m_educationPages->setTabPosition(QTabWidget::South);
    m_educationPages->tabBar()->setAttribute(Qt::WA_Hover);
    for (const auto &[name, caption] :
         {std::pair{"TabSheet14", "学前教育"}, std::pair{"TabSheet15", "课业成绩"}}) {
        // The object names must match the page fields in Pages, which the constructor looks up
        // with findChild.
        auto *page = new QWidget(m_educationPages);
        page->setObjectName(QString::fromLatin1(name));
        m_educationPages->addTab(page, QString::fromUtf8(caption));
    }
    // The preschool tab is in front. This runs before the constructor connects currentChanged, so
    // building the tabs reloads nothing.
    m_educationPages->setCurrentIndex(0);
    layout->addWidget(m_educationPages);
}

// Income and expense labels start empty and are filled by showAccountTotals. The captions are
// separate labels that never change, and the stretch keeps the row packed to the left.
void TRead_Form::buildTotalsPanel(ReadingPage *accounts)
{
    auto *panel = new QFrame(accounts);
    panel->setObjectName(QStringLiteral("Panel4"));
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(8, 2, 8, 2);
    row->setSpacing(0);
    row->addWidget(makeLabel("Label4", QStringLiteral("累计收入："), panel));
    m_income = makeLabel("Label8", QString(), panel);
    row->addWidget(m_income);
    row->addSpacing(48);
    row->addWidget(makeLabel("Label5", QStringLiteral("支出总计："), panel));
    m_expense = makeLabel("Label9", QString(), panel);
    row->addWidget(m_expense);
    row->addStretch(1);
    accounts->addAboveGrid(panel);
}

// Reloads whichever page is in front, including the inner education tab and the account totals.
void TRead_Form::FormShow()
{
    showTabInView();
}

// The outer control's current widget is the key for every tab except the education tab, whose
// pages sit in the inner control. A tab with no page gives nullptr through QHash::value.
ReadingPage *TRead_Form::pageInView() const
{
    const QWidget *tab = pageControl()->currentWidget();
    if (tab == tabSheet(EducationTab))
        tab = m_educationPages->currentWidget();
    return m_pages.value(tab);
}

void TRead_Form::showTabInView()
{
    ReadingPage *page = pageInView();
    if (!page)
        return;
    // The account book is told apart by the outer tab, because its totals are kept outside the
    // page.
    const bool accountBook = pageControl()->currentWidget() == tabSheet(AccountBookTab);
    // The page is reloaded first and the totals second, each read from the database.
    page->reload();
    if (accountBook)
        showAccountTotals();
}

void TRead_Form::showAccountTotals()
{
    m_income->clear();
    m_expense->clear();
    // A single row of two sums over the whole table. With no rows, SQL sum gives NULL. If no
    // record comes back at all, value(0) gives an empty QSqlRecord, whose value for an absent
    // field is an invalid QVariant.
    const QList<QSqlRecord> rows = DM->select(
        QStringLiteral("SELECT sum(收入金额) as 累计收入, sum(支出金额) as 支出总计 from tb_Accounts "));
    const QSqlRecord totals = rows.value(0);
    m_income->setText(display::yuan(totals.value(QStringLiteral("累计收入"))));
    m_expense->setText(display::yuan(totals.value(QStringLiteral("支出总计"))));
}

bool TRead_Form::selectRecord(const RecordRef &record)
{
    // Each descriptor names a different table, so at most one page matches, and the hash's
    // unordered walk does not change which page is chosen.
    for (auto page = m_pages.cbegin(); page != m_pages.cend(); ++page) {
        if (page.value()->descriptor().table != record.table)
            continue;
        // The hash keys are const pointers, but they point to this form's own tab pages, which
        // setCurrentWidget needs as non-const.
        QWidget *tab = const_cast<QWidget *>(page.key());
        // Bringing the page to the front reads it anew (and the totals of the account book).
        if (m_educationPages->indexOf(tab) >= 0) {
            // The outer control goes first so the education tab is in front, then the inner
            // control picks the record's page.
            pageControl()->setCurrentWidget(tabSheet(EducationTab));
            m_educationPages->setCurrentWidget(tab);
        } else {
            pageControl()->setCurrentWidget(tab);
        }
        // Called explicitly because setCurrentWidget emits currentChanged only when the tab
        // changes. If the page was already in front, it would not be read anew otherwise.
        showTabInView();
        // The result is whether the reloaded grid found a row with that key.
        return page.value()->grid()->selectKey(record.key);
    }
    // No page reads the record's table.
    return false;
}
