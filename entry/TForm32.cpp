#include "TForm32.h"

#include "core/Schema.h"
#include "core/Sql.h"
#include "core/TDM.h"
#include "ui/Guard.h"
#include "ui/Painting.h"
#include "ui/WindowFrame.h"
#include "ui/PlainText.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSqlRecord>

#include <cmath>

namespace painting = cradix::painting;

namespace {

// One shown column: its label, and where its value text stands.
struct ShownField
{
    QString label;
    QString column;
    QPoint at;
    QString unit = {};
};
// The third column and the hour stand further right than the card's first design had them, so
// that a lunar date written out in full ("二〇二三年闰二月三十") finds room on its line.
const ShownField Fields[] = {
    {"宝宝姓名：", "宝宝姓名", {209, 165}},
    {"宝宝乳名：", "宝宝乳名", {385, 165}},
    {"性别：", "宝宝性别", {602, 167}},
    {"出生日期：", "出生日期", {209, 203}},
    {"农历：", "农历日期", {385, 203}},
    {"出生时间：", "出生时间", {602, 203}},
    {"时辰：", "出生时辰", {722, 203}},
    {"生辰八字：", "生辰八字", {209, 239}},
    {"出生证号码：", "出生证号码", {602, 239}},
    {"身高：", "身长", {209, 279}, "CM"},
    {"体重：", "体重", {385, 279}, "Kg"},
    {"血型：", "血型", {602, 279}},
    {"属相：", "属相", {385, 312}},
    {"星座：", "星座", {602, 312}},
    {"出生医院：", "出生医院", {385, 345}},
    {"接生医师：", "接生医生", {385, 378}},
};
constexpr int UnitValueWidth = 46;  // a size followed by its unit
constexpr int RightEdge = 814;      // inside the card of the picture
constexpr int CardLeft = 75;        // where the card of the picture begins
constexpr int SmallestPixelSize = 11; // a long value is written down to this size before it is shortened

// Shows a value on one line inside its box, so that it never runs into the rows around it: in the
// card's own size when it fits, a pixel or two smaller when that is enough, else shortened with
// "…". The whole value is the tooltip. Every box is one line of the card's own size high.
void showValue(QLabel *value, const QString &text)
{
    value->setWordWrap(false);
    value->setStyleSheet(QString());
    value->setText(QStringLiteral("国"));
    value->ensurePolished();
    value->setFixedHeight(value->sizeHint().height());
    value->setText(text);
    value->setToolTip(cradix::plainToolTip(text));
    const int fullSize = value->font().pixelSize();
    for (int size = fullSize - 1; size >= SmallestPixelSize && value->sizeHint().width() > value->width(); --size)
        value->setStyleSheet(QStringLiteral("font-size: %1px;").arg(size));
    if (value->sizeHint().width() > value->width()) {
        const int padding = value->sizeHint().width() - value->fontMetrics().horizontalAdvance(text);
        value->setText(value->fontMetrics().elidedText(text, Qt::ElideRight, value->width() - padding));
    }
}

} // namespace

TForm32::TForm32(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("TForm32"));
    setWindowTitle(QStringLiteral("宝宝出生资料"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(WindowSize);

    // The card: the picture with the labels and values standing on it where the card has room.
    auto *card = new QWidget(this);
    card->setObjectName(QStringLiteral("ClientArea"));
    card->setFixedSize(WindowSize);
    setCentralWidget(card);

    auto *picture = new QLabel(card);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setGeometry(card->rect());
    picture->setPixmap(drawBackground(WindowSize));

    // The labels first, so that each value can take the room up to the next label of its row.
    QList<QLabel *> labels;
    int number = 0;
    for (const ShownField &field : Fields) {
        auto *label = new QLabel(field.label, card);
        label->setObjectName(QStringLiteral("Label%1").arg(++number));
        label->setProperty("role", QStringLiteral("label"));
        label->ensurePolished(); // measured in the bold face the look gives it
        label->adjustSize();
        label->move(field.at.x() - label->width() - 4, field.at.y() + 2);
        labels << label;
    }
    number = 0;
    for (const ShownField &field : Fields) {
        int right = RightEdge;
        for (qsizetype i = 0; i < std::ssize(Fields); ++i) {
            const ShownField &other = Fields[i];
            if (std::abs(other.at.y() - field.at.y()) < 6 && other.at.x() > field.at.x())
                right = std::min(right, labels[i]->x() - 10);
        }
        auto *value = new QLabel(card);
        value->setTextFormat(Qt::PlainText); // what the parents typed, shown as typed
        value->setObjectName(QStringLiteral("DBText%1").arg(++number));
        value->setProperty("role", QStringLiteral("value"));
        value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        const int width = !field.unit.isEmpty() ? UnitValueWidth : right - field.at.x();
        value->setGeometry(field.at.x(), field.at.y(), width, 0);
        showValue(value, QString());
        if (!field.unit.isEmpty()) {
            auto *unit = new QLabel(field.unit, card);
            unit->setObjectName(QStringLiteral("Label%1").arg(std::ssize(Fields) + number));
            unit->setProperty("role", QStringLiteral("label"));
            unit->ensurePolished();
            unit->adjustSize();
            unit->move(field.at.x() + width + 4, field.at.y() + 2);
        }
        m_values.append({field.column, value});
    }

    cradix::runGuarded([this] { FormCreate(); });
    cradix::frame::centreOnFirstShow(this);
}

QList<cradix::DescriptorRow> TForm32::descriptorRows()
{
    cradix::SchemaUse use{.table = QString::fromLatin1(cradix::schema::Birthdate)};
    for (const ShownField &field : Fields)
        use.columns << field.column;
    return {{.owner = QStringLiteral("birth data card"), .window = QStringLiteral("TForm32"), .uses = {use}}};
}

void TForm32::FormCreate()
{
    const QList<QSqlRecord> rows
        = DM->select(QStringLiteral("SELECT * FROM %1 ORDER BY %2 LIMIT 1")
                         .arg(cradix::sql::quoteIdentifier(cradix::schema::Birthdate),
                              cradix::sql::quoteIdentifier(cradix::schema::KeyColumn)));
    if (rows.isEmpty())
        return;
    for (const auto &[column, value] : std::as_const(m_values))
        showValue(value, rows.first().value(column).toString());
}

// Our own artwork: a night sky fading into dawn over the day of birth, a crescent moon and stars
// above, and a soft card below on which the labels and values are read.
QPixmap TForm32::drawBackground(const QSize &size)
{
    QPixmap pixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();

    painting::fillSky(painter, pixmap.rect(),
                      {{0.0, QColor(126, 150, 214)},
                       {0.35, QColor(214, 200, 238)},
                       {0.7, QColor(252, 226, 228)},
                       {1.0, QColor(255, 243, 222)}});

    // Stars, a few of them twinkling larger.
    painter.setPen(Qt::NoPen);
    const QPointF stars[]
        = {{0.05, 0.06}, {0.12, 0.18}, {0.22, 0.05}, {0.31, 0.14}, {0.42, 0.04}, {0.55, 0.11}, {0.63, 0.03},
           {0.71, 0.16}, {0.86, 0.05}, {0.95, 0.13}, {0.36, 0.24}, {0.78, 0.25}, {0.03, 0.28}, {0.5, 0.22}};
    int n = 0;
    for (const QPointF &star : stars) {
        const qreal r = (n++ % 3 == 0) ? 2.6 : 1.6;
        painter.setBrush(QColor(255, 255, 240, 230));
        painter.drawEllipse(QPointF(star.x() * w, star.y() * h), r, r);
    }

    // The crescent moon: a bright disc with a disc of sky taken out of it.
    painter.setBrush(QColor(255, 242, 170));
    painter.drawPath(painting::crescent(QPointF(w * 0.9, h * 0.12), 30, QPointF(12, -8), 27));

    // Clouds drifting over the horizon.
    painter.setBrush(QColor(255, 255, 255, 150));
    for (const QPointF &cloud :
         {QPointF(0.1, 0.92), QPointF(0.34, 0.97), QPointF(0.66, 0.95), QPointF(0.92, 0.9)}) {
        const QPointF c(cloud.x() * w, cloud.y() * h);
        painter.drawEllipse(c, 70, 26);
        painter.drawEllipse(c + QPointF(-45, 8), 44, 20);
        painter.drawEllipse(c + QPointF(48, 6), 50, 22);
    }

    // The title ribbon with a heart at each end.
    const QRectF ribbon(w * 0.5 - 150, 52, 300, 52);
    painter.setBrush(QColor(255, 255, 255, 200));
    painter.setPen(QPen(QColor(226, 150, 170), 2));
    painter.drawRoundedRect(ribbon, 26, 26);
    for (const qreal x : {ribbon.left() + 30, ribbon.right() - 30}) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(232, 90, 120));
        painter.drawPath(painting::heart(QPointF(x, ribbon.center().y() + 1), 14));
    }
    painter.setFont(painting::brushFont(26));
    painter.setPen(QColor(170, 50, 90));
    painter.drawText(ribbon, Qt::AlignCenter, QStringLiteral("宝宝出生资料"));

    // The card under the data: light enough that every label and value reads clearly.
    painter.setPen(QPen(QColor(255, 255, 255, 230), 1.5));
    painter.setBrush(QColor(255, 255, 255, 185));
    painter.drawRoundedRect(QRectF(CardLeft, 146, RightEdge + 16 - CardLeft, 270), 16, 16);

    // Two small footprints in the card's free corner.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(240, 170, 185, 170));
    for (const QPointF &foot : {QPointF(140, 388), QPointF(168, 372)}) {
        painter.drawEllipse(foot, 8, 12);
        for (int toe = 0; toe < 5; ++toe)
            painter.drawEllipse(foot + QPointF(-8 + toe * 4, -16 + std::abs(toe - 2)), 1.8, 2.2);
    }
    return pixmap;
}
