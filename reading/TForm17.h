#pragma once

#include "core/SchemaCheck.h"
#include "ui/Navigator.h"

#include <QMainWindow>

class QTabWidget;
namespace cradix {
class GrowthChartPage;
class HealthTab;
} // namespace cradix

// The health archive window: physical exams, diseases and injuries, each on its own tab as a tree
// of dates with the selected record's details and a delete button; the physical-exam tab also
// shows the growth reference figures for the child's sex, and a last tab draws the growth chart.
// Each tab reads its table again whenever it is shown, and the tab in front whenever a write to what
// it shows has committed.
class TForm17 : public QMainWindow, public cradix::RecordView
{
    Q_OBJECT

public:
    explicit TForm17(QWidget *parent = nullptr);

    QTabWidget *pageControl() const { return m_pages; }

    // What each record tab's descriptor names, for the descriptor checks.
    static QList<cradix::DescriptorRow> descriptorRows();

    // Brings the tab of the record's table to the front, read anew, with the record selected.
    bool selectRecord(const cradix::RecordRef &record) override;

protected:
    void showEvent(QShowEvent *event) override;
    // Shows the physical-exam tab with its tree read anew, and the growth reference.
    void FormShow();

private:
    void showTabInView();

    QTabWidget *m_pages = nullptr;
    QList<cradix::HealthTab *> m_tabs;
    cradix::GrowthChartPage *m_growth = nullptr;
};
