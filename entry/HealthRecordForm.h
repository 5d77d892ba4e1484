#pragma once

#include "EntryWindowForms.h"

#include "ui/TTP_Form3.h"

namespace cradix {
class Form;
}

// The window that records one illness or one accidental injury: the pop-up template holding the
// record's entry form, saved by the same protocol as the edit-archive tabs. The window stays open
// for the next record after each save; "返回" closes it.
class HealthRecordForm : public TTP_Form3
{
    Q_OBJECT

public:
    cradix::Form *form() const { return m_form; }

protected:
    HealthRecordForm(cradix::HealthRecord record, QWidget *parent);

    // Prepares an empty form: the date at today, the fields empty, the choice boxes at "请选择".
    void FormShow() override;

private:
    cradix::Form *m_form = nullptr;
};
