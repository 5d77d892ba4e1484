#pragma once

#include <QStyledItemDelegate>

namespace cradix {

// Draws a cell's text with one part of it marked (on a light yellow, in bold): the part a model's
// `markRole` gives as a QPoint (start, length). The text is drawn as plain text, cut with an
// ellipsis where the cell ends. Cells without a mark are drawn as usual.
class MarkedTextDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    MarkedTextDelegate(int markRole, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    int m_markRole;
};

} // namespace cradix
