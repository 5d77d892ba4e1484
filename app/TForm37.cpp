#include "TForm37.h"

#include "core/ProgramLinks.h"
#include "ui/Painting.h"
#include "ui/WindowFrame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace painting = cradix::painting;

namespace {

QLabel *addLabel(QVBoxLayout *layout, const char *name, const QString &text)
{
    auto *label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(name));
    layout->addWidget(label);
    return label;
}

} // namespace

TForm37::TForm37(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm37"));
    setWindowTitle(QStringLiteral("意见反馈"));
    cradix::frame::setFixedDialog(this, WindowSize);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 12, 12);
    row->setSpacing(16);

    // The picture takes the left third of the window.
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    const QSize pictureSize(WindowSize.width() / 3, WindowSize.height());
    picture->setFixedSize(pictureSize);
    picture->setPixmap(drawPicture(pictureSize));
    row->addWidget(picture);

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 28, 0, 0);
    texts->setSpacing(14);
    row->addLayout(texts, 1);

    addLabel(texts, "Label1", QStringLiteral("您的需求就是我们的使命！"));
    QLabel *request = addLabel(texts, "Label2", QStringLiteral("请将您对软件的要求或修改建议发 Email  至："));
    const QString email = cradix::ProgramLinks::read().feedbackEmail;
    // Without an address there is nowhere to send to: only the thanks remain.
    QLabel *address = addLabel(
        texts, "Label3", email.isEmpty() ? QStringLiteral("谢谢！") : email + QStringLiteral("     谢谢！"));
    address->setTextInteractionFlags(Qt::TextSelectableByMouse);
    request->setVisible(!email.isEmpty());
    texts->addStretch(1);

    auto *close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("Button1"));
    close->setFixedSize(75, 25);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    texts->addWidget(close, 0, Qt::AlignRight);
    cradix::frame::centreOnFirstShow(this);
}

// Our own artwork: an envelope carrying a heart, rising on a balloon string under a soft sky.
QPixmap TForm37::drawPicture(const QSize &size)
{
    QPixmap pixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();

    painting::fillSky(painter, pixmap.rect(), {{0, QColor(196, 220, 250)}, {1, QColor(250, 236, 244)}});

    // A few stars.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 210));
    for (const QPointF &star :
         {QPointF(0.18, 0.10), QPointF(0.80, 0.16), QPointF(0.62, 0.06), QPointF(0.12, 0.42)})
        painter.drawEllipse(QPointF(star.x() * w, star.y() * h), 3, 3);

    // Two balloons holding the letter.
    const QPointF knot(w * 0.5, h * 0.50);
    const struct
    {
        QPointF centre;
        QColor colour;
    } balloons[]
        = {{{w * 0.34, h * 0.22}, QColor(240, 110, 130)}, {{w * 0.64, h * 0.18}, QColor(110, 160, 235)}};
    for (const auto &balloon : balloons) {
        painter.setPen(QPen(QColor(120, 120, 140), 1));
        painter.drawLine(balloon.centre + QPointF(0, 24), knot);
        painter.setPen(Qt::NoPen);
        painter.setBrush(balloon.colour);
        painter.drawEllipse(balloon.centre, 19, 24);
        painter.setBrush(QColor(255, 255, 255, 120));
        painter.drawEllipse(balloon.centre + QPointF(-7, -9), 5, 7);
    }

    // The envelope.
    const QRectF letter(w * 0.5 - 52, h * 0.50, 104, 68);
    painter.setPen(QPen(QColor(150, 130, 110), 1.5));
    painter.setBrush(QColor(255, 250, 235));
    painter.drawRoundedRect(letter, 4, 4);
    QPainterPath flap;
    flap.moveTo(letter.topLeft());
    flap.lineTo(letter.center().x(), letter.top() + letter.height() * 0.55);
    flap.lineTo(letter.topRight());
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(flap);

    // The heart sealing it.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(220, 40, 60));
    painter.drawPath(
        painting::heart(QPointF(letter.center().x(), letter.top() + letter.height() * 0.55), 15));

    // Grass along the bottom.
    painter.setBrush(QColor(150, 205, 140));
    painter.drawEllipse(QPointF(w * 0.25, h + 10), w * 0.45, 34);
    painter.setBrush(QColor(126, 190, 120));
    painter.drawEllipse(QPointF(w * 0.85, h + 14), w * 0.45, 36);
    return pixmap;
}
