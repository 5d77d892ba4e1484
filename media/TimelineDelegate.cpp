#include "TimelineDelegate.h"

#include "MediaIcons.h"
#include "TimelineModel.h"

#include <QPainter>
#include <QPainterPath>

namespace cradix {

namespace {

using RowType = TimelineModel::RowType;

// A tag's colour for each kind of record, so that a glance tells a diary from an exam.
QColor tagColour(const QString &kind)
{
    static const QHash<QString, QColor> colours = {
        {"生活日记", QColor(92, 140, 214)},   {"体检", QColor(72, 168, 120)},
        {"疾病", QColor(214, 98, 92)},        {"意外伤害", QColor(226, 132, 60)},
        {"宝宝账本", QColor(150, 130, 70)},   {"庆典", QColor(214, 86, 150)},
        {"教育", QColor(110, 110, 200)},      {"获奖", QColor(200, 160, 20)},
        {"宝宝大事记", QColor(170, 90, 200)}, {"家族大事记", QColor(120, 100, 170)},
        {"社会大事记", QColor(110, 120, 130)}, {"家族成员", QColor(80, 150, 160)},
        {"照片", QColor(60, 150, 200)},       {"视频", QColor(40, 120, 170)},
    };
    return colours.value(kind, QColor(120, 120, 120));
}

// The font grown or shrunk by `factor`, whether it is sized in points or (by the style sheet) in
// pixels.
QFont scaled(QFont font, qreal factor)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    else if (font.pixelSize() > 0)
        font.setPixelSize(qRound(font.pixelSize() * factor));
    return font;
}

} // namespace

TimelineDelegate::TimelineDelegate(QObject *parent)
    : QStyledItemDelegate(parent), m_photo(mediaicons::photo(PictureBox).pixmap(PictureBox)),
      m_video(mediaicons::video(PictureBox).pixmap(PictureBox))
{
}

QSize TimelineDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The list stretches every row to its width: only the height is the row's own.
    Q_UNUSED(option);
    constexpr int width = 1;
    switch (RowType(index.data(TimelineModel::RowTypeRole).toInt())) {
    case RowType::TodayHeader:
    case RowType::YearHeader:
        return {width, 32};
    case RowType::MonthHeader:
        return {width, 26};
    case RowType::TodayEmpty:
        return {width, 26};
    case RowType::Record:
        break;
    }
    return {width, index.data(TimelineModel::MediaRole).toInt() ? PictureBox.height() + 6 : 26};
}

void TimelineDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const RowType type = RowType(index.data(TimelineModel::RowTypeRole).toInt());
    const QRect r = option.rect;
    const QPalette &palette = option.palette;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QFont font = option.font;

    switch (type) {
    case RowType::TodayHeader:
    case RowType::YearHeader: {
        painter->fillRect(r.adjusted(0, 2, 0, 0), type == RowType::TodayHeader ? QColor(255, 226, 196)
                                                                               : QColor(204, 204, 255));
        font = scaled(font, 1.25);
        font.setBold(true);
        painter->setFont(font);
        painter->setPen(QColor(40, 40, 90));
        painter->drawText(r.adjusted(10, 2, -10, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          index.data(Qt::DisplayRole).toString());
        if (type == RowType::YearHeader) {
            QFont small = option.font;
            painter->setFont(small);
            painter->drawText(r.adjusted(10, 2, -12, 0), Qt::AlignRight | Qt::AlignVCenter,
                              QStringLiteral("%1 条记录").arg(index.data(TimelineModel::CountRole).toInt()));
        }
        break;
    }
    case RowType::MonthHeader: {
        font.setBold(true);
        painter->setFont(font);
        painter->setPen(QColor(60, 60, 140));
        const QString month = index.data(Qt::DisplayRole).toString();
        painter->drawText(r.adjusted(18, 0, -10, 0), Qt::AlignLeft | Qt::AlignVCenter, month);
        const int monthWidth = QFontMetrics(font).horizontalAdvance(month);
        painter->setFont(option.font);
        painter->setPen(QColor(110, 110, 150));
        painter->drawText(r.adjusted(18 + monthWidth + 14, 0, -10, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          index.data(TimelineModel::AgeRole).toString());
        painter->setPen(QColor(210, 210, 235));
        painter->drawLine(r.left() + 14, r.bottom(), r.right() - 10, r.bottom());
        break;
    }
    case RowType::TodayEmpty:
        painter->setPen(palette.color(QPalette::Disabled, QPalette::Text));
        painter->drawText(r.adjusted(34, 0, -10, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          index.data(Qt::DisplayRole).toString());
        break;
    case RowType::Record: {
        const bool selected = option.state & QStyle::State_Selected;
        if (selected)
            painter->fillRect(r, palette.color(QPalette::Highlight));
        else if (option.state & QStyle::State_MouseOver)
            painter->fillRect(r, QColor(238, 238, 252));
        const QColor ink = palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        // The line of time down the left, a dot per record.
        painter->setPen(QPen(QColor(180, 180, 220), 2));
        painter->drawLine(r.left() + 22, r.top(), r.left() + 22, r.bottom());
        const QString kind = index.data(TimelineModel::KindRole).toString();
        painter->setBrush(tagColour(kind));
        painter->setPen(Qt::NoPen);
        painter->drawEllipse(QPoint(r.left() + 22, r.center().y()), 4, 4);

        int x = r.left() + 34;
        painter->setFont(font);
        painter->setPen(ink);
        const QString date = index.data(TimelineModel::DateRole).toString();
        painter->drawText(QRect(x, r.top(), 76, r.height()), Qt::AlignLeft | Qt::AlignVCenter, date);
        x += 80;

        const QFont tagFont = scaled(font, 0.9);
        const QFontMetrics tagMetrics(tagFont);
        const QRect tag(x, r.center().y() - tagMetrics.height() / 2 - 2, 74, tagMetrics.height() + 4);
        QPainterPath pill;
        pill.addRoundedRect(tag, 4, 4);
        painter->fillPath(pill, tagColour(kind));
        painter->setFont(tagFont);
        painter->setPen(Qt::white);
        painter->drawText(tag, Qt::AlignCenter, kind);
        x += 84;

        const int media = index.data(TimelineModel::MediaRole).toInt();
        if (media) {
            const QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
            const QPixmap &shown = picture.isNull() ? (media == 1 ? m_photo : m_video) : picture;
            const QSize size = shown.deviceIndependentSize().toSize().scaled(PictureBox, Qt::KeepAspectRatio);
            const QRect box(x + (PictureBox.width() - size.width()) / 2, r.center().y() - size.height() / 2,
                            size.width(), size.height());
            painter->drawPixmap(box, shown);
            x += PictureBox.width() + 10;
        }
        painter->setFont(font);
        painter->setPen(ink);
        const QString title = index.data(Qt::DisplayRole).toString();
        const QRect titleBox(x, r.top(), r.right() - 8 - x, r.height());
        painter->drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          QFontMetrics(font).elidedText(title, Qt::ElideRight, titleBox.width()));
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(QPen(palette.color(QPalette::Highlight).darker(130), 1, Qt::DotLine));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(r.adjusted(0, 0, -1, -1));
        }
        break;
    }
    }
    painter->restore();
}

} // namespace cradix
