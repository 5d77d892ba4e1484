#include "TTP_Form3.h"

#include "WindowFrame.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TTP_Form3::TTP_Form3(QWidget *parent) : TTP_Form01(parent)
{
    setWindowTitle(QStringLiteral("用于弹出窗体的统一模板"));

    auto *layout = new QVBoxLayout(contentArea());
    layout->setContentsMargins(4, 8, 4, 4);
    m_groupBox = new QGroupBox(contentArea());
    m_groupBox->setObjectName(QStringLiteral("GroupBox1"));
    layout->addWidget(m_groupBox);

    m_inside = new QVBoxLayout(m_groupBox);
    m_fields = new QVBoxLayout;
    m_inside->addLayout(m_fields, 1);

    auto *buttons = m_buttonRow = new QHBoxLayout;
    buttons->addStretch(1);
    m_button1 = new QPushButton(QStringLiteral("保存"), m_groupBox);
    m_button1->setObjectName(QStringLiteral("Button1"));
    m_button2 = new QPushButton(QStringLiteral("返回"), m_groupBox);
    m_button2->setObjectName(QStringLiteral("Button2"));
    for (QPushButton *button : {m_button1, m_button2}) {
        button->setFixedSize(75, 25);
        buttons->addWidget(button);
        buttons->addSpacing(50);
    }
    buttons->addStretch(1);
    m_inside->addLayout(buttons);
}

void TTP_Form3::putButtonsOnTop()
{
    m_inside->removeItem(m_buttonRow);
    m_buttonRow->setParent(nullptr);
    m_inside->insertLayout(0, m_buttonRow);
}

void TTP_Form3::putButtonsOnTop(int button1X, int button2X)
{
    m_buttonRow->removeWidget(m_button1);
    m_buttonRow->removeWidget(m_button2);
    const int left = m_inside->contentsMargins().left();
    m_buttonRow = cradix::frame::buttonRowAt({{m_button1, button1X - left}, {m_button2, button2X - left}});
    m_fields->insertLayout(0, m_buttonRow);
}

void TTP_Form3::addButtonAfterButton2(QPushButton *button)
{
    const int after = m_buttonRow->indexOf(m_button2) + 1;
    m_buttonRow->insertSpacing(after, 15);
    m_buttonRow->insertWidget(after + 1, button);
}

void TTP_Form3::setGroupCaption(const QString &caption)
{
    m_groupBox->setTitle(cradix::frame::framedCaption(caption));
}

void TTP_Form3::addLineAboveButtons(QWidget *line)
{
    const int row = m_inside->indexOf(m_buttonRow);
    m_inside->insertWidget(row < 0 ? m_inside->count() : row, line);
}
