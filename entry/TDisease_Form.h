#pragma once

#include "HealthRecordForm.h"

// "宝宝疾病记录": one row of tb_Disease per save.
class TDisease_Form : public HealthRecordForm
{
    Q_OBJECT

public:
    explicit TDisease_Form(QWidget *parent = nullptr)
        : HealthRecordForm(cradix::HealthRecord::Disease, parent)
    {}
};
