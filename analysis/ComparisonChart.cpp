#include "ComparisonChart.h"

#include "ChartLook.h"
#include "core/DisplayText.h"
#include "ui/PlainText.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QGraphicsSimpleTextItem>
#include <QPen>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace cradix {

ComparisonChart::ComparisonChart(const QString &title, const QString &seriesName, QWidget *parent)
    : QChartView(charts::createChart(title), parent), m_series(new QStackedBarSeries),
      m_categories(new QBarCategoryAxis), m_amounts(new QValueAxis)
{
    charts::prepareView(this);
    m_series->setObjectName(seriesName);
    m_series->setBarWidth(0.45);
    m_series->setLabelsVisible(false); // placeValueTexts writes them by the amount rule
    chart()->addSeries(m_series);
    chart()->legend()->hide();

    m_categories->setLabelsFont(charts::markFont(13));
    m_categories->setGridLineVisible(false);
    m_amounts->setLabelsFont(charts::markFont(11));
    m_amounts->setLabelFormat(QStringLiteral("%.0f"));
    m_amounts->setGridLinePen(charts::gridPen());
    chart()->addAxis(m_categories, Qt::AlignBottom);
    chart()->addAxis(m_amounts, Qt::AlignLeft);
    m_series->attachAxis(m_categories);
    m_series->attachAxis(m_amounts);

    m_note = new charts::EmptyNote(chart());
    connect(chart(), &QChart::plotAreaChanged, this, [this] { placeValueTexts(); });
}

ComparisonChart::~ComparisonChart()
{
    delete m_note;
}

void ComparisonChart::draw(const QList<finance::ChartValue> &bars, const QString &emptyText)
{
    m_series->clear();
    qDeleteAll(m_valueTexts);
    m_valueTexts.clear();
    m_bars = bars;

    QStringList labels;
    double low = 0, high = 0;
    for (const finance::ChartValue &bar : bars) {
        labels << chartLabel(bar.label);
        low = std::min(low, bar.value);
        high = std::max(high, bar.value);
    }
    m_categories->clear();
    m_categories->append(labels);
    for (int i = 0; i < bars.size(); ++i) {
        auto *set = new QBarSet(chartLabel(bars[i].label));
        for (int k = 0; k < bars.size(); ++k)
            set->append(k == i ? bars[i].value : 0.0);
        set->setColor(charts::colour(i));
        set->setBorderColor(charts::colour(i).darker(115));
        m_series->append(set);

        auto *text = new QGraphicsSimpleTextItem(display::amount(bars[i].value), chart());
        text->setFont(charts::markFont(13));
        text->setBrush(QColor(0x20, 0x28, 0x38));
        text->setZValue(6);
        m_valueTexts << text;
    }

    // Room above the highest bar for its amount; whole numbers on the axis.
    if (high <= 0 && low >= 0)
        high = 1;
    m_amounts->setRange(low < 0 ? low * 1.15 : 0, high > 0 ? high * 1.15 : 0);
    m_amounts->applyNiceNumbers();
    m_amounts->setLabelFormat(m_amounts->max() - m_amounts->min() < 10 ? QStringLiteral("%.1f")
                                                                       : QStringLiteral("%.0f"));
    m_amounts->setVisible(!bars.isEmpty());
    m_categories->setVisible(!bars.isEmpty());
    m_note->setText(bars.isEmpty() ? emptyText : QString());
    placeValueTexts();
}

void ComparisonChart::placeValueTexts()
{
    m_note->place();
    for (int i = 0; i < m_valueTexts.size(); ++i) {
        const double value = m_bars[i].value;
        // Above a bar that rises, below one that falls.
        const QPointF top = chart()->mapToPosition(QPointF(i, value), m_series);
        const QRectF box = m_valueTexts[i]->boundingRect();
        const double y = value >= 0 ? top.y() - box.height() - 3 : top.y() + 3;
        m_valueTexts[i]->setPos(top.x() - box.width() / 2, y);
    }
}

} // namespace cradix
