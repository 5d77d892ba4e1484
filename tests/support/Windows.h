#pragma once

#include <QString>

class QWidget;
class TMain_Form;

// Windows as a test finds them on the screen, and the windows a test leaves behind.

// A new edit-archive window, made the program's main window and shown as at start-up; fails the
// test when it does not come up on screen.
TMain_Form *showMainWindow();

// The visible top-level window known by this name: its object name, or its class name when it has
// no object name of its own. Null when no such window is shown.
QWidget *visibleWindow(const QString &name);

// Deletes what the program released with deleteLater(), such as the windows it closed.
void releaseClosedWindows();

// Deletes every top-level window that has no parent window, shown or hidden.
void deleteAllWindows();
