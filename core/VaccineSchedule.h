#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The national immunisation programme's schedule for one child: every dose with the day it is due
// and whether it was given, from the schedule the archive holds (tb_VaccineSchedule, shipped as
// reference content and brought up to date by the reference refresh, never written into the code)
// and the vaccinations the parents recorded (tb_Vaccination). Plain rules over plain values, and a
// few readers of the archive below them. What is due is said from the child's age alone: whether
// and when a missed dose is caught up, and whether a child can be vaccinated, is the clinic's
// (接种单位) to decide, and the window that shows the schedule says so (sourceNote()).
//
// How the rows of the schedule are read:
// - A course is the doses numbered in one sequence: the vaccines of the programme against the same
//   diseases (脊灰灭活疫苗 doses 1–2 and 脊灰减毒活疫苗 doses 3–4; A群 and A群C群流脑多糖疫苗), where a
//   vaccine against part of another's diseases joins its course (白破疫苗's fifth dose continues
//   百白破疫苗's four), except that two vaccines the schedule calls alternatives ("与…二选一" in
//   说明) are two courses, of which the child gets one.
// - A dose of a course may have several rows, each holding from its 起用日期 (the 2021 and the 2025
//   rows of the DTaP doses). The dose is due at the newest row whose date for this child (birth date
//   plus its months) falls on or after the day from which the row holds, else at the oldest row: a
//   DTaP dose due under the 2025 schedule on or after 2025-01-01 is due then, any other at its 2021
//   age; and the sixth-year dose is the fifth 百白破 for a child who turns six on or after 2025-01-01,
//   the 白破 for one who turned six before.
// - A dose due a number of days after an earlier dose of its course ("第1剂后7～10天" in 说明) is due
//   that many days after the earlier dose was given (or was due, while it is not given), and overdue
//   only once the longer interval has passed.
//
// How a record counts for a dose:
// - Its 疫苗 names programme vaccines: a name is compared without blanks, without what stands in
//   brackets, without a closing "疫苗" or "苗", Latin letters in either case. The schedule's own name
//   ("乙肝疫苗", "乙肝") or abbreviation ("HepB") names that vaccine. Else a longer name that holds
//   a programme name names the longest one it holds ("吸附无细胞百白破联合疫苗": 百白破疫苗). Else a
//   part of two characters or more names every vaccine whose name holds it ("脊灰": both polio
//   vaccines; "乙脑": both alternatives). Anything else (a vaccine outside the programme) counts for
//   no dose.
// - Its 剂次 gives the dose's number ("第2剂", "2", "第二剂"): the record counts for that dose of the
//   course of the vaccine it names, whichever vaccine of the course the schedule gives for it (a
//   fifth 白破 counts for a fifth 百白破 and the other way round). Without a number ("加强", empty) it
//   counts for the first dose of the course not counted yet. Records whose name fits several courses
//   (the two alternatives: "乙脑", "甲肝") count together for one of them: the one that records
//   naming only it count for (the latest such record's, when both have some), else the one that
//   holds them best: the most of them placed, then their days nearest those doses' due days, then
//   the first in the schedule's order ("乙脑" twice a week apart at 8 months: the inactivated
//   vaccine; "乙脑" at 8 months and at 2 years: the live one).
// - Records count in the order of their days, those that name one course first; a dose already
//   counted keeps its first record. A record whose day does not read as a date counts for nothing.
// - Of two alternatives, the chosen one is that of the latest record counting for either. Once one
//   is chosen, every dose of the other that no record counts for is OtherChosen: listed, never due
//   nor overdue. Until then both are listed as due or overdue, each marked as an alternative, and
//   needingAttention() names the pair once.
namespace cradix::vaccines {

// One row of the schedule (tb_VaccineSchedule).
struct ScheduleRow
{
    QString vaccine;      // 疫苗: "乙肝疫苗"
    QString abbreviation; // 英文缩写: "HepB"
    QString disease;      // 所防疾病: "百日咳、白喉、破伤风"
    int dose = 0;         // 剂次: the dose's number in its course
    int ageMonths = 0;    // 月龄: due at this age in completed months (出生时 = 0)
    QString ageText;      // 接种年龄: "出生时", "6月龄", "4周岁"
    QString note;         // 说明
    QDate validFrom;      // 起用日期: the day from which the row holds
};

// One vaccination the parents recorded (tb_Vaccination).
struct Vaccination
{
    qint64 key = 0;  // RowKey
    QString vaccine; // 疫苗, as chosen or typed
    QString dose;    // 剂次, as chosen or typed
    QDate date;      // 接种日期; invalid when the stored text is no date
};

enum class State {
    Given,       // a record counts for it: "已接种"
    Due,         // not given, its day not passed yet: "待接种"
    Overdue,     // not given, its day passed: "已逾期"
    OtherChosen, // of two alternatives, the other was chosen: "已选另一种"
};

// One dose of the programme for one child.
struct Dose
{
    ScheduleRow row; // the row that holds for this child
    int course = 0;  // its course, numbered in the schedule's order: the doses of one
                     // sequence share it
    QDate due;       // the day it is due
    QDate lateAfter; // the last day on which it is not overdue yet (the due day, or the end
                     // of an interval after an earlier dose)
    State state = State::Due;
    bool dueSoon = false;       // not given, and due within two weeks from today (or already due but
                                // not overdue)
    QDate givenOn;              // Given: the day of the record that counts for it
    qint64 recordKey = 0;       // Given: that record's RowKey
    QString alternative;        // the vaccine it is an alternative to ("二选一"); empty for none
    int alternativeCourse = -1; // that vaccine's course; -1 for none
    QString chosen;             // of two alternatives, the one chosen; empty while neither is
};

// The days within which a dose counts as due soon.
inline constexpr int DueSoonDays = 14;

// Every dose of the programme for a child born on `birth`, on `today`, in the schedule's order, with
// the records of `given` counted as the rules above say. Empty for an invalid birth date.
QList<Dose> scheduleFor(const QList<ScheduleRow> &schedule, const QDate &birth, const QDate &today,
                        const QList<Vaccination> &given);

// The programme vaccines a recorded name stands for, in the schedule's order (rules above); empty
// for a vaccine outside the programme.
QStringList vaccinesNamed(const QList<ScheduleRow> &schedule, const QString &recorded);

// The number a recorded 剂次 gives: "第2剂", "2", "第二剂", "第2针" → 2; none for "加强" or "".
std::optional<int> doseNumber(const QString &recorded);
// A dose's number as the entry form offers it and doseNumber() reads it: 2 → "第2剂".
QString doseText(int number);

// The state in the schedule's words: "已接种", "待接种", "已逾期", "已选另一种".
QString stateText(State state);
// A dose as lists name it: "乙肝疫苗第2剂".
QString doseName(const Dose &dose);

// The doses to tell the parents of: overdue, or due within two weeks. Of two alternatives neither
// of which is chosen yet, only the doses of the first in the schedule's order, so that the pair is
// named once.
QList<Dose> needingAttention(const QList<Dose> &doses);
// One line that says what needingAttention() found, for the status bar or the first page:
// "预防接种：乙肝疫苗第2剂等2剂已逾期；百白破疫苗第1剂应在2025年1月15日接种。" Empty when nothing.
QString reminder(const QList<Dose> &doses);

// Where the schedule comes from and who decides, for wherever it is shown.
QString sourceNote();

// --- Reading the archive, through the data module (the interface thread) ---------------------

// Whether the archive holds the schedule and the vaccinations: an archive an earlier version made
// lacks both until the reference refresh of a newer version's first start adds them.
bool inArchive();
// The schedule in stored order. Throws Error, in words for the user, when the archive lacks it.
QList<ScheduleRow> storedSchedule();
// Every vaccination recorded. Throws Error, in words for the user, when the archive lacks the table.
QList<Vaccination> storedVaccinations();
// The schedule of the archive's child on `today` (the birth date of the birth data); empty when no
// birth date is stored. Throws as the readers above do.
QList<Dose> childSchedule(const QDate &today);

} // namespace cradix::vaccines
