#include "TTP_Form4.h"

#include "TTP_Form01.h"
#include "WindowFrame.h"

#include "ui/Guard.h"

#include <QFrame>
#include <QGroupBox>
#include <QMenuBar>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace frame = cradix::frame;

TTP_Form4::TTP_Form4(QWidget *owner) : QMainWindow(nullptr)
{
    setWindowTitle(QStringLiteral("树状阅读模板"));
    frame::setFixedWindowFlags(this);
    frame::addEmptyMenus(menuBar());

    const frame::Frame parts
        = frame::createFrame(this, QStringLiteral("BannerPanel"), QStringLiteral("Panel1"));
    QFrame *panel = parts.leftPanel;
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    m_tree = new QTreeWidget(panel);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setIndentation(19);
    m_tree->setHeaderHidden(true);
    panelLayout->addWidget(m_tree);

    auto *contentLayout = new QVBoxLayout(parts.content);
    contentLayout->setContentsMargins(4, 12, 4, 4);
    m_groupBox = new QGroupBox(parts.content);
    m_groupBox->setObjectName(QStringLiteral("GroupBox1"));
    contentLayout->addWidget(m_groupBox);

    setFixedSize(TTP_Form01::ClientSize.width(),
                 TTP_Form01::ClientSize.height() + frame::menuBarHeight(menuBar()));
    frame::centreOnFirstShow(this, owner ? owner->window() : nullptr);
}

void TTP_Form4::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (frame::isProgramShow(event))
        cradix::runGuarded([this] { FormShow(); });
}
