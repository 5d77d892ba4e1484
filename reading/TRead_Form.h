#pragma once

#include "core/SchemaCheck.h"
#include "ui/Navigator.h"
#include "ui/TTP_Form2.h"

#include <QHash>

class QLabel;
class QTabWidget;
namespace cradix {
class ReadingPage;
}

// The read-text-archive window: on each of its ten tabs a read-only grid of every saved record of
// one kind (the education tab has two, on its own bottom tabs), with a button that opens the
// reader of that kind and one that deletes the selected row. Each tab reads its table again
// whenever it is shown, so that rows saved elsewhere meanwhile appear, and the tab in front whenever
// a write to its table has committed. The account book tab also shows the total income and expense.
// A record of any of its tables can be selected by its key. Each grid is named after its tab for
// screen readers ("生活日记列表").
class TRead_Form : public TTP_Form2, public cradix::RecordView
{
    Q_OBJECT

public:
    explicit TRead_Form(QWidget *parent = nullptr);

    // What each page names, for the descriptor checks: the table and columns its grid reads, its
    // tab page, grid and buttons.
    static QList<cradix::DescriptorRow> descriptorRows();

    // Brings the record's page to the front, read anew, with the record's row selected.
    bool selectRecord(const cradix::RecordRef &record) override;

protected:
    // Reads the tab in view again.
    void FormShow() override;

private:
    void buildEducationTab();
    void buildTotalsPanel(cradix::ReadingPage *accounts);
    // The show step of the tab in view: re-reads its grid (and the totals on the account book).
    void showTabInView();
    void showAccountTotals();
    cradix::ReadingPage *pageInView() const;

    QTabWidget *m_educationPages = nullptr;
    QHash<const QWidget *, cradix::ReadingPage *> m_pages; // by the tab page holding them
    QLabel *m_income = nullptr;
    QLabel *m_expense = nullptr;
};
