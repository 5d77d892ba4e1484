#include "ChoiceBox.h"

#include <QKeyEvent>

namespace cradix {

ChoiceBox::ChoiceBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(false);
    setPlaceholderText(Placeholder);
    setCurrentIndex(-1);
    setMaxVisibleItems(20);
}

QString ChoiceBox::text() const
{
    return currentIndex() < 0 ? Placeholder : currentText();
}

void ChoiceBox::setText(const QString &text)
{
    setCurrentIndex(text.isEmpty() ? -1 : findText(text, Qt::MatchExactly));
}

void ChoiceBox::keyPressEvent(QKeyEvent *event)
{
    // Only moving through the list and opening it are keys of a choice box; a keyboard search on
    // typed letters would pick items nobody chose.
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_F4:
        QComboBox::keyPressEvent(event);
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->ignore();
        return;
    default:
        event->accept(); // swallowed: typing, Backspace, Delete, Space
        return;
    }
}

} // namespace cradix
