#pragma once

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include <optional>

// What the user calls a stored record of each user table, so that a question, a caption or a
// result list can name one record: the kind ("日记", "宝宝大事记"), and the record's date and title
// written for the screen ("2009年8月16日 第一次走路").
namespace cradix::records {

struct KindName
{
    QString table;
    QString noun;           // a record of the table, as the user calls it: "日记"
    QString dateColumn;     // the record's date (a record date text or an ISO date); empty: none
    QStringList titleColumns; // what tells it from the others of its day, in this order
};

// The names of every user table's records.
const QList<KindName> &kindNames();
// The names of one table's records; none for a table that is not listed.
std::optional<KindName> kindName(const QString &table);

// A record's date and title as one line: the date in the screen's date style, then each title column
// that is not empty, a long text cut short. Empty when the row holds none of them.
QString labelOf(const QString &table, const QSqlRecord &row);
// The same for the stored row `key` of `table`; empty when there is no such row.
QString labelOf(const QString &table, qint64 key);

} // namespace cradix::records
