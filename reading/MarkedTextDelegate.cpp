#include "MarkedTextDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QPoint>

namespace cradix {

MarkedTextDelegate::MarkedTextDelegate(int markRole, QObject *parent) : QStyledItemDelegate(parent), m_markRole(markRole)
{
}

void MarkedTextDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QVariant mark = index.data(m_markRole);
    if (!mark.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    item.text.clear();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget).adjusted(3, 0, -3, 0);
    const QPoint at = mark.toPoint();
    const int start = qBound(0, at.x(), int(text.size()));
    const int length = qBound(0, at.y(), int(text.size()) - start);
    const QString parts[3] = {text.left(start), text.mid(start, length), text.mid(start + length)};

    QFont plain = item.font;
    QFont bold = plain;
    bold.setBold(true);
    const bool selected = item.state & QStyle::State_Selected;
    const QColor ink = item.palette.color(QPalette::Normal, selected ? QPalette::HighlightedText : QPalette::Text);

    painter->save();
    painter->setClipRect(area);
    int x = area.left();
    for (int i = 0; i < 3 && x < area.right(); ++i) {
        if (parts[i].isEmpty())
            continue;
        const QFont &font = i == 1 ? bold : plain;
        const QFontMetrics metrics(font);
        const int room = area.right() - x;
        QString piece = parts[i];
        if (metrics.horizontalAdvance(piece) > room)
            piece = metrics.elidedText(piece, Qt::ElideRight, room);
        const int width = metrics.horizontalAdvance(piece);
        const QRect box(x, area.top(), width, area.height());
        if (i == 1) {
            painter->fillRect(box.adjusted(-1, 2, 1, -2), QColor(255, 236, 140));
            painter->setPen(QColor(40, 30, 0));
        } else {
            painter->setPen(ink);
        }
        painter->setFont(font);
        painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, piece);
        x += width;
    }
    painter->restore();
}

} // namespace cradix
