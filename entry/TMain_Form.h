#pragma once

#include "ui/TTP_Form2.h"

#include <vector>

namespace cradix {
class EntryTab;
}

// The edit-archive window, the program's main window: one entry form per record kind on its ten
// tabs. Each showing of a tab, and each showing of the window, resets the tab in view.
class TMain_Form : public TTP_Form2
{
    Q_OBJECT

public:
    explicit TMain_Form(QWidget *parent = nullptr);

    // The entry form of tab 1 … 10.
    cradix::EntryTab *entryTab(int number) const;

protected:
    // Resets the tab in view.
    void FormShow() override;

private:
    void FormCreate();

    std::vector<cradix::EntryTab *> m_tabs;
};
