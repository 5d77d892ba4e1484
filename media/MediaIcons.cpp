#include "MediaIcons.h"

#include "ui/Painting.h"

#include <QImage>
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
    return painting::clearPixmap(QSize(Side, Side));
}

// A drawn picture in the middle of a clear canvas of `size`.
QIcon centred(const QPixmap &picture, const QSize &size)
{
    QPixmap pixmap = painting::clearPixmap(size.expandedTo(picture.size()));
    QPainter p(&pixmap);
    p.drawPixmap((pixmap.width() - picture.width()) / 2, (pixmap.height() - picture.height()) / 2, picture);
    p.end();
    return QIcon(pixmap);
}

} // namespace

QIcon photo(const QSize &size)
{
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    drawLandscape(p, QColor(198, 224, 250), QColor(86, 160, 92), QColor(250, 196, 60));
    p.end();
    return centred(pixmap, size);
}

QIcon video(const QSize &size)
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
    return centred(pixmap, size);
}

QIcon unavailable(const QSize &size)
{
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    drawLandscape(p, QColor(246, 247, 249), QColor(208, 212, 218), QColor(226, 228, 232));
    p.setPen(QPen(QColor(200, 60, 60), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(17, 17), QPointF(31, 31));
    p.drawLine(QPointF(31, 17), QPointF(17, 31));
    p.end();
    return centred(pixmap, size);
}

QIcon ofPicture(const QImage &picture, const QSize &size)
{
    return centred(QPixmap::fromImage(picture), size);
}

} // namespace cradix::mediaicons
