#pragma once

#include "Fakes.h"

#include <QList>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QTabWidget;
class QWidget;

// Filling in and reading back a window's fields as a user does, by the fields' object names.

// Types into a line or memo (after emptying it), sets a date picker to an ISO date ("2009-08-16"),
// or picks an item of a choice box by its text; an empty text or "请选择" puts the box back at
// "请选择", and a typable box takes a text that is none of its items as typed. Fails the test on a
// missing or unknown control, and on an item a fixed list does not hold.
void enter(QWidget *window, const QString &name, const QString &value);
// Pairs of control name and value, entered in order.
void enterAll(QWidget *window, const QStringList &pairs);
// What a field shows: a line's or memo's text, a choice box's text ("请选择" while nothing is
// picked), a date picker's date as ISO text.
QString textOf(QWidget *window, const QString &name);

// Clicks a button as the user does and returns what the program said meanwhile. A disabled button
// fails the test: the user cannot click it.
QList<Shown> press(QAbstractButton *button, FakePrompter &prompter);

// Clicks tab `index` (from 0) of a tab widget as the user does; fails the test when that tab does
// not come to the front.
void clickTab(QTabWidget *tabs, int index);
