#pragma once

#include "DetailFields.h"
#include "RecordTree.h"

#include <QList>
#include <QString>

namespace cradix {

// One tab of the health archive window: the tree of its table's dates, the details of the record
// selected in it, its delete button and, on the physical-exam tab, the growth reference.
struct HealthTabDescriptor
{
    QString page;    // the tab page: TabSheet1 …
    QString caption; // the tab's caption
    RecordTreeLevels tree;
    QString treeName;     // TreeView1 …
    QString deleteButton; // SpeedButton1 …
    QList<DetailField> fields;
    QString memo = {}; // the read-only memo of the record's long text, if any
    QString memoColumn = {};
    QString memoHeading = {};     // the fixed label above the memo
    bool growthReference = false; // each measure judged by WHO's standards, and the reference
                                  // figures for the child's sex below the details
};

} // namespace cradix
