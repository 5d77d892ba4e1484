#include "TAnalyze_Form.h"

#include "CourseTimeline.h"
#include "LearningRecords.h"
#include "ScoreChart.h"
#include "core/Schema.h"
#include "ui/ChoiceBox.h"
#include "ui/Guard.h"
#include "ui/StripedGrid.h"
#include "ui/PlainText.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QVBoxLayout>

#include <iterator>

using namespace cradix;

namespace {

const QString NoCourses
    = QStringLiteral("还没有学前教育或课外学习的记录，请先在“编辑档案”的“教育记录”页添加学习内容。");
const QString NoExams
    = QStringLiteral("还没有课业考试成绩，请先在“编辑档案”的“教育记录”页添加课业考试成绩。");
const QString NoScores = QStringLiteral("这些考试还没有可以画出的分数");

// The columns of the two tables beside the charts.
const char *const CourseColumns[] = {"学习内容", "学习地点", "宝宝年龄", "宝宝兴趣度", "掌握程度"};
const char *const SummaryColumns[] = {"科目", "次数", "平均分", "最高分", "最近一次"};

// The entrance-exam totals, each shown only when stored.
const char *const TotalCaptions[] = {"小升初总分：", "中考总分：", "高考总分："};
const char *const TotalLabels[] = {"Label2", "Label3", "Label4"};

template<std::size_t N>
QStandardItemModel *tableModel(const char *const (&titles)[N], QObject *parent)
{
    auto *model = new QStandardItemModel(0, int(N), parent);
    for (std::size_t i = 0; i < N; ++i)
        model->setHeaderData(int(i), Qt::Horizontal, QString::fromUtf8(titles[i]));
    return model;
}

StripedGrid *tableView(const char *name, QStandardItemModel *model, QWidget *parent)
{
    auto *grid = new StripedGrid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setModel(model);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

QStandardItem *cell(const QString &text)
{
    auto *item = new QStandardItem(text);
    item->setEditable(false);
    item->setToolTip(plainToolTip(text)); // the whole text, should the column be too narrow for it
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

// A sentence in the middle of a tab that has nothing to show.
QLabel *emptySentence(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setProperty("role", QStringLiteral("emptySentence"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setMargin(12);
    return label;
}

// Fills `stack` with a chart and its table beside it (page 0; the user may move the line between
// them) and the sentence shown in their place when there is nothing to show (page 1).
template<typename Chart>
Chart *chartBesideTable(QStackedWidget *stack, const char *chartName, const char *gridName,
                        QStandardItemModel *model, int tableWidth, const char *emptyName,
                        const QString &emptyText)
{
    auto *split = new QSplitter(Qt::Horizontal, stack);
    split->setChildrenCollapsible(false);
    auto *chart = new Chart(split);
    chart->setObjectName(QString::fromLatin1(chartName));
    StripedGrid *table = tableView(gridName, model, split);
    split->addWidget(chart);
    split->addWidget(table);
    chart->setMinimumWidth(280);
    table->setMinimumWidth(180);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 0);
    split->setSizes({640 - tableWidth, tableWidth});
    stack->addWidget(split);
    stack->addWidget(emptySentence(emptyName, emptyText, stack));
    return chart;
}

// Fits every column of a table to its contents, then gives what is left to the last one.
void fitColumns(StripedGrid *grid)
{
    const int columns = grid->model()->columnCount();
    for (int c = 0; c < columns - 1; ++c)
        grid->setColumnWidth(c, std::min(grid->neededWidth(c) + 2, 96));
}

} // namespace

QList<DescriptorRow> TAnalyze_Form::descriptorRows()
{
    DescriptorRow row{.owner = QStringLiteral("learning analysis"),
                      .window = QStringLiteral("TAnalyze_Form"),
                      .uses
                      = {{.table = QString(schema::Education), .columns = learning::subjects()}}};
    for (const char *label : TotalLabels)
        row.controls << QString::fromLatin1(label);
    return {row};
}

TAnalyze_Form::TAnalyze_Form(QWidget *parent) : TTP_Form01(parent)
{
    setWindowTitle(QStringLiteral("学习分析"));

    auto *layout = new QVBoxLayout(contentArea());
    layout->setContentsMargins(2, 2, 2, 2);
    m_pages = new QTabWidget(contentArea());
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(m_pages);
    for (const auto &[name, caption] :
         {std::pair{"TabSheet1", "学前教育分析"}, std::pair{"TabSheet2", "课业成绩分析"}}) {
        auto *tab = new QWidget(m_pages);
        tab->setObjectName(QString::fromLatin1(name));
        m_pages->addTab(tab, QString::fromUtf8(caption));
    }
    buildPreschoolTab(m_pages->widget(0));
    buildScoresTab(m_pages->widget(1));
    m_pages->setCurrentIndex(0);

    connectGuarded(m_pages, &QTabWidget::currentChanged, this, &TAnalyze_Form::showTabInView);
    connectGuarded(m_stage, &QComboBox::currentIndexChanged, this, &TAnalyze_Form::ComboBox1Change);
}

void TAnalyze_Form::buildPreschoolTab(QWidget *tab)
{
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    m_preschool = new QStackedWidget(tab);
    layout->addWidget(m_preschool);

    m_courses = tableModel(CourseColumns, this);
    m_timeline = chartBesideTable<CourseTimeline>(m_preschool, "Chart1", "Grid1", m_courses, 345, "Label1",
                                                  NoCourses);
}

void TAnalyze_Form::buildScoresTab(QWidget *tab)
{
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->setSpacing(4);

    auto *bar = new QHBoxLayout;
    m_stageCaption = new QLabel(QStringLiteral("学习阶段："), tab);
    m_stage = new ChoiceBox(tab);
    m_stage->setObjectName(QStringLiteral("ComboBox1"));
    m_stage->setMinimumWidth(130);
    bar->addWidget(m_stageCaption);
    bar->addWidget(m_stage);
    bar->addStretch(1);
    for (std::size_t i = 0; i < std::size(m_totals); ++i) {
        m_totals[i] = new QLabel(tab);
        m_totals[i]->setObjectName(QString::fromLatin1(TotalLabels[i]));
        m_totals[i]->setProperty("role", QStringLiteral("entranceTotal"));
        m_totals[i]->hide();
        bar->addSpacing(10);
        bar->addWidget(m_totals[i]);
    }
    layout->addLayout(bar);

    m_scoresView = new QStackedWidget(tab);
    layout->addWidget(m_scoresView, 1);
    m_summaries = tableModel(SummaryColumns, this);
    m_scores = chartBesideTable<ScoreChart>(m_scoresView, "Chart2", "Grid2", m_summaries, 285, "Label5", NoExams);
}

void TAnalyze_Form::FormShow()
{
    showTabInView();
}

void TAnalyze_Form::showTabInView()
{
    if (m_pages->currentIndex() == 0)
        TabSheet1Show();
    else
        TabSheet2Show();
}

void TAnalyze_Form::TabSheet1Show()
{
    const QList<learning::Course> courses = learning::courses();
    m_timeline->draw(courses);
    m_courses->removeRows(0, m_courses->rowCount());
    for (const learning::Course &course : courses)
        m_courses->appendRow({cell(course.name), cell(course.place), cell(course.age), cell(course.interest),
                              cell(course.mastery)});
    fitColumns(m_preschool->findChild<StripedGrid *>(QStringLiteral("Grid1")));
    m_preschool->setCurrentIndex(courses.isEmpty() ? 1 : 0);
}

void TAnalyze_Form::TabSheet2Show()
{
    showEntranceTotals();

    // The stages offered are those that hold exams now; the one chosen stays chosen while it does.
    const QString chosen = m_stage->text();
    const QSignalBlocker quiet(m_stage);
    m_stage->clear();
    m_stage->addItem(ChoiceBox::Placeholder);
    m_stage->addItems(learning::stagesWithExams());
    m_stage->setText(chosen);
    if (m_stage->currentIndex() < 0)
        m_stage->setCurrentIndex(0);

    const bool anyExam = learning::examCount() > 0;
    m_stage->setVisible(anyExam);
    m_stageCaption->setVisible(anyExam);
    m_scoresView->setCurrentIndex(anyExam ? 0 : 1);
    ComboBox1Change();
}

void TAnalyze_Form::ComboBox1Change()
{
    const QString stage = m_stage->text() == ChoiceBox::Placeholder ? QString() : m_stage->text();
    const QList<learning::SubjectScores> subjects = learning::scoresBySubject(stage);
    m_scores->draw(subjects, NoScores);
    m_summaries->removeRows(0, m_summaries->rowCount());
    for (const learning::SubjectScores &subject : subjects) {
        const learning::SubjectSummary summary = learning::summarise(subject);
        m_summaries->appendRow({cell(summary.subject), cell(QString::number(summary.exams)),
                                cell(learning::scoreText(summary.average)),
                                cell(learning::scoreText(summary.best)),
                                cell(learning::scoreText(summary.latest))});
    }
    fitColumns(m_scoresView->findChild<StripedGrid *>(QStringLiteral("Grid2")));
}

void TAnalyze_Form::showEntranceTotals()
{
    const learning::EntranceTotals totals = learning::entranceTotals();
    const QString values[] = {totals.primaryToJunior, totals.juniorToSenior, totals.college};
    for (std::size_t i = 0; i < std::size(m_totals); ++i) {
        m_totals[i]->setText(QString::fromUtf8(TotalCaptions[i]) + values[i]);
        m_totals[i]->setVisible(!values[i].isEmpty());
    }
}
