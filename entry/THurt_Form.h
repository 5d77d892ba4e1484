#pragma once

#include "HealthRecordForm.h"

// "宝宝意外伤害记录": one row of tb_Hurt per save.
class THurt_Form : public HealthRecordForm
{
    Q_OBJECT

public:
    explicit THurt_Form(QWidget *parent = nullptr) : HealthRecordForm(cradix::HealthRecord::Injury, parent) {}
};
