#include "TBirth_Form.h"

#include "ui/Form.h"
#include "EntryWindowForms.h"

#include "core/ProgramLinks.h"
#include "ui/Desktop.h"
#include "ui/Guard.h"
#include "ui/Navigator.h"
#include "ui/WindowFrame.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton *createFlatButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setProperty("role", QStringLiteral("link"));
    button->setFixedSize(120, 22);
    return button;
}

QPushButton *createButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFixedSize(75, 25);
    return button;
}

} // namespace

TBirth_Form::TBirth_Form(QWidget *parent) : TTP_Form01(parent)
{
    setObjectName(QStringLiteral("TBirth_Form"));
    setWindowTitle(QStringLiteral("宝宝出生资料"));

    auto *content = new QVBoxLayout(contentArea());
    content->setContentsMargins(4, 14, 4, 6);
    auto *group
        = new QGroupBox(cradix::frame::framedCaption(cradix::birthDataForm().groupCaption), contentArea());
    group->setObjectName(QStringLiteral("GroupBox1"));
    content->addWidget(group);

    auto *inside = new QVBoxLayout(group);
    inside->setContentsMargins(14, 18, 14, 12);
    auto *fields = new QVBoxLayout;
    fields->setContentsMargins(0, 0, 0, 0);
    inside->addLayout(fields);
    inside->addStretch(1);

    auto *buttons = new QHBoxLayout;
    m_lookUp = createFlatButton(QStringLiteral("SpeedButton1"), QStringLiteral("查询生辰八字"), group);
    QToolButton *periods
        = createFlatButton(QStringLiteral("SpeedButton2"), QStringLiteral("时辰对照表"), group);
    QPushButton *save = createButton(QStringLiteral("Button1"), QStringLiteral("保存"), group);
    QPushButton *back = createButton(QStringLiteral("Button2"), QStringLiteral("返回"), group);
    buttons->addWidget(m_lookUp);
    buttons->addWidget(periods);
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addSpacing(60);
    buttons->addWidget(back);
    buttons->addSpacing(40);
    inside->addLayout(buttons);

    m_form = new cradix::Form(cradix::birthDataForm(), group, fields, save);
    // Why Save waits stands just above the button row, over Save: the row itself has no room to
    // spare beside a side panel of full width.
    inside->insertWidget(inside->indexOf(buttons), m_form->missingFieldsLine());
    // After a save the window has done its work.
    cradix::connectGuarded(m_form, &cradix::Form::saved, this, [this] { close(); });
    cradix::connectGuarded(back, &QPushButton::clicked, this, [this] { close(); });
    cradix::connectGuarded(m_lookUp, &QToolButton::clicked, this, &TBirth_Form::SpeedButton1Click);
    // The period table is a window of its own: the navigation opens it.
    cradix::connectGuarded(periods, &QToolButton::clicked, this,
                           [periods] { cradix::navigator().trigger(periods); });
}

void TBirth_Form::FormShow()
{
    m_lookUp->setEnabled(!cradix::ProgramLinks::read().baziPage.isEmpty());
    m_form->reset(false);
}

void TBirth_Form::SpeedButton1Click()
{
    const QUrl page = cradix::ProgramLinks::read().baziPage;
    if (!page.isEmpty())
        cradix::desktop().openUrl(page);
}
