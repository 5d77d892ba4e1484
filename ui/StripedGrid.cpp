#include "StripedGrid.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace cradix {

namespace {

// Paints the stripe under each cell that is not selected, then lets the default drawing put the
// text on it. Selected cells are left to the style, which highlights them.
class StripedRowDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (!(option.state & QStyle::State_Selected)) {
            const int recordNumber = index.row() + 1;
            const QColor stripe
                = recordNumber % 2 == 1 ? option.palette.color(QPalette::Base) : StripedGrid::evenRowColour();
            painter->fillRect(option.rect, stripe);
        }
        QStyledItemDelegate::paint(painter, option, index);
    }
};

} // namespace

StripedGrid::StripedGrid(QWidget *parent) : QTableView(parent)
{
    setItemDelegate(new StripedRowDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(false);
    setWordWrap(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(22);
    horizontalHeader()->setHighlightSections(false);
}

int StripedGrid::neededWidth(int column) const
{
    return qMax(sizeHintForColumn(column), horizontalHeader()->sectionSizeHint(column));
}

} // namespace cradix
