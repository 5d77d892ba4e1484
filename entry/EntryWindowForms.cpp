/*
 * Holds the fixed descriptors of the entry windows' forms: the disease and injury windows built
 * from one shared template, the birth-data form whose calendar fields fill themselves from the
 * birth date and time, the exam-score form, and three one-field forms that each store an
 * entrance-exam total. Each accessor builds its descriptor once, in a function-local static, and
 * returns a reference to it, so a caller may keep that reference for the rest of the program.
 * entryWindowFormRows gathers a DescriptorRow for every one of these forms for the descriptor
 * checks.
 */
#include "EntryWindowForms.h"

#include "core/ChineseCalendar.h"
#include "core/Clock.h"
#include "core/Schema.h"
#include "core/SchoolTerms.h"
#include "core/WordLists.h"
#include "ui/EntryFields.h"

namespace cradix {

using Kind = ControlDescriptor::Kind;
using Place = ControlDescriptor::Place;
using Value = ColumnSource::Value;
using Storage = FormDescriptor::Storage;

namespace {

// The choice lists of ComboBox1 and ComboBox2, shared by both health-record windows.
const QStringList Treatments = {"医院门诊治疗", "医院住院治疗", "买药自行治疗"};
const QStringList Outcomes = {"完全康复", "并未痊愈", "轻度后遗症", "严重后果"};

// What sets the injury window apart from the disease window; they share everything else.
struct HealthRecordKind
{
    // kind names the window in the descriptor rows. refusal is shown when the table already has a
    // row with the chosen day's record date, which is the only check of both windows.
    QString kind, caption, groupCaption, table, category, refusal;
    QString dateLabel;
    // Each label and column pair gives the text before one field and the column that field writes,
    // for the control named in the trailing comment.
    QString typeLabel, typeColumn;     // Edit2
    QString detailLabel, detailColumn; // Edit3
    QString daysLabel, daysColumn;     // Edit4
    QString causeLabel, causeColumn;   // Edit8
};

// Ten required fields in three columns and four rows, and the memo below them.
HealthRecordWindow makeHealthRecordWindow(const HealthRecordKind &k)
{
    // Rows, in order: the date, the age and the type; the detail, the treatment and the days; the
    // hospital spanning two pairs, then the doctor; the cause spanning two pairs, then the
    // outcome. Edit1 is filled from the date picker through childAgeOn. The date picker is not in
    // required, because it always holds a day. The ten required controls cover every other field,
    // the memo included.
    return {
        .kind = k.kind,
        .caption = k.caption,
        .form = {
            .groupCaption = k.groupCaption,
            .controls = {
                {.name = "DateTimePicker1", .kind = Kind::Date, .label = k.dateLabel},
                {.name = "Edit1", .kind = Kind::Line, .label = "当时年龄：", .place = Place::SameRow, .fill = childAgeOn("DateTimePicker1")},
                {.name = "Edit2", .kind = Kind::Line, .label = k.typeLabel, .place = Place::SameRow},
                {.name = "Edit3", .kind = Kind::Line, .label = k.detailLabel},
                {.name = "ComboBox1", .kind = Kind::Choice, .label = "治疗方式：", .place = Place::SameRow, .items = Treatments},
                {.name = "Edit4", .kind = Kind::Line, .label = k.daysLabel, .unit = "天", .place = Place::SameRow},
                {.name = "Edit6", .kind = Kind::Line, .label = "救治医院：", .span = 2},
                {.name = "Edit7", .kind = Kind::Line, .label = "主治医师：", .place = Place::SameRow},
                {.name = "Edit8", .kind = Kind::Line, .label = k.causeLabel, .span = 2},
                {.name = "ComboBox2", .kind = Kind::Choice, .label = "治疗状况：", .place = Place::SameRow, .items = Outcomes},
                {.name = "Memo1", .kind = Kind::Memo, .label = " 愈       后\n禁忌事项："},
            },
            .table = k.table,
            .category = k.category,
            .readingHint = Form::ReadingHint,
            .checks = {{.where = {{.column = "日期", .control = "DateTimePicker1", .value = Value::RecordDate}}, .refusal = k.refusal}},
            .columns = {
                {.column = "日期", .control = "DateTimePicker1", .value = Value::RecordDate},
                {.column = "年龄", .control = "Edit1"},
                {.column = k.typeColumn, .control = "Edit2"},
                {.column = k.detailColumn, .control = "Edit3"},
                {.column = "治疗方式", .control = "ComboBox1"},
                {.column = k.daysColumn, .control = "Edit4"},
                {.column = "救治医院", .control = "Edit6"},
                {.column = "主治医师", .control = "Edit7"},
                {.column = k.causeColumn, .control = "Edit8"},
                {.column = "治愈状况", .control = "ComboBox2"},
                {.column = "愈后禁忌事项", .control = "Memo1"},
            },
            .required = {"Edit1", "Edit2", "Edit3", "ComboBox1", "Edit4", "Edit6", "Edit7", "Edit8",
                         "ComboBox2", "Memo1"},
        },
    };
}

// Indexed by the result of chinese::twoHourPeriod. QList::value gives an empty string for an index
// outside 0…11, so a stray index yields no text rather than a crash.
const QStringList Periods
    = {"子时 ", "丑时 ", "寅时", "卯时", "辰时", "巳时 ", "午时 ", "未时", "申时", "酉时 ", "戌时", "亥时"};
// Indexed by the result of chinese::zodiacAnimal, starting with the rat at 0.
const QStringList ZodiacAnimals = {"鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪"};
// The choice list of the star-sign box. The filled value comes from chinese::starSignName, not
// from this list.
const QStringList StarSigns = {"水瓶座", "双鱼座", "白羊座", "金牛座", "双子座", "巨蟹座",
                               "狮子座", "处女座", "天秤座", "天蝎座", "射手座", "摩羯座"};
const QStringList BloodTypes = {"O型", "A型", "B型", "AB型"};

// What the Chinese calendar says of the birth day and time of the birth-data form.
QDate birthDay(const Form &form)
{
    return form.date(QStringLiteral("DateTimePicker1"));
}
// Empty when chinese::readTime cannot make a time out of the typed text.
std::optional<chinese::TypedTime> birthTime(const Form &form)
{
    return chinese::readTime(form.text(QStringLiteral("Edit5")));
}
// Recomputed from the controls listed in .from. The result is an empty string when the date has no
// lunar date, which clears the field instead of leaving a stale value.
const Filling LunarDateOfBirth = {.from = {"DateTimePicker1"}, .value = [](const Form &form) -> QVariant {
    const std::optional<chinese::LunarDate> lunar = chinese::lunarDate(birthDay(form));
    return lunar ? chinese::lunarDateText(*lunar) : QString();
}};
// Maps the typed time to its two-hour period. An unreadable time gives an empty string.
const Filling PeriodOfBirth = {.from = {"Edit5"}, .value = [](const Form &form) -> QVariant {
    const std::optional<chinese::TypedTime> time = birthTime(form);
    return time ? Periods.value(chinese::twoHourPeriod(time->time)) : QString();
}};
// Needs both the date and the time. When the typed time is marked nextDay, the calculation uses
// birth day D + 1 at that time instead of day D.
const Filling EightCharactersOfBirth = {.from = {"DateTimePicker1", "Edit5"}, .value = [](const Form &form) -> QVariant {
    // "晚上12点" is the midnight that ends the birth day: the next day's 0:00.
    const std::optional<chinese::TypedTime> time = birthTime(form);
    const auto eight = time ? chinese::eightCharacters(birthDay(form).addDays(time->nextDay ? 1 : 0), time->time)
                            : std::nullopt;
    return eight ? eight->text() : QString();
}};
// Empty when chinese::zodiacAnimal gives no animal for the day.
const Filling AnimalOfBirth = {.from = {"DateTimePicker1"}, .value = [](const Form &form) -> QVariant {
    const std::optional<int> animal = chinese::zodiacAnimal(birthDay(form));
    return animal ? ZodiacAnimals.value(*animal) : QString();
}};
// Unlike the other fillings, this one checks the date's validity itself, because starSign takes
// the day directly.
const Filling SignOfBirth = {.from = {"DateTimePicker1"}, .value = [](const Form &form) -> QVariant {
    const QDate day = birthDay(form);
    return day.isValid() ? chinese::starSignName(chinese::starSign(day)) : QString();
}};

// The school terms, an empty separator between primary school, junior and senior middle school.
const QStringList Stages = [] {
    QStringList stages = schoolTerms();
    stages.insert(PrimaryTerms + JuniorTerms, QString());
    stages.insert(PrimaryTerms, QString());
    return stages;
}();
// A fixed pixel width for each score field, so that four label-field pairs fit one row.
constexpr int ScoreWidth = 50;

// One entrance-exam total: its field, and its column with the day of the save beside it.
ExamTotal examTotal(const QString &label, const QString &edit, const QString &button, const QString &column)
{
    // All three totals write the one row of ExamTotals. Each save sets only its own column and 日期,
    // leaving the other totals as they are. 日期 is computed from appClock() when the save runs, so
    // it holds the day of whichever total was saved last.
    return {
        .label = label,
        .button = button,
        .form = {
            .controls = {{.name = edit, .kind = Kind::Line, .fieldName = QString(label).remove(u'：')}},
            .table = schema::ExamTotals,
            .storage = Storage::OnlyRow,
                .columns = {
                {.column = column, .control = edit},
                {.column = "日期", .value = Value::Computed, .compute =
                 [](const Form &) { return QVariant(fields::dateValueText(appClock().today())); }},
            },
            .required = {edit},
        },
    };
}

} // namespace

// Both windows are built on the first call. Any value other than Disease returns the injury
// window.
const HealthRecordWindow &healthRecordWindow(HealthRecord record)
{
    static const HealthRecordWindow disease = makeHealthRecordWindow({
        .kind = "TDisease_Form",
        .caption = "宝宝疾病记录",
        .groupCaption = "添加：疾病记录",
        .table = schema::Disease,
        .category = "疾病档案",
        .refusal = "  忘记了吗？ 今天已经添加完疾病档案啦！  ^_^",
        .dateLabel = "生病日期：",
        .typeLabel = "患病类型：",
        .typeColumn = "患病类型",
        .detailLabel = "初期症状：",
        .detailColumn = "发病初期症状",
        .daysLabel = "治疗时间：",
        .daysColumn = "治疗时间",
        .causeLabel = "患病诱因：",
        .causeColumn = "患病诱因",
    });
    static const HealthRecordWindow injury = makeHealthRecordWindow({
        .kind = "THurt_Form",
        .caption = "宝宝意外伤害记录",
        .groupCaption = "添加：意外伤害记录",
        .table = schema::Hurt,
        .category = "意外伤害档案",
        .refusal = "  忘记了吗？ 今天已经添加完意外伤害档案啦！  ^_^",
        .dateLabel = "发生日期：",
        .typeLabel = "伤害类型：",
        .typeColumn = "伤害类型",
        .detailLabel = "受伤部位：",
        .detailColumn = "受伤部位",
        .daysLabel = "疗伤时间：",
        .daysColumn = "疗伤时间",
        .causeLabel = "受伤原因：",
        .causeColumn = "受伤原因",
    });
    return record == HealthRecord::Disease ? disease : injury;
}

// One row only: a save sets these columns of the stored row, and opensFilled makes the form show
// that row again when it opens. ComboBox5 is typable, so a period not in the list can still be
// written. ComboBox5, ComboBox3, ComboBox2, Edit8 and Edit9 are filled from the date picker and
// Edit5 through the fillings above. The columns follow the table's order rather than the layout's.
const FormDescriptor &birthDataForm()
{
    // clang-format off
    // Three short fields to a row; the certificate's number, the lunar date, the eight characters
    // and the hospital, which run long ("癸卯年 乙卯月 壬午日 庚子时"), two to a row below, so that
    // each shows whole.
    static const FormDescriptor form{
        .groupCaption = "填写宝宝出生资料",
        .rowSpacing = 18,
        .labelWidth = 72,
        .controls = {
            {.name = "Edit1", .kind = Kind::Line, .label = "宝宝姓名："},
            {.name = "Edit2", .kind = Kind::Line, .label = "宝宝乳名：", .place = Place::SameRow},
            {.name = "ComboBox4", .kind = Kind::Choice, .label = "宝宝性别：", .place = Place::SameRow, .items = {"男", "女"}},
            {.name = "DateTimePicker1", .kind = Kind::Date, .label = "出生日期："},
            {.name = "Edit5", .kind = Kind::Line, .label = "出生时间：", .place = Place::SameRow},
            {.name = "ComboBox5", .kind = Kind::Choice, .label = "出生时辰：", .place = Place::SameRow, .items = Periods, .typable = true, .fill = PeriodOfBirth},
            {.name = "ComboBox3", .kind = Kind::Choice, .label = "属相：", .items = ZodiacAnimals, .fill = AnimalOfBirth},
            {.name = "ComboBox2", .kind = Kind::Choice, .label = "星座：", .place = Place::SameRow, .items = StarSigns, .fill = SignOfBirth},
            {.name = "ComboBox1", .kind = Kind::Choice, .label = "血型：", .place = Place::SameRow, .items = BloodTypes},
            {.name = "Edit7", .kind = Kind::Line, .label = "身长：", .unit = "CM"},
            {.name = "Edit6", .kind = Kind::Line, .label = "体重：", .unit = "Kg", .place = Place::SameRow},
            {.name = "Edit10", .kind = Kind::Line, .label = "接生医生：", .place = Place::SameRow},
            {.name = "Edit3", .kind = Kind::Line, .label = "出生证号码：", .place = Place::NewGrid},
            {.name = "Edit8", .kind = Kind::Line, .label = "农历日期：", .place = Place::SameRow, .fill = LunarDateOfBirth},
            {.name = "Edit9", .kind = Kind::Line, .label = "生辰八字：", .fill = EightCharactersOfBirth},
            {.name = "Edit4", .kind = Kind::Line, .label = "出生医院：", .place = Place::SameRow},
        },
        .table = schema::Birthdate,
        .storage = Storage::OnlyRow,
        .opensFilled = true,
        .columns = {
            {.column = "宝宝姓名", .control = "Edit1"},
            {.column = "宝宝乳名", .control = "Edit2"},
            {.column = "宝宝性别", .control = "ComboBox4"},
            {.column = "出生证号码", .control = "Edit3"},
            {.column = "出生日期", .control = "DateTimePicker1", .value = Value::RecordDate},
            {.column = "农历日期", .control = "Edit8"},
            {.column = "出生时间", .control = "Edit5"},
            {.column = "出生时辰", .control = "ComboBox5"},
            {.column = "生辰八字", .control = "Edit9"},
            {.column = "属相", .control = "ComboBox3"},
            {.column = "星座", .control = "ComboBox2"},
            {.column = "身长", .control = "Edit7"},
            {.column = "体重", .control = "Edit6"},
            {.column = "血型", .control = "ComboBox1"},
            {.column = "出生医院", .control = "Edit4"},
            {.column = "接生医生", .control = "Edit10"},
        },
        // The name, the sex and the birth date (a date picker always holds one) make a record of
        // the birth; the rest follows from the date and time or is added when known.
        .required = {"Edit1", "ComboBox4"},
    };
    // clang-format on
    return form;
}

// Sets no checks, so the same stage, type and date may be saved more than once. Only the stage and
// the exam type are required, so any score field may stay empty. The date is written as a
// DateValue, not the record date the health windows use. The 生物 column is fed by the field
// labelled 生物/自然.
const FormDescriptor &examForm()
{
    // clang-format off
    static const FormDescriptor form{
        .groupCaption = "添加：课业考试成绩",
        .controls = {
            {.name = "ComboBox1", .kind = Kind::Choice, .label = "学习阶段：", .items = Stages, .separators = true},
            {.name = "ComboBox2", .kind = Kind::Choice, .label = "考试类型：", .place = Place::SameRow, .items = words::examKinds()},
            // The next exam is often of the same day: a save keeps the date.
            {.name = "DateTimePicker1", .kind = Kind::Date, .label = "考试日期：", .place = Place::SameRow, .keepOnSave = true},
            {.name = "Edit1", .kind = Kind::Line, .label = "数学：", .place = Place::NewGrid, .width = ScoreWidth},
            {.name = "Edit5", .kind = Kind::Line, .label = "语文：", .place = Place::SameRow, .width = ScoreWidth},
            {.name = "Edit6", .kind = Kind::Line, .label = "外语：", .place = Place::SameRow, .width = ScoreWidth},
            {.name = "Edit7", .kind = Kind::Line, .label = "生物/自然：", .place = Place::SameRow, .width = ScoreWidth},
            {.name = "Edit8", .kind = Kind::Line, .label = "历史：", .width = ScoreWidth},
            {.name = "Edit9", .kind = Kind::Line, .label = "地理：", .place = Place::SameRow, .width = ScoreWidth},
            {.name = "Edit10", .kind = Kind::Line, .label = "物理：", .place = Place::SameRow, .width = ScoreWidth},
            {.name = "Edit11", .kind = Kind::Line, .label = "化学：", .place = Place::SameRow, .width = ScoreWidth},
        },
        .table = schema::Education,
        .columns = {
            {.column = "学习阶段", .control = "ComboBox1"},
            // An exam stored with the old misspelling of the mid-term exam opens as one.
            {.column = "考试类型", .control = "ComboBox2", .show = [](Form &form, const QVariant &stored) {
                 // The box is set to the text that words::examKind gives for the stored value, not
                 // to the stored text itself.
                 form.setValue("ComboBox2", words::examKind(stored.toString()));
             }},
            {.column = "日期", .control = "DateTimePicker1", .value = Value::DateValue},
            {.column = "数学", .control = "Edit1"},
            {.column = "语文", .control = "Edit5"},
            {.column = "外语", .control = "Edit6"},
            {.column = "生物", .control = "Edit7"},
            {.column = "历史", .control = "Edit8"},
            {.column = "地理", .control = "Edit9"},
            {.column = "物理", .control = "Edit10"},
            {.column = "化学", .control = "Edit11"},
        },
        .required = {"ComboBox1", "ComboBox2"},
    };
    // clang-format on
    return form;
}

// Three one-field forms in a fixed order. Each names the exam window's button that belongs to it.
const QList<ExamTotal> &examTotals()
{
    static const QList<ExamTotal> totals = {
        examTotal("小升初总分：", "Edit2", "Button5", "小升初"),
        examTotal("中考总分：", "Edit3", "Button4", "中考"),
        examTotal("高考总分：", "Edit4", "Button3", "高考"),
    };
    return totals;
}

// One row for each health window, the birth-data form, the exam form and each exam total. The
// owner text puts "entry window " before the window's kind, so a reported problem names the
// window.
QList<DescriptorRow> entryWindowFormRows()
{
    QList<DescriptorRow> rows;
    // The two health windows share a layout but differ in table and columns, so each gets its own
    // row.
    for (const HealthRecord record : {HealthRecord::Disease, HealthRecord::Injury}) {
        const HealthRecordWindow &window = healthRecordWindow(record);
        rows << Form::rowOf(window.form, QStringLiteral("entry window ") + window.kind, window.kind);
    }
    const QString birth = QStringLiteral("TBirth_Form");
    const QString exams = QStringLiteral("TEdu_Form");
    rows << Form::rowOf(birthDataForm(), QStringLiteral("entry window ") + birth, birth);
    rows << Form::rowOf(examForm(), QStringLiteral("entry window ") + exams, exams);
    for (const ExamTotal &total : examTotals()) {
        // The total's label is added to the owner text, because all three totals live on the exam
        // window and would otherwise read alike.
        DescriptorRow row = Form::rowOf(
            total.form, QStringLiteral("entry window %1 %2").arg(exams, total.label), exams);
        // The button lives on the exam window beside the total's field, so it is added to the
        // row's controls for the checks to look up as well.
        row.controls << total.button;
        rows << row;
    }
    return rows;
}

} // namespace cradix
