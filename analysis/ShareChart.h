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
// the pie, each level with its slice as far as the others let it, so that they never overlap.
// It only draws what it is given.
class ShareChart : public QChartView
{
    Q_OBJECT

public:
    // `seriesName` is the pie series' object name.
    ShareChart(const QString &title, const QString &seriesName, QWidget *parent = nullptr);
    ~ShareChart() override;

    // Draws these slices; with none, the chart shows `emptyText` instead.
    void draw(const QList<finance::ChartValue> &slices, const QString &emptyText);

    QPieSeries *series() const { return m_series; }

private:
    void placeLabels();
    void showSliceDetails(bool hovered, int index);

    QPieSeries *m_series;
    charts::EmptyNote *m_note;
    QList<finance::ChartValue> m_slices;
    QStringList m_shares; // each slice's share as its label shows it
    QList<QGraphicsSimpleTextItem *> m_labels;
    QList<QGraphicsPathItem *> m_leaders;
};

} // namespace cradix
