#pragma once

#include "core/GrowthCurves.h"

#include <QList>
#include <QWidget>

class QButtonGroup;
class QGraphicsItem;
class QLabel;
class QStackedLayout;

class QAreaSeries;
class QCategoryAxis;
class QChart;
class QChartView;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace cradix {

// The growth chart tab of the health archive: the child's height, weight, head circumference or
// BMI by age, on WHO's percentile bands P3 to P97 for the child's sex. The points are computed by
// growth::compute(); this page only draws them. Hovering a point of the child shows its date, age,
// value, percentile and z-score. Without birth data it says what to enter first.
class GrowthChartPage : public QWidget
{
    Q_OBJECT

public:
    // The statements the chart reads, in the order of Statement, for the refresh and the descriptor
    // checks alike.
    enum Statement { Child, Exams };
    static QStringList statements();

    explicit GrowthChartPage(QWidget *parent);

    // Reads the birth data and the exams again and draws the chosen measure.
    void refresh();

    // The curves drawn last (empty before the first refresh or without birth data).
    const growth::Curves &curves() const { return m_curves; }
    // The measure drawn.
    who::Indicator indicator() const;
    // What hovering a point of the child shows (empty while no point is hovered).
    QString hoverText() const { return m_hoverText; }

private:
    void buildChart();
    void buildSeries(QChart *chart);
    void draw();
    // Places the chart's texts (standard names, band names, the lying/standing mark) on the plot.
    void placeTexts();
    void hoverPoint(const QPointF &point, bool entered);

    QStackedLayout *m_pages = nullptr;
    QLabel *m_message = nullptr;
    QWidget *m_chartPage = nullptr;
    QChartView *m_view = nullptr;
    QButtonGroup *m_measures = nullptr;
    QLabel *m_note = nullptr;
    // The chart's series and axes, made once; each drawing gives them new points.
    QValueAxis *m_y = nullptr;
    QCategoryAxis *m_x = nullptr;
    QList<QLineSeries *> m_bands; // in the order of growth::BandPercentiles
    QAreaSeries *m_area = nullptr;
    QLineSeries *m_standing = nullptr;
    QLineSeries *m_divider = nullptr;
    QLineSeries *m_end = nullptr;
    QLineSeries *m_child = nullptr;
    QScatterSeries *m_points = nullptr;
    QString m_sex;
    QDate m_birth;
    growth::Curves m_curves;
    QString m_hoverText;

    // Texts on the plot, each with the chart value it stands at.
    struct PlotText
    {
        QGraphicsItem *item;
        QPointF at;
        Qt::Alignment align;
        bool bandName = false; // the names at the bands' ends, kept from covering each other
    };
    QList<PlotText> m_texts;
};

} // namespace cradix
