#pragma once

#include "core/GrowthCurves.h"

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace cradix::book {

// Draws one measure of a growth chart as vector lines for print: WHO's bands P3 to P97 with the
// median, the child's measurements joined in order of age, the age axis of the health archive's
// chart, the standards' names, the step from lying length to standing height and where a standard
// ends. The points are growth::compute()'s, the same the health archive draws.
class BookChart
{
public:
    // `font` is the book's text font; `dotsPerMm` the device's units per millimetre.
    BookChart(const growth::Curves &curves, growth::Indicator indicator, const QFont &font, double dotsPerMm);

    // The chart's heading: "身长/身高（厘米）".
    QString title() const;
    void draw(QPainter &painter, const QRectF &rect) const;

private:
    double mm(double millimetres) const { return millimetres * m_dotsPerMm; }

    growth::Curves m_curves;
    growth::Indicator m_indicator;
    QFont m_font;
    double m_dotsPerMm;
};

} // namespace cradix::book
