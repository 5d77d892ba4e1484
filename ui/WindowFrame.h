#pragma once

#include <QList>
#include <QSize>
#include <QString>

#include <utility>

class QFrame;
class QHBoxLayout;
class QMainWindow;
class QMenuBar;
class QLabel;
class QShowEvent;
class QWidget;

// Pieces every window template shares.
namespace cradix::frame {

// The flags of a fixed-size window with the system menu only.
void setFixedWindowFlags(QWidget *window, bool minimiseBox = false);

// Makes `dialog` a dialog of a fixed `size` whose title bar holds only the close box.
void setFixedDialog(QWidget *dialog, const QSize &size);

// The banner across the top of a window: a frame named `name` holding Image1.
QFrame *createBanner(QWidget *parent, const QString &name = QStringLiteral("Panel1"));

// The client area shared by the window templates: the banner, then a left panel and the content
// area on either side of Splitter1. The splitter may narrow the left panel down to 5 pixels but
// never widen it past 220.
struct Frame
{
    QFrame *leftPanel;
    QWidget *content;
};
Frame createFrame(QMainWindow *window, const QString &bannerName, const QString &leftPanelName);

// Places `window` at the centre of `over` (or of its screen when `over` is null or hidden).
void centre(QWidget *window, const QWidget *over = nullptr);
// Centres `window` the first time it is shown, over `over` while that window exists and is visible.
void centreOnFirstShow(QWidget *window, const QWidget *over = nullptr);

// Shows at once the controls just built into `parent` while it is on screen (Qt would show them at
// the next turn of the event loop), and lays them out, so that they can be used right away.
void showBuiltContent(QWidget *parent);

// Whether a show event is the program showing the window (show()), as opposed to the window
// system bringing it back after the user minimised it. Show handlers that reset or rebuild run on
// the first kind only, so that a restore never loses what the user typed.
bool isProgramShow(const QShowEvent *event);

// The five top-level menus without items of the tree-reading and health-archive windows.
void addEmptyMenus(QMenuBar *bar);

// Keeps a menu of `bar` hidden while none of its items is shown (an empty menu too), so that no menu
// opens onto nothing, and the bar hidden while none of its menus is shown. It follows the items as
// they are added, removed, shown and hidden.
void hideMenusWithNothingToOpen(QMenuBar *bar);

// The height the menu bar takes in its window: none while it is hidden.
int menuBarHeight(const QMenuBar *bar);

// A row of buttons, each with its left edge at the given distance from the start of the row, and
// the rest of the row empty.
QHBoxLayout *buttonRowAt(const QList<std::pair<QWidget *, int>> &buttonsAtX);

// A group-box caption framed by three blanks on each side: "   添加：课业考试成绩   ".
QString framedCaption(const QString &caption);

} // namespace cradix::frame
