#include "TForm17.h"

#include "GrowthChartPage.h"
#include "HealthTab.h"
#include "ui/TTP_Form01.h"
#include "ui/WindowFrame.h"

#include "core/Schema.h"
#include "ui/ArchiveWatch.h"
#include "ui/Guard.h"

#include <QFrame>
#include <QMenuBar>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace cradix;

namespace {

// The three record tabs: the table each reads, its tree and delete button, and which label shows
// which column.
// clang-format off
const HealthTabDescriptor HealthTabs[] = {
    {.page = "TabSheet1", .caption = "体检档案",
     .tree = {.table = schema::Physical, .groupColumn = "类别", .itemColumn = "日期", .dateColumn = "日期"},
     .treeName = "TreeView1", .deleteButton = "SpeedButton1",
     .fields = {{.column = "年龄", .label = "Label9", .fixed = "宝宝年龄："},
                {.column = "日期", .label = "Label8", .hidden = true},
                {.column = "身高", .label = "Label10", .fixed = "身高：", .unit = "厘米", .assessment = "ZHeight"},
                {.column = "体重", .label = "Label12", .fixed = "体重：", .unit = "公斤", .assessment = "ZWeight"},
                {.column = nullptr, .label = "BmiValue", .fixed = "BMI：", .unit = "kg/m²", .assessment = "ZBmi"},
                {.column = "头围", .label = "Label16", .fixed = "头围：", .unit = "厘米", .assessment = "ZHead"},
                {.column = "胸围", .label = "Label14", .fixed = "胸围：", .unit = "厘米",
                 .remark = "世界卫生组织未发布胸围标准，不作评价"},
                {.column = "左眼视力", .label = "Label17", .fixed = "左眼视力："},
                {.column = "右眼视力", .label = "Label19", .fixed = "右眼视力：", .sameRow = true}},
     .growthReference = true},
    {.page = "TabSheet2", .caption = "疾病档案",
     .tree = {.table = schema::Disease, .groupColumn = "类别", .itemColumn = "日期", .dateColumn = "日期"},
     .treeName = "TreeView2", .deleteButton = "SpeedButton2",
     .fields = {{.column = "年龄", .label = "Label30", .fixed = "宝宝年龄："},
                {.column = "患病类型", .label = "Label31", .fixed = "患病类型：", .sameRow = true},
                {.column = "发病初期症状", .label = "Label32", .fixed = "发病初期症状："},
                {.column = "治疗方式", .label = "Label33", .fixed = "治疗方式："},
                {.column = "治疗时间", .label = "Label34", .fixed = "治疗时间：", .unit = "天", .sameRow = true},
                {.column = "救治医院", .label = "Label35", .fixed = "救治医院："},
                {.column = "治愈状况", .label = "Label36", .fixed = "治愈状况：", .sameRow = true},
                {.column = "患病诱因", .label = "Label37", .fixed = "患病诱因："},
                {.column = "主治医师", .label = "Label38", .fixed = "主治医师：", .sameRow = true}},
     .memo = "Memo1", .memoColumn = "愈后禁忌事项", .memoHeading = "愈后禁忌事项："},
    {.page = "TabSheet3", .caption = "意外伤害档案",
     .tree = {.table = schema::Hurt, .groupColumn = "类别", .itemColumn = "日期", .dateColumn = "日期"},
     .treeName = "TreeView3", .deleteButton = "SpeedButton3",
     .fields = {{.column = "年龄", .label = "Label42", .fixed = "宝宝年龄："},
                {.column = "伤害类型", .label = "Label43", .fixed = "伤害类型：", .sameRow = true},
                {.column = "受伤部位", .label = "Label45", .fixed = "受伤部位："},
                {.column = "治疗方式", .label = "Label47", .fixed = "治疗方式："},
                {.column = "疗伤时间", .label = "Label49", .fixed = "疗伤时间：", .unit = "天", .sameRow = true},
                {.column = "救治医院", .label = "Label52", .fixed = "救治医院："},
                {.column = "治愈状况", .label = "Label54", .fixed = "治愈状况：", .sameRow = true},
                {.column = "受伤原因", .label = "Label56", .fixed = "受伤原因："},
                {.column = "主治医师", .label = "Label58", .fixed = "主治医师：", .sameRow = true}},
     .memo = "Memo2", .memoColumn = "愈后禁忌事项", .memoHeading = "愈后禁忌事项："},
};
// clang-format on

} // namespace

QList<DescriptorRow> TForm17::descriptorRows()
{
    QList<DescriptorRow> rows;
    for (const HealthTabDescriptor &descriptor : HealthTabs)
        rows << HealthTab::rowOf(descriptor, QStringLiteral("TForm17"));
    rows << DescriptorRow{.owner = QStringLiteral("growth chart"),
                          .window = QStringLiteral("TForm17"),
                          .statements = GrowthChartPage::statements()};
    return rows;
}

TForm17::TForm17(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("TForm17"));
    setWindowTitle(QStringLiteral("健康档案"));
    frame::setFixedWindowFlags(this);
    frame::addEmptyMenus(menuBar());

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("ClientArea"));
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(frame::createBanner(central, QStringLiteral("BannerPanel")));

    m_pages = new QTabWidget(central);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->setTabPosition(QTabWidget::East);
    m_pages->setDocumentMode(false);
    for (const HealthTabDescriptor &descriptor : HealthTabs) {
        auto *tab = new HealthTab(descriptor, m_pages);
        tab->setObjectName(descriptor.page);
        m_pages->addTab(tab, descriptor.caption);
        m_tabs << tab;
    }
    m_growth = new GrowthChartPage(m_pages);
    m_growth->setObjectName(QStringLiteral("TabSheet4"));
    // The chart draws the exams against the child's birth date and sex.
    rereadOnChange(m_growth, {QString(schema::Physical), QString(schema::Birthdate)},
                   [this](const ArchiveChange &) { m_growth->refresh(); });
    m_pages->addTab(m_growth, QStringLiteral("生长曲线"));
    column->addWidget(m_pages, 1);
    setCentralWidget(central);

    setFixedSize(TTP_Form01::ClientSize.width(),
                 TTP_Form01::ClientSize.height() + frame::menuBarHeight(menuBar()));
    frame::centreOnFirstShow(this);
    connectGuarded(m_pages, &QTabWidget::currentChanged, this, &TForm17::showTabInView);
}

void TForm17::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (frame::isProgramShow(event))
        runGuarded([this] { FormShow(); });
}

void TForm17::FormShow()
{
    // The child first: the exam the tab opens on is judged for the child's sex and age.
    m_tabs.first()->loadReference();
    if (m_pages->currentIndex() != 0) {
        m_pages->setCurrentIndex(0); // shows it, reading its tree
    } else {
        m_tabs.first()->rebuild();
    }
}

void TForm17::showTabInView()
{
    QWidget *page = m_pages->currentWidget();
    if (page == m_growth) {
        m_growth->refresh();
        return;
    }
    for (HealthTab *tab : std::as_const(m_tabs)) {
        if (tab == page)
            tab->rebuild();
    }
}

bool TForm17::selectRecord(const RecordRef &record)
{
    for (HealthTab *tab : std::as_const(m_tabs)) {
        if (tab->descriptor().tree.table != record.table)
            continue;
        if (m_pages->currentWidget() != tab)
            m_pages->setCurrentWidget(tab); // shows it, reading its tree
        return tab->selectRecord(record.key);
    }
    return false;
}
