#include "FamilyBranches.h"

namespace cradix::family {

namespace {

// Where a tab's fields stand: three columns of fields, five rows, then the description.
constexpr int Column1 = 75, Column2 = 290, Column3 = 505;
constexpr int Row1 = 31, Row2 = 75, Row3 = 120, Row4 = 165, Row5 = 210;
constexpr int FieldWidth = 121, WideFieldWidth = 336, FieldHeight = 21;

constexpr QRect field(int x, int y, int width = FieldWidth)
{
    return {x, y, width, FieldHeight};
}

} // namespace

const std::array<Branch, BranchCount> &branches()
{
    static const std::array<Branch, BranchCount> rows = {{
        {.sheet = "TabSheet1", .name = "祖父家族", .saveButton = "Button1"},
        {.sheet = "TabSheet2", .name = "祖母家族", .saveButton = "Button2"},
        {.sheet = "TabSheet3", .name = "外祖父家族", .saveButton = "Button3"},
        {.sheet = "TabSheet4", .name = "外祖母家族", .saveButton = "Button4"},
    }};
    return rows;
}

const std::vector<Generation> &generations()
{
    static const std::vector<Generation> rows = {
        {.name = "宝宝曾祖辈", .number = 1}, {.name = "宝宝祖辈", .number = 2},
        {.name = "宝宝父辈", .number = 3},   {.name = "宝宝同辈", .number = 4},
        {.name = "宝宝子辈", .number = 5},
    };
    return rows;
}

std::optional<int> generationNumber(const QString &name)
{
    for (const Generation &generation : generations()) {
        if (name == QString::fromUtf8(generation.name))
            return generation.number;
    }
    return std::nullopt;
}

const QStringList &educationLevels()
{
    static const QStringList levels = {"博士", "硕士", "本科", "专科", "高中（中专/职高）", "初中", "小学"};
    return levels;
}

const std::vector<MemberField> &memberFields()
{
    using Kind = MemberField::Kind;
    // clang-format off
    static const std::vector<MemberField> rows = {
        {.column = "辈分",     .label = "辈分：",     .kind = Kind::Generation,
         .controls = {"ComboBox1", "ComboBox3", "ComboBox5", "ComboBox7"}, .place = field(Column1, Row1), .required = true},
        {.column = "姓名",     .label = "姓名：",     .kind = Kind::Line,
         .controls = {"Edit2", "Edit5", "Edit21", "Edit31"}, .place = field(Column2, Row1), .required = true},
        {.column = "出生日期", .label = "出生日期：", .kind = Kind::Date,
         .controls = {"DateTimePicker1", "DateTimePicker2", "DateTimePicker3", "DateTimePicker4"}, .place = field(Column3, Row1)},
        {.column = "宝宝称谓", .label = "宝宝称谓：", .kind = Kind::Line,
         .controls = {"Edit3", "Edit13", "Edit23", "Edit33"}, .place = field(Column1, Row2), .required = true},
        {.column = "QQ",       .label = "QQ：",       .kind = Kind::Line,
         .controls = {"Edit41", "Edit8", "Edit12", "Edit42"}, .place = field(Column2, Row3)},
        {.column = "MSN",      .label = "MSN：",      .kind = Kind::Line,
         .controls = {"Edit4", "Edit14", "Edit24", "Edit34"}, .place = field(Column3, Row3)},
        {.column = "学历",     .label = "学历：",     .kind = Kind::Education,
         .controls = {"ComboBox2", "ComboBox4", "ComboBox6", "ComboBox8"}, .place = field(Column2, Row2)},
        {.column = "职称",     .label = "职称：",     .kind = Kind::Line,
         .controls = {"Edit6", "Edit15", "Edit25", "Edit35"}, .place = field(Column3, Row2)},
        {.column = "职务",     .label = "职务：",     .kind = Kind::Line,
         .controls = {"Edit7", "Edit16", "Edit26", "Edit36"}, .place = field(Column1, Row3)},
        {.column = "住址",     .label = "家庭住址：", .kind = Kind::Line,
         .controls = {"Edit1", "Edit17", "Edit27", "Edit37"}, .place = field(Column1, Row4, WideFieldWidth)},
        {.column = "电话",     .label = "家庭电话：", .kind = Kind::Line,
         .controls = {"Edit9", "Edit18", "Edit28", "Edit38"}, .place = field(Column3, Row4)},
        {.column = "单位",     .label = "工作单位：", .kind = Kind::Line,
         .controls = {"Edit10", "Edit19", "Edit29", "Edit39"}, .place = field(Column1, Row5, WideFieldWidth)},
        {.column = "手机",     .label = "手机号码：", .kind = Kind::Line,
         .controls = {"Edit11", "Edit20", "Edit30", "Edit40"}, .place = field(Column3, Row5)},
        {.column = "特点描述", .label = "描述：",     .kind = Kind::Memo,
         .controls = {"Memo1", "Memo2", "Memo3", "Memo4"}, .place = QRect(Column1, 255, 551, 56)},
    };
    // clang-format on
    return rows;
}

} // namespace cradix::family
