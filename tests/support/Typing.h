#pragma once

#include <QString>

class QComboBox;
class QWidget;

// Types text into a widget as a user would, one key event per character. Qt's keyClicks cannot
// carry Chinese, so every character travels as the text of its own key event.
void typeText(QWidget *widget, const QString &text);

// Picks an item of a choice box by its text, as a user does with the list; fails the test when the
// box has no such item.
void chooseItem(QComboBox *box, const QString &text);
