#pragma once

#include "core/TimelineIndex.h"
#include "ui/Navigator.h"

#include <QAbstractListModel>
#include <QCache>
#include <QDate>
#include <QList>
#include <QPixmap>
#include <QSet>

#include <optional>

namespace cradix {

// The time line's rows: "那年今日" (the records of today's date in earlier years) on top, then every
// dated record grouped under a row per year and a row per month, newest or oldest first, of the
// kinds chosen. The rows come from the index read at once (core/TimelineIndex); a record's title
// and file are read only when its row is first asked for, a page of rows around it at a time, and
// kept in a bounded cache, so that eighteen years of records are listed at once.
class TimelineModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum class RowType { TodayHeader, TodayEmpty, YearHeader, MonthHeader, Record };
    enum Role {
        RowTypeRole = Qt::UserRole, // a RowType, as int
        DateRole,                   // a record's date as "08月16日"; a header's own text is its display
        AgeRole,                    // a month's age of the child; a record's
        KindRole,                   // a record's kind ("生活日记")
        PathRole,                   // a photo's or video's file
        MediaRole,                  // 1 for a photo, 2 for a video, 0 for any other record
        CountRole,                  // a year header: how many records of the chosen kinds it holds
    };

    explicit TimelineModel(QObject *parent = nullptr);

    // Lists these records (as readIndex() orders them); ages are counted from `birth`, "那年今日"
    // from `today`.
    void setIndex(QList<timeline::Entry> entries, std::optional<QDate> birth, const QDate &today);
    // Shows only the records of these kinds (indexes in kinds::all()).
    void setKinds(const QSet<int> &kinds);
    void setNewestFirst(bool newestFirst);
    bool newestFirst() const { return m_newestFirst; }

    RowType rowType(int row) const { return m_rows[row].type; }
    // The record a row shows; nothing for a header.
    std::optional<RecordRef> recordAt(int row) const;
    // The row showing a record (below "那年今日"); -1 when none does.
    int rowOf(const RecordRef &record) const;
    // The row of a year's header; -1 when no record of the chosen kinds is of that year.
    int yearRow(int year) const;
    // The years listed, in the order shown.
    QList<int> years() const;
    // How many records of the chosen kinds are listed (below "那年今日").
    int recordCount() const { return m_recordCount; }

    // Keeps the small picture made of a file, for the rows that show it.
    void setPicture(const QString &path, const QPixmap &picture);
    bool hasPicture(const QString &path) const { return m_pictures.contains(path); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    struct Row
    {
        RowType type;
        int value; // a record: its entry; a year or month header: the year or yyyymm; else 0
        bool today = false; // a record of "那年今日"
    };
    void rebuild();
    // Entries listed oldest first, listed by day from the newest.
    QList<int> newestDaysFirst(const QList<int> &oldestFirst) const;
    // Reads the titles and files of the records in the rows around `row` that are not in the cache.
    void fetchAround(int row) const;
    QString monthAge(int yyyymm) const;

    QList<timeline::Entry> m_entries;
    std::optional<QDate> m_birth;
    QDate m_today;
    QSet<int> m_kinds;
    bool m_kindsChosen = false; // false: every kind
    bool m_newestFirst = true;
    QList<Row> m_rows;
    QHash<int, int> m_yearCounts;
    int m_recordCount = 0;
    mutable QCache<int, timeline::Details> m_details; // by entry
    QCache<QString, QPixmap> m_pictures;              // by file, cost in kilobytes
};

} // namespace cradix
