#include "ChartLook.h"

#include <QBrush>
#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QGraphicsSimpleTextItem>
#include <QPen>

#include <algorithm>

namespace cradix::charts {

namespace {

// Clear, friendly colours that stay apart from each other in order, repeated after the last.
const QColor Palette[] = {
    QColor(0x4e, 0x79, 0xa7), QColor(0xf2, 0x8e, 0x2b), QColor(0x59, 0xa1, 0x4f), QColor(0xe1, 0x57, 0x59),
    QColor(0x76, 0xb7, 0xb2), QColor(0xed, 0xc9, 0x48), QColor(0xb0, 0x7a, 0xa1), QColor(0xff, 0x9d, 0xa7),
    QColor(0x9c, 0x75, 0x5f), QColor(0x86, 0xbc, 0xb6), QColor(0x8c, 0xd1, 0x7d), QColor(0xd3, 0x72, 0x95),
    QColor(0xa0, 0xcb, 0xe8), QColor(0xff, 0xbe, 0x7d), QColor(0xba, 0xb0, 0xac), QColor(0x49, 0x98, 0x94),
};

QStringList families(const QString &first)
{
    return {first, QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")};
}

} // namespace

QChart *createChart(const QString &title)
{
    auto *chart = new QChart;
    chart->setTheme(QChart::ChartThemeLight);
    chart->setBackgroundBrush(Qt::white);
    chart->setBackgroundPen(Qt::NoPen);
    chart->setBackgroundRoundness(0);
    chart->setPlotAreaBackgroundVisible(false);
    chart->setDropShadowEnabled(false);
    chart->setAnimationOptions(QChart::NoAnimation);

    QFont titleFont;
    titleFont.setFamilies(families(QStringLiteral("Arial")));
    titleFont.setPixelSize(13);
    titleFont.setBold(true);
    chart->setTitleFont(titleFont);
    chart->setTitleBrush(QBrush(Qt::blue));
    chart->setTitle(title);
    chart->legend()->hide();
    chart->legend()->setFont(markFont());
    chart->setMargins(QMargins(6, 4, 6, 4));
    return chart;
}

void prepareView(QChartView *view)
{
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameStyle(QFrame::NoFrame);
    view->setBackgroundBrush(Qt::white);
    view->setStyleSheet(QStringLiteral("background: white;"));
}

QPen gridPen()
{
    return QPen(QColor(0xe3, 0xe8, 0xf0), 1);
}

QDateTimeAxis *createTimeAxis()
{
    auto *axis = new QDateTimeAxis;
    axis->setFormat(QStringLiteral("yyyy年M月"));
    axis->setRange(QDate(2000, 1, 1).startOfDay(), QDate(2001, 1, 1).startOfDay());
    axis->setLabelsFont(markFont(11));
    axis->setTickCount(4);
    axis->setGridLinePen(gridPen());
    return axis;
}

void setTimeRange(QDateTimeAxis *axis, const QDate &first, const QDate &last)
{
    // The ticks stand evenly between the ends, and ticks a month or more apart never fall in one
    // month: four ticks when the span allows them, else three, else the two ends (a day's longer
    // name needs the room of a narrow chart), named by month or, closer than a month, by day.
    const qint64 days = first.daysTo(last);
    const int ticks = days >= 3 * 31 ? 4 : days >= 2 * 31 ? 3 : 2;
    axis->setTickCount(ticks);
    axis->setFormat(days >= 31 * (ticks - 1) ? QStringLiteral("yyyy年M月") : QStringLiteral("yyyy年M月d日"));
    axis->setRange(first.startOfDay(), last.startOfDay());
}

qreal timeOf(const QDate &date)
{
    return qreal(date.startOfDay().toMSecsSinceEpoch());
}

QColor colour(int index)
{
    constexpr int count = int(std::size(Palette));
    return Palette[((index % count) + count) % count];
}

QFont markFont(int pixelSize)
{
    QFont font;
    font.setFamilies(families(QStringLiteral("Arial")));
    font.setPixelSize(pixelSize);
    return font;
}

EmptyNote::EmptyNote(QChart *chart) : m_chart(chart), m_item(new QGraphicsSimpleTextItem(chart))
{
    m_item->setFont(markFont(14));
    m_item->setBrush(QColor(0x70, 0x78, 0x88));
    m_item->setZValue(10);
    m_item->hide();
}

void EmptyNote::setText(const QString &text)
{
    m_item->setText(text);
    m_item->setVisible(!text.isEmpty());
    place();
}

QString EmptyNote::text() const
{
    return m_item->isVisible() ? m_item->text() : QString();
}

void EmptyNote::place()
{
    const QRectF area = m_chart->plotArea().isEmpty() ? m_chart->rect() : m_chart->plotArea();
    const QRectF box = m_item->boundingRect();
    m_item->setPos(area.center() - box.center());
}

} // namespace cradix::charts
