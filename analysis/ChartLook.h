#pragma once

#include <QColor>
#include <QDate>
#include <QFont>
#include <QPen>
#include <QString>

class QChart;
class QChartView;
class QDateTimeAxis;
class QGraphicsSimpleTextItem;

// The look shared by the analysis charts: a white, clear background, the title in bold blue, the
// colours of bars, slices and lines, and the note an empty chart shows.
namespace cradix::charts {

// A chart with the shared look and this title, without a legend; its owner shows one if it needs
// it.
QChart *createChart(const QString &title);

// Makes a chart view draw smoothly on white from edge to edge, without a frame.
void prepareView(QChartView *view);

// The index-th colour of the charts' palette; neighbours always differ clearly.
QColor colour(int index);

// The font of marks, labels and axes on the charts, at this pixel size.
QFont markFont(int pixelSize = 12);

// The faint lines across a chart's plot area at an axis's ticks.
QPen gridPen();

// The date axis of the charts over time: months as "2024年1月", four ticks (room for each month
// written out), and a range to start with (a date axis that is on screen before it has a range of
// its own never writes its labels, even after it gets one); setTimeRange() gives it the days to
// show where they may be fewer than a few months.
QDateTimeAxis *createTimeAxis();

// Shows the days from `first` to `last` on a date axis made by createTimeAxis(), its ticks named
// by month ("2024年1月") while they stand a month or more apart and by day ("2024年1月5日") when
// they stand closer, so that no two ticks carry the same name.
void setTimeRange(QDateTimeAxis *axis, const QDate &first, const QDate &last);

// Where a day stands on a date axis.
qreal timeOf(const QDate &date);

// A line of grey text in the middle of the chart's area, shown while the chart has nothing to draw
// ("账本中还没有收入记录"); an empty text hides it.
class EmptyNote
{
public:
    explicit EmptyNote(QChart *chart);
    void setText(const QString &text);
    QString text() const;
    // Places the note again after the chart has been laid out.
    void place();

private:
    QChart *m_chart;
    QGraphicsSimpleTextItem *m_item;
};

} // namespace cradix::charts
