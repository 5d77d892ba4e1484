#include "Artwork.h"

#include "ui/Painting.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace cradix::artwork {

namespace {

void leaf(QPainter &painter, const QPointF &base, qreal length, qreal angle, const QColor &colour)
{
    painter.save();
    painter.translate(base);
    painter.rotate(angle);
    QPainterPath path;
    path.moveTo(0, 0);
    path.cubicTo(length * 0.3, -length * 0.45, length * 0.75, -length * 0.4, length, 0);
    path.cubicTo(length * 0.75, length * 0.4, length * 0.3, length * 0.45, 0, 0);
    painter.setPen(QPen(colour.darker(130), 1));
    painter.setBrush(colour);
    painter.drawPath(path);
    painter.drawLine(QPointF(0, 0), QPointF(length * 0.85, 0));
    painter.restore();
}

} // namespace

QPixmap stepArrow(bool forward)
{
    QPixmap pixmap = painting::clearPixmap(QSize(16, 16));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient ball(QPointF(6, 5), 10);
    ball.setColorAt(0, QColor(140, 200, 255));
    ball.setColorAt(1, QColor(30, 100, 200));
    painter.setPen(QPen(QColor(20, 70, 150), 1));
    painter.setBrush(ball);
    painter.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    QPainterPath arrow;
    if (forward) {
        arrow.moveTo(6, 4);
        arrow.lineTo(11.5, 8);
        arrow.lineTo(6, 12);
    } else {
        arrow.moveTo(10, 4);
        arrow.lineTo(4.5, 8);
        arrow.lineTo(10, 12);
    }
    arrow.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(arrow);
    painter.end();
    return pixmap;
}

QPixmap introductionPicture(const QSize &size)
{
    QPixmap pixmap = painting::clearPixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();

    // Morning sky and a warm sun.
    painting::fillSky(painter, pixmap.rect(),
                      {{0, QColor(255, 236, 196)}, {0.6, QColor(214, 238, 214)}, {1, QColor(170, 214, 160)}});
    QRadialGradient sun(QPointF(w * 0.75, h * 0.16), w * 0.22);
    sun.setColorAt(0, QColor(255, 214, 110));
    sun.setColorAt(0.6, QColor(255, 196, 90, 200));
    sun.setColorAt(1, QColor(255, 196, 90, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(sun);
    painter.drawEllipse(QPointF(w * 0.75, h * 0.16), w * 0.22, w * 0.22);

    // The hill.
    QPainterPath hill;
    hill.moveTo(0, h * 0.78);
    hill.cubicTo(w * 0.3, h * 0.70, w * 0.7, h * 0.72, w, h * 0.80);
    hill.lineTo(w, h);
    hill.lineTo(0, h);
    hill.closeSubpath();
    painter.setBrush(QColor(0, 128, 0));
    painter.drawPath(hill);

    // A sapling with leaves of different sizes: a child growing year by year.
    const QPointF root(w * 0.42, h * 0.75);
    QPainterPath stem;
    stem.moveTo(root);
    stem.cubicTo(root + QPointF(-8, -50), root + QPointF(12, -95), root + QPointF(2, -130));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(110, 80, 50), 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(stem);
    const QColor greens[] = {QColor(120, 190, 90), QColor(90, 170, 80), QColor(140, 205, 100)};
    for (int i = 0; i < 6; ++i) {
        const QPointF at = stem.pointAtPercent(0.25 + i * 0.13);
        leaf(painter, at, 16 + i * 3, i % 2 ? -30 - i * 4 : -150 + i * 4, greens[i % 3]);
    }

    // An open album at the foot of the tree, with a heart on its page.
    const QRectF album(w * 0.52, h * 0.80, w * 0.38, h * 0.11);
    painter.setPen(QPen(QColor(120, 90, 60), 1.2));
    painter.setBrush(QColor(255, 250, 238));
    QPainterPath pages;
    pages.moveTo(album.left(), album.top() + 4);
    pages.quadTo(album.center().x() - 10, album.top() - 4, album.center().x(), album.top() + 4);
    pages.quadTo(album.center().x() + 10, album.top() - 4, album.right(), album.top() + 4);
    pages.lineTo(album.right(), album.bottom());
    pages.quadTo(album.center().x() + 10, album.bottom() - 6, album.center().x(), album.bottom());
    pages.quadTo(album.center().x() - 10, album.bottom() - 6, album.left(), album.bottom());
    pages.closeSubpath();
    painter.drawPath(pages);
    painter.drawLine(QPointF(album.center().x(), album.top() + 4),
                     QPointF(album.center().x(), album.bottom()));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(220, 60, 80));
    painter.drawPath(
        painting::heart(QPointF(album.center().x() + album.width() * 0.25, album.center().y() + 1), 8));

    // Growth marks on a little measuring post.
    painter.setPen(QPen(QColor(255, 255, 255, 200), 1));
    for (int i = 0; i < 8; ++i) {
        const qreal y = h * 0.74 - i * 14;
        painter.drawLine(QPointF(w * 0.12, y), QPointF(w * 0.12 + (i % 2 ? 6 : 10), y));
    }
    painter.setPen(QPen(QColor(255, 255, 255, 200), 2));
    painter.drawLine(QPointF(w * 0.12, h * 0.75), QPointF(w * 0.12, h * 0.74 - 7 * 14));
    painter.end();
    return pixmap;
}

QPixmap tipPicture(const QSize &size)
{
    QPixmap pixmap = painting::clearPixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();

    // Evening sky with a moon and stars.
    painting::fillSky(painter, pixmap.rect(),
                      {{0, QColor(40, 60, 120)}, {0.65, QColor(110, 130, 190)}, {1, QColor(120, 170, 210)}});
    painter.setPen(Qt::NoPen);
    // A crescent: the moon's disc less a slightly shifted one.
    painter.setBrush(QColor(255, 244, 200));
    painter.drawPath(painting::crescent(QPointF(w * 0.72, h * 0.17), 18, QPointF(8, -5), 16));
    painter.setBrush(QColor(255, 255, 255, 220));
    const QPointF stars[]
        = {{0.15, 0.08}, {0.32, 0.20}, {0.48, 0.07}, {0.88, 0.33}, {0.22, 0.36}, {0.60, 0.30}};
    for (const QPointF &star : stars)
        painter.drawEllipse(QPointF(star.x() * w, star.y() * h), 1.8, 1.8);

    // Water with gentle waves.
    QLinearGradient water(0, h * 0.68, 0, h);
    water.setColorAt(0, QColor(70, 130, 190));
    water.setColorAt(1, QColor(40, 90, 150));
    painter.setBrush(water);
    painter.drawRect(QRectF(0, h * 0.68, w, h * 0.32));
    painter.setPen(QPen(QColor(255, 255, 255, 90), 1.2));
    for (int row = 0; row < 4; ++row) {
        QPainterPath wave;
        const qreal y = h * 0.74 + row * 15;
        wave.moveTo(0, y);
        for (qreal x = 0; x <= w; x += 4)
            wave.lineTo(x, y + 2.5 * std::sin((x + row * 17) / 9.0));
        painter.drawPath(wave);
    }

    // A paper boat with a little flag.
    const QPointF keel(w * 0.45, h * 0.74);
    QPainterPath hull;
    hull.moveTo(keel + QPointF(-44, -16));
    hull.lineTo(keel + QPointF(44, -16));
    hull.lineTo(keel + QPointF(30, 4));
    hull.lineTo(keel + QPointF(-30, 4));
    hull.closeSubpath();
    painter.setPen(QPen(QColor(200, 190, 170), 1));
    painter.setBrush(QColor(252, 248, 236));
    painter.drawPath(hull);
    QPainterPath sail;
    sail.moveTo(keel + QPointF(-24, -16));
    sail.lineTo(keel + QPointF(0, -58));
    sail.lineTo(keel + QPointF(24, -16));
    sail.closeSubpath();
    painter.setBrush(QColor(255, 252, 244));
    painter.drawPath(sail);
    painter.setPen(QPen(QColor(150, 120, 90), 1.5));
    painter.drawLine(keel + QPointF(0, -58), keel + QPointF(0, -72));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(230, 80, 90));
    QPainterPath flag;
    flag.moveTo(keel + QPointF(0, -72));
    flag.lineTo(keel + QPointF(14, -67));
    flag.lineTo(keel + QPointF(0, -62));
    flag.closeSubpath();
    painter.drawPath(flag);
    painter.end();
    return pixmap;
}

QPixmap tipBulb(const QSize &size)
{
    QPixmap pixmap = painting::clearPixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();
    const QPointF centre(w / 2, h * 0.42);
    const qreal r = qMin(w, h) * 0.30;

    // Rays.
    painter.setPen(QPen(QColor(255, 190, 60), 2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 8; ++i) {
        const qreal a = i * M_PI / 4 - M_PI / 2;
        if (i == 4)
            continue; // no ray into the screw cap
        painter.drawLine(centre + QPointF(std::cos(a), std::sin(a)) * (r + 4),
                         centre + QPointF(std::cos(a), std::sin(a)) * (r + 9));
    }
    QRadialGradient glass(centre - QPointF(r * 0.3, r * 0.3), r * 1.3);
    glass.setColorAt(0, QColor(255, 255, 220));
    glass.setColorAt(1, QColor(255, 214, 80));
    painter.setPen(QPen(QColor(210, 150, 40), 1.2));
    painter.setBrush(glass);
    painter.drawEllipse(centre, r, r);
    painter.setBrush(QColor(160, 160, 170));
    painter.setPen(QPen(QColor(110, 110, 120), 1));
    const QRectF cap(centre.x() - r * 0.45, centre.y() + r * 0.85, r * 0.9, r * 0.7);
    painter.drawRoundedRect(cap, 2, 2);
    painter.drawLine(QPointF(cap.left(), cap.center().y()), QPointF(cap.right(), cap.center().y()));
    painter.end();
    return pixmap;
}

QPixmap tipHeading(const QSize &size)
{
    QPixmap pixmap = painting::clearPixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(painting::brushFont(qMax(12, size.height() * 11 / 20)));
    const QString text = QStringLiteral("成长小贴士");
    const QRectF box(0, 0, size.width(), size.height() - 6);
    painter.setPen(QColor(255, 200, 210));
    painter.drawText(box.translated(1.5, 1.5), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.setPen(QColor(200, 60, 100));
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
    // A dotted ribbon under the heading.
    painter.setPen(Qt::NoPen);
    const QColor dots[]
        = {QColor(240, 120, 140), QColor(250, 190, 80), QColor(120, 190, 120), QColor(110, 160, 230)};
    for (int i = 0; i < 24; ++i) {
        painter.setBrush(dots[i % 4]);
        painter.drawEllipse(QPointF(4 + i * 8, size.height() - 3), 2, 2);
    }
    painter.end();
    return pixmap;
}

} // namespace cradix::artwork
