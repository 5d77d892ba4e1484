#pragma once

#include "DetailFields.h"
#include "RecordTree.h"

#include <QList>
#include <QString>

namespace cradix {

// How a reader arranges its tree in its stored order (the order a reader of records that have no
// date always shows; the others show theirs newest first, in years and months, and offer this one
// as a choice).
enum class AfterBuilding {
    SortedAndExpanded, // both levels sorted by their text, every node expanded
    Expanded,          // every node expanded, in the order the statements return them
    Collapsed,         // left as built, collapsed
};

// One condition of the look-up of a record's linked photo or video: the link table's column and
// the value label holding the value it must equal.
struct LinkCondition
{
    QString column; // 日期, 事件 or 年龄段 of tb_Photo and tb_video
    QString label;
};

// One tree reader: the table it reads as a two-level tree, the details frame of the record
// selected in it, and the buttons that open the record's linked photo and video.
struct TreeReaderDescriptor
{
    QString kind;    // the window class: TTP_Form10 …
    QString caption; // the window's caption
    RecordTreeLevels tree;
    AfterBuilding after = AfterBuilding::Expanded;
    QString storedOrderCaption = "按录入顺序"; // the stored order in the choice above the tree

    QString frameCaption; // the caption of the details frame, blanks included
    QList<DetailField> fields;
    QString memoColumn;
    QString memoHeading = {}; // the fixed label above the memo
    bool memoAcceptsTyping = false;    // typing is allowed, and never stored

    // The photo and video buttons. The key label must be filled (a record is shown) before a
    // button looks anything up; the conditions say which linked rows belong to the record.
    bool hasMediaButtons = true;
    bool mediaButtonsShown = true;
    QString photoCaption = "翻看相关照片";
    QString videoCaption = "观看相关影像";
    QString keyLabel = {};
    QList<LinkCondition> linkedBy = {};

    // The value label that shows a web address and opens it when clicked; nullptr for none.
    QString addressLabel = {};
};

} // namespace cradix
