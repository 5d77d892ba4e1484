#pragma once

#include <QComboBox>

namespace cradix {

// A choice box with a fixed list: it reads "请选择" until the user picks an item, and a value can
// only be picked from the list with the mouse or the arrow keys; typed characters, Backspace and
// Delete change nothing.
class ChoiceBox : public QComboBox
{
    Q_OBJECT

public:
    static inline const QString Placeholder = QStringLiteral("请选择");

    explicit ChoiceBox(QWidget *parent = nullptr);

    // The picked item's text, or "请选择" while nothing is picked.
    QString text() const;
    // Picks the item with this text; an empty text or one that is not an item shows "请选择".
    void setText(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace cradix
