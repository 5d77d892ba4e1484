#include "ChoiceBox.h"

#include "EntryFields.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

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
    if (isEditable())
        return fields::isFilled(currentText()) ? currentText() : Placeholder;
    return currentIndex() < 0 ? Placeholder : currentText();
}

void ChoiceBox::setText(const QString &text)
{
    const int index = text.isEmpty() ? -1 : findText(text, Qt::MatchExactly);
    setCurrentIndex(index);
    if (isEditable() && index < 0)
        setEditText(text == Placeholder ? QString() : text);
}

void ChoiceBox::setTypable(bool typable)
{
    if (typable == isEditable())
        return;
    setEditable(typable);
    if (!typable)
        return;
    // What is typed stays as typed: no completion of the list's items, nothing added to the list.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    lineEdit()->setPlaceholderText(Placeholder);
    lineEdit()->setAccessibleName(name());
    setCurrentIndex(-1);
    setEditText(QString());
}

QString ChoiceBox::name() const
{
    if (!accessibleName().isEmpty())
        return accessibleName();
    const QWidget *holder = parentWidget();
    if (!holder)
        return {};
    for (const QLabel *label : holder->findChildren<QLabel *>()) {
        if (label->buddy() == this)
            return QString(label->text()).remove(u'&');
    }
    return {};
}

void ChoiceBox::showEvent(QShowEvent *event)
{
    if (QLineEdit *line = lineEdit())
        line->setAccessibleName(name());
    QComboBox::showEvent(event);
}

void ChoiceBox::keyPressEvent(QKeyEvent *event)
{
    if (isEditable()) {
        QComboBox::keyPressEvent(event);
        return;
    }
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
