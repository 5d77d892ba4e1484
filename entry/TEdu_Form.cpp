#include "TEdu_Form.h"

#include "ui/Form.h"
#include "EntryWindowForms.h"

#include "ui/Guard.h"
#include "ui/WindowFrame.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TEdu_Form::TEdu_Form(QWidget *parent) : TTP_Form3(parent)
{
    setObjectName(QStringLiteral("TEdu_Form"));
    setWindowTitle(QStringLiteral("添加：课业考试成绩"));
    setGroupCaption(cradix::examForm().groupCaption);
    // The upper box saves; returning is the lower box's.
    button2()->hide();
    m_exam = new cradix::Form(cradix::examForm(), groupBox(), fieldsLayout(), button1());
    fieldsLayout()->addStretch(1);
    addLineAboveButtons(m_exam->missingFieldsLine());

    auto *totals
        = new QGroupBox(cradix::frame::framedCaption(QStringLiteral("添加：大考成绩")), contentArea());
    totals->setObjectName(QStringLiteral("GroupBox2"));
    // The exam keeps the room it needs; the totals take the rest.
    static_cast<QBoxLayout *>(contentArea()->layout())->addWidget(totals, 1);

    auto *grid = new QGridLayout(totals);
    grid->setContentsMargins(40, 14, 30, 10);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    int row = 0;
    for (const cradix::ExamTotal &total : cradix::examTotals()) {
        auto *label = new QLabel(total.label, totals);
        label->setProperty("role", QStringLiteral("label"));
        grid->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
        auto *field = new QHBoxLayout;
        field->setContentsMargins(0, 0, 0, 0);
        grid->addLayout(field, row, 1);
        auto *save = new QPushButton(QStringLiteral("保存"), totals);
        save->setObjectName(total.button);
        save->setFixedSize(75, 25);
        grid->addWidget(save, row, 2);
        m_totals << new cradix::Form(total.form, totals, field, save);
        ++row;
    }
    auto *back = new QPushButton(QStringLiteral("返回"), totals);
    back->setObjectName(QStringLiteral("Button6"));
    back->setFixedSize(75, 25);
    grid->addWidget(back, row - 1, 4);
    grid->setRowStretch(row, 1); // the rows keep together at the top
    grid->setColumnMinimumWidth(1, 150);
    grid->setColumnStretch(3, 1);
    cradix::connectGuarded(back, &QPushButton::clicked, this, [this] { close(); });
}

void TEdu_Form::FormShow()
{
    m_exam->reset(false);
    for (cradix::Form *total : std::as_const(m_totals))
        total->reset(false);
}
