#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the learning analysis window shows, computed from the education records without drawing
// anything: the preschool and extracurricular courses on a time line, each school subject's scores
// over the exams, and a summary per subject.
namespace cradix::learning {

// A preschool or extracurricular course of tb_Interest, its texts as entered.
struct Course
{
    QString name; // 学习内容
    QString place;
    QString age;
    QString interest;
    QString mastery;
    QDate start; // invalid when the stored text is not a record date
    QDate end;
};

// Every course, in order of its start date; courses whose start is not a date come last, in stored
// order.
QList<Course> courses();

// The date of a record date text "YYYY年MM月DD日" (blanks around it allowed); invalid otherwise.
QDate recordDate(const QString &text);

// The school subjects of tb_Education, in the order of its columns.
QStringList subjects();

// The value of a score as typed, when it is a number: "95", "88.5", " 95 ", full-width digits, and a
// trailing "分" are read; "缺考", an empty text or anything else is no score.
std::optional<double> scoreValue(const QString &text);

// A score as the analysis writes it: at most one decimal, "95", "88.5", "91.3".
QString scoreText(double value);

// One exam's score in one subject.
struct ScorePoint
{
    QDate date;
    double score = 0;
    QString stage;
    QString kind; // in today's words (words::examKind)
};

// A subject's scores over the exams, in date order (exams of one day in stored order).
struct SubjectScores
{
    QString subject;
    QList<ScorePoint> points;
};

// The scores of every subject that has at least one, in the order of subjects(); limited to the
// exams of one stage when `stage` is not empty. Exams without a date value are left out.
QList<SubjectScores> scoresBySubject(const QString &stage = {});

// A subject's summary: how many exams have a score, their average, the best, and the latest.
struct SubjectSummary
{
    QString subject;
    int exams = 0;
    double average = 0;
    double best = 0;
    double latest = 0;
    QDate latestDate;
};
SubjectSummary summarise(const SubjectScores &scores);

// How many exams tb_Education holds.
int examCount();

// The stages that hold at least one exam: the school terms in their order (core/SchoolTerms), then any other
// stage text in order of its first exam. An empty stage is not offered.
QStringList stagesWithExams();

// The three entrance-exam totals of DaKaochengji as stored (empty when none).
struct EntranceTotals
{
    QString primaryToJunior; // 小升初
    QString juniorToSenior;  // 中考
    QString college;         // 高考
};
EntranceTotals entranceTotals();

} // namespace cradix::learning
