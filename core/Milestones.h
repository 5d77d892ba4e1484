#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// The child's gross motor milestones against WHO's windows of achievement (tb_MilestoneWindow,
// shipped as reference content from data/milestones/): for each of the six, the 1st and the 99th
// percentile of the age at which healthy children reach it, so that 98 % of them reach it inside
// the window. A milestone reached inside its window is in the usual range, one reached before it
// early, which is fine; one reached after it, or not reached by its end, is worth mentioning at the
// next child-health check (儿童保健), and nothing here ever says more than that. The parents' own
// milestones (the first word, the first tooth) have no window. Plain rules over plain values, and a
// few readers of the archive below them.
//
// Ages are the project's one age rule (cradix::age): whole calendar months from the birth day, and
// the days since the last of them as a share of the month then running (the one from that day to
// the same day of the next month). A window is the days whose age so counted lies within it: it
// opens on the first day aged at least the 1st percentile and closes after the last day aged at
// most the 99th. Milestones are judged by the days they were reached and by today, against those
// days. For a baby born before 37 weeks, child-health practice uses the corrected age until about
// two years; the archive records no gestational age, so the age from the birth date is used.
namespace cradix::milestones {

// One window of WHO's table (tb_MilestoneWindow).
struct Window
{
    QString englishName;    // 英文名称: "sitting without support"
    QString name;           // 里程碑: "独坐"
    double firstMonths = 0; // 第1百分位月龄
    double lastMonths = 0;  // 第99百分位月龄
};

// One milestone the parents recorded (tb_Milestone).
struct Record
{
    qint64 key = 0; // RowKey
    QString name;   // 里程碑, as chosen or typed
    QDate date;     // 日期; invalid when the stored text is no date
};

enum class Assessment {
    Early,      // reached before its window: "早于常见范围"
    Usual,      // reached inside its window: "在常见范围内"
    Later,      // reached after its window: the gentle word
    NotYet,     // not reached, and its window not open yet
    InWindow,   // not reached, and inside its window now
    PastWindow, // not reached, and its window closed: the gentle word
};

// One of WHO's milestones for one child.
struct Milestone
{
    Window window;
    QDate opens;  // the first day of the window for this child
    QDate closes; // its last day
    Assessment assessment = Assessment::NotYet;
    QDate reachedOn;      // reached: the day of the record
    qint64 recordKey = 0; // reached: that record's RowKey
    bool isReached() const { return reachedOn.isValid(); }
};

// The age in months on `on` of a child born on `birth`, as the header says; none before the birth
// or for an invalid date.
std::optional<double> monthsOfAge(const QDate &birth, const QDate &on);

// WHO's six milestones in the table's order, for a child born on `birth`, on `today`: each with its
// window's days and, when a record names it, the earliest such record. A record names a milestone by
// its Chinese name or WHO's English one (blanks around it and the case of Latin letters aside).
// Empty for an invalid birth date.
QList<Milestone> assess(const QList<Window> &windows, const QDate &birth, const QDate &today,
                        const QList<Record> &records);

// The parents' own milestones: the records that name none of WHO's, in the order of their days.
QList<Record> ownMilestones(const QList<Window> &windows, const QList<Record> &records);

// The next milestone to look out for: of those not reached whose window has not closed, the one
// whose window opens first (then closes first); none when every window has closed or every
// milestone is reached.
std::optional<Milestone> next(const QList<Milestone> &milestones);

// What the assessment says, in words for the parents: "在常见范围内", "早于常见范围，早一些没有关系",
// or the gentle word for a milestone reached late or not reached by the window's end.
QString assessmentText(Assessment assessment);
// The window as WHO gives it: "常见于3.8至9.2个月".
QString windowText(const Window &window);

// Where the windows come from and how to read them, for wherever they are shown.
QString sourceNote();

// --- Reading the archive, through the data module (the interface thread) ---------------------

// Whether the archive holds the windows and the milestones: an archive an earlier version made
// lacks both until the reference refresh of a newer version's first start adds them.
bool inArchive();
// The windows in stored order. Throws Error, in words for the user, when the archive lacks them.
QList<Window> storedWindows();
// Every milestone recorded. Throws Error, in words for the user, when the archive lacks the table.
QList<Record> storedMilestones();
// WHO's milestones for the archive's child on `today` (the birth date of the birth data); empty
// when no birth date is stored. Throws as the readers above do.
QList<Milestone> childMilestones(const QDate &today);

} // namespace cradix::milestones
