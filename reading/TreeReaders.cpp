/*
 * Holds the table of the eight tree readers and gives each reader class its row. Every constructor
 * looks up its descriptor by its own class name and hands it to TreeReader, which keeps only a
 * reference. The rows therefore live in a namespace-scope array that outlives every window.
 * treeReaderRows walks the same array, giving the descriptor checks one row per reader in table
 * order.
 */
#include "TreeReaders.h"

#include "core/Errors.h"
#include "core/Schema.h"

using namespace cradix;

namespace {

// These are short names for the two text styles the table uses; a field that names no style leaves
// it at its default.
constexpr display::Style Date = display::Style::Date;
constexpr display::Style Amount = display::Style::Amount;

// The readers: what each one's tree shows, which labels its details frame fills from which
// columns, and how its photo and video buttons find the record's linked files.
// clang-format off
const TreeReaderDescriptor Readers[] = {
    {.kind = "TTP_Form10", .caption = "阅读日记",
     .tree = {.table = schema::Diary, .groupColumn = "类别", .itemColumn = "日期", .dateColumn = "日期"},
     .after = AfterBuilding::SortedAndExpanded, .storedOrderCaption = "按日期，最早在前",
     .frameCaption = "   生活日记   ",
     .fields = {{.column = "日期", .label = "Label5", .fixed = "日期：", .text = Date},
                {.column = "星期", .label = "Label6", .fixed = "星期：", .sameRow = true},
                {.column = "天气", .label = "Label7", .fixed = "天气："},
                {.column = "宝宝状况", .label = "Label8", .fixed = "宝宝状况：", .sameRow = true}},
     .memoColumn = "日记正文",
     .photoCaption = "翻阅相关照片",
     .keyLabel = "Label5", .linkedBy = {{.column = "日期", .label = "Label5"}}},

    {.kind = "TTP_Form11", .caption = "阅读宝宝大事记",
     .tree = {.table = schema::ChildEvents, .groupColumn = "类别", .itemColumn = "大事记项目", .dateColumn = "日期"},
     .frameCaption = "   宝宝大事记   ",
     .fields = {{.column = "大事记项目", .label = "Label5", .fixed = "事件标题："},
                {.column = "日期", .label = "Label6", .fixed = "发生日期：", .text = Date},
                {.column = "年龄", .label = "Label4", .fixed = "宝宝当时年龄：", .sameRow = true}},
     .memoColumn = "描述", .memoHeading = "事件描述：",
     .keyLabel = "Label5", .linkedBy = {{.column = "事件", .label = "Label5"}}},

    {.kind = "TTP_Form12", .caption = "阅读家族大事记",
     .tree = {.table = schema::FamilyEvents, .groupColumn = "类别", .itemColumn = "事件标题", .dateColumn = "日期"},
     .frameCaption = "   家族大事记   ",
     .fields = {{.column = "事件标题", .label = "Label5", .fixed = "事件标题："},
                {.column = "日期", .label = "Label6", .fixed = "发生日期：", .text = Date},
                {.column = "年龄", .label = "Label4", .fixed = "宝宝当时年龄：", .sameRow = true}},
     .memoColumn = "描述", .memoHeading = "事件描述：",
     .keyLabel = "Label5", .linkedBy = {{.column = "事件", .label = "Label5"}}},

    {.kind = "TTP_Form13", .caption = "阅读社会大事记",
     .tree = {.table = schema::SocietyEvents, .groupColumn = "类别", .itemColumn = "事件标题", .dateColumn = "日期"},
     .frameCaption = "   社会大事记   ",
     .fields = {{.column = "事件标题", .label = "Label5", .fixed = "事件标题："},
                {.column = "日期", .label = "Label6", .fixed = "发生日期：", .text = Date},
                {.column = "年龄", .label = "Label4", .fixed = "宝宝当时年龄：", .sameRow = true},
                {.column = "新闻网址", .label = "Label9", .fixed = "新闻网址："}},
     .memoColumn = "新闻摘要", .memoHeading = "新闻摘要：",
     .keyLabel = "Label5", .linkedBy = {{.column = "事件", .label = "Label5"}},
     .addressLabel = "Label9"},

    {.kind = "TTP_Form14", .caption = "阅读宝宝之最",
     .tree = {.table = schema::Best, .groupColumn = "年龄段", .order = GroupOrder::BySmallestId, .itemColumn = "项目"},
     .after = AfterBuilding::Collapsed,
     .frameCaption = "   详细内容：  ",
     .fields = {{.column = "年龄段", .label = "Label3", .hidden = true},
                {.column = "项目", .label = "Label4", .fixed = "事件标题："}},
     .memoColumn = "描述", .memoHeading = "场景描述：",
     .keyLabel = "Label3",
     .linkedBy = {{.column = "事件", .label = "Label4"}, {.column = "年龄段", .label = "Label3"}}},

    {.kind = "TTP_Form15", .caption = "阅读庆典记录",
     .tree = {.table = schema::Celebration, .groupColumn = "类别", .itemColumn = "庆典日名称", .dateColumn = "庆典日期"},
     .frameCaption = "   庆典记录   ",
     .fields = {{.column = "庆典日期", .label = "Label10", .fixed = "庆典举办日期：", .text = Date},
                {.column = "庆典活动地址", .label = "Label11", .fixed = "庆典活动地址：", .sameRow = true},
                {.column = "参加人数", .label = "Label12", .fixed = "参加人数：", .unit = "人"},
                {.column = "酒席数量", .label = "Label14", .fixed = "酒席数量：", .unit = "桌", .sameRow = true},
                {.column = "收到礼物数量", .label = "Label16", .fixed = "收到礼物数量：", .unit = "个"},
                {.column = "收到红包数量", .label = "Label18", .fixed = "收到红包数量：", .unit = "个", .sameRow = true},
                {.column = "收到礼金总计", .label = "Label20", .fixed = "收到礼金总计：", .unit = "元", .text = Amount},
                {.column = "庆典支出总计", .label = "Label22", .fixed = "庆典支出总计：", .unit = "元", .sameRow = true, .text = Amount},
                {.column = "庆典日名称", .label = "Label24", .hidden = true}},
     .memoColumn = "简要描述", .memoHeading = "场面描述：",
     .keyLabel = "Label24", .linkedBy = {{.column = "事件", .label = "Label24"}}},

    {.kind = "TTP_Form16", .caption = "阅读获奖记录",
     .tree = {.table = schema::Rewards, .groupColumn = "类别", .itemColumn = "获奖时间", .dateColumn = "获奖时间"},
     .frameCaption = "   获奖记录   ",
     .fields = {{.column = "获奖项目", .label = "Label6", .fixed = "获奖项目："},
                {.column = "当时年龄", .label = "Label7", .fixed = "宝宝当时年龄：", .sameRow = true},
                {.column = "获奖级别", .label = "Label8", .fixed = "获奖级别："},
                {.column = "奖品", .label = "Label9", .fixed = "获得的奖品：", .sameRow = true},
                {.column = "获奖项目", .label = "Label10", .hidden = true}},
     .memoColumn = "简要概述", .memoHeading = "获奖纪实：",
     .mediaButtonsShown = false,
     .keyLabel = "Label10", .linkedBy = {{.column = "事件", .label = "Label10"}}},

    {.kind = "TTP_Form26", .caption = "阅读学前教育档案",
     .tree = {.table = schema::Interest, .groupColumn = "类别", .itemColumn = "学习内容", .dateColumn = "开始时间"},
     .frameCaption = "   详细内容：   ",
     .fields = {{.column = "开始时间", .label = "Label8", .fixed = "开始日期：", .text = Date},
                {.column = "结束时间", .label = "Label9", .fixed = "结束日期：", .sameRow = true, .text = Date},
                {.column = "学习地点", .label = "Label10", .fixed = "学习地点："},
                {.column = "当时年龄", .label = "Label11", .fixed = "宝宝当时年龄：", .sameRow = true},
                {.column = "掌握程度", .label = "Label12", .fixed = "掌握程度："},
                {.column = "宝宝兴趣度", .label = "Label13", .fixed = "宝宝兴趣度：", .sameRow = true}},
     .memoColumn = "简要说明", .memoHeading = "说明：", .memoAcceptsTyping = true,
     .hasMediaButtons = false},
};
// clang-format on

const TreeReaderDescriptor &reader(const QString &kind)
{
    // A linear search by kind in which the first matching row wins, so a kind entered twice would
    // shadow its later row.
    for (const TreeReaderDescriptor &row : Readers) {
        if (row.kind == kind)
            return row;
    }
    // Reached only for a kind absent from the table, such as a new reader class whose row was not
    // added. The exception leaves that window unconstructed.
    throw Error(QStringLiteral("程序中没有名为“%1”的阅读窗口。").arg(kind));
}

} // namespace

QList<DescriptorRow> cradix::treeReaderRows()
{
    QList<DescriptorRow> rows;
    // Every row is checked, including one whose window is never opened. rowOf flags, for instance,
    // a key label that is not among the row's field labels.
    for (const TreeReaderDescriptor &row : Readers)
        rows << TreeReader::rowOf(row);
    return rows;
}

// The diary is the only reader sorted by text and fully expanded in its stored order, which the
// order choice captions 按日期，最早在前. Its photos and videos are linked by the date held in Label5.
TTP_Form10::TTP_Form10(QWidget *owner) : TreeReader(reader(QStringLiteral("TTP_Form10")), owner)
{}
// Links match the 事件 column of the photo and video tables against the event title held in Label5.
TTP_Form11::TTP_Form11(QWidget *owner) : TreeReader(reader(QStringLiteral("TTP_Form11")), owner)
{}
TTP_Form12::TTP_Form12(QWidget *owner) : TreeReader(reader(QStringLiteral("TTP_Form12")), owner)
{}
// This is the only reader with an address label: Label9 shows 新闻网址 and opens it when clicked.
TTP_Form13::TTP_Form13(QWidget *owner) : TreeReader(reader(QStringLiteral("TTP_Form13")), owner)
{}
// The only reader with no date column, so its tree gets no order choice and is left collapsed,
// with age-band groups in smallest-id order. Its look-ups need two conditions: the title in Label4
// and the hidden age band in Label3, which is also its key label.
TTP_Form14::TTP_Form14(QWidget *owner) : TreeReader(reader(QStringLiteral("TTP_Form14")), owner)
{}
// The key label Label24 is a hidden copy of the item column 庆典日名称, so links match the
// celebration's name although no visible label shows it.
TTP_Form15::TTP_Form15(QWidget *owner) : TreeReader(reader(QStringLiteral("TTP_Form15")), owner)
{}
// Tree items are the award dates. The media buttons are made but hidden, and the hidden Label10
// repeats 获奖项目 as key and link value.
TTP_Form16::TTP_Form16(QWidget *owner) : TreeReader(reader(QStringLiteral("TTP_Form16")), owner)
{}
// The only reader without media buttons, so it names no key label or links; its memo accepts
// typing.
TTP_Form26::TTP_Form26(QWidget *owner) : TreeReader(reader(QStringLiteral("TTP_Form26")), owner)
{}
