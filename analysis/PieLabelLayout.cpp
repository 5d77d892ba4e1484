#include "PieLabelLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cradix::charts {

namespace {

constexpr double Arm = 14;    // from the rim to the label column
constexpr double Gap = 4;     // between a label column and the area's border
constexpr double Spacing = 1; // between two labels of a column
constexpr double MinRadius = 24;

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

// Places the centres of a column's labels, given their wished-for centres and heights (in the
// order of their wished-for centres), between top and bottom: each as near to its wish as the
// others let it. Returns whether they all fit.
bool placeColumn(QList<double> &centres, const QList<double> &heights, double top, double bottom)
{
    const qsizetype n = centres.size();
    if (n == 0)
        return true;
    // Downwards: each below the one above it.
    centres[0] = std::max(centres[0], top + heights[0] / 2);
    for (qsizetype i = 1; i < n; ++i)
        centres[i] = std::max(centres[i], centres[i - 1] + (heights[i - 1] + heights[i]) / 2 + Spacing);
    // Upwards: the last within the bottom, each above the one below it.
    centres[n - 1] = std::min(centres[n - 1], bottom - heights[n - 1] / 2);
    for (qsizetype i = n - 2; i >= 0; --i)
        centres[i] = std::min(centres[i], centres[i + 1] - (heights[i] + heights[i + 1]) / 2 - Spacing);
    return centres[0] - heights[0] / 2 >= top - 0.5;
}

} // namespace

PieLabelLayout layOutPie(const QRectF &area, const QList<double> &middleAngles,
                         const QList<QSizeF> &labelSizes)
{
    PieLabelLayout layout;
    const qsizetype n = middleAngles.size();
    QList<bool> right(n);
    double leftWidth = 0, rightWidth = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const double angle = std::fmod(std::fmod(middleAngles[i], 360) + 360, 360);
        right[i] = angle < 180;
        double &width = right[i] ? rightWidth : leftWidth;
        width = std::max(width, labelSizes.value(i).width());
    }

    // The pie takes what the label columns leave, in the middle: both columns are given the width
    // of the wider one, so that the pie stands centred under its title.
    const double column = std::max(leftWidth, rightWidth);
    const double left = area.left() + Gap + (column > 0 ? column + Arm : 0);
    const double rightEdge = area.right() - Gap - (column > 0 ? column + Arm : 0);
    // A little room is kept above and below the pie for the labels of its top and bottom slices.
    layout.radius = std::max(MinRadius, std::min((rightEdge - left) / 2, area.height() * 0.42));
    layout.centre = QPointF((left + rightEdge) / 2, area.center().y());
    const QPointF c = layout.centre;
    const double r = layout.radius;

    // Each label wishes to stand level with the middle of its slice, just outside the rim.
    QList<qsizetype> columns[2];
    QList<double> wish(n);
    for (qsizetype i = 0; i < n; ++i) {
        wish[i] = c.y() - (r + Arm * 0.6) * std::cos(radians(middleAngles[i]));
        columns[right[i] ? 1 : 0] << i;
    }
    layout.labels.resize(n);
    for (QList<qsizetype> &column : columns) {
        std::stable_sort(column.begin(), column.end(),
                         [&wish](qsizetype a, qsizetype b) { return wish[a] < wish[b]; });
        QList<double> centres, heights;
        for (qsizetype i : column) {
            centres << wish[i];
            heights << labelSizes.value(i).height();
        }
        layout.fits = placeColumn(centres, heights, area.top() + Gap, area.bottom() - Gap) && layout.fits;
        for (qsizetype k = 0; k < column.size(); ++k) {
            const qsizetype i = column[k];
            PieLabelLayout::Label &label = layout.labels[i];
            const QSizeF size = labelSizes.value(i);
            const double angle = radians(middleAngles[i]);
            label.right = right[i];
            label.edge = c + QPointF(r * std::sin(angle), -r * std::cos(angle));
            label.elbow = c + QPointF((r + Arm * 0.5) * std::sin(angle), -(r + Arm * 0.5) * std::cos(angle));
            const double x = right[i] ? c.x() + r + Arm : c.x() - r - Arm - size.width();
            label.rect = QRectF(QPointF(x, centres[k] - size.height() / 2), size);
            label.end = QPointF(right[i] ? x - 2 : x + size.width() + 2, centres[k]);
        }
    }
    return layout;
}

} // namespace cradix::charts
