#include "Painting.h"

#include <QIcon>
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

QIcon folderIcon()
{
    QPixmap pixmap = clearPixmap(QSize(16, 16));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(176, 128, 30), 1));
    p.setBrush(QColor(240, 196, 88));
    QPainterPath shape;
    shape.moveTo(1.5, 3.5);
    shape.lineTo(6.5, 3.5);
    shape.lineTo(8, 5.5);
    shape.lineTo(14.5, 5.5);
    shape.lineTo(14.5, 13.5);
    shape.lineTo(1.5, 13.5);
    shape.closeSubpath();
    p.drawPath(shape);
    p.setBrush(QColor(252, 220, 128));
    p.drawRect(QRectF(1.5, 7.5, 13, 6));
    p.end();
    return QIcon(pixmap);
}

} // namespace cradix::painting
