#pragma once

#include "LearningRecords.h"

#include <QChartView>
#include <QList>

class QDateTimeAxis;
class QLineSeries;
class QValueAxis;
namespace cradix::charts {
class EmptyNote;
}

namespace cradix {

// Each subject's scores over the exams: one line per subject through its scores in date order, a
// point at every exam, every subject in a colour of its own that stays the same whatever is shown,
// and a legend that names them. It only draws what it is given.
class ScoreChart : public QChartView
{
    Q_OBJECT

public:
    explicit ScoreChart(QWidget *parent = nullptr);
    ~ScoreChart() override;

    // Draws these subjects; with none, the chart shows `emptyText` instead.
    void draw(const QList<learning::SubjectScores> &subjects, const QString &emptyText);

    // The lines, one per subject drawn, in the order given.
    QList<QLineSeries *> lines() const { return m_lines; }

private:
    void showScore(const QPointF &point, bool hovered, int line);

    QDateTimeAxis *m_time;
    QValueAxis *m_scores;
    charts::EmptyNote *m_note;
    QList<QLineSeries *> m_lines;
    QList<learning::SubjectScores> m_subjects;
};

} // namespace cradix
