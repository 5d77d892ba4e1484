#pragma once

#include "ui/TTP_Form3.h"

#include <QList>

namespace cradix {
class Form;
}

// "添加：课业考试成绩": school exam scores. The upper box saves one exam per Save into tb_Education
// (the date stays for the next exam of the day); the lower box saves each of the three
// entrance-exam totals on its own into the one row of DaKaochengji, leaving the other two as they
// are. The window stays open after each save; "返回" closes it.
class TEdu_Form : public TTP_Form3
{
    Q_OBJECT

public:
    explicit TEdu_Form(QWidget *parent = nullptr);

    cradix::Form *examForm() const { return m_exam; }
    // The forms of "小升初总分", "中考总分" and "高考总分", in that order.
    const QList<cradix::Form *> &totalForms() const { return m_totals; }

protected:
    void FormShow() override;

private:
    cradix::Form *m_exam = nullptr;
    QList<cradix::Form *> m_totals;
};
