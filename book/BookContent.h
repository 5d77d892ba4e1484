#pragma once

#include "BookOptions.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

// What a book holds, read from the archive in one go: plain values, nothing drawn. Reading takes a
// connection of the caller's, so that a book can be read on a thread of its own through a read-only
// connection (core/ReadOnlyArchive) while the data module keeps the interface's.
namespace cradix::book {

// A line of a record: "治疗方式：医院门诊治疗". Only filled-in values are kept.
struct Fact
{
    QString label;
    QString value;
};

// A photo linked to a record, whose file was there when the archive was read.
struct Photo
{
    QString path;
    QString title;
};

enum class RecordKind {
    Diary,
    Exam,
    Illness,
    Injury,
    Best,
    Celebration,
    Course,
    Award,
    ChildEvent,
    FamilyEvent,
    SocietyEvent,
    ExamTotals,
};

// The name a kind of record goes by in the book ("生活日记", "体检", ...).
QString kindName(RecordKind kind);

// One record of the year-by-year chapters.
struct Record
{
    RecordKind kind = RecordKind::Diary;
    // The day it happened. A best has none: it belongs to its age band.
    QDate date = {};
    // A best's age band: 0 for "0-1 岁阶段" up to 17; -1 when none was chosen.
    int band = -1;
    QString title = {};
    QList<Fact> facts = {};
    QString text = {}; // the long text, lines separated by "\n"
    QList<Photo> photos = {};
};

// One physical exam, its measures as typed.
struct ExamRow
{
    QDate date;
    QString height;
    QString weight;
    QString head;
    QString chest;
    QString leftEye;
    QString rightEye;
};

// One school exam: its term, its kind and the subjects' scores that were filled in.
struct SchoolExam
{
    QDate date;
    QString stage;
    QString kind;
    QList<Fact> scores;
};

// One row of the account book.
struct AccountLine
{
    QDate date;
    bool income = false;
    QString item;
    double amount = 0;
};

// A relative, as the family tree keeps them.
struct Member
{
    QString branch;
    QString generation;
    int order = 0; // 1 (great-grandparents) to 5 (children)
    QString name;
    QString calledBy; // how the child addresses the member
    QList<Fact> facts;
    QString about;
};

struct BookContent
{
    // The birth data.
    QString name;     // 宝宝姓名
    QString milkName; // 宝宝乳名
    QString sex;      // "男", "女" or empty
    QDate birth;      // invalid when none is stored
    QList<Fact> birthFacts;
    // The side panel's avatar (JPEG bytes) and the parents' message.
    QByteArray avatar;
    QString message;

    // Within the range, in order of their day (a best at the start of its age band's year; bests
    // that cannot be placed last), kinds in a fixed order on one day, then as stored.
    QList<Record> records;
    QList<ExamRow> exams; // in order of their day
    QList<SchoolExam> schoolExams;
    QList<AccountLine> accounts;
    // The family branches in their stored order, and the members by branch and generation.
    QStringList branches;
    QList<Member> members;

    // Linked photos that were left out because their file is not there (any more).
    int missingPhotos = 0;

    // The name the child goes by in the book: the name, else the milk name, else "宝宝".
    QString childName() const;
};

// Reads what the options ask for from the archive open on `db`, in one read transaction so that
// every chapter sees the same records. Throws DbError when the archive cannot be read.
BookContent readContent(const QSqlDatabase &db, const BookOptions &options);

// The first day that any dated record of the archive names, for the default start of a book
// without a birth date; none in an empty archive.
std::optional<QDate> firstRecordDay(const QSqlDatabase &db);

} // namespace cradix::book
