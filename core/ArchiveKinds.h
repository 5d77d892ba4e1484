#pragma once

#include "SchemaCheck.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QSqlDatabase;
class QSqlQuery;

// The kinds of record the archive holds, as the search and the time line group them: each user
// table whose rows are a parent's records, under the name the user knows it by, with the column
// that dates a record and the columns that name it.
namespace cradix::kinds {

struct ArchiveKind
{
    QString group; // the name shown over its records: "生活日记"
    QString table;
    QString dateColumn;       // a record date text or a date value; empty: its records are undated
    QStringList titleColumns; // what names a record, joined by blanks; empty: the text below, cut
    // Where no title column is, the long text whose beginning names the record.
    QString textTitle = {};
    // Text columns the program fills with a fixed value (the category, the reading hint): not
    // searched, since every row holds the same words.
    QStringList fixedColumns = {};
    // Its records are links to photo or video files (`路径`).
    bool photos = false;
    bool videos = false;
};

// Every kind, in the order the search and the time line list them. Two tables may share a group
// (教育: the courses and the school exams).
const QList<ArchiveKind> &all();
// What each kind names in the archive, for the descriptor checks: its table, with its key, date,
// title and fixed columns (and the linked file of photos and videos).
QList<DescriptorRow> descriptorRows();
// The groups in that order, each once.
QStringList groups();

// Runs a query with bound values and hands each row to `row`: the data module's selectEach, or the
// same on a connection of one's own.
using ReadRows = std::function<void(const QString &sql, const QVariantList &values,
                                    const std::function<void(const QSqlQuery &row)> &row)>;
// The data module's connection (the interface thread's).
ReadRows dataModuleRows();
// A connection of one's own (another thread's), forward only.
ReadRows rowsOf(const QSqlDatabase &db);

// The text columns of a kind that hold what a user typed or chose: every TEXT column of its table
// in the archive except the key, the date column and the fixed ones.
QStringList searchedColumns(const ArchiveKind &kind, const ReadRows &read = dataModuleRows());

// A stored date as the program shows it: a record date text as stored, a date value
// ("2009-08-16") as a record date text; anything else as stored.
QString shownDate(const QString &stored);

// A long text cut to its first `length` characters on one line, with an ellipsis when cut.
QString cut(const QString &text, int length);

} // namespace cradix::kinds
