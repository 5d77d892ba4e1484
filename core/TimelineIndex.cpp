#include "TimelineIndex.h"

#include "ArchiveKinds.h"
#include "Schema.h"
#include "Sql.h"
#include "TDM.h"

#include <QSqlQuery>

#include <algorithm>

namespace cradix::timeline {

namespace {

constexpr int TitleLength = 40;

// The stored date as yyyymmdd: a record date text "2009年08月16日" or a date value "2009-08-16"
// (blanks around it ignored); 0 for any other text or an impossible date. Read by hand, since it
// runs for every record of eighteen years.
int dayOf(const QString &stored)
{
    const QString text = stored.trimmed();
    if (text.size() != 10 && text.size() != 11)
        return 0;
    const bool recordDate = text.size() == 11 && text[4] == u'年' && text[7] == u'月' && text[10] == u'日';
    const bool dateValue = text.size() == 10 && text[4] == u'-' && text[7] == u'-';
    if (!recordDate && !dateValue)
        return 0;
    int day = 0;
    for (const int at : {0, 1, 2, 3, 5, 6, 8, 9}) {
        const char16_t c = text[at].unicode();
        if (c < u'0' || c > u'9')
            return 0;
        day = day * 10 + (c - u'0');
    }
    return QDate::isValid(day / 10000, day / 100 % 100, day % 100) ? day : 0;
}

} // namespace

QList<Entry> readIndex()
{
    QList<Entry> entries;
    const QList<kinds::ArchiveKind> &all = kinds::all();
    for (int k = 0; k < all.size(); ++k) {
        const kinds::ArchiveKind &kind = all[k];
        if (kind.dateColumn.isEmpty())
            continue;
        const QString statement = QStringLiteral("SELECT %1, %2 FROM %3")
                                      .arg(sql::quoteIdentifier(schema::KeyColumn),
                                           sql::quoteIdentifier(kind.dateColumn), sql::quoteIdentifier(kind.table));
        DM->selectEach(statement, {}, [&](const QSqlQuery &row) {
            if (const int day = dayOf(row.value(1).toString()))
                entries.append({.day = day, .kind = k, .key = row.value(0).toLongLong()});
        });
    }
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        if (a.day != b.day)
            return a.day < b.day;
        if (a.kind != b.kind)
            return a.kind < b.kind;
        return a.key < b.key;
    });
    return entries;
}

QHash<qint64, Details> readDetails(int kindIndex, const QList<qint64> &keys)
{
    QHash<qint64, Details> details;
    if (keys.isEmpty())
        return details;
    const kinds::ArchiveKind &kind = kinds::all().at(kindIndex);
    QStringList selected{sql::quoteIdentifier(schema::KeyColumn)};
    for (const QString &column : kind.titleColumns)
        selected << sql::quoteIdentifier(column);
    if (!kind.textTitle.isEmpty())
        selected << QStringLiteral("substr(%1, 1, %2)").arg(sql::quoteIdentifier(kind.textTitle)).arg(TitleLength * 2);
    const bool media = kind.photos || kind.videos;
    if (media)
        selected << QStringLiteral("路径");
    QStringList marks;
    QVariantList values;
    for (const qint64 key : keys) {
        marks << QStringLiteral("?");
        values << key;
    }
    const QString statement = QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (%4)")
                                  .arg(selected.join(QStringLiteral(", ")), sql::quoteIdentifier(kind.table),
                                       sql::quoteIdentifier(schema::KeyColumn), marks.join(u','));
    const int titles = int(kind.titleColumns.size()) + (kind.textTitle.isEmpty() ? 0 : 1);
    DM->selectEach(statement, values, [&](const QSqlQuery &row) {
        QStringList title;
        for (int i = 0; i < titles; ++i) {
            const QString part = row.value(1 + i).toString().simplified();
            if (!part.isEmpty())
                title << part;
        }
        Details entry;
        entry.title = title.isEmpty() ? kind.group : kinds::cut(title.join(u' '), TitleLength);
        if (media)
            entry.path = row.value(1 + titles).toString();
        details.insert(row.value(0).toLongLong(), entry);
    });
    return details;
}

} // namespace cradix::timeline
