#pragma once

#include <QString>

class QFrame;
class QMainWindow;
class QMenuBar;
class QLabel;
class QWidget;

// Pieces every window template shares.
namespace WindowFrame {

// The flags of a fixed-size window with the system menu only.
void setFixedWindowFlags(QWidget *window, bool minimiseBox = false);

// The banner across the top of a window (Panel1 holding Image1).
QFrame *createBanner(QWidget *parent);

// The client area shared by the window templates: the banner, then a left panel and the content
// area on either side of Splitter1. The splitter may narrow the left panel down to 5 pixels but
// never widen it past 220.
struct Frame
{
    QFrame *leftPanel;
    QWidget *content;
};
Frame createFrame(QMainWindow *window, const QString &leftPanelName);

// Places `window` at the centre of `over` (or of its screen when `over` is null).
void centre(QWidget *window, const QWidget *over = nullptr);

// The five top-level menus without items of the tree-reading and health-archive windows.
void addEmptyMenus(QMenuBar *bar);

// A group-box caption framed by three blanks on each side: "   添加：课业考试成绩   ".
QString framedCaption(const QString &caption);

} // namespace WindowFrame
