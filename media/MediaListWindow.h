#pragma once

#include "core/SchemaCheck.h"
#include "ui/Navigator.h"
#include "ui/TTP_Form3.h"
#include "ui/TableModel.h"

#include <QList>
#include <QModelIndex>
#include <QString>

namespace cradix {
class TableGrid;

// What sets one media list window apart.
struct MediaListDescriptor
{
    QString caption; // of the window and, framed by blanks, of its group box
    QString table;
    QList<GridColumn> columns;
    QString emptyNote; // what the empty grid says to do
};

// A window listing every link of one media table in a striped grid, in stored order: "展开阅读"
// opens the album browser, "删除选项" removes the selected link (never the file), "修改" opens the
// selected link for correction in its link dialog's form, "编辑档案" goes back to the edit-archive
// window. The grid is read again each time the window is shown.
class MediaListWindow : public TTP_Form3, public RecordView
{
    Q_OBJECT

public:
    MediaListWindow(const MediaListDescriptor &descriptor, QWidget *parent);

    TableGrid *grid() const { return m_grid; }
    // What a list's descriptor names, for the descriptor checks, on `window`.
    static DescriptorRow rowOf(const MediaListDescriptor &descriptor, const QString &window);

    // Selects the link's row.
    bool selectRecord(const RecordRef &record) override;

protected:
    // Reads the grid again.
    void FormShow() override;

private:
    void Button1Click();
    void Button2Click();
    // Opens the photo viewer on the double-clicked photo.
    void DBGrid1DblClick(const QModelIndex &index);

    QString m_table;
    TableGrid *m_grid = nullptr;
};

} // namespace cradix
