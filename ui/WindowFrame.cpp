#include "WindowFrame.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QVBoxLayout>
#include <QWidget>

namespace WindowFrame {

void setFixedWindowFlags(QWidget *window, bool minimiseBox)
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                            | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (minimiseBox)
        flags |= Qt::WindowMinimizeButtonHint;
    window->setWindowFlags(flags);
}

QFrame *createBanner(QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("Panel1"));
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

Frame createFrame(QMainWindow *window, const QString &leftPanelName)
{
    constexpr int LeftPanelWidth = 220;
    auto *central = new QWidget(window);
    central->setObjectName(QStringLiteral("ClientArea"));
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(createBanner(central));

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

void addEmptyMenus(QMenuBar *bar)
{
    bar->setObjectName(QStringLiteral("MainMenu1"));
    for (const char *caption : {"宝宝资料", "荣耀家族", "转换模式", "工具", "关于"})
        bar->addMenu(QString::fromUtf8(caption));
}

QString framedCaption(const QString &caption)
{
    return QStringLiteral("   ") + caption + QStringLiteral("   ");
}

} // namespace WindowFrame
