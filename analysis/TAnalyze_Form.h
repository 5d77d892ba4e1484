#pragma once

#include "core/SchemaCheck.h"
#include "ui/TTP_Form01.h"

class QLabel;
class QStackedWidget;
class QStandardItemModel;
class QTabWidget;
namespace cradix {
class ChoiceBox;
class CourseTimeline;
class ScoreChart;
class StripedGrid;
} // namespace cradix

// The learning analysis window. "学前教育分析" puts the preschool and extracurricular courses on a
// time line beside a table of how each went; "课业成绩分析" draws each subject's scores over the
// exams, for all school stages or one, beside a summary per subject, with the entrance-exam totals
// above. Each tab reads the records again whenever it is shown.
class TAnalyze_Form : public TTP_Form01
{
    Q_OBJECT

public:
    explicit TAnalyze_Form(QWidget *parent = nullptr);

    QTabWidget *pageControl() const { return m_pages; }

    // The subjects' columns and the totals' labels, for the descriptor checks.
    static QList<cradix::DescriptorRow> descriptorRows();

protected:
    // Fills the tab in view.
    void FormShow() override;

private:
    void buildPreschoolTab(QWidget *tab);
    void buildScoresTab(QWidget *tab);
    void showTabInView();
    void TabSheet1Show();
    void TabSheet2Show();
    // Draws the scores of the stage chosen in ComboBox1 (all stages while it reads "请选择").
    void ComboBox1Change();
    void showEntranceTotals();

    QTabWidget *m_pages = nullptr;

    QStackedWidget *m_preschool = nullptr;
    cradix::CourseTimeline *m_timeline = nullptr;
    QStandardItemModel *m_courses = nullptr;

    QStackedWidget *m_scoresView = nullptr;
    cradix::ChoiceBox *m_stage = nullptr;
    QLabel *m_stageCaption = nullptr;
    cradix::ScoreChart *m_scores = nullptr;
    QStandardItemModel *m_summaries = nullptr;
    QLabel *m_totals[3] = {};
};
