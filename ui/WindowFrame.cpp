#include "WindowFrame.h"

#include <QActionEvent>
#include <QEvent>
#include <QFrame>
#include <QPointer>
#include <QShowEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLayout>
#include <QMainWindow>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QVBoxLayout>
#include <QWidget>

namespace cradix::frame {

void setFixedWindowFlags(QWidget *window, bool minimiseBox)
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                            | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (minimiseBox)
        flags |= Qt::WindowMinimizeButtonHint;
    window->setWindowFlags(flags);
}

void setFixedDialog(QWidget *dialog, const QSize &size)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog->setFixedSize(size);
}

QFrame *createBanner(QWidget *parent, const QString &name)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFixedHeight(50);
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *image = new QLabel(panel);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(QPixmap(QStringLiteral(":/look/banner.png")));
    image->setScaledContents(true);
    image->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layout->addWidget(image);
    return panel;
}

Frame createFrame(QMainWindow *window, const QString &bannerName, const QString &leftPanelName)
{
    constexpr int LeftPanelWidth = 220;
    auto *central = new QWidget(window);
    central->setObjectName(QStringLiteral("ClientArea"));
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(createBanner(central, bannerName));

    auto *splitter = new QSplitter(Qt::Horizontal, central);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    splitter->setChildrenCollapsible(false);
    splitter->setHandleWidth(3);

    auto *left = new QFrame(splitter);
    left->setObjectName(leftPanelName);
    left->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    left->setMinimumWidth(5);
    left->setMaximumWidth(LeftPanelWidth);

    auto *content = new QWidget(splitter);
    content->setObjectName(QStringLiteral("ContentArea"));
    splitter->addWidget(left);
    splitter->addWidget(content);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({LeftPanelWidth, window->width() - LeftPanelWidth});
    column->addWidget(splitter, 1);
    window->setCentralWidget(central);
    return {left, content};
}

void centre(QWidget *window, const QWidget *over)
{
    QRect area;
    if (over && over->isVisible())
        area = over->frameGeometry();
    else if (const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid())
        window->move(area.center() - window->rect().center());
}

namespace {

// Centres its window at the first show event, then goes.
class FirstShowPlacer final : public QObject
{
public:
    FirstShowPlacer(QWidget *window, const QWidget *over) : QObject(window), m_over(over)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            centre(static_cast<QWidget *>(watched), m_over.data());
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QPointer<const QWidget> m_over;
};

} // namespace

void centreOnFirstShow(QWidget *window, const QWidget *over)
{
    new FirstShowPlacer(window, over);
}

void showBuiltContent(QWidget *parent)
{
    if (!parent->isVisible())
        return;
    for (QWidget *child : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow() && !child->testAttribute(Qt::WA_WState_ExplicitShowHide))
            child->show();
    }
    if (parent->layout())
        parent->layout()->activate();
}

bool isProgramShow(const QShowEvent *event)
{
    return !event->spontaneous();
}

void addEmptyMenus(QMenuBar *bar)
{
    bar->setObjectName(QStringLiteral("MainMenu1"));
    for (const char *caption : {"宝宝资料", "荣耀家族", "转换模式", "工具", "关于"})
        bar->addMenu(QString::fromUtf8(caption));
    hideMenusWithNothingToOpen(bar);
}

namespace {

bool showsAnItem(const QWidget *holder)
{
    for (const QAction *action : holder->actions()) {
        if (action->isVisible() && !action->isSeparator())
            return true;
    }
    return false;
}

// Shows a menu exactly while it has an item to show, and the bar while it has a menu to show.
class MenuWatcher : public QObject
{
public:
    explicit MenuWatcher(QMenuBar *bar) : QObject(bar), m_bar(bar)
    {
        bar->installEventFilter(this);
        for (QAction *top : bar->actions())
            watch(top);
        updateBar();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::ActionAdded && type != QEvent::ActionChanged && type != QEvent::ActionRemoved)
            return false;
        // The list of actions has changed when the event comes.
        if (watched == m_bar) {
            if (type == QEvent::ActionAdded)
                watch(static_cast<QActionEvent *>(event)->action());
            updateBar();
        } else if (auto *menu = qobject_cast<QMenu *>(watched)) {
            updateMenu(menu);
        }
        return false;
    }

private:
    void watch(QAction *top)
    {
        if (QMenu *menu = top ? top->menu() : nullptr) {
            menu->installEventFilter(this);
            updateMenu(menu);
        }
    }

    void updateMenu(QMenu *menu)
    {
        if (menu)
            menu->menuAction()->setVisible(showsAnItem(menu));
    }

    void updateBar()
    {
        const bool shown = showsAnItem(m_bar);
        if (!m_bar->parentWidget() || m_bar->isVisibleTo(m_bar->parentWidget()) != shown)
            m_bar->setVisible(shown);
    }

    QMenuBar *m_bar;
};

} // namespace

void hideMenusWithNothingToOpen(QMenuBar *bar)
{
    new MenuWatcher(bar);
}

int menuBarHeight(const QMenuBar *bar)
{
    const bool shown = bar->parentWidget() ? bar->isVisibleTo(bar->parentWidget()) : !bar->isHidden();
    return shown ? bar->sizeHint().height() : 0;
}

QString framedCaption(const QString &caption)
{
    return QStringLiteral("   ") + caption + QStringLiteral("   ");
}

QHBoxLayout *buttonRowAt(const QList<std::pair<QWidget *, int>> &buttonsAtX)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    int end = 0; // where the row's last button ends
    for (const auto &[button, x] : buttonsAtX) {
        row->addSpacing(x - end);
        row->addWidget(button);
        end = x + button->width();
    }
    row->addStretch(1);
    return row;
}

} // namespace cradix::frame
