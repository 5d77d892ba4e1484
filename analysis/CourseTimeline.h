#pragma once

#include "LearningRecords.h"

#include <QChartView>
#include <QList>

class QCategoryAxis;
class QDateTimeAxis;
class QLineSeries;

namespace cradix {

// The courses on a time line: one horizontal bar per course from its start date to its end date,
// labelled with the course at its left, the first course at the top. A course whose start is not a
// date has no bar; one whose end is not a date, or the same day, is a short mark at its start.
// It only draws what it is given.
class CourseTimeline : public QChartView
{
    Q_OBJECT

public:
    explicit CourseTimeline(QWidget *parent = nullptr);

    void draw(const QList<learning::Course> &courses);

    // The bars, one per course with a start date, top first.
    QList<QLineSeries *> bars() const { return m_bars; }

private:
    void fitBarThickness();
    void showCourse(const QPointF &point, bool hovered, int bar);

    QDateTimeAxis *m_time;
    QCategoryAxis *m_names;
    QList<QLineSeries *> m_bars;
    QList<learning::Course> m_shown; // the course of each bar
};

} // namespace cradix
