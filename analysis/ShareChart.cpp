#include "ShareChart.h"

#include "ChartLook.h"
#include "PieLabelLayout.h"
#include "core/DisplayText.h"
#include "ui/PlainText.h"

#include <QChart>
#include <QCursor>
#include <QFontMetricsF>
#include <QGraphicsPathItem>
#include <QGraphicsSimpleTextItem>
#include <QPainterPath>
#include <QPen>
#include <QPieSeries>
#include <QPieSlice>
#include <QToolTip>

#include <algorithm>

namespace cradix {

namespace {

// The label font shrinks, down to this size, until every label has a place of its own.
constexpr int LabelPixelSizes[] = {12, 11, 10, 9};

} // namespace

ShareChart::ShareChart(const QString &title, const QString &seriesName, QWidget *parent)
    : QChartView(charts::createChart(title), parent), m_series(new QPieSeries)
{
    charts::prepareView(this);
    m_series->setObjectName(seriesName);
    m_series->setPieStartAngle(0);
    m_series->setPieEndAngle(360);
    chart()->addSeries(m_series);
    chart()->legend()->hide();
    m_note = new charts::EmptyNote(chart());
    connect(chart(), &QChart::plotAreaChanged, this, [this] { placeLabels(); });
    connect(m_series, &QPieSeries::hovered, this, [this](QPieSlice *slice, bool state) {
        showSliceDetails(state, int(m_series->slices().indexOf(slice)));
    });
}

ShareChart::~ShareChart()
{
    delete m_note;
}

void ShareChart::draw(const QList<finance::ChartValue> &slices, const QString &emptyText)
{
    m_series->clear();
    qDeleteAll(m_labels);
    qDeleteAll(m_leaders);
    m_labels.clear();
    m_leaders.clear();
    m_slices = slices;
    m_shares.clear();

    double whole = 0;
    for (const finance::ChartValue &value : slices)
        whole += value.value;
    for (int i = 0; i < slices.size(); ++i) {
        const finance::ChartValue &value = slices[i];
        m_shares << finance::shareText(value.value, whole);
        const QString text = value.label + u' ' + m_shares.last();
        // The slice lays its own label out as markup even while it is hidden.
        auto *slice = new QPieSlice(chartLabel(text), value.value);
        slice->setColor(charts::colour(i));
        // A white seam parts neighbouring slices; a lone slice is a whole disc without one.
        slice->setBorderColor(slices.size() > 1 ? QColor(Qt::white) : charts::colour(i));
        slice->setBorderWidth(1);
        slice->setLabelVisible(false); // drawn by placeLabels, where they cannot overlap
        m_series->append(slice);

        auto *label = new QGraphicsSimpleTextItem(text, chart());
        label->setBrush(QColor(0x20, 0x28, 0x38));
        label->setZValue(6);
        m_labels << label;
        auto *leader = new QGraphicsPathItem(chart());
        leader->setPen(QPen(slice->color().darker(130), 1));
        leader->setZValue(5);
        m_leaders << leader;
    }
    m_note->setText(slices.isEmpty() ? emptyText : QString());
    placeLabels();
}

void ShareChart::placeLabels()
{
    m_note->place();
    const QRectF area = chart()->plotArea();
    if (area.isEmpty() || m_labels.isEmpty())
        return;

    QList<double> middles;
    for (const QPieSlice *slice : m_series->slices())
        middles << slice->startAngle() + slice->angleSpan() / 2;

    charts::PieLabelLayout layout;
    for (const int pixelSize : LabelPixelSizes) {
        const QFont font = charts::markFont(pixelSize);
        const QFontMetricsF metrics(font);
        QList<QSizeF> sizes;
        for (QGraphicsSimpleTextItem *label : std::as_const(m_labels)) {
            label->setFont(font);
            sizes << QSizeF(metrics.horizontalAdvance(label->text()), metrics.height());
        }
        layout = charts::layOutPie(area, middles, sizes);
        if (layout.fits)
            break;
    }

    const double smaller = std::min(area.width(), area.height());
    m_series->setPieSize(std::clamp(2 * layout.radius / smaller, 0.05, 1.0));
    m_series->setHorizontalPosition((layout.centre.x() - area.left()) / area.width());
    m_series->setVerticalPosition((layout.centre.y() - area.top()) / area.height());
    for (qsizetype i = 0; i < m_labels.size(); ++i) {
        const charts::PieLabelLayout::Label &place = layout.labels[i];
        m_labels[i]->setPos(place.rect.topLeft());
        QPainterPath path(place.edge);
        path.lineTo(place.elbow);
        path.lineTo(place.end);
        m_leaders[i]->setPath(path);
    }
}

void ShareChart::showSliceDetails(bool hovered, int index)
{
    if (!hovered || index < 0 || index >= m_slices.size()) {
        QToolTip::hideText();
        return;
    }
    const finance::ChartValue &value = m_slices[index];
    QToolTip::showText(QCursor::pos(),
                       plainToolTip(QStringLiteral("%1：%2 元（%3）")
                                        .arg(value.label, display::amount(value.value), m_shares.value(index))),
                       this);
}

} // namespace cradix
