#pragma once

#include "core/SchemaCheck.h"
#include "ui/TTP_Form01.h"

class QTabWidget;
namespace cradix {
class ComparisonChart;
class FiguresPage;
class ShareChart;
} // namespace cradix

// The finance analysis window: the account book as income against expense, the shares of the
// income and the expense items, and the sum of every item. Each tab computes its content again
// whenever it is shown, so that what was booked meanwhile is counted.
class TOFA_Form : public TTP_Form01
{
    Q_OBJECT

public:
    explicit TOFA_Form(QWidget *parent = nullptr);

    QTabWidget *pageControl() const { return m_pages; }

    // What the figures pages' descriptors name, for the descriptor checks.
    static QList<cradix::DescriptorRow> descriptorRows();

protected:
    // Fills the tab in view.
    void FormShow() override;

private:
    void showTabInView();
    void TabSheet1Show();
    void TabSheet2Show();
    void TabSheet3Show();
    void TabSheet4Show();
    void TabSheet5Show();

    QTabWidget *m_pages = nullptr;
    cradix::ComparisonChart *m_comparison = nullptr;
    cradix::ShareChart *m_incomeShares = nullptr;
    cradix::ShareChart *m_expenseShares = nullptr;
    cradix::FiguresPage *m_incomeFigures = nullptr;
    cradix::FiguresPage *m_expenseFigures = nullptr;
};
