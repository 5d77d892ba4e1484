#include "TTP_Form4.h"

#include "TTP_Form01.h"
#include "WindowFrame.h"

#include <QFrame>
#include <QGroupBox>
#include <QMenuBar>
#include <QTreeWidget>
#include <QVBoxLayout>

TTP_Form4::TTP_Form4(QWidget *owner) : QMainWindow(nullptr), m_owner(owner)
{
    setWindowTitle(QStringLiteral("树状阅读模板"));
    WindowFrame::setFixedWindowFlags(this);
    WindowFrame::addEmptyMenus(menuBar());

    const WindowFrame::Frame frame = WindowFrame::createFrame(this, QStringLiteral("Panel1"));
    QFrame *panel = frame.leftPanel;
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    m_tree = new QTreeWidget(panel);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setIndentation(19);
    m_tree->setHeaderHidden(true);
    panelLayout->addWidget(m_tree);

    auto *contentLayout = new QVBoxLayout(frame.content);
    contentLayout->setContentsMargins(4, 12, 4, 4);
    m_groupBox = new QGroupBox(frame.content);
    m_groupBox->setObjectName(QStringLiteral("GroupBox1"));
    contentLayout->addWidget(m_groupBox);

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
