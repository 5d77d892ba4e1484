#pragma once

#include <QColor>
#include <QStringList>

class QTableView;

// Reading and clicking a grid as the user sees it: columns in the order shown, hidden ones left out.

// The texts of a row, column by column as shown.
QStringList rowTexts(const QTableView *view, int row);
// Clicks a row's first shown cell as the user does, after scrolling it into view.
void clickRow(QTableView *view, int row);
// The colour a row is drawn in, read from the screen just inside its first shown cell.
QColor cellColour(QTableView *view, int row);

// The texts of the shown column with this title, row by row as shown; a missing column fails the
// test and gives nothing.
QStringList columnTexts(const QTableView *view, const QString &title);
// Clicks the title of the shown column with this title as the user does. A missing column fails the
// test.
void clickTitle(QTableView *view, const QString &title);
