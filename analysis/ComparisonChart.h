#pragma once

#include "FinanceBook.h"

#include <QChartView>
#include <QList>

class QBarCategoryAxis;
class QGraphicsSimpleTextItem;
class QStackedBarSeries;
class QValueAxis;
namespace cradix::charts {
class EmptyNote;
}

namespace cradix {

// A bar chart of amounts: one bar per value, each in its own colour, its amount written above it
// by the program's amount rule, no legend. It only draws what it is given.
class ComparisonChart : public QChartView
{
    Q_OBJECT

public:
    // `seriesName` is the bar series' object name.
    ComparisonChart(const QString &title, const QString &seriesName, QWidget *parent = nullptr);
    ~ComparisonChart() override;

    // Draws these bars; with none, the chart shows `emptyText` instead.
    void draw(const QList<finance::ChartValue> &bars, const QString &emptyText);

    QStackedBarSeries *series() const { return m_series; }

private:
    void placeValueTexts();

    // Each bar is a set of its own, so that it has its own colour; its value stands at its own
    // category and is zero at the others, and stacking keeps every bar centred on its category.
    QStackedBarSeries *m_series;
    QBarCategoryAxis *m_categories;
    QValueAxis *m_amounts;
    charts::EmptyNote *m_note;
    QList<finance::ChartValue> m_bars;
    QList<QGraphicsSimpleTextItem *> m_valueTexts;
};

} // namespace cradix
