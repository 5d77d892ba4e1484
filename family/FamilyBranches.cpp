#include "FamilyBranches.h"

#include "core/Schema.h"

#include <array>

namespace cradix::family {

namespace {

using Kind = ControlDescriptor::Kind;
using Place = ControlDescriptor::Place;
using Value = ColumnSource::Value;

// The names of one field's controls on the tabs of branch 1 … 4.
using Names = std::array<const char *, BranchCount>;

// The controls of the member form, by role.
struct MemberControls
{
    Names generation = {"ComboBox1", "ComboBox3", "ComboBox5", "ComboBox7"};
    Names name = {"Edit2", "Edit5", "Edit21", "Edit31"};
    Names birthDate = {"DateTimePicker1", "DateTimePicker2", "DateTimePicker3", "DateTimePicker4"};
    Names address = {"Edit3", "Edit13", "Edit23", "Edit33"}; // how the child addresses them
    Names qq = {"Edit41", "Edit8", "Edit12", "Edit42"};
    Names msn = {"Edit4", "Edit14", "Edit24", "Edit34"};
    Names education = {"ComboBox2", "ComboBox4", "ComboBox6", "ComboBox8"};
    Names title = {"Edit6", "Edit15", "Edit25", "Edit35"};
    Names post = {"Edit7", "Edit16", "Edit26", "Edit36"};
    Names home = {"Edit1", "Edit17", "Edit27", "Edit37"};
    Names phone = {"Edit9", "Edit18", "Edit28", "Edit38"};
    Names work = {"Edit10", "Edit19", "Edit29", "Edit39"};
    Names mobile = {"Edit11", "Edit20", "Edit30", "Edit40"};
    Names memo = {"Memo1", "Memo2", "Memo3", "Memo4"};
};

QStringList generationNames()
{
    QStringList names;
    for (const Generation &generation : generations())
        names << generation.name;
    return names;
}

// Three columns of fields in five rows, the description below them and the tab's Save button at
// the bottom right. The columns are written in the order of the member table, 序号 after 辈分.
FormDescriptor makeMemberForm(int b)
{
    const MemberControls n;
    const QString generation = n.generation[b];
    // clang-format off
    return {
        .rowSpacing = 20,
        .controls = {
            {.name = n.generation[b], .kind = Kind::Choice, .label = "辈分：", .items = generationNames()},
            {.name = n.name[b], .kind = Kind::Line, .label = "姓名：", .place = Place::SameRow},
            // Relatives born on one day are quick to enter: a save keeps the date.
            {.name = n.birthDate[b], .kind = Kind::Date, .label = "出生日期：", .place = Place::SameRow, .keepOnSave = true},
            {.name = n.address[b], .kind = Kind::Line, .label = "宝宝称谓："},
            {.name = n.education[b], .kind = Kind::Choice, .label = "学历：", .place = Place::SameRow, .items = educationLevels()},
            {.name = n.title[b], .kind = Kind::Line, .label = "职称：", .place = Place::SameRow},
            {.name = n.post[b], .kind = Kind::Line, .label = "职务："},
            {.name = n.qq[b], .kind = Kind::Line, .label = "QQ：", .place = Place::SameRow},
            {.name = n.msn[b], .kind = Kind::Line, .label = "MSN：", .place = Place::SameRow},
            {.name = n.home[b], .kind = Kind::Line, .label = "家庭住址：", .span = 2},
            {.name = n.phone[b], .kind = Kind::Line, .label = "家庭电话：", .place = Place::SameRow},
            {.name = n.work[b], .kind = Kind::Line, .label = "工作单位：", .span = 2},
            {.name = n.mobile[b], .kind = Kind::Line, .label = "手机号码：", .place = Place::SameRow},
            {.name = n.memo[b], .kind = Kind::Memo, .label = "描述："},
        },
        .saveButton = branches()[b].saveButton,
        .table = schema::FamilyTree,
        .category = branches()[b].name,
        .readingHint = MemberReadingHint,
        .columns = {
            {.column = "辈分", .control = n.generation[b]},
            {.column = "序号", .value = Value::Computed, .compute = [generation](const Form &form) {
                 const std::optional<int> number = generationNumber(form.text(generation));
                 return number ? QVariant(*number) : QVariant();
             }},
            {.column = "姓名", .control = n.name[b]},
            {.column = "出生日期", .control = n.birthDate[b], .value = Value::RecordDate},
            {.column = "宝宝称谓", .control = n.address[b]},
            {.column = "QQ", .control = n.qq[b]},
            {.column = "MSN", .control = n.msn[b]},
            {.column = "学历", .control = n.education[b]},
            {.column = "职称", .control = n.title[b]},
            {.column = "职务", .control = n.post[b]},
            {.column = "住址", .control = n.home[b]},
            {.column = "电话", .control = n.phone[b]},
            {.column = "单位", .control = n.work[b]},
            {.column = "手机", .control = n.mobile[b]},
            {.column = "特点描述", .control = n.memo[b]},
        },
        .required = {n.generation[b], n.name[b], n.address[b]},
        // The family tree orders the generations by their number: a member needs one.
        .beforeWrite = [generation](const Form &form) {
            return generationNumber(form.text(generation)) ? Verdict::go()
                                                            : Verdict::refuse(QStringLiteral("请选择辈分。"));
        },
    };
    // clang-format on
}

} // namespace

const QList<Branch> &branches()
{
    static const QList<Branch> rows = {
        {.sheet = "TabSheet1", .name = "祖父家族", .saveButton = "Button1"},
        {.sheet = "TabSheet2", .name = "祖母家族", .saveButton = "Button2"},
        {.sheet = "TabSheet3", .name = "外祖父家族", .saveButton = "Button3"},
        {.sheet = "TabSheet4", .name = "外祖母家族", .saveButton = "Button4"},
    };
    return rows;
}

const QList<Generation> &generations()
{
    static const QList<Generation> rows = {
        {.name = "宝宝曾祖辈", .number = 1}, {.name = "宝宝祖辈", .number = 2},
        {.name = "宝宝父辈", .number = 3},   {.name = "宝宝同辈", .number = 4},
        {.name = "宝宝子辈", .number = 5},
    };
    return rows;
}

std::optional<int> generationNumber(const QString &name)
{
    for (const Generation &generation : generations()) {
        if (name == generation.name)
            return generation.number;
    }
    return std::nullopt;
}

const QStringList &educationLevels()
{
    static const QStringList levels = {"博士", "硕士", "本科", "专科", "高中（中专/职高）", "初中", "小学"};
    return levels;
}

const FormDescriptor &memberForm(int branch)
{
    static const std::array<FormDescriptor, BranchCount> forms
        = {makeMemberForm(0), makeMemberForm(1), makeMemberForm(2), makeMemberForm(3)};
    return forms.at(branch);
}

QList<DescriptorRow> memberFormRows()
{
    QList<DescriptorRow> rows;
    for (int i = 0; i < BranchCount; ++i) {
        const Branch &branch = branches()[i];
        DescriptorRow row = Form::rowOf(memberForm(i), QStringLiteral("family branch ") + branch.name,
                                        QStringLiteral("TFamilytree_Form"), branch.sheet);
        row.values << StoredValues{.table = schema::Family, .column = schema::Category, .values = {branch.name}};
        rows << row;
    }
    return rows;
}

} // namespace cradix::family
