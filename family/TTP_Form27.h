#pragma once

#include "core/SchemaCheck.h"
#include "ui/Navigator.h"
#include "ui/TTP_Form3.h"

namespace cradix {
class TableGrid;
}

// The family member list: every relative saved on the member entry window, in a read-only striped
// grid, with "展开阅读" (the family tree, opened on the selected member), "删除选项" (delete the
// selected member) and "修改" (correct the selected member) above it. The list reads the table again
// each time the program shows it, so that members saved or deleted meanwhile show.
class TTP_Form27 : public TTP_Form3, public cradix::RecordView
{
    Q_OBJECT

public:
    explicit TTP_Form27(QWidget *parent = nullptr);

    cradix::TableGrid *grid() const { return m_grid; }

    // The columns the grid shows, for the descriptor checks.
    static QList<cradix::DescriptorRow> descriptorRows();

    // Selects the member's row.
    bool selectRecord(const cradix::RecordRef &record) override;

protected:
    // Reads the table again.
    void FormShow() override;

private:
    void Button1Click();
    void Button2Click();

    cradix::TableGrid *m_grid = nullptr;
};
