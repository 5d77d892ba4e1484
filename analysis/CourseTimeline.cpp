#include "CourseTimeline.h"

#include "ChartLook.h"
#include "core/DisplayText.h"
#include "ui/PlainText.h"

#include <QCategoryAxis>
#include <QChart>
#include <QCursor>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QPen>
#include <QToolTip>

#include <algorithm>

namespace cradix {

CourseTimeline::CourseTimeline(QWidget *parent)
    : QChartView(charts::createChart(QStringLiteral("学习时间轴")), parent), m_time(charts::createTimeAxis()),
      m_names(new QCategoryAxis)
{
    charts::prepareView(this);
    m_names->setLabelsFont(charts::markFont(12));
    m_names->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
    m_names->setGridLineVisible(false);
    chart()->addAxis(m_time, Qt::AlignBottom);
    chart()->addAxis(m_names, Qt::AlignLeft);
    connect(chart(), &QChart::plotAreaChanged, this, [this] { fitBarThickness(); });
}

void CourseTimeline::draw(const QList<learning::Course> &courses)
{
    for (QLineSeries *bar : std::as_const(m_bars)) {
        chart()->removeSeries(bar);
        delete bar;
    }
    m_bars.clear();
    m_shown.clear();
    for (const QString &label : m_names->categoriesLabels())
        m_names->remove(label);

    for (const learning::Course &course : courses) {
        if (course.start.isValid())
            m_shown << course;
    }
    const int count = int(m_shown.size());
    QDate first, last;
    m_names->setStartValue(-0.5);
    QStringList used;
    // The axis counts upwards, so the first course stands at the highest place.
    for (int k = 0; k < count; ++k) {
        const learning::Course &course = m_shown[count - 1 - k];
        QString label = chartLabel(course.name);
        for (int n = 2; used.contains(label); ++n)
            label = chartLabel(course.name) + QStringLiteral("（%1）").arg(n); // the axis needs labels of its own
        used << label;
        m_names->append(label, k + 0.5);
    }
    for (int i = 0; i < count; ++i) {
        const learning::Course &course = m_shown[i];
        const QDate to = course.end.isValid() ? course.end : course.start;
        const QDate from = std::min(course.start, to);
        const QDate until = std::max(course.start, to);
        auto *bar = new QLineSeries;
        bar->setName(chartLabel(course.name));
        const qreal y = count - 1 - i;
        bar->append(charts::timeOf(from), y);
        bar->append(charts::timeOf(until), y);
        chart()->addSeries(bar);
        bar->attachAxis(m_time);
        bar->attachAxis(m_names);
        connect(bar, &QLineSeries::hovered, this,
                [this, i](const QPointF &point, bool state) { showCourse(point, state, i); });
        m_bars << bar;
        first = first.isValid() ? std::min(first, from) : from;
        last = last.isValid() ? std::max(last, until) : until;
    }
    m_names->setRange(-0.5, std::max(count, 1) - 0.5);
    if (first.isValid()) {
        // A margin of a twentieth of the span, at least a month, on either side.
        const qint64 margin = std::max<qint64>(31, first.daysTo(last) / 20);
        charts::setTimeRange(m_time, first.addDays(-margin), last.addDays(margin));
    }
    fitBarThickness();
}

void CourseTimeline::fitBarThickness()
{
    if (m_bars.isEmpty())
        return;
    const qreal row = chart()->plotArea().height() / m_bars.size();
    const qreal thickness = std::clamp(row * 0.6, 3.0, 22.0);
    for (int i = 0; i < m_bars.size(); ++i) {
        const learning::Course &course = m_shown[i];
        // A bar of a single day would vanish with flat ends: it gets square ones.
        const bool oneDay = !course.end.isValid() || course.end == course.start;
        QPen pen(charts::colour(i), thickness, Qt::SolidLine, oneDay ? Qt::SquareCap : Qt::FlatCap);
        m_bars[i]->setPen(pen);
    }
}

void CourseTimeline::showCourse(const QPointF &, bool hovered, int bar)
{
    if (!hovered || bar < 0 || bar >= m_shown.size()) {
        QToolTip::hideText();
        return;
    }
    const learning::Course &course = m_shown[bar];
    QString text = course.name + QStringLiteral("：") + display::date(course.start);
    if (course.end.isValid() && course.end != course.start)
        text += QStringLiteral(" 至 ") + display::date(course.end);
    QToolTip::showText(QCursor::pos(), plainToolTip(text), this);
}

} // namespace cradix
