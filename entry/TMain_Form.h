#pragma once

#include "ui/TTP_Form2.h"

#include <array>

namespace cradix {
class Form;
}

// The edit-archive window, the program's main window: one entry form per record kind on its ten
// tabs. Each showing of a tab, and each showing of the window, resets the tab in view. A tab's
// controls are built the first time the tab is shown, so that the window opens quickly.
class TMain_Form : public TTP_Form2
{
    Q_OBJECT

public:
    explicit TMain_Form(QWidget *parent = nullptr);

    // The entry form of tab 1 … 10, built now if it was not yet.
    cradix::Form *entryTab(int number);

protected:
    // Resets the tab in view.
    void FormShow() override;

private:
    void FormCreate();
    void showTab(int index);

    std::array<cradix::Form *, TabCount> m_tabs = {};
};
