#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Filling in and reading back a window's fields as a user does, by the fields' object names.

// Types into a line or memo (after emptying it), picks an item of a choice box by its text, or sets
// a date picker to an ISO date ("2009-08-16"). Fails the test on a missing or unknown control.
void enter(QWidget *window, const QString &name, const QString &value);
// Pairs of control name and value, entered in order.
void enterAll(QWidget *window, const QStringList &pairs);
// What a field shows: a line's or memo's text, a choice box's text ("请选择" while nothing is
// picked), a date picker's date as ISO text.
QString textOf(QWidget *window, const QString &name);
