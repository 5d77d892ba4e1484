/*
 * Draws one growth-chart measure into a rectangle with a QPainter, with every size given in
 * millimetres and turned into device units by mm(). draw() first fixes the plot area inside the
 * rectangle and a value range rounded to a step, then maps each (month, value) point into the plot
 * through one function. It paints in this order, so later layers lie over earlier ones: the grid
 * and axes, the filled P3–P97 area, the band lines, the vertical marks and the standards' names,
 * the bands' labels, the child's line and the frame. The painter's state is saved at the start and
 * restored at the end.
 */
#include "BookChart.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace cradix::book {

namespace {

// The health archive's colours, so that the printed chart reads like the one on screen.
const QColor BandLine(86, 128, 190);
const QColor BandFill(214, 228, 246);
const QColor MedianLine(46, 139, 87);
const QColor ChildLine(214, 64, 64);
const QColor MarkLine(140, 140, 150);
const QColor GridLine(228, 228, 232);
const QColor AxisText(90, 90, 96);

// A step between the marks of the value axis that gives five to ten marks over `span`.
double niceStep(double span)
{
    // The target is about seven marks. The raw step span/7 is rounded up to 1, 2, 2.5, 5 or 10
    // times its power of ten. For a span of 30: raw 4.29, magnitude 1, step 5. For a span of 0.5,
    // the least draw passes: raw 0.071, magnitude 0.01, step 0.1.
    const double raw = span / 7;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (raw <= factor * magnitude)
            return factor * magnitude;
    }
    return 10 * magnitude;
}

QString valueLabel(double value, double step)
{
    // Steps below 1 get one decimal, so labels read 10.5, 11.0. Steps of 1 or more are printed as
    // whole numbers.
    return QString::number(value, 'f', step < 1 ? 1 : 0);
}

} // namespace

BookChart::BookChart(const growth::Curves &curves, growth::Indicator indicator, const QFont &font,
                     double dotsPerMm)
    : m_curves(curves), m_indicator(indicator), m_font(font), m_dotsPerMm(dotsPerMm)
{}

QString BookChart::title() const
{
    // Height is called lying length alone while the chart ends by 24 months, and both names once
    // it runs past that. The unit follows in full-width brackets.
    QString name = growth::measureName(m_indicator);
    if (m_indicator == growth::Indicator::Height)
        name = m_curves.lastMonth <= 24 ? QStringLiteral("身长") : QStringLiteral("身长/身高");
    return QStringLiteral("%1（%2）").arg(name, growth::unitName(m_indicator));
}

void BookChart::draw(QPainter &painter, const QRectF &rect) const
{
    const growth::MeasureCurves &curves = m_curves.of(m_indicator);
    QFont small = m_font;
    small.setPointSizeF(6.8);
    // The metrics are taken against the painter's device, so text widths match the resolution the
    // chart is drawn at.
    const QFontMetricsF metrics(small, painter.device());

    // The plot: room on the left for the values, below for the ages, on the right for the bands'
    // names.
    const QRectF plot = rect.adjusted(mm(11), mm(3), -mm(9), -mm(8));

    // The range of the measure: the bands and the child's points.
    const auto [low, high] = curves.valueRange();
    // The span is at least 0.5, so a flat range still gets a step. The bottom is rounded down to a
    // step and never goes below zero, and the top is rounded up. Example: values 48.2 to 103.7
    // give span 55.5, step 10, bottom 40 and top 110.
    const double step = niceStep(std::max(0.5, high - low));
    const double bottom = std::max(0.0, std::floor(low / step) * step);
    const double top = std::ceil(high / step) * step;
    // Holding the last month at 1 or more keeps the x mapping from dividing by zero.
    const double lastMonth = std::max(1.0, m_curves.lastMonth);
    // Month 0 lies on the plot's left edge and lastMonth on its right. The value `bottom` lies on
    // the plot's bottom edge and `top` on its top edge, and both axes are linear between.
    const auto at = [&](const QPointF &value) {
        return QPointF(plot.left() + value.x() / lastMonth * plot.width(),
                       plot.bottom() - (value.y() - bottom) / (top - bottom) * plot.height());
    };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(small);

    // The grid and the value axis.
    painter.setPen(QPen(GridLine, mm(0.15)));
    // The limit top + step/2 keeps the top mark even when adding the step repeatedly lands v a
    // little above top.
    for (double v = bottom; v <= top + step / 2; v += step) {
        const double y = at(QPointF(0, v)).y();
        painter.setPen(QPen(GridLine, mm(0.15)));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(AxisText);
        const QString label = valueLabel(v, step);
        // Each label is right-aligned 1.2 mm left of the plot and raised by half its ascent, so it
        // sits centred on its grid line.
        painter.drawText(QPointF(plot.left() - mm(1.2) - metrics.horizontalAdvance(label),
                                 y + metrics.ascent() / 2 - mm(0.2)),
                         label);
    }
    // The age axis: the health archive's marks.
    for (const growth::Tick &tick : m_curves.ticks) {
        const double x = at(QPointF(tick.month, 0)).x();
        painter.setPen(QPen(GridLine, mm(0.15)));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        painter.setPen(AxisText);
        const double w = metrics.horizontalAdvance(tick.label);
        // Each age label is centred on its line but clamped inside the whole rectangle, so the
        // first and last labels do not run past its edges.
        const double left = std::clamp(x - w / 2, rect.left(), rect.right() - w);
        painter.drawText(QPointF(left, plot.bottom() + mm(1) + metrics.ascent()), tick.label);
    }
    painter.setPen(AxisText);
    const QString ageWord = QStringLiteral("年龄");
    painter.drawText(QPointF(plot.right() - metrics.horizontalAdvance(ageWord),
                             plot.bottom() + mm(1.6) + metrics.ascent() + metrics.lineSpacing()),
                     ageWord);

    // The clip is the plot grown by 0.5 mm, so band lines stop at the plot but their full pen
    // width still shows at its edges.
    painter.setClipRect(plot.adjusted(-mm(0.5), -mm(0.5), mm(0.5), mm(0.5)));
    // The band from P3 to P97, then its lines.
    const growth::Band *lowest = curves.band(3);
    const growth::Band *highest = curves.band(97);
    if (lowest && highest && !lowest->points.isEmpty()) {
        // The area is closed by P97's points in order followed by P3's points in reverse. It is
        // drawn only when both bands exist and P3 has points.
        QPolygonF area;
        for (const QPointF &p : highest->points)
            area << at(p);
        for (auto p = lowest->points.crbegin(); p != lowest->points.crend(); ++p)
            area << at(*p);
        painter.setPen(Qt::NoPen);
        painter.setBrush(BandFill);
        painter.drawPolygon(area);
        painter.setBrush(Qt::NoBrush);
    }
    for (const growth::Band &band : curves.bands) {
        if (band.points.size() < 2)
            continue;
        // The median is green at 0.45 mm, P3 and P97 are 0.25 mm, other bands 0.2 mm, and P15 and
        // P85 are dashed. Bands with fewer than two points are not drawn.
        QPen pen(band.percentile == 50 ? MedianLine : BandLine,
                 band.percentile == 50 ? mm(0.45)
                                       : mm(band.percentile == 3 || band.percentile == 97 ? 0.25 : 0.2));
        if (band.percentile == 15 || band.percentile == 85)
            pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        QPolygonF line;
        for (const QPointF &p : band.points)
            line << at(p);
        painter.drawPolyline(line);
    }

    // Marks across the plot: lying to standing, one standard to the next, the standard's end.
    const auto mark = [&](double month, Qt::PenStyle style) {
        // The mark is a vertical line across the whole plot. It returns the line's x so the caller
        // can place the mark's words beside it.
        const double x = at(QPointF(month, 0)).x();
        QPen pen(MarkLine, mm(0.2));
        pen.setStyle(style);
        painter.setPen(pen);
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        return x;
    };
    // Clipping is off from here, so the marks' words and the labels beside the plot are drawn
    // whole.
    painter.setClipping(false);
    const QColor markText = MarkLine.darker(150);
    if (curves.standingFrom) {
        const double x = mark(*curves.standingFrom, Qt::DashLine);
        const QString words = QStringLiteral("卧位身长 | 立位身高");
        painter.setPen(markText);
        painter.drawText(QPointF(x - metrics.horizontalAdvance(words) / 2, plot.bottom() - mm(1)), words);
    }
    // The start of the second standard gets a dotted line without words. Every standard's name is
    // centred over its span at the top of the plot.
    if (curves.standards.size() > 1)
        mark(curves.standards[1].from, Qt::DotLine);
    if (curves.standardEnd) {
        const double x = mark(*curves.standardEnd, Qt::DashDotLine);
        painter.setPen(markText);
        painter.drawText(QPointF(x + mm(1), plot.bottom() - mm(1)), QStringLiteral("标准到此为止"));
    }
    for (const growth::StandardSpan &span : curves.standards) {
        const QString name = who::standardName(span.standard);
        const double x = at(QPointF((span.from + span.to) / 2, 0)).x();
        painter.setPen(BandLine.darker(130));
        painter.drawText(
            QPointF(x - metrics.horizontalAdvance(name) / 2, plot.top() + metrics.ascent() + mm(0.8)), name);
    }

    // The bands' names at their right ends, kept from covering each other.
    struct Name
    {
        QString text;
        double y;
        QColor colour;
    };
    QList<Name> names;
    for (const growth::Band &band : curves.bands) {
        if (!band.points.isEmpty())
            names << Name{QStringLiteral("P%1").arg(band.percentile), at(band.points.last()).y(),
                          band.percentile == 50 ? MedianLine : BandLine};
    }
    // The labels are sorted from the lowest on the page upward. Each one is then moved up until it
    // is at least 0.9 line heights above the one before. With a gap of 3, y values 100, 99 and 90
    // become 100, 97 and 90.
    std::sort(names.begin(), names.end(), [](const Name &a, const Name &b) { return a.y > b.y; });
    const double gap = metrics.height() * 0.9;
    for (int i = 1; i < names.size(); ++i)
        names[i].y = std::min(names[i].y, names[i - 1].y - gap);
    for (const Name &name : names) {
        painter.setPen(name.colour);
        painter.drawText(QPointF(plot.right() + mm(1), name.y + metrics.ascent() / 2 - mm(0.2)), name.text);
    }

    // The child: its measurements joined in order of age.
    if (!curves.child.isEmpty()) {
        // The child gets a wider clip of 1 mm, so dots on the plot's edge show in full.
        painter.setClipRect(plot.adjusted(-mm(1), -mm(1), mm(1), mm(1)));
        QPolygonF line;
        for (const growth::ChildPoint &p : curves.child)
            line << at(p.point);
        painter.setPen(QPen(ChildLine, mm(0.4)));
        painter.drawPolyline(line);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ChildLine);
        // Dots shrink when there are more than 60 measurements, so dense series stay readable.
        const double radius = curves.child.size() > 60 ? mm(0.45) : mm(0.75);
        for (const QPointF &p : line)
            painter.drawEllipse(p, radius, radius);
        painter.setClipping(false);
    }

    // The frame of the plot.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(AxisText, mm(0.2)));
    painter.drawRect(plot);
    // Restoring undoes the pens, brush, font, clip and render hint set above.
    painter.restore();
}

} // namespace cradix::book
