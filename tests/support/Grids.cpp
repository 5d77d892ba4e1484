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

// The section of the shown column with this title, or -1.
int shownColumn(const QTableView *view, const QString &title)
{
    const QHeaderView *header = view->horizontalHeader();
    for (int column = 0; column < header->count(); ++column) {
        if (!header->isSectionHidden(column)
            && view->model()->headerData(column, Qt::Horizontal).toString() == title)
            return column;
    }
    return -1;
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

QStringList columnTexts(const QTableView *view, const QString &title)
{
    const int column = shownColumn(view, title);
    if (column < 0) {
        QTest::qFail(qPrintable(QStringLiteral("no column titled %1").arg(title)), __FILE__, __LINE__);
        return {};
    }
    QStringList texts;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        texts << view->model()->index(row, column).data().toString();
    return texts;
}

void clickTitle(QTableView *view, const QString &title)
{
    const int column = shownColumn(view, title);
    if (column < 0) {
        QTest::qFail(qPrintable(QStringLiteral("no column titled %1").arg(title)), __FILE__, __LINE__);
        return;
    }
    if (view->model()->rowCount() > 0)
        view->scrollTo(view->model()->index(0, column));
    QHeaderView *header = view->horizontalHeader();
    const QPoint middle(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
}

QColor cellColour(QTableView *view, int row)
{
    const QImage picture = view->viewport()->grab().toImage();
    const QRect cell = view->visualRect(firstShownCell(view, row));
    return picture.pixelColor(cell.topLeft() + QPoint(3, 3));
}
