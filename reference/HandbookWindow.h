#pragma once

#include "HandbookDescriptor.h"

#include "ui/TTP_Form4.h"

#include <QList>
#include <QSqlRecord>

class QLabel;
class QPlainTextEdit;
class QToolButton;
class QTreeWidgetItem;

namespace cradix {

// A read-only handbook: the categories of its reference table with their article titles (the
// birthday handbook: days) in the tree, and the chosen article's text beside it. Built from one
// descriptor; the four handbook windows differ only in theirs. The birthday handbook adds a
// title line and the two stepping pictures "上一项" and "下一项" that walk through the articles
// of the chosen day and stay at the ends.
class HandbookWindow : public TTP_Form4
{
    Q_OBJECT

public:
    HandbookWindow(const HandbookDescriptor &descriptor, QWidget *owner);

    const HandbookDescriptor &descriptor() const { return m_descriptor; }

protected:
    // Builds the tree and empties the article.
    void FormShow() override;

private:
    // TreeView1Click, TreeView1Change: shows the first article of the selected node. A category
    // node has none, so it empties the article (and the title line).
    void showArticle(QTreeWidgetItem *node);
    // Image2MouseUp (+1), Image3MouseUp (-1): the next or previous article of the day.
    void step(int by);
    void showRow(int row);
    void clearArticle();

    const HandbookDescriptor &m_descriptor;
    QPlainTextEdit *m_memo = nullptr;
    QLabel *m_title = nullptr;
    QToolButton *m_previous = nullptr;
    QToolButton *m_next = nullptr;
    QList<QSqlRecord> m_rows; // the articles of the last chosen node
    int m_row = -1;
};

} // namespace cradix
