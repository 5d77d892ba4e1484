/*
 * Describes the ten tabs of the edit-archive form as data for Form. Each FormDescriptor names its
 * controls and layout, the table and column each control writes, the checks that refuse a row
 * already stored, the fields that must be filled, and an optional beforeWrite verdict. buildTabs
 * assembles the list once, and editArchiveTabs keeps it in a function-local static that every
 * caller shares. editArchiveTabRows turns each descriptor into a DescriptorRow through Form::rowOf
 * and adds the child's birth query to the exam row, because checkExamMeasures runs that query.
 * amountOf reads money figures for the account tab, both for its columns and for its check before
 * writing.
 */
#include "EditArchiveTabs.h"

#include "core/ChildAge.h"
#include "core/GrowthStandard.h"
#include "core/Schema.h"
#include "core/TDM.h"
#include "core/TypedMeasure.h"
#include "core/WordLists.h"
#include "ui/EntryFields.h"

#include <QLocale>
#include <QSqlRecord>

#include <cmath>

namespace cradix {

using Kind = ControlDescriptor::Kind;
using Place = ControlDescriptor::Place;
using Value = ColumnSource::Value;

namespace {

// Shared refusal for tabs whose duplicate check is a title or name rather than a date: the three
// event tabs, the best-of tab and the celebration tab.
const QString Refused = QStringLiteral("  忘记了吗？该事件已经添加过啦！ ^_^");
const QString VideoLink = QStringLiteral("关联：相关视频");
const QString PhotoLink = QStringLiteral("关联：相关照片");

// Monday first, so that QDate::dayOfWeek() minus one indexes it: a Sunday gives 7, index 6, the
// last entry.
const QStringList Weekdays = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"};
const QStringList Weathers = {"晴", "阴", "多云", "雾天", "下雨", "下雪"};
const QStringList ChildStates = {"很乖", "不乖", "生病"};
const QStringList AwardLevels
    = {"家庭奖励", "班内奖励", "校级奖励", "区级奖励", "市级奖励", "省级大奖", "全国大奖", "国际大奖"};

// The weekday of the picker's day, as the weekday list writes it.
Filling weekdayOf(const QString &picker)
{
    // The filling names the picker as its source; an invalid date yields an empty string rather
    // than a weekday.
    return {.from = {picker}, .value = [picker](const Form &tab) -> QVariant {
                const QDate day = tab.date(picker);
                return day.isValid() ? Weekdays.value(day.dayOfWeek() - 1) : QString();
            }};
}

bool isIncome(const Form &tab)
{
    // A row is income only when the first radio button is checked; otherwise, as with RadioButton2
    // checked by default, it is an expense.
    return tab.isChecked(QStringLiteral("RadioButton1"));
}

QVariant amount(const Form &tab)
{
    // Text that amountOf rejects reads as 0.0 here; refusing such text is the job of the account
    // tab's beforeWrite.
    return amountOf(tab.text(QStringLiteral("Edit3"))).value_or(0.0);
}

// A value written in income rows only, or in expense rows only; the other kind leaves it null.
// A stored row shows its item in the choice box of its side.
ColumnSource incomeOnly(const QString &column, std::function<QVariant(const Form &)> value,
                        const QString &shownIn = {})
{
    // The computed value is written only for income rows; expense rows get a null QVariant.
    // shownIn names the choice box a stored row is shown back in, and is left empty for the
    // amount.
    return {.column = column, .control = shownIn, .value = Value::Computed, .compute = [value](const Form &t) {
                return isIncome(t) ? value(t) : QVariant();
            }};
}
ColumnSource expenseOnly(const QString &column, std::function<QVariant(const Form &)> value,
                         const QString &shownIn = {})
{
    // Mirror of incomeOnly: income rows get null, expense rows get the value.
    return {.column = column, .control = shownIn, .value = Value::Computed, .compute = [value](const Form &t) {
                return isIncome(t) ? QVariant() : value(t);
            }};
}
QVariant textOf(const Form &t, const QString &control)
{
    return t.text(control);
}

// A measure of the physical exam: the field it is typed into, its name, its unit, an example of
// how to write it, and the WHO indicator it is assessed by (chest circumference has none).
struct ExamMeasure
{
    QString control, name;
    // Decides both how readMeasure reads the typed text and the unit suffix in the refusal: "kg"
    // for Kilogram, "cm" for every other unit.
    MeasureUnit unit;
    QString example;
    // Left empty for chest circumference, so the plausibility loop skips that measure.
    std::optional<who::Indicator> indicator;
};
// Both loops walk this array in order, so when several measures are malformed, the first one
// listed (height before weight) is the one refused.
const ExamMeasure ExamMeasures[] = {
    {"Edit22", "身高", MeasureUnit::Centimetre, "75.2", who::Indicator::Height},
    {"Edit23", "体重", MeasureUnit::Kilogram, "9.6", who::Indicator::Weight},
    {"Edit24", "胸围", MeasureUnit::Centimetre, "46", std::nullopt},
    {"Edit25", "头围", MeasureUnit::Centimetre, "45.5", who::Indicator::Head},
};

// The child's sex and birth date, against which an exam's measures are judged.
const QString ExamChildStatement
    = QStringLiteral("SELECT 宝宝性别, 出生日期 FROM tb_Birthdate ORDER BY RowKey LIMIT 1");

// Before an exam is written: every measure is a number (its unit may follow) or left empty, so
// that the growth chart and the assessment never meet a figure they cannot read; and a height,
// weight or head circumference far outside WHO's limits for the child's age (most likely typed in
// the wrong unit: grams, metres) is asked about, the user deciding whether it is stored as typed.
Verdict checkExamMeasures(const Form &tab)
{
    // Returns at the first measure that is neither empty after trimming nor readable in its unit,
    // so only one refusal is shown at a time.
    for (const ExamMeasure &m : ExamMeasures) {
        const QString typed = tab.text(m.control);
        if (!fields::trimmed(typed).isEmpty() && !readMeasure(typed, m.unit))
            return Verdict::refuse(
                QStringLiteral("  「%1」必须是一个数字，例如 %2 或 %2%3，请改正后再保存。")
                    .arg(m.name, m.example,
                         m.unit == MeasureUnit::Kilogram ? QStringLiteral("kg") : QStringLiteral("cm")));
    }
    // Without the child's sex and birth date there is nothing to judge against.
    const QList<QSqlRecord> child = DM->select(ExamChildStatement);
    // With no birth row, well-formed measures are stored without any plausibility question.
    if (child.isEmpty())
        return Verdict::go();
    const std::optional<who::Sex> sex
        = who::sexOf(child.first().value(QStringLiteral("宝宝性别")).toString());
    const std::optional<QDate> birth
        = age::storedDate(child.first().value(QStringLiteral("出生日期")).toString());
    // A sex or birth date that cannot be read also ends the judgement, as though no birth row
    // existed.
    if (!sex || !birth)
        return Verdict::go();
    QStringList questions;
    // Unlike the first loop, this one gathers every implausible measure, so all of them are asked
    // about in one dialog.
    for (const ExamMeasure &m : ExamMeasures) {
        if (!m.indicator || fields::trimmed(tab.text(m.control)).isEmpty())
            continue;
        // The age used is taken at the exam date in DateTimePicker11, not today, so an older exam
        // is judged against the age the child had then.
        const who::Assessment assessed = who::assessTyped(
            *sex, *birth, tab.date(QStringLiteral("DateTimePicker11")), *m.indicator, tab.text(m.control));
        // A figure within the plausible range yields no question.
        if (const std::optional<QString> question = who::implausibleQuestion(*m.indicator, assessed))
            questions << *question;
    }
    if (questions.isEmpty())
        return Verdict::go();
    // The questions are listed one per line, followed by the dialog's title, the caption that
    // stores as typed, and the caption that returns to editing.
    return Verdict::ask(questions.join(u'\n'), QStringLiteral("请核对体检数据"), QStringLiteral("仍然保存"),
                        QStringLiteral("返回修改"));
}

// What sets the three memorable-event tabs apart; they share their shape otherwise.
struct EventTab
{
    int tab = 0;
    QString groupCaption, table, titleColumn, category;
    QString titleEdit, hint, picker, ageEdit, memo;
    QString videoButton, photoButton, saveButton;
    // Society events also keep the address of a news report, and call their text a news summary.
    QString newsEdit = {};
    // The defaults hold for the child and family tabs; the society tab overrides both.
    QString memoLabel = "描述：";
    QString memoColumn = "描述";
};

// A title with an example beside it, the date, the age, the news address where there is one, and
// the description.
FormDescriptor eventTab(const EventTab &e)
{
    // The duplicate check compares only the title column, so a title stored once is refused again
    // whatever its date. The age is filled from the event's date picker.
    FormDescriptor tab{
        .tab = e.tab,
        .groupCaption = e.groupCaption,
        .controls = {
            {.name = e.titleEdit, .kind = Kind::Line, .label = "事件标题：", .hint = e.hint},
            {.name = e.picker, .kind = Kind::Date, .label = "日期："},
            {.name = e.ageEdit, .kind = Kind::Line, .label = "当时年龄：", .place = Place::SameRow, .fill = childAgeOn(e.picker)},
        },
        .linkButtons = {{.name = e.videoButton, .caption = VideoLink}, {.name = e.photoButton, .caption = PhotoLink}},
        .saveButton = e.saveButton,
        .table = e.table,
        .category = e.category,
        .readingHint = Form::ReadingHint,
        .checks = {{.where = {{.column = e.titleColumn, .control = e.titleEdit}}, .refusal = Refused}},
        .columns = {
            {.column = e.titleColumn, .control = e.titleEdit},
            {.column = "日期", .control = e.picker, .value = Value::RecordDate},
            {.column = "年龄", .control = e.ageEdit},
        },
        .required = {e.titleEdit, e.ageEdit, e.memo},
    };
    // The news field is appended before the memo below, so it comes between the age and the
    // description in the controls, the columns and the required list alike.
    if (!e.newsEdit.isEmpty()) {
        tab.controls << ControlDescriptor{.name = e.newsEdit,
                                          .kind = Kind::Line,
                                          .label = "新闻网址：",
                                          .start = "http://",
                                          .resetTo = "http://",
                                          .wide = true};
        tab.columns << ColumnSource{.column = "新闻网址", .control = e.newsEdit};
        tab.required << e.newsEdit;
    }
    // The memo is appended last on every event tab; its label and column come from EventTab.
    tab.controls << ControlDescriptor{.name = e.memo, .kind = Kind::Memo, .label = e.memoLabel};
    tab.columns << ColumnSource{.column = e.memoColumn, .control = e.memo};
    return tab;
}

QList<FormDescriptor> buildTabs()
{
    QList<FormDescriptor> tabs;

    // Diary: one entry per day. The duplicate check compares the picker's record date, and the
    // weekday box is filled from the same picker. Every field but the date is required.
    tabs << FormDescriptor{
        .tab = 1,
        .groupCaption = "日记正文",
        .fieldsInGroup = false,
        .controls = {
            {.name = "DateTimePicker1", .kind = Kind::Date, .label = "日期："},
            {.name = "ComboBox1", .kind = Kind::Choice, .label = "星期：", .place = Place::SameRow, .items = Weekdays, .fill = weekdayOf("DateTimePicker1")},
            {.name = "ComboBox6", .kind = Kind::Choice, .label = "天气：", .items = Weathers},
            {.name = "ComboBox7", .kind = Kind::Choice, .label = "宝宝状况：", .place = Place::SameRow, .items = ChildStates},
            {.name = "RichEdit1", .kind = Kind::Memo},
        },
        .linkButtons = {{.name = "SpeedButton7", .caption = VideoLink}, {.name = "SpeedButton8", .caption = PhotoLink}},
        .saveButton = "Button1",
        .table = schema::Diary,
        .category = "生活日记",
        .readingHint = Form::ReadingHint,
        .checks = {{.where = {{.column = "日期", .control = "DateTimePicker1", .value = Value::RecordDate}}, .refusal = "  忘记了吗？ 今天已经写完日记啦！  ^_^"}},
        .columns = {
            {.column = "日期", .control = "DateTimePicker1", .value = Value::RecordDate},
            {.column = "星期", .control = "ComboBox1"},
            {.column = "天气", .control = "ComboBox6"},
            {.column = "宝宝状况", .control = "ComboBox7"},
            {.column = "日记正文", .control = "RichEdit1"},
        },
        .required = {"ComboBox1", "ComboBox6", "ComboBox7", "RichEdit1"},
    };

    // Physical exam: one record per exam date. Only height and weight are required; chest, head
    // and eyesight may be left empty. checkExamMeasures only checks that chest and head, when
    // typed, are numbers, and it does not check the eyesight fields at all.
    tabs << FormDescriptor{
        .tab = 2,
        .groupCaption = "添加：宝宝定期体检记录",
        .controls = {
            {.name = "DateTimePicker11", .kind = Kind::Date, .label = "体检日期："},
            {.name = "Edit2", .kind = Kind::Line, .label = "当时年龄：", .place = Place::SameRow, .fill = childAgeOn("DateTimePicker11")},
            {.name = "Edit22", .kind = Kind::Line, .label = "身高：", .unit = "CM"},
            {.name = "Edit23", .kind = Kind::Line, .label = "体重：", .unit = "Kg", .place = Place::SameRow},
            {.name = "Edit24", .kind = Kind::Line, .label = "胸围：", .unit = "CM"},
            {.name = "Edit25", .kind = Kind::Line, .label = "头围：", .unit = "CM", .place = Place::SameRow},
            {.name = "Edit26", .kind = Kind::Line, .label = "左眼视力："},
            {.name = "Edit27", .kind = Kind::Line, .label = "右眼视力：", .place = Place::SameRow},
        },
        .linkButtons = {{.name = "SpeedButton1", .caption = "添加：疾病记录"}, {.name = "SpeedButton2", .caption = "添加：意外伤害记录"}},
        .saveButton = "Button9",
        .table = schema::Physical,
        .category = "体检档案",
        .checks = {{.where = {{.column = "日期", .control = "DateTimePicker11", .value = Value::RecordDate}}, .refusal = "  忘记了吗？ 今天已经添加完体检档案啦！  ^_^"}},
        .columns = {
            {.column = "日期", .control = "DateTimePicker11", .value = Value::RecordDate},
            {.column = "年龄", .control = "Edit2"},
            {.column = "身高", .control = "Edit22"},
            {.column = "体重", .control = "Edit23"},
            {.column = "胸围", .control = "Edit24"},
            {.column = "头围", .control = "Edit25"},
            {.column = "左眼视力", .control = "Edit26"},
            {.column = "右眼视力", .control = "Edit27"},
        },
        .required = {"Edit22", "Edit23"},
        .beforeWrite = checkExamMeasures,
    };

    // The account book: the radio buttons decide whether a row is income or expense; the columns
    // of the other kind stay null. No uniqueness rule: two equal rows are two entries.
    tabs << FormDescriptor{
        .tab = 3,
        .groupCaption = "添加：收支项目明晰",
        .controls = {
            {.name = "DateTimePicker3", .kind = Kind::Date, .label = "日期："},
            {.name = "RadioButton1", .kind = Kind::Radio, .label = "收支项目：", .caption = "收入"},
            {.name = "ComboBox2", .kind = Kind::Choice, .place = Place::Beside, .items = words::incomeItems(),
             .start = "压岁红包", .resetTo = "压岁红包", .keepOnShow = true, .enabledBy = "RadioButton1"},
            {.name = "RadioButton2", .kind = Kind::Radio, .caption = "支出", .checked = true},
            {.name = "ComboBox5", .kind = Kind::Choice, .place = Place::Beside, .items = words::expenseItemsByGroup(),
             .start = "衣食类  -  服装", .resetTo = "衣食类  -  服装", .keepOnShow = true, .enabledBy = "RadioButton2"},
            {.name = "Edit3", .kind = Kind::Line, .label = "金额：", .unit = "元"},
            {.name = "Memo7", .kind = Kind::Memo, .label = "摘要说明：", .lines = 2},
        },
        .saveButton = "Button2",
        .table = schema::Accounts,
        .columns = {
            {.column = "日期", .control = "DateTimePicker3", .value = Value::DateValue},
            {.column = "收支项目", .value = Value::Computed, .compute =
             [](const Form &t) { return textOf(t, isIncome(t) ? "ComboBox2" : "ComboBox5"); }},
            incomeOnly("收入项目", [](const Form &t) { return textOf(t, "ComboBox2"); }, "ComboBox2"),
            incomeOnly("收入金额", amount),
            expenseOnly("支出项目", [](const Form &t) { return textOf(t, "ComboBox5"); }, "ComboBox5"),
            expenseOnly("支出金额", amount),
            {.column = "金额", .control = "Edit3", .value = Value::Computed, .compute = amount},
            {.column = "类别", .value = Value::Computed, .compute =
             [](const Form &t) { return QVariant(isIncome(t) ? QStringLiteral("收入") : QStringLiteral("支出")); },
             .show = [](Form &t, const QVariant &category) {
                 // Any stored category other than "收入" checks the expense button, so a null or
                 // unexpected value shows as an expense.
                 t.setValue(category == QStringLiteral("收入") ? "RadioButton1" : "RadioButton2", true);
             }},
            {.column = "摘要说明", .control = "Memo7"},
        },
        .required = {"Edit3", "Memo7"},
        .beforeWrite = [](const Form &t) {
            // Refuses any amount text amountOf rejects, such as "abc", "1e5" or "12.5元", before
            // the row is written.
            return amountOf(t.text(QStringLiteral("Edit3")))
                       ? Verdict::go()
                       : Verdict::refuse(QStringLiteral("  「金额」必须是一个数字，例如 100 或 12.5，请改正后再保存。"));
        },
    };

    // Best-of items: the duplicate check compares item and age band together, so one item may be
    // recorded again in another band.
    tabs << FormDescriptor{
        .tab = 4,
        .groupCaption = "添加：宝宝之最项目",
        .controls = {
            {.name = "ComboBox3", .kind = Kind::Choice, .label = "年龄段：", .items = words::ageBands()},
            {.name = "Edit4", .kind = Kind::Line, .label = "项目名称：",
             .hint = "如：宝宝最喜欢听的故事、最爱玩的玩具、最喜欢看的动画片等"},
            {.name = "Memo1", .kind = Kind::Memo, .label = "描述："},
        },
        .linkButtons = {{.name = "SpeedButton9", .caption = VideoLink}, {.name = "SpeedButton10", .caption = PhotoLink}},
        .saveButton = "Button3",
        .table = schema::Best,
        .category = "宝宝之最",
        .readingHint = Form::ReadingHint,
        .checks = {{.where = {{.column = "项目", .control = "Edit4"}, {.column = "年龄段", .control = "ComboBox3"}}, .refusal = Refused}},
        .columns = {
            {.column = "年龄段", .control = "ComboBox3"},
            // The band's position orders the bands when they are read; no band, no position.
            {.column = "ID", .value = Value::Computed, .compute =
             [](const Form &t) {
                 // indexOf gives -1 for text not in the list, which is stored as null; the first
                 // band stores 0.
                 const qsizetype position = words::ageBands().indexOf(t.text(QStringLiteral("ComboBox3")));
                 return position < 0 ? QVariant() : QVariant(int(position));
             }},
            {.column = "项目", .control = "Edit4"},
            {.column = "描述", .control = "Memo1"},
        },
        .required = {"Edit4", "Memo1"},
    };

    // Celebrations: one row per celebration-day name. The name box starts at its first stated day
    // and keeps its choice when the tab is shown, and every field but the date is required.
    tabs << FormDescriptor{
        .tab = 5,
        .groupCaption = "添加：庆典记录内容",
        .controls = {
            {.name = "ComboBox4", .kind = Kind::Choice, .label = "庆典日名称：", .items = words::celebrationDays(),
             .start = "出生十二天", .keepOnShow = true},
            {.name = "DateTimePicker4", .kind = Kind::Date, .label = "庆典日期：", .place = Place::SameRow},
            {.name = "Edit5", .kind = Kind::Line, .label = "庆典地址：", .wide = true},
            {.name = "Edit6", .kind = Kind::Line, .label = "参加人数：", .unit = "人"},
            {.name = "Edit7", .kind = Kind::Line, .label = "酒席数量：", .unit = "桌", .place = Place::SameRow},
            {.name = "Edit8", .kind = Kind::Line, .label = "红包数量：", .unit = "份"},
            {.name = "Edit9", .kind = Kind::Line, .label = "礼物数量：", .unit = "件", .place = Place::SameRow},
            {.name = "Edit10", .kind = Kind::Line, .label = "礼金总计：", .unit = "元"},
            {.name = "Edit11", .kind = Kind::Line, .label = "支出总计：", .unit = "元", .place = Place::SameRow},
            {.name = "Memo2", .kind = Kind::Memo, .label = "简要描述："},
        },
        .linkButtons = {{.name = "SpeedButton11", .caption = VideoLink}, {.name = "SpeedButton12", .caption = PhotoLink}},
        .saveButton = "Button4",
        .table = schema::Celebration,
        .category = "庆典记录",
        .readingHint = Form::ReadingHint,
        .checks = {{.where = {{.column = "庆典日名称", .control = "ComboBox4"}}, .refusal = Refused}},
        .columns = {
            {.column = "庆典日名称", .control = "ComboBox4"},
            {.column = "庆典日期", .control = "DateTimePicker4", .value = Value::RecordDate},
            {.column = "庆典活动地址", .control = "Edit5"},
            {.column = "参加人数", .control = "Edit6"},
            {.column = "酒席数量", .control = "Edit7"},
            {.column = "收到红包数量", .control = "Edit8"},
            {.column = "收到礼物数量", .control = "Edit9"},
            {.column = "收到礼金总计", .control = "Edit10"},
            {.column = "庆典支出总计", .control = "Edit11"},
            {.column = "简要描述", .control = "Memo2"},
        },
        .required = {"Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit10", "Edit11", "Memo2"},
    };

    // Education: the duplicate check compares the learning content alone, and the age is filled
    // from the start date, not the end date.
    tabs << FormDescriptor{
        .tab = 6,
        .groupCaption = "添加：学前/ 课外教育记录",
        .controls = {
            {.name = "Edit30", .kind = Kind::Line, .label = "学习内容："},
            {.name = "Edit31", .kind = Kind::Line, .label = "学习地点：", .place = Place::SameRow},
            {.name = "DateTimePicker2", .kind = Kind::Date, .label = "开始时间："},
            {.name = "DateTimePicker7", .kind = Kind::Date, .label = "结束时间：", .place = Place::SameRow},
            {.name = "Edit32", .kind = Kind::Line, .label = "当时年龄：", .fill = childAgeOn("DateTimePicker2")},
            {.name = "Edit33", .kind = Kind::Line, .label = "宝宝兴趣度：", .place = Place::SameRow},
            {.name = "Edit34", .kind = Kind::Line, .label = "掌握程度："},
            {.name = "Memo8", .kind = Kind::Memo, .label = "简要说明："},
        },
        .linkButtons = {{.name = "SpeedButton4", .caption = "添加：课业考试成绩"}},
        .saveButton = "Button10",
        .table = schema::Interest,
        .category = "学习内容",
        .readingHint = Form::ReadingHint,
        .checks = {{.where = {{.column = "学习内容", .control = "Edit30"}}, .refusal = "  忘记了吗？该学习内容已经添加过啦！ ^_^"}},
        .columns = {
            {.column = "学习内容", .control = "Edit30"},
            {.column = "开始时间", .control = "DateTimePicker2", .value = Value::RecordDate},
            {.column = "结束时间", .control = "DateTimePicker7", .value = Value::RecordDate},
            {.column = "学习地点", .control = "Edit31"},
            {.column = "当时年龄", .control = "Edit32"},
            {.column = "宝宝兴趣度", .control = "Edit33"},
            {.column = "掌握程度", .control = "Edit34"},
            {.column = "简要说明", .control = "Memo8"},
        },
        .required = {"Edit30", "Edit31", "Edit32", "Edit33", "Edit34", "Memo8"},
    };

    // Awards: the duplicate check compares the award date, so a second award on the same day is
    // refused.
    tabs << FormDescriptor{
        .tab = 7,
        .groupCaption = "添加：宝宝获奖项目",
        .controls = {
            {.name = "DateTimePicker5", .kind = Kind::Date, .label = "获奖时间："},
            {.name = "Edit12", .kind = Kind::Line, .label = "当时年龄：", .place = Place::SameRow, .fill = childAgeOn("DateTimePicker5")},
            {.name = "Edit13", .kind = Kind::Line, .label = "奖品："},
            {.name = "Edit14", .kind = Kind::Line, .label = "获奖项目：", .place = Place::SameRow},
            {.name = "ComboBox8", .kind = Kind::Choice, .label = "获奖级别：", .items = AwardLevels},
            {.name = "Memo3", .kind = Kind::Memo, .label = "概要说明："},
        },
        .saveButton = "Button5",
        .table = schema::Rewards,
        .category = "获奖记录列表",
        .readingHint = Form::ReadingHint,
        .checks = {{.where = {{.column = "获奖时间", .control = "DateTimePicker5", .value = Value::RecordDate}}, .refusal = "  忘记了吗？今天已经添加过获奖记录啦！ ^_^"}},
        .columns = {
            {.column = "获奖时间", .control = "DateTimePicker5", .value = Value::RecordDate},
            {.column = "当时年龄", .control = "Edit12"},
            {.column = "奖品", .control = "Edit13"},
            {.column = "获奖项目", .control = "Edit14"},
            {.column = "获奖级别", .control = "ComboBox8"},
            {.column = "简要概述", .control = "Memo3"},
        },
        .required = {"Edit12", "Edit13", "Edit14", "ComboBox8", "Memo3"},
    };

    // The three event tabs differ only in the fields EventTab carries.
    tabs << eventTab({.tab = 8,
                      .groupCaption = "添加：宝宝大事记项目",
                      .table = schema::ChildEvents,
                      .titleColumn = "大事记项目",
                      .category = "宝宝大事记",
                      .titleEdit = "Edit16",
                      .hint = "如：宝宝第一次翻身、第一次坐立、第一次行走等",
                      .picker = "DateTimePicker6",
                      .ageEdit = "Edit17",
                      .memo = "Memo4",
                      .videoButton = "SpeedButton13",
                      .photoButton = "SpeedButton14",
                      .saveButton = "Button6"});
    tabs << eventTab({.tab = 9,
                      .groupCaption = "添加：宝宝出生后家族发生的大事",
                      .table = schema::FamilyEvents,
                      .titleColumn = "事件标题",
                      .category = "家族大事记",
                      .titleEdit = "Edit18",
                      .hint = "如：爷爷六十大寿、宝宝的堂弟出生、宝宝的表舅结婚等",
                      .picker = "DateTimePicker8",
                      .ageEdit = "Edit19",
                      .memo = "Memo5",
                      .videoButton = "SpeedButton15",
                      .photoButton = "SpeedButton16",
                      .saveButton = "Button7"});

    // The only event tab with a news address; its description is labelled and stored as a news
    // summary.
    tabs << eventTab({.tab = 10,
                      .groupCaption = "添加：宝宝出生后社会发生的大事",
                      .table = schema::SocietyEvents,
                      .titleColumn = "事件标题",
                      .category = "社会大事记",
                      .titleEdit = "Edit20",
                      .hint = "如：日全食、世界杯开幕、美国总统换届等",
                      .picker = "DateTimePicker9",
                      .ageEdit = "Edit28",
                      .memo = "Memo6",
                      .videoButton = "SpeedButton17",
                      .photoButton = "SpeedButton5",
                      .saveButton = "Button8",
                      .newsEdit = "Edit21",
                      .memoLabel = "新闻摘要：",
                      .memoColumn = "新闻摘要"});

    return tabs;
}

} // namespace

// Returns the amount typed, or nothing when it is not a plain decimal number within the limits
// below. Surrounding whitespace is trimmed first.
std::optional<double> amountOf(const QString &typed)
{
    const QString text = fields::trimmed(typed);
    // Money is written in plain decimals: an exponent ("1e308") is no way to write an amount, and
    // one so large makes every total infinite. NaN and infinity are not numbers at all.
    if (text.contains(u'e', Qt::CaseInsensitive))
        return std::nullopt;
    bool ok = false;
    // The C locale always reads "." as the decimal point, whatever locale the user runs.
    const double value = QLocale::c().toDouble(text, &ok);
    // Drops a parse failure, and also NaN or infinity that the parser may have accepted.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    // Only amounts that every total holds exactly: at most 15 significant digits (what a double
    // keeps), below a thousand billion yuan, so that even a lifetime of rows sums without loss.
    QString digits;
    // Counts significant digits from the text as typed; the sign and the point are skipped.
    for (const QChar c : text) {
        if (c.isDigit())
            digits += c;
    }
    const qsizetype point = text.indexOf(u'.');
    // Leading zeros are not significant: "0.05" collects "005", which becomes "5".
    while (digits.startsWith(u'0'))
        digits.remove(0, 1);
    // Trailing zeros are dropped only after a decimal point. "12.50" becomes "125", but "1000"
    // keeps its four digits.
    if (point >= 0) {
        while (digits.endsWith(u'0'))
            digits.chop(1);
    }
    // For example, "999999999999" (12 digits) passes, "1000000000000" fails on its value, and
    // "0.1234567890123456" fails on its 16 digits.
    if (digits.size() > 15 || std::abs(value) >= 1e12)
        return std::nullopt;
    return value;
}

const QList<FormDescriptor> &editArchiveTabs()
{
    // Built on the first call and shared by every later caller; C++ runs the initialisation of a
    // function-local static only once, even with concurrent first calls.
    static const QList<FormDescriptor> tabs = buildTabs();
    return tabs;
}

QList<DescriptorRow> editArchiveTabRows()
{
    QList<DescriptorRow> rows;
    for (const FormDescriptor &tab : editArchiveTabs()) {
        // Each tab becomes one row named after its tab number, on the sheet "TabSheetN" of
        // TMain_Form. The exam's extra statement is appended to rows.last(), which is the row just
        // added.
        rows << Form::rowOf(tab, QStringLiteral("edit tab %1").arg(tab.tab), QStringLiteral("TMain_Form"),
                                QStringLiteral("TabSheet%1").arg(tab.tab));
        // The exam judges its measures against the child's birth data.
        if (tab.table == QLatin1String(schema::Physical))
            rows.last().statements << ExamChildStatement;
    }
    return rows;
}

} // namespace cradix
