#include "ArchiveSearch.h"

#include "ArchiveKinds.h"
#include "ChildAge.h"
#include "Schema.h"
#include "Sql.h"
#include "TDM.h"

#include <QSqlQuery>

#include <algorithm>

namespace cradix::search {

namespace {

// The context an excerpt keeps before the hit, and its whole length.
constexpr int ContextBefore = 12;
constexpr int ExcerptLength = 48;
constexpr int TitleLength = 24;

} // namespace

static QList<Hit> findWith(const QString &typed, const kinds::ReadRows &read);

QString likePattern(const QString &term)
{
    QString escaped;
    escaped.reserve(term.size() + 4);
    for (const QChar c : term) {
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped += u'\\';
        escaped += c;
    }
    return u'%' + escaped + u'%';
}

QString excerptAround(const QString &text, qsizetype at, qsizetype length, int &markStart)
{
    // Line breaks and runs of blanks become one blank before and after the hit alike, so that the
    // hit's place is counted in the text as shown.
    const QString before = text.left(at).simplified();
    const QString hit = text.mid(at, length);
    QString after = text.mid(at + length);
    const bool blankBefore = at > 0 && text[at - 1].isSpace();
    const bool blankAfter = !after.isEmpty() && after[0].isSpace();
    after = after.simplified();

    QString head = before + (blankBefore && !before.isEmpty() ? QStringLiteral(" ") : QString());
    QString piece;
    if (head.size() > ContextBefore) {
        head = QChar(0x2026) + head.right(ContextBefore);
    }
    markStart = int(head.size());
    piece = head + QString(hit).replace(u'\n', u' ').replace(u'\r', u' ');
    const qsizetype room = std::max<qsizetype>(0, ExcerptLength - piece.size());
    QString tail = (blankAfter && !after.isEmpty() ? QStringLiteral(" ") : QString()) + after;
    if (tail.size() > room)
        tail = tail.left(room) + QChar(0x2026);
    return piece + tail;
}

QList<Hit> find(const QString &term)
{
    return findWith(term, kinds::dataModuleRows());
}

QList<Hit> find(const QString &term, const QSqlDatabase &db)
{
    return findWith(term, kinds::rowsOf(db));
}

static QList<Hit> findWith(const QString &typed, const kinds::ReadRows &read)
{
    const QString term = typed.trimmed();
    QList<Hit> hits;
    if (term.isEmpty())
        return hits;
    const QString pattern = likePattern(term);

    const QList<kinds::ArchiveKind> &all = kinds::all();
    for (int k = 0; k < all.size(); ++k) {
        const kinds::ArchiveKind &kind = all[k];
        const QStringList searched = kinds::searchedColumns(kind, read);
        if (searched.isEmpty())
            continue;
        // The key, the date, the title columns, then the searched ones; the condition names each
        // searched column with the one bound pattern.
        QStringList selected{sql::quoteIdentifier(schema::KeyColumn),
                             kind.dateColumn.isEmpty() ? QStringLiteral("''") : sql::quoteIdentifier(kind.dateColumn)};
        for (const QString &column : kind.titleColumns)
            selected << sql::quoteIdentifier(column);
        const int firstSearched = int(selected.size());
        QStringList conditions;
        QVariantList values;
        for (const QString &column : searched) {
            selected << sql::quoteIdentifier(column);
            conditions << sql::quoteIdentifier(column) + QStringLiteral(" LIKE ? ESCAPE '\\'");
            values << pattern;
        }
        const QString statement = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                      .arg(selected.join(QStringLiteral(", ")), sql::quoteIdentifier(kind.table),
                                           conditions.join(QStringLiteral(" OR ")));
        read(statement, values, [&](const QSqlQuery &row) {
            Hit hit;
            hit.kind = k;
            hit.key = row.value(0).toLongLong();
            const QString stored = row.value(1).toString();
            hit.date = kinds::shownDate(stored);
            hit.day = age::storedDate(stored).value_or(QDate());
            QStringList title;
            for (int i = 0; i < kind.titleColumns.size(); ++i) {
                const QString part = row.value(2 + i).toString().simplified();
                if (!part.isEmpty())
                    title << part;
            }
            // SQLite's LIKE folds only Latin letters, as this search does.
            for (int i = 0; i < searched.size(); ++i) {
                const QString text = row.value(firstSearched + i).toString();
                const qsizetype at = text.indexOf(term, 0, Qt::CaseInsensitive);
                if (at < 0)
                    continue;
                hit.excerpt = excerptAround(text, at, term.size(), hit.markStart);
                hit.markLength = int(term.size());
                if (!kind.textTitle.isEmpty() && searched[i] == kind.textTitle && title.isEmpty())
                    title << kinds::cut(text, TitleLength);
                break;
            }
            if (title.isEmpty() && !kind.textTitle.isEmpty()) {
                const qsizetype column = searched.indexOf(kind.textTitle);
                if (column >= 0)
                    title << kinds::cut(row.value(firstSearched + int(column)).toString(), TitleLength);
            }
            hit.title = title.isEmpty() ? kind.group : kinds::cut(title.join(u' '), TitleLength * 2);
            hits.append(std::move(hit));
        });
    }
    // Group by group (two tables may share one), the newest first within a group; undated ones
    // after the dated ones, in stored order.
    const QStringList groups = kinds::groups();
    std::stable_sort(hits.begin(), hits.end(), [&](const Hit &a, const Hit &b) {
        const qsizetype ga = groups.indexOf(all[a.kind].group);
        const qsizetype gb = groups.indexOf(all[b.kind].group);
        if (ga != gb)
            return ga < gb;
        if (a.day.isValid() != b.day.isValid())
            return a.day.isValid();
        return a.day > b.day;
    });
    return hits;
}

} // namespace cradix::search
