#include "Milestones.h"

#include "AddedTables.h"
#include "ChildAge.h"
#include "Schema.h"
#include "TDM.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>

namespace cradix::milestones {

namespace {

// Months and their share counted in days are compared with a little room for the binary fractions
// of figures such as 9.2.
constexpr double Room = 1e-9;

// The first day of the month of age `whole` and its length in days.
std::pair<QDate, qint64> monthOfAge(const QDate &birth, int whole)
{
    const QDate start = birth.addMonths(whole);
    return {start, start.daysTo(birth.addMonths(whole + 1))};
}

// The first day on which the child is at least `months` old.
QDate firstDayAged(const QDate &birth, double months)
{
    const int whole = int(std::floor(months));
    const auto [start, length] = monthOfAge(birth, whole);
    return start.addDays(qint64(std::ceil((months - whole) * double(length) - Room)));
}

// The last day on which the child is at most `months` old.
QDate lastDayAged(const QDate &birth, double months)
{
    const int whole = int(std::floor(months));
    const auto [start, length] = monthOfAge(birth, whole);
    return start.addDays(qint64(std::floor((months - whole) * double(length) + Room)));
}

// A name as a record is matched by: no blanks, Latin letters in lower case.
QString plainName(const QString &name)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return QString(name).remove(blanks).toLower();
}

bool names(const Record &record, const Window &window)
{
    const QString plain = plainName(record.name);
    return !plain.isEmpty() && (plain == plainName(window.name) || plain == plainName(window.englishName));
}

QList<Record> inOrderOfDays(QList<Record> records)
{
    std::stable_sort(records.begin(), records.end(), [](const Record &a, const Record &b) {
        return a.date != b.date ? a.date < b.date : a.key < b.key;
    });
    return records;
}

} // namespace

std::optional<double> monthsOfAge(const QDate &birth, const QDate &on)
{
    const std::optional<age::Age> age = age::between(birth, on);
    if (!age)
        return std::nullopt;
    const int whole = age->years * 12 + age->months;
    return whole + double(age->days) / double(monthOfAge(birth, whole).second);
}

QList<Milestone> assess(const QList<Window> &windows, const QDate &birth, const QDate &today,
                        const QList<Record> &records)
{
    if (!birth.isValid())
        return {};
    const QList<Record> dated = inOrderOfDays(records);
    QList<Milestone> milestones;
    for (const Window &window : windows) {
        Milestone milestone;
        milestone.window = window;
        milestone.opens = firstDayAged(birth, window.firstMonths);
        milestone.closes = lastDayAged(birth, window.lastMonths);
        for (const Record &record : dated) {
            if (record.date.isValid() && names(record, window)) {
                milestone.reachedOn = record.date;
                milestone.recordKey = record.key;
                break;
            }
        }
        if (milestone.isReached()) {
            milestone.assessment = milestone.reachedOn < milestone.opens    ? Assessment::Early
                                   : milestone.reachedOn > milestone.closes ? Assessment::Later
                                                                            : Assessment::Usual;
        } else {
            milestone.assessment = today < milestone.opens    ? Assessment::NotYet
                                   : today > milestone.closes ? Assessment::PastWindow
                                                              : Assessment::InWindow;
        }
        milestones << milestone;
    }
    return milestones;
}

QList<Record> ownMilestones(const QList<Window> &windows, const QList<Record> &records)
{
    QList<Record> own;
    for (const Record &record : inOrderOfDays(records)) {
        if (std::none_of(windows.begin(), windows.end(),
                         [&record](const Window &window) { return names(record, window); }))
            own << record;
    }
    return own;
}

std::optional<Milestone> next(const QList<Milestone> &milestones)
{
    std::optional<Milestone> found;
    for (const Milestone &milestone : milestones) {
        if (milestone.isReached() || milestone.assessment == Assessment::PastWindow)
            continue;
        if (!found || milestone.opens < found->opens
            || (milestone.opens == found->opens && milestone.closes < found->closes))
            found = milestone;
    }
    return found;
}

QString assessmentText(Assessment assessment)
{
    switch (assessment) {
    case Assessment::Early:
        return QStringLiteral("早于常见范围，早一些没有关系");
    case Assessment::Usual:
        return QStringLiteral("在常见范围内");
    case Assessment::Later:
        return QStringLiteral("比常见范围晚一些，下次儿童保健时不妨和医生说一说");
    case Assessment::NotYet:
        return QStringLiteral("还没到常见的月龄");
    case Assessment::InWindow:
        return QStringLiteral("正在常见范围内");
    case Assessment::PastWindow:
        return QStringLiteral("常见范围已过，下次儿童保健时不妨和医生说一说");
    }
    return {};
}

QString windowText(const Window &window)
{
    return QStringLiteral("常见于%1至%2个月")
        .arg(QString::number(window.firstMonths), QString::number(window.lastMonths));
}

QString sourceNote()
{
    return QStringLiteral(
        "常见范围来自世界卫生组织多中心生长参照研究的运动发育研究（WHO Motor Development Study，"
        "Acta Paediatrica 2006年增刊450，86–95页）：健康孩子中约98%在这个范围内做到（第1至第99百分位）。"
        "每个孩子的节奏不同，早一些没有关系；"
        "做到得比范围晚，或者过了范围还没做到，下次儿童保健时不妨和医生说一说。"
        "早产的宝宝，两岁以前通常按矫正月龄来看。");
}

bool inArchive()
{
    return schema::archiveHolds({schema::MilestoneWindows, schema::Milestone});
}

QList<Window> storedWindows()
{
    schema::requireTable(schema::MilestoneWindows, QStringLiteral("里程碑的常见范围"));
    QList<Window> windows;
    DM->selectEach(
        QStringLiteral("SELECT 英文名称, 里程碑, 第1百分位月龄, 第99百分位月龄 FROM tb_MilestoneWindow "
                       "ORDER BY rowid"),
        {}, [&windows](const QSqlQuery &row) {
            windows.append({row.value(0).toString(), row.value(1).toString(), row.value(2).toDouble(),
                            row.value(3).toDouble()});
        });
    return windows;
}

QList<Record> storedMilestones()
{
    schema::requireTable(schema::Milestone, QStringLiteral("成长里程碑的记录"));
    QList<Record> records;
    DM->selectEach(QStringLiteral("SELECT RowKey, 里程碑, 日期 FROM tb_Milestone ORDER BY RowKey"), {},
                   [&records](const QSqlQuery &row) {
                       records.append({row.value(0).toLongLong(), row.value(1).toString(),
                                       age::storedDate(row.value(2).toString()).value_or(QDate())});
                   });
    return records;
}

QList<Milestone> childMilestones(const QDate &today)
{
    const std::optional<QDate> birth = age::storedBirthDate();
    if (!birth)
        return {};
    return assess(storedWindows(), *birth, today, storedMilestones());
}

} // namespace cradix::milestones
