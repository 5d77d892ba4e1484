#pragma once

#include "FinanceBook.h"

#include <QChartView>
#include <QList>

class QGraphicsPathItem;
class QGraphicsSimpleTextItem;
class QPieSeries;
namespace cradix::charts {
class EmptyNote;
}

namespace cradix {

// A pie chart of shares: one slice per value, each in its own colour and labelled with its name
// and its share in per cent; no legend, and small slices are never merged. The labels stand beside
// the pie, each level with its slice as far as the others let it, so that they never overlap. The
// items left out of the pie (a sum of zero or less) are named with their sums in a note under it.
// It only draws what it is given.
class ShareChart : public QChartView
{
    Q_OBJECT

public:
    // `seriesName` is the pie series' object name.
    ShareChart(const QString &title, const QString &seriesName, QWidget *parent = nullptr);
    ~ShareChart() override;

    // Draws the slices and names the items left out in the chart's note; with neither, the chart
    // shows `emptyText` instead.
    void draw(const finance::ItemShares &shares, const QString &emptyText);

    QPieSeries *series() const { return m_series; }
    // The note naming the items left out of the pie, as shown; empty when there is none.
    QString leftOutNote() const;

private:
    void placeLabels();
    // Writes the note on the items left out, in lines as wide as the chart, and makes room for it
    // under the pie; without a slice the note stands in the middle instead.
    void placeLeftOutNote();
    void showSliceDetails(bool hovered, int index);

    QPieSeries *m_series;
    charts::EmptyNote *m_note;
    QGraphicsSimpleTextItem *m_leftOutNote;
    QList<finance::ChartValue> m_slices;
    QList<finance::ChartValue> m_leftOut;
    QStringList m_shares; // each slice's share as its label shows it
    QList<QGraphicsSimpleTextItem *> m_labels;
    QList<QGraphicsPathItem *> m_leaders;
};

} // namespace cradix
