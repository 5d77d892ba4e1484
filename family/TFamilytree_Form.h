#pragma once

#include "ui/TTP_Form01.h"

#include <array>

class QTabWidget;
namespace cradix {
class Form;
}

// The family member entry window: one tab per family branch, each with the same form for one
// relative of the child. Each showing of a tab (the first one too, when the window opens) clears
// it, so that what was typed on a tab is gone when the user comes back to it.
class TFamilytree_Form : public TTP_Form01
{
    Q_OBJECT

public:
    explicit TFamilytree_Form(QWidget *parent = nullptr);

    QTabWidget *pageControl() const { return m_pageControl; }
    // The form of branch tab 1 … 4.
    cradix::Form *memberTab(int number) const;

protected:
    // Clears the tab in view.
    void FormShow() override;

private:
    void TabSheetShow(int index);

    QTabWidget *m_pageControl = nullptr;
    std::array<cradix::Form *, 4> m_tabs = {};
};
