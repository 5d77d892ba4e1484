#pragma once

#include <QComboBox>

namespace cradix {

// A choice box with a fixed list: it reads "请选择" until the user picks an item, and a value can
// only be picked from the list with the mouse or the arrow keys; typed characters, Backspace and
// Delete change nothing. A typable box also takes a value typed by the user.
class ChoiceBox : public QComboBox
{
    Q_OBJECT

public:
    static inline const QString Placeholder = QStringLiteral("请选择");

    explicit ChoiceBox(QWidget *parent = nullptr);

    // The picked item's text, or "请选择" while nothing is picked.
    QString text() const;
    // Picks the item with this text; an empty text or one that is not an item shows "请选择".
    // A typable box shows a text that is not an item as typed.
    void setText(const QString &text);

    // Lets the user type a value of their own besides picking one. While its text is blank, the
    // box shows "请选择" greyed and reads "请选择"; a typed value is kept exactly as typed. The line
    // it is typed into, which takes the focus, carries the box's name for screen readers.
    void setTypable(bool typable);

    // What a screen reader calls the box: its accessible name, else the text of the label that
    // names it (its buddy); empty when neither is there.
    QString name() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // The typing line takes the box's name, once the label beside it is there.
    void showEvent(QShowEvent *event) override;
};

} // namespace cradix
