#include "Painting.h"

#include <QLinearGradient>
#include <QPainter>

namespace cradix::painting {

QPixmap clearPixmap(const QSize &size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void fillSky(QPainter &painter, const QRectF &area, const QGradientStops &stops)
{
    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setStops(stops);
    painter.fillRect(area, sky);
}

QPainterPath heart(const QPointF &centre, qreal halfWidth)
{
    // Drawn 28 pixels wide and scaled: the point 9 below the centre, the lobes 13 above it.
    const qreal s = halfWidth / 14;
    const auto at = [&](qreal x, qreal y) { return centre + QPointF(x * s, y * s); };
    QPainterPath path;
    path.moveTo(at(0, 9));
    path.cubicTo(at(-14, -2), at(-8, -13), at(0, -5));
    path.cubicTo(at(8, -13), at(14, -2), at(0, 9));
    return path;
}

QPainterPath crescent(const QPointF &centre, qreal radius, const QPointF &biteOffset, qreal biteRadius)
{
    QPainterPath disc;
    disc.addEllipse(centre, radius, radius);
    QPainterPath bite;
    bite.addEllipse(centre + biteOffset, biteRadius, biteRadius);
    return disc.subtracted(bite);
}

QFont brushFont(int pixelSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("楷体_GB2312"), QStringLiteral("KaiTi"), QStringLiteral("AR PL UKai CN"),
                      QStringLiteral("WenQuanYi Micro Hei")});
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

} // namespace cradix::painting
