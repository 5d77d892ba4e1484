#include "TimelineModel.h"

#include "core/ArchiveKinds.h"
#include "core/ChildAge.h"

#include <QHash>

#include <algorithm>

namespace cradix {

namespace {

// The titles kept (some sixty screens), the rows read around one asked for, and the memory the
// small pictures may take in kilobytes (some two thousand).
constexpr int DetailsKept = 20000;
constexpr int PageBefore = 40;
constexpr int PageAfter = 120;
constexpr int PictureCacheKb = 24 * 1024;

int monthOf(int day)
{
    return day / 100;
}

} // namespace

TimelineModel::TimelineModel(QObject *parent)
    : QAbstractListModel(parent), m_details(DetailsKept), m_pictures(PictureCacheKb)
{
}

void TimelineModel::setIndex(QList<timeline::Entry> entries, std::optional<QDate> birth, const QDate &today)
{
    m_entries = std::move(entries);
    m_birth = birth;
    m_today = today;
    m_details.clear();
    rebuild();
}

void TimelineModel::setKinds(const QSet<int> &kinds)
{
    m_kinds = kinds;
    m_kindsChosen = true;
    rebuild();
}

void TimelineModel::setNewestFirst(bool newestFirst)
{
    if (m_newestFirst == newestFirst)
        return;
    m_newestFirst = newestFirst;
    rebuild();
}

QList<int> TimelineModel::newestDaysFirst(const QList<int> &oldestFirst) const
{
    // The days from the newest, the records of one day still in the kinds' order.
    QList<int> order;
    order.reserve(oldestFirst.size());
    qsizetype end = oldestFirst.size();
    while (end > 0) {
        qsizetype start = end - 1;
        const int day = m_entries[oldestFirst[start]].day;
        while (start > 0 && m_entries[oldestFirst[start - 1]].day == day)
            --start;
        for (qsizetype i = start; i < end; ++i)
            order.append(oldestFirst[i]);
        end = start;
    }
    return order;
}

void TimelineModel::rebuild()
{
    beginResetModel();
    m_rows.clear();
    m_yearCounts.clear();
    m_recordCount = 0;
    const auto shown = [this](const timeline::Entry &entry) { return !m_kindsChosen || m_kinds.contains(entry.kind); };

    QList<int> order;
    order.reserve(m_entries.size());
    for (int i = 0; i < m_entries.size(); ++i) {
        if (shown(m_entries[i]))
            order.append(i);
    }
    if (m_newestFirst)
        order = newestDaysFirst(order);

    // 那年今日: today's month and day in earlier years, the newest first.
    m_rows.append({RowType::TodayHeader, 0});
    const int monthDay = m_today.month() * 100 + m_today.day();
    const int thisYear = m_today.year();
    const qsizetype todayStart = m_rows.size();
    for (const int i : m_newestFirst ? order : newestDaysFirst(order)) {
        const timeline::Entry &entry = m_entries[i];
        if (entry.day % 10000 == monthDay && entry.day / 10000 < thisYear)
            m_rows.append({RowType::Record, i, true});
    }
    if (m_rows.size() == todayStart)
        m_rows.append({RowType::TodayEmpty, 0});
    int year = -1;
    int month = -1;
    for (const int i : order) {
        const timeline::Entry &entry = m_entries[i];
        if (entry.day / 10000 != year) {
            year = entry.day / 10000;
            m_rows.append({RowType::YearHeader, year});
        }
        if (monthOf(entry.day) != month) {
            month = monthOf(entry.day);
            m_rows.append({RowType::MonthHeader, month});
        }
        m_rows.append({RowType::Record, i});
        ++m_yearCounts[year];
    }
    m_recordCount = int(order.size());
    endResetModel();
}

std::optional<RecordRef> TimelineModel::recordAt(int row) const
{
    if (row < 0 || row >= m_rows.size() || m_rows[row].type != RowType::Record)
        return std::nullopt;
    const timeline::Entry &entry = m_entries[m_rows[row].value];
    return RecordRef{.table = kinds::all()[entry.kind].table, .key = entry.key};
}

int TimelineModel::rowOf(const RecordRef &record) const
{
    // Past "那年今日": the place in time.
    for (int row = 0; row < m_rows.size(); ++row) {
        const Row &r = m_rows[row];
        if (r.today || r.type != RowType::Record)
            continue;
        const timeline::Entry &entry = m_entries[r.value];
        if (entry.key == record.key && kinds::all()[entry.kind].table == record.table)
            return row;
    }
    return -1;
}

int TimelineModel::yearRow(int year) const
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].type == RowType::YearHeader && m_rows[row].value == year)
            return row;
    }
    return -1;
}

QList<int> TimelineModel::years() const
{
    QList<int> listed;
    for (const Row &row : m_rows) {
        if (row.type == RowType::YearHeader)
            listed << row.value;
    }
    return listed;
}

void TimelineModel::setPicture(const QString &path, const QPixmap &picture)
{
    const int kb = qMax(1, int(qint64(picture.width()) * picture.height() * picture.depth() / 8 / 1024));
    m_pictures.insert(path, new QPixmap(picture), kb);
}

int TimelineModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QString TimelineModel::monthAge(int yyyymm) const
{
    if (!m_birth)
        return {};
    const QDate first(yyyymm / 100, yyyymm % 100, 1);
    if (first.year() == m_birth->year() && first.month() == m_birth->month())
        return QStringLiteral("出生当月");
    const std::optional<age::Age> age = age::between(*m_birth, first);
    if (!age)
        return QStringLiteral("出生前");
    if (age->years == 0 && age->months == 0)
        return QStringLiteral("不满1个月");
    QString text;
    if (age->years > 0)
        text += QStringLiteral("%1岁").arg(age->years);
    if (age->months > 0)
        text += QStringLiteral("%1个月").arg(age->months);
    return text;
}

void TimelineModel::fetchAround(int row) const
{
    QHash<int, QList<qint64>> wanted; // keys by kind
    QHash<QPair<int, qint64>, int> entryOf;
    const int last = qMin(int(m_rows.size()) - 1, row + PageAfter);
    for (int r = qMax(0, row - PageBefore); r <= last; ++r) {
        if (m_rows[r].type != RowType::Record || m_details.contains(m_rows[r].value))
            continue;
        const timeline::Entry &entry = m_entries[m_rows[r].value];
        wanted[entry.kind].append(entry.key);
        entryOf.insert({entry.kind, entry.key}, m_rows[r].value);
    }
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        const QHash<qint64, timeline::Details> read = timeline::readDetails(it.key(), it.value());
        for (const qint64 key : it.value()) {
            // A record gone since the index was read shows as its kind.
            const timeline::Details details
                = read.value(key, timeline::Details{.title = kinds::all()[it.key()].group, .path = {}});
            m_details.insert(entryOf.value({it.key(), key}), new timeline::Details(details));
        }
    }
}

QVariant TimelineModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows[index.row()];
    if (role == RowTypeRole)
        return int(row.type);
    switch (row.type) {
    case RowType::TodayHeader:
        if (role == Qt::DisplayRole)
            return QStringLiteral("那年今日 · %1").arg(m_today.toString(QStringLiteral("M月d日")));
        return {};
    case RowType::TodayEmpty:
        if (role == Qt::DisplayRole)
            return QStringLiteral("往年的今天还没有记录");
        return {};
    case RowType::YearHeader:
        if (role == Qt::DisplayRole)
            return QStringLiteral("%1年").arg(row.value);
        if (role == CountRole)
            return m_yearCounts.value(row.value);
        return {};
    case RowType::MonthHeader:
        if (role == Qt::DisplayRole)
            return QStringLiteral("%1年%2月").arg(row.value / 100).arg(row.value % 100);
        if (role == AgeRole)
            return monthAge(row.value);
        return {};
    case RowType::Record:
        break;
    }
    const timeline::Entry &entry = m_entries[row.value];
    const kinds::ArchiveKind &kind = kinds::all()[entry.kind];
    switch (role) {
    case Qt::DisplayRole:
    case PathRole:
    case Qt::DecorationRole: {
        if (!m_details.contains(row.value))
            fetchAround(index.row());
        const timeline::Details *details = m_details.object(row.value);
        if (!details)
            return {};
        if (role == Qt::DisplayRole)
            return details->title;
        if (role == PathRole)
            return details->path;
        if (const QPixmap *picture = m_pictures.object(details->path))
            return *picture;
        return {};
    }
    case DateRole:
        // Under "那年今日" the year tells the records apart; under a month the day does.
        return entry.date().toString(row.today ? QStringLiteral("yyyy年") : QStringLiteral("MM月dd日"));
    case AgeRole:
        return m_birth ? age::text(*m_birth, entry.date()) : QString();
    case KindRole:
        return kind.group;
    case MediaRole:
        return kind.photos ? 1 : kind.videos ? 2 : 0;
    case Qt::ToolTipRole:
        return QStringLiteral("%1　%2").arg(entry.date().toString(QStringLiteral("yyyy年MM月dd日")),
                                            m_birth ? age::text(*m_birth, entry.date()) : QString());
    }
    return {};
}

} // namespace cradix
