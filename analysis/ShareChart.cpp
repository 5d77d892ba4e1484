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
#include <cmath>

namespace cradix {

namespace {

// The label font shrinks, down to this size, until every label has a place of its own.
constexpr int LabelPixelSizes[] = {12, 11, 10, 9};

// The chart's margins without a note under the pie, and the room around the note.
const QMargins ChartMargins(6, 4, 6, 4);
constexpr int NoteGap = 6;

const QString LeftOutHeading = QStringLiteral("合计为零或负数的项目无法画成扇形，未计入饼图：");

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
    m_leftOutNote = new QGraphicsSimpleTextItem(chart());
    m_leftOutNote->setFont(charts::markFont(12));
    m_leftOutNote->setBrush(QColor(0x5a, 0x62, 0x70));
    m_leftOutNote->setZValue(6);
    m_leftOutNote->hide();
    connect(chart(), &QChart::plotAreaChanged, this, [this] { placeLabels(); });
    connect(m_series, &QPieSeries::hovered, this, [this](QPieSlice *slice, bool state) {
        showSliceDetails(state, int(m_series->slices().indexOf(slice)));
    });
}

ShareChart::~ShareChart()
{
    delete m_note;
}

void ShareChart::draw(const finance::ItemShares &shares, const QString &emptyText)
{
    const QList<finance::ChartValue> &slices = shares.slices;
    m_leftOut = shares.leftOut;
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
    m_note->setText(slices.isEmpty() && m_leftOut.isEmpty() ? emptyText : QString());
    placeLabels();
}

QString ShareChart::leftOutNote() const
{
    return m_leftOutNote->isVisible() ? m_leftOutNote->text() : QString();
}

void ShareChart::placeLeftOutNote()
{
    QMargins margins = ChartMargins;
    if (m_leftOut.isEmpty()) {
        m_leftOutNote->hide();
    } else {
        // The heading, then the items with their sums, as many to a line as the chart's width holds.
        const QFontMetricsF metrics(m_leftOutNote->font());
        const double width = std::max(120.0, chart()->size().width() - 2 * (ChartMargins.left() + NoteGap));
        QStringList lines{LeftOutHeading};
        QString line;
        for (const finance::ChartValue &item : std::as_const(m_leftOut)) {
            const QString entry = item.label + u' ' + display::yuan(item.value);
            const QString longer = line.isEmpty() ? entry : line + QStringLiteral("；") + entry;
            if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
                lines << line + QStringLiteral("；");
                line = entry;
            } else {
                line = longer;
            }
        }
        lines << line;
        m_leftOutNote->setText(lines.join(u'\n'));
        m_leftOutNote->show();
        const QRectF box = m_leftOutNote->boundingRect();
        const QRectF whole = chart()->rect();
        if (m_series->slices().isEmpty()) {
            // Nothing to draw: the note takes the middle, as an empty chart's note does.
            m_leftOutNote->setPos(whole.center() - box.center());
        } else {
            margins.setBottom(ChartMargins.bottom() + int(std::ceil(box.height())) + 2 * NoteGap);
            m_leftOutNote->setPos(whole.left() + ChartMargins.left() + NoteGap,
                                  whole.bottom() - ChartMargins.bottom() - NoteGap - box.height());
        }
    }
    // Only a change of the room lays the chart out again (which places the labels, and this note).
    if (chart()->margins() != margins)
        chart()->setMargins(margins);
}

void ShareChart::placeLabels()
{
    m_note->place();
    placeLeftOutNote();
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
