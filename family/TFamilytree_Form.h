#pragma once

#include "ui/TTP_Form01.h"

#include <array>

class QTabWidget;
namespace cradix {
class Form;
}

// The family member entry window: one tab per family branch, each with the same form for one
// relative of the child. What is typed on a tab stays there while the user looks at the other tabs,
// until it is saved (a save empties its tab, the date kept); the window opens with every tab empty.
class TFamilytree_Form : public TTP_Form01
{
    Q_OBJECT

public:
    explicit TFamilytree_Form(QWidget *parent = nullptr);

    QTabWidget *pageControl() const { return m_pageControl; }
    // The form of branch tab 1 … 4.
    cradix::Form *memberTab(int number) const;

protected:
    // Empties every tab: the window is shown afresh.
    void FormShow() override;

private:
    QTabWidget *m_pageControl = nullptr;
    std::array<cradix::Form *, 4> m_tabs = {};
};
