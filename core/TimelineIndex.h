#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

// The archive's dated records in time: a small index of every dated record of every kind (its
// day, kind and key) read at once, and the words that show a record read later, only for the
// records being looked at, so that eighteen years open at once.
namespace cradix::timeline {

// A dated record.
struct Entry
{
    int day = 0;  // yyyymmdd
    int kind = 0; // its index in kinds::all()
    qint64 key = 0;

    QDate date() const { return QDate(day / 10000, day / 100 % 100, day % 100); }
};

// Every dated record of the connected archive (a date that does not read as one leaves its record
// out), the oldest first; records of one day in the kinds' order, then by key.
QList<Entry> readIndex();

// What shows one record: its title and, for a photo or video, the linked file.
struct Details
{
    QString title;
    QString path;
};

// The details of the records of one kind with these keys; a key with no row is missing.
QHash<qint64, Details> readDetails(int kind, const QList<qint64> &keys);

} // namespace cradix::timeline
