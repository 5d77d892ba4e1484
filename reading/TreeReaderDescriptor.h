#pragma once

#include "DetailFields.h"
#include "RecordTree.h"

#include <vector>

namespace cradix {

// What a reader does with its tree once it is built.
enum class AfterBuilding {
    SortedAndExpanded, // both levels sorted by their text, every node expanded
    Expanded,          // every node expanded, in the order the statements return them
    Collapsed,         // left as built, collapsed
};

// One condition of the look-up of a record's linked photo or video: the link table's column and
// the value label holding the value it must equal.
struct LinkCondition
{
    const char *column; // 日期, 事件 or 年龄段 of tb_Photo and tb_video
    const char *label;
};

// One tree reader: the table it reads as a two-level tree, the details frame of the record
// selected in it, and the buttons that open the record's linked photo and video.
struct TreeReaderDescriptor
{
    const char *kind;    // the window class: TTP_Form10 …
    const char *caption; // the window's caption
    RecordTreeLevels tree;
    AfterBuilding after = AfterBuilding::Expanded;

    const char *frameCaption; // the caption of the details frame, blanks included
    std::vector<DetailField> fields;
    const char *memoColumn;
    const char *memoHeading = nullptr; // the fixed label above the memo
    bool memoAcceptsTyping = false;    // typing is allowed, and never stored

    // The photo and video buttons. The key label must be filled (a record is shown) before a
    // button looks anything up; the conditions say which linked rows belong to the record.
    bool hasMediaButtons = true;
    bool mediaButtonsShown = true;
    const char *photoCaption = "翻看相关照片";
    const char *videoCaption = "观看相关影像";
    const char *keyLabel = nullptr;
    std::vector<LinkCondition> linkedBy = {};

    // The value label that shows a web address and opens it when clicked; nullptr for none.
    const char *addressLabel = nullptr;
};

} // namespace cradix
