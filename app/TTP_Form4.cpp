#include "TTP_Form4.h"

#include "TTP_Form01.h"
#include "WindowFrame.h"

#include <QFrame>
#include <QGroupBox>
#include <QMenuBar>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

TTP_Form4::TTP_Form4(QWidget *owner) : QMainWindow(nullptr), m_owner(owner)
{
    setWindowTitle(QStringLiteral("树状阅读模板"));
    WindowFrame::setFixedWindowFlags(this);
    WindowFrame::addEmptyMenus(menuBar());

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("ClientArea"));
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(WindowFrame::createBanner(central));

    auto *splitter = new QSplitter(Qt::Horizontal, central);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    splitter->setChildrenCollapsible(false);
    splitter->setHandleWidth(3);

    auto *panel = new QFrame(splitter);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    panel->setMinimumWidth(5);
    panel->setMaximumWidth(TTP_Form01::SidePanelWidth);
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    m_tree = new QTreeWidget(panel);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setIndentation(19);
    m_tree->setHeaderHidden(true);
    panelLayout->addWidget(m_tree);

    auto *content = new QWidget(splitter);
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(4, 12, 4, 4);
    m_groupBox = new QGroupBox(content);
    m_groupBox->setObjectName(QStringLiteral("GroupBox1"));
    contentLayout->addWidget(m_groupBox);

    splitter->addWidget(panel);
    splitter->addWidget(content);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes(
        {TTP_Form01::SidePanelWidth, TTP_Form01::ClientSize.width() - TTP_Form01::SidePanelWidth});
    column->addWidget(splitter, 1);
    setCentralWidget(central);

    setFixedSize(TTP_Form01::ClientSize.width(),
                 TTP_Form01::ClientSize.height() + menuBar()->sizeHint().height());
}

void TTP_Form4::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_placed) {
        WindowFrame::centre(this, m_owner);
        m_placed = true;
    }
}
