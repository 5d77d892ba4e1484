#include "TRead_Form.h"

#include "ReadingPage.h"
#include "app/CradixApplication.h"
#include "core/DisplayText.h"
#include "core/TDM.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSqlRecord>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

using C = ReadingColumn;
constexpr bool Centred = true;
constexpr bool Left = false;

// The pages of the window, in tab order.
// clang-format off
const ReadingPageDescriptor Pages[] = {
    {"TabSheet1", "tb_Diary", "DBGrid9",
     {C{"日期", nullptr, 80, Centred}, C{"星期", nullptr, 80, Centred}, C{"天气", nullptr, 80, Centred},
      C{"宝宝状况", nullptr, 80, Centred}, C{"提示", "日记正文", 290, Left}},
     "Button1", "展开阅读", "TTP_Form10", true, "Button2", true, /*gridTabStop=*/false},
    {"TabSheet2", "tb_Physical", "DBGrid2",
     {C{"日期", "体检日期", 100, Left}, C{"年龄", "当时年龄", 100, Left}, C{"身高", nullptr, 70, Left},
      C{"体重", nullptr, 70, Left}, C{"胸围", nullptr, 70, Left}, C{"头围", nullptr, 70, Left},
      C{"左眼视力", nullptr, 70, Left}, C{"右眼视力", nullptr, 70, Left}},
     "Button4", "展开阅读", "TForm17", false, "Button3"},
    {"TabSheet3", "tb_Accounts", "DBGrid3",
     {C{"日期", nullptr, 80, Centred, ColumnText::ShortDate}, C{"收支项目", nullptr, 120, Left},
      C{"摘要说明", nullptr, 250, Left}, C{"收入金额", nullptr, 80, Centred, ColumnText::Amount},
      C{"支出金额", nullptr, 80, Centred, ColumnText::Amount}},
     "Button5", "财务分析", "TOFA_Form", false, "Button6"},
    {"TabSheet4", "tb_Best", "DBGrid4",
     {C{"年龄段", nullptr, 80, Centred}, C{"项目", "项目名称", 180, Left}, C{"提示", "情景描述", 350, Left}},
     "Button7", "展开阅读", "TTP_Form14", true, "Button8"},
    {"TabSheet5", "tb_Celebration", "DBGrid5",
     {C{"庆典日名称", nullptr, 80, Centred}, C{"庆典日期", "庆典举办日期", 80, Centred},
      C{"庆典活动地址", nullptr, 120, Centred}, C{"参加人数", nullptr, 60, Centred},
      C{"酒席数量", nullptr, 60, Centred}, C{"收到红包数量", nullptr, 80, Centred},
      C{"收到礼物数量", nullptr, 80, Centred}, C{"收到礼金总计", nullptr, 80, Centred},
      C{"庆典支出总计", nullptr, 80, Centred}, C{"提示", "场景描述", 370, Left}},
     "Button9", "展开阅读", "TTP_Form15", true, "Button10"},
    {"TabSheet14", "tb_Interest", "DBGrid10",
     {C{"学习内容", nullptr, 70, Centred}, C{"学习地点", nullptr, 70, Centred},
      C{"当时年龄", "宝宝年龄", 70, Centred}, C{"开始时间", "开始日期", 70, Centred},
      C{"结束时间", "结束日期", 70, Centred}, C{"宝宝兴趣度", nullptr, 70, Centred},
      C{"掌握程度", nullptr, 70, Centred}, C{"提示", "简要说明", 120, Left}},
     "Button19", "展开阅读", "TTP_Form26", true, "Button20"},
    {"TabSheet15", "tb_Education", "DBGrid13",
     {C{"学习阶段", nullptr, 98, Centred}, C{"考试类型", nullptr, 58, Centred}, C{"数学", nullptr, 55, Centred},
      C{"语文", nullptr, 55, Centred}, C{"外语", nullptr, 55, Centred}, C{"生物", nullptr, 55, Centred},
      C{"历史", nullptr, 55, Centred}, C{"地理", nullptr, 55, Centred}, C{"物理", nullptr, 55, Centred},
      C{"化学", nullptr, 55, Centred}},
     "Button25", "学习分析", "TAnalyze_Form", false, "Button26", /*openButtonShown=*/false},
    {"TabSheet7", "tb_Rewards", "DBGrid6",
     {C{"获奖时间", nullptr, 80, Centred}, C{"当时年龄", nullptr, 80, Centred}, C{"获奖项目", nullptr, 110, Centred},
      C{"获奖级别", nullptr, 80, Centred}, C{"奖品", nullptr, 80, Centred}, C{"提示", "详细说明", 180, Left}},
     "Button11", "展开阅读", "TTP_Form16", true, "Button12"},
    {"TabSheet8", "tb_TavloMemorabilia", "DBGrid1",
     {C{"大事记项目", nullptr, 180, Centred}, C{"日期", nullptr, 80, Centred}, C{"年龄", "当时年龄", 80, Centred},
      C{"提示", "描述", 270, Left}},
     "Button13", "展开阅读", "TTP_Form11", true, "Button14"},
    {"TabSheet9", "tb_FamiliaMemorabilia", "DBGrid7",
     {C{"事件标题", nullptr, 180, Centred}, C{"日期", "发生日期", 80, Centred}, C{"年龄", "当时年龄", 80, Centred},
      C{"提示", "事件描述", 270, Left}},
     "Button15", "展开阅读", "TTP_Form12", true, "Button16"},
    {"TabSheet10", "tb_SocietyMemorabilia", "DBGrid8",
     {C{"事件标题", nullptr, 180, Centred}, C{"日期", "发生时间", 80, Centred}, C{"年龄", "当时年龄", 80, Centred},
      C{"新闻网址", nullptr, 270, Left}, C{"提示", "事件描述", 340, Left}},
     "Button17", "展开阅读", "TTP_Form13", true, "Button18"},
};
// clang-format on

constexpr int AccountBookTab = 3;
constexpr int EducationTab = 6;
constexpr int FamilyEventsTab = 9;

QLabel *makeLabel(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

TRead_Form::TRead_Form(QWidget *parent) : TTP_Form2(parent)
{
    setWindowTitle(QStringLiteral("阅读文字档案"));
    addModeItem(QStringLiteral("N8"), QStringLiteral("编辑档案"));
    buildEducationTab();

    for (const ReadingPageDescriptor &descriptor : Pages) {
        auto *tab = findChild<QWidget *>(QString::fromLatin1(descriptor.page));
        auto *layout = new QVBoxLayout(tab);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *page = new ReadingPage(descriptor, tab);
        layout->addWidget(page);
        m_pages.insert(tab, page);
    }
    buildTotalsPanel(m_pages.value(tabSheet(AccountBookTab)));

    connect(pageControl(), &QTabWidget::currentChanged, this, &TRead_Form::showTabInView);
    connect(m_educationPages, &QTabWidget::currentChanged, this, &TRead_Form::showTabInView);
    // A right-click inside the family events page reads it again, as showing it does.
    QWidget *familyEvents = tabSheet(FamilyEventsTab);
    familyEvents->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(familyEvents, &QWidget::customContextMenuRequested, this, &TRead_Form::showTabInView);
}

// The education tab holds its own page control, tabs at the bottom: preschool education first,
// then exam scores.
void TRead_Form::buildEducationTab()
{
    QWidget *tab = tabSheet(EducationTab);
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    m_educationPages = new QTabWidget(tab);
    m_educationPages->setObjectName(QStringLiteral("PageControl3"));
    m_educationPages->setTabPosition(QTabWidget::South);
    m_educationPages->tabBar()->setAttribute(Qt::WA_Hover);
    for (const auto &[name, caption] :
         {std::pair{"TabSheet14", "学前教育"}, std::pair{"TabSheet15", "课业成绩"}}) {
        auto *page = new QWidget(m_educationPages);
        page->setObjectName(QString::fromLatin1(name));
        m_educationPages->addTab(page, QString::fromUtf8(caption));
    }
    m_educationPages->setCurrentIndex(0);
    layout->addWidget(m_educationPages);
}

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

void TRead_Form::showEvent(QShowEvent *event)
{
    TTP_Form2::showEvent(event);
    showTabInView();
}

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
    const bool accountBook = pageControl()->currentWidget() == tabSheet(AccountBookTab);
    CradixApplication::runGuarded([&] {
        page->reload();
        if (accountBook)
            showAccountTotals();
    });
}

void TRead_Form::showAccountTotals()
{
    m_income->clear();
    m_expense->clear();
    const QList<QSqlRecord> rows = DM->select(
        QStringLiteral("SELECT sum(收入金额) as 累计收入, sum(支出金额) as 支出总计 from tb_Accounts "));
    const QSqlRecord totals = rows.value(0);
    m_income->setText(DisplayText::amount(totals.value(QStringLiteral("累计收入"))) + QStringLiteral(" 元"));
    m_expense->setText(DisplayText::amount(totals.value(QStringLiteral("支出总计"))) + QStringLiteral(" 元"));
}
