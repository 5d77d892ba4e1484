#pragma once

#include "app/TTP_Form2.h"

// The edit-archive window, the program's main window: one entry form per record kind on its ten
// tabs. Closing it ends the program.
class TMain_Form : public TTP_Form2
{
    Q_OBJECT

public:
    explicit TMain_Form(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
};
