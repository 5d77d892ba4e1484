#include "HealthRecordForm.h"

#include "ui/Form.h"

#include "ui/Guard.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

HealthRecordForm::HealthRecordForm(cradix::HealthRecord record, QWidget *parent) : TTP_Form3(parent)
{
    const cradix::HealthRecordWindow &window = cradix::healthRecordWindow(record);
    setObjectName(window.kind);
    setWindowTitle(window.caption);
    setGroupCaption(window.form.groupCaption);
    m_form = new cradix::Form(window.form, groupBox(), fieldsLayout(), button1());
    addLineAboveButtons(m_form->missingFieldsLine());
    cradix::connectGuarded(button2(), &QPushButton::clicked, this, [this] { close(); });
}

void HealthRecordForm::FormShow()
{
    m_form->reset(false);
}
