#include "Grids.h"

#include <QHeaderView>
#include <QImage>
#include <QTableView>
#include <QTest>

namespace {

QModelIndex firstShownCell(const QTableView *view, int row)
{
    return view->model()->index(row, view->horizontalHeader()->logicalIndex(0));
}

} // namespace

QStringList rowTexts(const QTableView *view, int row)
{
    QStringList texts;
    const QHeaderView *header = view->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!header->isSectionHidden(column))
            texts << view->model()->index(row, column).data().toString();
    }
    return texts;
}

void clickRow(QTableView *view, int row)
{
    const QModelIndex cell = firstShownCell(view, row);
    view->scrollTo(cell);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
}

QColor cellColour(QTableView *view, int row)
{
    const QImage picture = view->viewport()->grab().toImage();
    const QRect cell = view->visualRect(firstShownCell(view, row));
    return picture.pixelColor(cell.topLeft() + QPoint(3, 3));
}
