#include "EmptyNote.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QEvent>

namespace cradix {

EmptyNote::EmptyNote(QAbstractItemView *view, const QString &text) : QLabel(view->viewport()), m_view(view)
{
    setObjectName(QStringLiteral("EmptyNote"));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setMargin(12);
    setProperty("role", QStringLiteral("emptyNote"));
    // The rows below stay clickable where the note covers nothing.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A hint, in grey: the look's style sheet would otherwise give it the colour of a label.
    setStyleSheet(QStringLiteral("color: rgb(100, 100, 112);"));
    view->viewport()->installEventFilter(this);
    follow();
    setNote(text);
}

void EmptyNote::setNote(const QString &text)
{
    setText(text);
    refresh();
}

void EmptyNote::follow()
{
    QAbstractItemModel *model = m_view->model();
    if (!model)
        return;
    connect(model, &QAbstractItemModel::rowsInserted, this, &EmptyNote::refresh);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &EmptyNote::refresh);
    connect(model, &QAbstractItemModel::modelReset, this, &EmptyNote::refresh);
    connect(model, &QAbstractItemModel::layoutChanged, this, &EmptyNote::refresh);
}

void EmptyNote::refresh()
{
    const QAbstractItemModel *model = m_view->model();
    const bool empty = !model || model->rowCount() == 0;
    setGeometry(m_view->viewport()->rect());
    setVisible(empty && !text().isEmpty());
}

bool EmptyNote::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view->viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        refresh();
    return QLabel::eventFilter(watched, event);
}

} // namespace cradix
