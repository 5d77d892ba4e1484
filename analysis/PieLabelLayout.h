#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Where a pie and its slice labels go so that no two labels overlap: the labels stand in a column
// on either side of the pie, each as near to its slice's height as the others let it, joined to
// its slice by a leader line. Small neighbouring slices thus keep their own legible label instead
// of being merged or drawn over each other.
namespace cradix::charts {

struct PieLabelLayout
{
    struct Label
    {
        QRectF rect;   // where the label's text goes
        QPointF edge;  // the point on the slice's rim the leader line starts from
        QPointF elbow; // where the leader line bends towards the label
        QPointF end;   // where the leader line meets the label
        bool right = false;
    };

    QPointF centre;
    double radius = 0;
    QList<Label> labels; // in the order of the slices
    // Whether every label has a place of its own; false when the area is too low for them all.
    bool fits = true;
};

// Lays out a pie in `area` with one label per slice. A slice is given by the angle of its middle,
// in degrees clockwise from twelve o'clock, and its label by the size of its text.
PieLabelLayout layOutPie(const QRectF &area, const QList<double> &middleAngles,
                         const QList<QSizeF> &labelSizes);

} // namespace cradix::charts
