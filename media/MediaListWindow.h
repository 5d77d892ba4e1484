#pragma once

#include "ui/TTP_Form3.h"

#include <vector>

class QPushButton;

namespace cradix {
class StripedGrid;

// A column of a media list's grid.
struct MediaListColumn
{
    const char *name;
    const char *title;
    int width;
    bool centred; // the cells; titles are always centred
};

// What sets one media list window apart.
struct MediaListDescriptor
{
    const char *caption; // of the window and, framed by blanks, of its group box
    const char *table;
    std::vector<MediaListColumn> columns;
};

// A window listing every link of one media table in a striped grid, in stored order: "展开阅读"
// opens the album browser, "删除选项" removes the selected link (never the file), "编辑档案" goes
// back to the edit-archive window. The grid is read again each time the window is shown.
class MediaListWindow : public TTP_Form3
{
    Q_OBJECT

public:
    MediaListWindow(const MediaListDescriptor &descriptor, QWidget *parent);

    StripedGrid *grid() const { return m_grid; }

protected:
    // Reads the grid again.
    void FormShow() override;

private:
    // Reads the whole table again and makes the row at `row` current (the last one when there
    // are fewer rows).
    void reload(int row = 0);
    void arrangeColumns();
    void Button1Click();
    void Button2Click();

    const MediaListDescriptor &m_descriptor;
    class Model;
    Model *m_model = nullptr;
    StripedGrid *m_grid = nullptr;
};

} // namespace cradix
