#include "MediaIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace cradix::mediaicons {

namespace {

constexpr int Side = 48;

// A picture frame holding a sun over two hills.
void drawLandscape(QPainter &p, const QColor &sky, const QColor &hills, const QColor &sun)
{
    const QRectF frame(4.5, 9.5, 39, 30);
    p.setPen(QPen(QColor(90, 100, 120), 1));
    p.setBrush(sky);
    p.drawRoundedRect(frame, 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(QPointF(33, 18), 4, 4);
    QPainterPath land;
    land.moveTo(5, 39);
    land.lineTo(5, 31);
    land.lineTo(16, 21);
    land.lineTo(25, 30);
    land.lineTo(31, 25);
    land.lineTo(43, 36);
    land.lineTo(43, 39);
    land.closeSubpath();
    p.setBrush(hills);
    p.drawPath(land);
}

QPixmap canvas()
{
    QPixmap pixmap(Side, Side);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QIcon photo()
{
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    drawLandscape(p, QColor(198, 224, 250), QColor(86, 160, 92), QColor(250, 196, 60));
    p.end();
    return QIcon(pixmap);
}

QIcon video()
{
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF strip(4.5, 9.5, 39, 30);
    p.setPen(QPen(QColor(40, 44, 56), 1));
    p.setBrush(QColor(52, 58, 74));
    p.drawRoundedRect(strip, 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 232, 240));
    for (int i = 0; i < 6; ++i) {
        p.drawRect(QRectF(7.5 + i * 6.2, 11.5, 3, 3));
        p.drawRect(QRectF(7.5 + i * 6.2, 34, 3, 3));
    }
    QPainterPath play;
    play.moveTo(20, 18);
    play.lineTo(31, 24.5);
    play.lineTo(20, 31);
    play.closeSubpath();
    p.setBrush(QColor(250, 196, 60));
    p.drawPath(play);
    p.end();
    return QIcon(pixmap);
}

QIcon unavailable()
{
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    drawLandscape(p, QColor(232, 234, 238), QColor(184, 188, 196), QColor(206, 208, 214));
    p.setPen(QPen(QColor(200, 40, 40), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(17, 17), QPointF(31, 31));
    p.drawLine(QPointF(31, 17), QPointF(17, 31));
    p.end();
    return QIcon(pixmap);
}

} // namespace cradix::mediaicons
