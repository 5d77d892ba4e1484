#pragma once

#include <QLabel>

class QAbstractItemView;

namespace cradix {

// A line or two of text in the middle of a list or grid that has no rows, saying what to do
// (where to add what it would show). It covers the view's visible area, shows itself while the
// view's model has no rows and hides itself as soon as one comes. Its text is plain text. Make it
// after the view has its model.
class EmptyNote : public QLabel
{
    Q_OBJECT

public:
    explicit EmptyNote(QAbstractItemView *view, const QString &text = {});

    // What the note says; an empty text keeps it hidden.
    void setNote(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();
    void refresh();

    QAbstractItemView *m_view;
};

} // namespace cradix
