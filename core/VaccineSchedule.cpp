#include "VaccineSchedule.h"

#include "AddedTables.h"
#include "ChildAge.h"
#include "DisplayText.h"
#include "Errors.h"
#include "Schema.h"
#include "TDM.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace cradix::vaccines {

namespace {

// A name as the matching compares it: compatibility forms folded (full-width letters and digits),
// what stands in brackets dropped, no blanks, Latin letters in lower case, no closing "疫苗" or "苗".
QString plainName(const QString &name)
{
    static const QRegularExpression bracketed(QStringLiteral("\\([^)]*\\)|\\[[^\\]]*\\]|【[^】]*】"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString plain = name.normalized(QString::NormalizationForm_KC);
    plain.remove(bracketed);
    plain.remove(blanks);
    plain = plain.toLower();
    if (plain.endsWith(QStringLiteral("疫苗")))
        plain.chop(2);
    else if (plain.endsWith(u'苗'))
        plain.chop(1);
    return plain;
}

// A programme vaccine as the rules see it.
struct Vaccine
{
    QString name;
    QString plain;
    QString plainAbbreviation;
    QSet<QString> diseases;
    QString alternative; // the vaccine the schedule calls its alternative; empty for none
    int course = -1;
};

// The doses numbered in one sequence.
struct Course
{
    QList<int> vaccines;  // indices into the vaccines, in the schedule's order
    int alternative = -1; // the other course of an alternative pair; -1 for none
};

// One dose of one course, with the rows that give it.
struct Slot
{
    int course = -1;
    int dose = 0;
    QList<int> rows; // indices into the schedule, in its order
    int row = -1;    // the row that holds for the child
    QDate due;
    QDate lateAfter;
    int record = -1; // index into the records; -1 while no record counts for it
};

struct Plan
{
    QList<Vaccine> vaccines;
    QHash<QString, int> vaccineByName;
    QList<Course> courses;
    QList<Slot> slots; // in the order of each dose's first row
    QHash<QString, int> slotByKey;

    int slotOf(int course, int dose) const
    {
        return slotByKey.value(QStringLiteral("%1/%2").arg(course).arg(dose), -1);
    }
};

QSet<QString> diseasesOf(const QString &text)
{
    QSet<QString> diseases;
    for (const QString &disease : text.split(u'、', Qt::SkipEmptyParts))
        diseases.insert(disease.trimmed());
    return diseases;
}

// The vaccines and their courses, and the doses of each course, from the schedule's rows.
Plan planOf(const QList<ScheduleRow> &schedule)
{
    static const QRegularExpression alternative(QStringLiteral("与(.+?)二选一"));
    Plan plan;
    for (const ScheduleRow &row : schedule) {
        int index = plan.vaccineByName.value(row.vaccine, -1);
        if (index < 0) {
            index = int(plan.vaccines.size());
            plan.vaccineByName.insert(row.vaccine, index);
            plan.vaccines.append({row.vaccine,
                                  plainName(row.vaccine),
                                  plainName(row.abbreviation),
                                  diseasesOf(row.disease),
                                  {},
                                  -1});
        }
        if (const QRegularExpressionMatch match = alternative.match(row.note); match.hasMatch())
            plan.vaccines[index].alternative = match.captured(1).trimmed();
    }
    // Alternatives name each other, even where only one of the two notes says so.
    for (Vaccine &vaccine : plan.vaccines) {
        const int other = plan.vaccineByName.value(vaccine.alternative, -1);
        if (other < 0)
            vaccine.alternative.clear();
        else if (plan.vaccines[other].alternative.isEmpty())
            plan.vaccines[other].alternative = vaccine.name;
    }
    // A vaccine joins the first course with a vaccine against the same diseases, or against more or
    // fewer of them, unless its alternative is in that course.
    for (int v = 0; v < plan.vaccines.size(); ++v) {
        Vaccine &vaccine = plan.vaccines[v];
        for (int c = 0; c < plan.courses.size() && vaccine.course < 0; ++c) {
            bool related = false;
            bool holdsAlternative = false;
            for (const int member : std::as_const(plan.courses[c].vaccines)) {
                const Vaccine &other = plan.vaccines[member];
                related = related || vaccine.diseases.contains(other.diseases)
                          || other.diseases.contains(vaccine.diseases);
                holdsAlternative = holdsAlternative || other.name == vaccine.alternative;
            }
            if (related && !holdsAlternative) {
                vaccine.course = c;
                plan.courses[c].vaccines << v;
            }
        }
        if (vaccine.course < 0) {
            vaccine.course = int(plan.courses.size());
            plan.courses.append({{v}, -1});
        }
    }
    for (const Vaccine &vaccine : std::as_const(plan.vaccines)) {
        if (!vaccine.alternative.isEmpty()) {
            const int other = plan.vaccines[plan.vaccineByName.value(vaccine.alternative)].course;
            plan.courses[vaccine.course].alternative = other;
        }
    }
    for (int r = 0; r < schedule.size(); ++r) {
        const int course = plan.vaccines[plan.vaccineByName.value(schedule[r].vaccine)].course;
        int slot = plan.slotOf(course, schedule[r].dose);
        if (slot < 0) {
            slot = int(plan.slots.size());
            plan.slotByKey.insert(QStringLiteral("%1/%2").arg(course).arg(schedule[r].dose), slot);
            plan.slots.append({course, schedule[r].dose, {}, -1, {}, {}, -1});
        }
        plan.slots[slot].rows << r;
    }
    return plan;
}

// The programme vaccines a recorded name stands for, as indices in the schedule's order.
QList<int> namedVaccines(const Plan &plan, const QString &recorded)
{
    const QString typed = plainName(recorded);
    QList<int> found;
    if (typed.isEmpty())
        return found;
    for (int v = 0; v < plan.vaccines.size(); ++v) {
        if (plan.vaccines[v].plain == typed
            || (!plan.vaccines[v].plainAbbreviation.isEmpty() && plan.vaccines[v].plainAbbreviation == typed))
            found << v;
    }
    if (!found.isEmpty())
        return found;
    // A longer name holding a programme name: the longest it holds.
    qsizetype longest = 1;
    for (int v = 0; v < plan.vaccines.size(); ++v) {
        const QString &plain = plan.vaccines[v].plain;
        if (plain.size() > longest && typed.contains(plain)) {
            longest = plain.size();
            found.clear();
        }
        if (plain.size() == longest && typed.contains(plain))
            found << v;
    }
    if (!found.isEmpty())
        return found;
    // A part of programme names.
    if (typed.size() < 2)
        return found;
    for (int v = 0; v < plan.vaccines.size(); ++v) {
        if (plan.vaccines[v].plain.contains(typed))
            found << v;
    }
    return found;
}

// The row that holds for a child born on `birth`: the newest whose date for the child falls on or
// after the day from which it holds, else the oldest.
int rowFor(const QList<ScheduleRow> &schedule, const QList<int> &rows, const QDate &birth)
{
    QList<int> byAge = rows;
    std::stable_sort(byAge.begin(), byAge.end(),
                     [&](int a, int b) { return schedule[a].validFrom > schedule[b].validFrom; });
    for (const int r : std::as_const(byAge)) {
        if (birth.addMonths(schedule[r].ageMonths) >= schedule[r].validFrom)
            return r;
    }
    return byAge.last();
}

// The dose a record counts for in `course`: its number's, or without one the first not counted yet.
int slotForRecord(const Plan &plan, int course, std::optional<int> number)
{
    if (number) {
        const int slot = plan.slotOf(course, *number);
        return slot >= 0 && plan.slots[slot].record < 0 ? slot : -1;
    }
    int first = -1;
    for (int s = 0; s < plan.slots.size(); ++s) {
        const Slot &slot = plan.slots[s];
        if (slot.course == course && slot.record < 0 && (first < 0 || slot.dose < plan.slots[first].dose))
            first = s;
    }
    return first;
}

// The latest record counting for a course; -1 for none. Records are in the order of their days.
int latestRecordOf(const Plan &plan, int course)
{
    int latest = -1;
    for (const Slot &slot : plan.slots) {
        if (slot.course == course && slot.record > latest)
            latest = slot.record;
    }
    return latest;
}

// Counts the records for the doses, as the header says.
void countRecords(Plan &plan, const QList<Vaccination> &records)
{
    QList<QList<int>> candidates; // the courses each record's name fits
    for (const Vaccination &record : records) {
        QList<int> courses;
        for (const int v : namedVaccines(plan, record.vaccine)) {
            if (!courses.contains(plan.vaccines[v].course))
                courses << plan.vaccines[v].course;
        }
        candidates << courses;
    }
    const auto count = [&](int r, int course) {
        const int slot = slotForRecord(plan, course, doseNumber(records[r].dose));
        if (slot >= 0)
            plan.slots[slot].record = r;
    };
    // Names that fit one course.
    for (int r = 0; r < records.size(); ++r) {
        if (candidates[r].size() == 1)
            count(r, candidates[r].first());
    }
    // Names that fit several, taken together by the courses they fit.
    QList<QList<int>> groups;
    for (int r = 0; r < records.size(); ++r) {
        if (candidates[r].size() > 1 && !groups.contains(candidates[r]))
            groups << candidates[r];
    }
    for (const QList<int> &courses : std::as_const(groups)) {
        QList<int> members;
        for (int r = 0; r < records.size(); ++r) {
            if (candidates[r] == courses)
                members << r;
        }
        // The course a record that names only it counts for, the latest such when several.
        int course = -1;
        int latest = -1;
        for (const int c : courses) {
            if (const int record = latestRecordOf(plan, c); record > latest) {
                latest = record;
                course = c;
            }
        }
        // Else the course that holds the records' doses best.
        if (course < 0) {
            qint64 bestPlaced = -1;
            qint64 bestDistance = std::numeric_limits<qint64>::max();
            for (const int c : courses) {
                qint64 placed = 0;
                qint64 distance = 0;
                for (const int r : std::as_const(members)) {
                    const int slot = slotForRecord(plan, c, doseNumber(records[r].dose));
                    if (slot < 0)
                        continue;
                    ++placed;
                    distance += std::abs(plan.slots[slot].due.daysTo(records[r].date));
                }
                if (placed > bestPlaced || (placed == bestPlaced && distance < bestDistance)) {
                    bestPlaced = placed;
                    bestDistance = distance;
                    course = c;
                }
            }
        }
        for (const int r : std::as_const(members))
            count(r, course);
    }
}

// "第1剂后7～10天": due this many days after an earlier dose of the course.
struct Interval
{
    int after = 0;
    int shortest = 0;
    int longest = 0;
};

std::optional<Interval> intervalOf(const QString &note)
{
    static const QRegularExpression interval(
        QStringLiteral("第(\\d+)剂后(\\d+)\\s*[～~〜至\\-–]\\s*(\\d+)天"));
    const QRegularExpressionMatch match = interval.match(note);
    if (!match.hasMatch())
        return std::nullopt;
    return Interval{match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()};
}

// Whether a dose belongs to the second of two alternatives neither of which is chosen yet.
bool isSecondOfOpenChoice(const Dose &dose)
{
    return dose.alternativeCourse >= 0 && dose.chosen.isEmpty() && dose.course > dose.alternativeCourse;
}

QString attentionName(const Dose &dose)
{
    return dose.alternative.isEmpty() || !dose.chosen.isEmpty()
               ? doseName(dose)
               : doseName(dose) + QStringLiteral("（二选一）");
}

} // namespace

QList<Dose> scheduleFor(const QList<ScheduleRow> &schedule, const QDate &birth, const QDate &today,
                        const QList<Vaccination> &given)
{
    if (!birth.isValid() || !today.isValid() || schedule.isEmpty())
        return {};
    Plan plan = planOf(schedule);

    // Every dose's row and its day from the birth date; a day a month lacks is its last day.
    for (Slot &slot : plan.slots) {
        slot.row = rowFor(schedule, slot.rows, birth);
        slot.due = birth.addMonths(schedule[slot.row].ageMonths);
        slot.lateAfter = slot.due;
    }

    QList<Vaccination> records;
    for (const Vaccination &record : given) {
        if (record.date.isValid())
            records << record;
    }
    std::stable_sort(records.begin(), records.end(), [](const Vaccination &a, const Vaccination &b) {
        return a.date != b.date ? a.date < b.date : a.key < b.key;
    });
    countRecords(plan, records);

    // A dose due some days after an earlier one: after the day that one was given, or was due.
    for (int s = 0; s < plan.slots.size(); ++s) {
        Slot &slot = plan.slots[s];
        const std::optional<Interval> interval = intervalOf(schedule[slot.row].note);
        const int earlier = interval ? plan.slotOf(slot.course, interval->after) : -1;
        if (earlier < 0 || earlier == s)
            continue;
        const Slot &first = plan.slots[earlier];
        const QDate from = first.record >= 0 ? records[first.record].date : first.due;
        slot.due = std::max(slot.due, from.addDays(interval->shortest));
        slot.lateAfter = std::max(slot.lateAfter, from.addDays(interval->longest));
    }

    // Of two alternatives, the one of the latest record.
    QHash<int, int> chosen; // course → the chosen course of its pair
    for (int c = 0; c < plan.courses.size(); ++c) {
        const int other = plan.courses[c].alternative;
        if (other < 0)
            continue;
        const int mine = latestRecordOf(plan, c);
        const int theirs = latestRecordOf(plan, other);
        if (mine >= 0 || theirs >= 0)
            chosen.insert(c, mine > theirs ? c : other);
    }
    const auto nameOf = [&](int course) { return plan.vaccines[plan.courses[course].vaccines.first()].name; };

    QList<Dose> doses;
    for (const Slot &slot : std::as_const(plan.slots)) {
        Dose dose;
        dose.row = schedule[slot.row];
        dose.due = slot.due;
        dose.lateAfter = slot.lateAfter;
        dose.course = slot.course;
        dose.alternativeCourse = plan.courses[slot.course].alternative;
        if (dose.alternativeCourse >= 0)
            dose.alternative = nameOf(dose.alternativeCourse);
        if (chosen.contains(slot.course))
            dose.chosen = nameOf(chosen.value(slot.course));
        if (slot.record >= 0) {
            dose.state = State::Given;
            dose.givenOn = records[slot.record].date;
            dose.recordKey = records[slot.record].key;
        } else if (chosen.contains(slot.course) && chosen.value(slot.course) != slot.course) {
            dose.state = State::OtherChosen;
        } else if (today > slot.lateAfter) {
            dose.state = State::Overdue;
        } else {
            dose.state = State::Due;
            dose.dueSoon = today.daysTo(slot.due) <= DueSoonDays;
        }
        doses << dose;
    }
    return doses;
}

QStringList vaccinesNamed(const QList<ScheduleRow> &schedule, const QString &recorded)
{
    const Plan plan = planOf(schedule);
    QStringList names;
    for (const int v : namedVaccines(plan, recorded))
        names << plan.vaccines[v].name;
    return names;
}

std::optional<int> doseNumber(const QString &recorded)
{
    const QString text = recorded.normalized(QString::NormalizationForm_KC);
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    if (const QRegularExpressionMatch match = digits.match(text); match.hasMatch()) {
        const int number = match.captured().toInt();
        return number > 0 ? std::optional<int>(number) : std::nullopt;
    }
    // Chinese numerals up to 十九, and 首 for the first.
    static const QRegularExpression numerals(QStringLiteral("十?[一二两三四五六七八九]|十"));
    if (const QRegularExpressionMatch match = numerals.match(text); match.hasMatch()) {
        static const QString units = QStringLiteral("一二三四五六七八九");
        const QString numeral = match.captured();
        const int tens = numeral.startsWith(u'十') ? 10 : 0;
        const QChar last = numeral.back();
        const int unit = last == u'两' ? 2 : int(units.indexOf(last)) + 1;
        return tens + unit;
    }
    if (text.contains(u'首'))
        return 1;
    return std::nullopt;
}

QString doseText(int number)
{
    return QStringLiteral("第%1剂").arg(number);
}

QString stateText(State state)
{
    switch (state) {
    case State::Given:
        return QStringLiteral("已接种");
    case State::Due:
        return QStringLiteral("待接种");
    case State::Overdue:
        return QStringLiteral("已逾期");
    case State::OtherChosen:
        return QStringLiteral("已选另一种");
    }
    return {};
}

QString doseName(const Dose &dose)
{
    return dose.row.vaccine + doseText(dose.row.dose);
}

QList<Dose> needingAttention(const QList<Dose> &doses)
{
    QList<Dose> attention;
    for (const Dose &dose : doses) {
        if ((dose.state == State::Overdue || dose.dueSoon) && !isSecondOfOpenChoice(dose))
            attention << dose;
    }
    return attention;
}

QString reminder(const QList<Dose> &doses)
{
    QList<Dose> overdue;
    QList<Dose> soon;
    for (const Dose &dose : needingAttention(doses))
        (dose.state == State::Overdue ? overdue : soon) << dose;
    QStringList parts;
    if (!overdue.isEmpty()) {
        parts << attentionName(overdue.first())
                     + (overdue.size() > 1 ? QStringLiteral("等%1剂").arg(overdue.size()) : QString())
                     + QStringLiteral("已逾期");
    }
    if (soon.size() == 1) {
        parts << attentionName(soon.first())
                     + QStringLiteral("应在%1接种").arg(display::date(soon.first().due));
    } else if (soon.size() > 1) {
        parts << attentionName(soon.first()) + QStringLiteral("等%1剂两周内到期").arg(soon.size());
    }
    if (parts.isEmpty())
        return {};
    return QStringLiteral("预防接种：") + parts.join(QStringLiteral("；")) + QStringLiteral("。");
}

QString sourceNote()
{
    return QStringLiteral(
        "免疫程序依据国家卫生健康委员会《国家免疫规划疫苗儿童免疫程序及说明（2021年版）》；"
        "百白破疫苗和白破疫苗自2025年1月1日起按国家疾病预防控制局调整后的程序："
        "按新程序在2025年1月1日或以后到期的剂次按新程序列出，其余按2021年版列出。"
        "应种日期由出生日期加上月龄推算，仅供参考。"
        "错过的剂次是否补种、何时补种，宝宝能否接种，都请以接种单位（预防接种门诊）的意见为准。");
}

bool inArchive()
{
    return schema::archiveHolds({schema::VaccineSchedule, schema::Vaccination});
}

QList<ScheduleRow> storedSchedule()
{
    schema::requireTable(schema::VaccineSchedule, QStringLiteral("免疫程序"));
    QList<ScheduleRow> rows;
    DM->selectEach(QStringLiteral("SELECT 疫苗, 英文缩写, 所防疾病, 剂次, 月龄, 接种年龄, 说明, 起用日期 "
                                  "FROM tb_VaccineSchedule ORDER BY rowid"),
                   {}, [&rows](const QSqlQuery &row) {
                       rows.append({row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
                                    row.value(3).toInt(), row.value(4).toInt(), row.value(5).toString(),
                                    row.value(6).toString(),
                                    QDate::fromString(row.value(7).toString(), Qt::ISODate)});
                   });
    return rows;
}

QList<Vaccination> storedVaccinations()
{
    schema::requireTable(schema::Vaccination, QStringLiteral("预防接种记录"));
    QList<Vaccination> records;
    DM->selectEach(QStringLiteral("SELECT RowKey, 疫苗, 剂次, 接种日期 FROM tb_Vaccination ORDER BY RowKey"),
                   {}, [&records](const QSqlQuery &row) {
                       records.append({row.value(0).toLongLong(), row.value(1).toString(),
                                       row.value(2).toString(),
                                       age::storedDate(row.value(3).toString()).value_or(QDate())});
                   });
    return records;
}

QList<Dose> childSchedule(const QDate &today)
{
    const std::optional<QDate> birth = age::storedBirthDate();
    if (!birth)
        return {};
    return scheduleFor(storedSchedule(), *birth, today, storedVaccinations());
}

} // namespace cradix::vaccines
