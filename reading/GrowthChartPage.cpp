#include "GrowthChartPage.h"

#include "core/ChildAge.h"
#include "core/Schema.h"
#include "core/Sql.h"
#include "core/TDM.h"
#include "ui/Guard.h"

#include <QAreaSeries>
#include <QButtonGroup>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QGraphicsSimpleTextItem>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QRadioButton>
#include <QScatterSeries>
#include <QSqlRecord>
#include <QStackedLayout>
#include <QToolTip>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace cradix {

using growth::Indicator;

namespace {

const QString NoBirthData
    = QStringLiteral("请先在编辑档案窗口的菜单“宝宝资料 → 宝宝出生资料”中填写宝宝的性别和出生日期，"
                     "然后这里才能画出生长曲线。");

const QString AboutTheBands = QStringLiteral(
    "参考线为世界卫生组织（WHO）的儿童生长标准（0–5岁，2006年）和生长参考值（5–19岁，2007年）："
    "浅色带为第3至第97百分位，中间的实线为中位数。每个孩子都有自己的生长节奏，曲线仅供参考；"
    "如有疑问，请咨询儿科医生。");

// The measure choices: object name, text, axis title.
const struct MeasureChoice
{
    Indicator indicator;
    QString button;
    QString text;
    QString axis;
} MeasureChoices[] = {
    {.indicator = Indicator::Height, .button = "HeightCurve", .text = "身高", .axis = "厘米"},
    {.indicator = Indicator::Weight, .button = "WeightCurve", .text = "体重", .axis = "公斤"},
    {.indicator = Indicator::Head, .button = "HeadCurve", .text = "头围", .axis = "厘米"},
    {.indicator = Indicator::Bmi, .button = "RadioBmi", .text = "BMI", .axis = "kg/m²"},
};

const QColor BandLine(86, 128, 190);
const QColor BandFill(120, 165, 225, 55);
const QColor MedianLine(46, 139, 87);
const QColor ChildLine(214, 64, 64);
const QColor MarkLine(140, 140, 150);

QLineSeries *line(const QString &name, const QPen &pen, QChart *chart)
{
    auto *series = new QLineSeries(chart);
    series->setObjectName(name);
    series->setPen(pen);
    return series;
}

QPen pen(const QColor &colour, double width, Qt::PenStyle style = Qt::SolidLine)
{
    QPen p(colour);
    p.setWidthF(width);
    p.setStyle(style);
    return p;
}

// The measure's name in the chart's title: "身长" for a chart of the first two years only.
QString titleName(Indicator indicator, double lastMonth)
{
    if (indicator != Indicator::Height)
        return growth::measureName(indicator);
    if (lastMonth <= 24)
        return QStringLiteral("身长");
    return QStringLiteral("身长/身高");
}

} // namespace

GrowthChartPage::GrowthChartPage(QWidget *parent) : QWidget(parent)
{
    m_pages = new QStackedLayout(this);
    m_message = new QLabel(NoBirthData, this);
    m_message->setObjectName(QStringLiteral("GrowthMessage"));
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setContentsMargins(40, 0, 40, 0);
    m_pages->addWidget(m_message);
}

Indicator GrowthChartPage::indicator() const
{
    return m_measures ? Indicator(std::max(0, m_measures->checkedId())) : Indicator::Height;
}

// The chart is made the first time there is something to draw, so that opening the window does
// not pay for it.
void GrowthChartPage::buildChart()
{
    m_chartPage = new QWidget(this);
    auto *layout = new QVBoxLayout(m_chartPage);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(2);

    auto *choices = new QHBoxLayout;
    choices->addWidget(new QLabel(QStringLiteral("曲线："), m_chartPage));
    m_measures = new QButtonGroup(m_chartPage);
    for (const MeasureChoice &choice : MeasureChoices) {
        auto *button = new QRadioButton(choice.text, m_chartPage);
        button->setObjectName(choice.button);
        m_measures->addButton(button, int(choice.indicator));
        choices->addWidget(button);
    }
    m_measures->button(int(Indicator::Height))->setChecked(true);
    choices->addStretch(1);
    layout->addLayout(choices);

    m_view = new QChartView(new QChart, m_chartPage);
    m_view->setObjectName(QStringLiteral("GrowthChart"));
    m_view->setRenderHint(QPainter::Antialiasing);
    QChart *chart = m_view->chart();
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->legend()->setAlignment(Qt::AlignBottom);
    layout->addWidget(m_view, 1);
    buildSeries(chart);

    m_note = new QLabel(AboutTheBands, m_chartPage);
    m_note->setObjectName(QStringLiteral("GrowthNote"));
    m_note->setWordWrap(true);
    m_note->setProperty("role", QStringLiteral("hint"));
    layout->addWidget(m_note);
    m_pages->addWidget(m_chartPage);

    connectGuarded(m_measures, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            draw();
    });
    connect(chart, &QChart::plotAreaChanged, this, &GrowthChartPage::placeTexts);
}

QStringList GrowthChartPage::statements()
{
    // The child's birth date and sex, and the exams in stored order.
    static const QStringList statements = {
        QStringLiteral("SELECT 出生日期, 宝宝性别 FROM %1 ORDER BY %2 LIMIT 1")
            .arg(sql::quoteIdentifier(schema::Birthdate), sql::quoteIdentifier(schema::KeyColumn)),
        QStringLiteral("SELECT 日期, 身高, 体重, 头围 FROM %1 ORDER BY %2")
            .arg(sql::quoteIdentifier(schema::Physical), sql::quoteIdentifier(schema::KeyColumn)),
    };
    return statements;
}

void GrowthChartPage::refresh()
{
    m_curves = {};
    const QSqlRecord child = DM->select(statements().at(Child)).value(0);
    const std::optional<QDate> born = age::storedDate(child.value(QStringLiteral("出生日期")).toString());
    m_sex = child.value(QStringLiteral("宝宝性别")).toString().trimmed();
    const std::optional<who::Sex> sex = who::sexOf(m_sex);
    if (!born || !sex) {
        m_pages->setCurrentWidget(m_message);
        return;
    }
    m_birth = *born;

    QList<growth::Exam> exams;
    for (const QSqlRecord &row :
         DM->select(statements().at(Exams)))
        exams << growth::Exam{.date = row.value(0).toString(),
                              .height = row.value(1).toString(),
                              .weight = row.value(2).toString(),
                              .head = row.value(3).toString()};
    m_curves = growth::compute(*sex, *born, exams);

    if (!m_chartPage)
        buildChart();
    m_pages->setCurrentWidget(m_chartPage);
    draw();
}

// The series in drawing order (the shaded band at the back, the child in front) and the axes, all
// made once: a new drawing only gives them new points, which costs far less than new series.
void GrowthChartPage::buildSeries(QChart *chart)
{
    for (int percentile : growth::BandPercentiles) {
        const bool outer = percentile == 3 || percentile == 97;
        m_bands << line(percentile == 50 ? QStringLiteral("MedianCurve") : QStringLiteral("P%1Curve").arg(percentile),
                        percentile == 50 ? pen(MedianLine, 1.8) : pen(BandLine, 1, outer ? Qt::SolidLine : Qt::DashLine),
                        chart);
    }
    m_area = new QAreaSeries(m_bands.last(), m_bands.first());
    m_area->setObjectName(QStringLiteral("BandArea"));
    m_area->setName(QStringLiteral("WHO 第3–97百分位"));
    m_area->setBrush(BandFill);
    m_area->setPen(Qt::NoPen);
    m_standing = line(QStringLiteral("StandingMark"), pen(MarkLine, 1, Qt::DashLine), chart);
    m_divider = line(QStringLiteral("StandardDivider"), pen(MarkLine, 1, Qt::DotLine), chart);
    m_end = line(QStringLiteral("StandardEnd"), pen(MarkLine, 1), chart);
    m_child = line(QStringLiteral("ChildCurve"), pen(ChildLine, 2), chart);
    m_child->setName(QStringLiteral("宝宝"));
    m_points = new QScatterSeries(chart);
    m_points->setObjectName(QStringLiteral("ChildPoints"));
    m_points->setMarkerSize(8);
    m_points->setColor(ChildLine);
    m_points->setBorderColor(Qt::white);
    connect(m_points, &QScatterSeries::hovered, this, &GrowthChartPage::hoverPoint);

    m_y = new QValueAxis(chart);
    m_y->setLabelFormat(QStringLiteral("%g"));
    m_x = new QCategoryAxis(chart);
    m_x->setTitleText(QStringLiteral("年龄"));
    m_x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    chart->addAxis(m_x, Qt::AlignBottom);
    chart->addAxis(m_y, Qt::AlignLeft);

    QList<QAbstractSeries *> drawn{m_area};
    for (QLineSeries *band : std::as_const(m_bands))
        drawn << band;
    drawn << m_standing << m_divider << m_end << m_child << m_points;
    for (QAbstractSeries *series : std::as_const(drawn)) {
        chart->addSeries(series);
        series->attachAxis(m_x);
        series->attachAxis(m_y);
    }
    // Only the band, the median and the child have a legend entry.
    for (QAbstractSeries *series : std::as_const(drawn)) {
        if (series == m_area || series == m_bands[2] || series == m_child)
            continue;
        for (QLegendMarker *marker : chart->legend()->markers(series))
            marker->setVisible(false);
    }
}

void GrowthChartPage::draw()
{
    const Indicator shown = indicator();
    const growth::MeasureCurves &curves = m_curves.of(shown);
    QChart *chart = m_view->chart();
    for (const PlotText &text : std::as_const(m_texts))
        delete text.item;
    m_texts.clear();
    m_hoverText.clear();

    const QString name = titleName(shown, m_curves.lastMonth);
    chart->setTitle(curves.child.isEmpty()
                        ? name + QStringLiteral("（还没有可以画出的体检记录）")
                        : QStringLiteral("%1生长曲线（%2孩）").arg(name, m_sex));
    m_note->setText(curves.endNote.isEmpty() ? AboutTheBands : AboutTheBands + u'\n' + curves.endNote);

    // The range of the measure: the bands and the child's points.
    const auto [low, high] = curves.valueRange();
    const double margin = std::max(0.5, (high - low) * 0.06);
    m_y->setTitleText(QStringLiteral("%1（%2）").arg(name, growth::unitName(shown)));
    m_y->setRange(std::max(0.0, low - margin), high + margin);
    m_y->applyNiceNumbers();
    for (const QString &label : m_x->categoriesLabels())
        m_x->remove(label);
    m_x->setRange(0, m_curves.lastMonth);
    for (const growth::Tick &tick : std::as_const(m_curves.ticks))
        m_x->append(tick.label, tick.month);
    m_x->setStartValue(0);
    const double top = m_y->max();
    const double bottom = m_y->min();

    for (int i = 0; i < m_bands.size(); ++i) {
        const growth::Band *band = curves.band(growth::BandPercentiles[i]);
        m_bands[i]->replace(band ? band->points : QList<QPointF>());
    }
    m_bands[2]->setName(QStringLiteral("WHO 中位数（%1孩）").arg(m_sex));

    // Vertical marks: lying to standing, one standard to the next, the standard's end.
    const auto mark = [&](QLineSeries *series, std::optional<double> at) {
        series->replace(at ? QList<QPointF>{QPointF(*at, bottom), QPointF(*at, top)} : QList<QPointF>());
    };
    mark(m_standing, curves.standingFrom);
    mark(m_divider, curves.standards.size() > 1 ? std::optional<double>(curves.standards[1].from) : std::nullopt);
    mark(m_end, curves.standardEnd);
    m_child->replace(curves.childPoints());
    m_points->replace(curves.childPoints());

    // The texts on the plot: the standards' names at the top of their spans, the band names at the
    // bands' right ends, the lying/standing mark and the standard's end.
    const auto text = [&](const QString &words, QPointF at, Qt::Alignment align, const QColor &colour,
                          bool bandName = false) {
        auto *item = new QGraphicsSimpleTextItem(words, chart);
        QFont font = item->font();
        font.setPixelSize(11);
        item->setFont(font);
        item->setBrush(colour);
        item->setZValue(10);
        m_texts << PlotText{.item = item, .at = at, .align = align, .bandName = bandName};
    };
    for (const growth::StandardSpan &span : curves.standards)
        text(who::standardName(span.standard), QPointF((span.from + span.to) / 2, top),
             Qt::AlignHCenter | Qt::AlignTop, BandLine.darker(130));
    for (const growth::Band &band : curves.bands) {
        if (!band.points.isEmpty())
            text(QStringLiteral("P%1").arg(band.percentile), band.points.last(), Qt::AlignRight | Qt::AlignVCenter,
                 band.percentile == 50 ? MedianLine : BandLine, true);
    }
    if (curves.standingFrom)
        text(QStringLiteral("卧位身长 | 立位身高"), QPointF(*curves.standingFrom, bottom),
             Qt::AlignHCenter | Qt::AlignBottom, MarkLine.darker(150));
    if (curves.standardEnd)
        text(QStringLiteral("标准到此为止"), QPointF(*curves.standardEnd, bottom), Qt::AlignLeft | Qt::AlignBottom,
             MarkLine.darker(150));
    placeTexts();
}

void GrowthChartPage::placeTexts()
{
    if (!m_view)
        return;
    QChart *chart = m_view->chart();
    if (!m_child)
        return;
    QList<QGraphicsItem *> bandNames;
    for (const PlotText &text : std::as_const(m_texts)) {
        const QPointF at = chart->mapToPosition(text.at, m_child);
        const QRectF box = text.item->boundingRect();
        double left = at.x() + 3;
        if (text.align & Qt::AlignHCenter)
            left = at.x() - box.width() / 2;
        else if (text.align & Qt::AlignRight)
            left = at.x() - box.width() - 3;
        double topEdge = at.y() - box.height() / 2;
        if (text.align & Qt::AlignTop)
            topEdge = at.y() + 2;
        else if (text.align & Qt::AlignBottom)
            topEdge = at.y() - box.height() - 2;
        text.item->setPos(left, topEdge);
        if (text.bandName)
            bandNames << text.item;
    }

    // The band names sit at the bands' ends, which can lie closer together than a line of text:
    // spread them to a line apart, keeping the group centred where the bands end.
    std::sort(bandNames.begin(), bandNames.end(),
              [](const QGraphicsItem *a, const QGraphicsItem *b) { return a->y() < b->y(); });
    double shift = 0;
    QList<double> tops;
    for (int i = 0; i < bandNames.size(); ++i) {
        double top = bandNames[i]->y();
        if (i > 0)
            top = std::max(top, tops.last() + bandNames[i - 1]->boundingRect().height() - 2);
        shift += top - bandNames[i]->y();
        tops << top;
    }
    const double back = bandNames.isEmpty() ? 0 : shift / bandNames.size();
    for (int i = 0; i < bandNames.size(); ++i)
        bandNames[i]->setY(tops[i] - back);
}

void GrowthChartPage::hoverPoint(const QPointF &point, bool entered)
{
    if (!entered) {
        m_hoverText.clear();
        QToolTip::hideText();
        return;
    }
    const growth::MeasureCurves &curves = m_curves.of(indicator());
    for (const growth::ChildPoint &child : curves.child) {
        if (qFuzzyCompare(child.point.x() + 1, point.x() + 1) && qFuzzyCompare(child.point.y(), point.y())) {
            m_hoverText = growth::pointTip(indicator(), child, m_birth);
            QToolTip::showText(QCursor::pos(), m_hoverText, m_view);
            return;
        }
    }
}

} // namespace cradix
