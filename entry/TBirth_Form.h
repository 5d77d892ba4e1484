#pragma once

#include "ui/TTP_Form01.h"

class QToolButton;
namespace cradix {
class Form;
}

// "宝宝出生资料": the child's birth data, the one row of tb_Birthdate. The window opens with the
// stored row (empty when there is none), so that a correction keeps what the user does not retype;
// a save replaces the row and closes the window. "查询生辰八字" opens the look-up page named in
// cradix.ini (disabled while none is), "时辰对照表" the table of the two-hour periods.
class TBirth_Form : public TTP_Form01
{
    Q_OBJECT

public:
    explicit TBirth_Form(QWidget *parent = nullptr);

    cradix::Form *form() const { return m_form; }

protected:
    void FormShow() override;

private:
    void SpeedButton1Click();

    cradix::Form *m_form = nullptr;
    QToolButton *m_lookUp = nullptr;
};
