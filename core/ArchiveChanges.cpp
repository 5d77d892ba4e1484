#include "ArchiveChanges.h"

namespace cradix {

ArchiveChange ArchiveChange::everything()
{
    ArchiveChange change;
    change.m_everything = true;
    return change;
}

void ArchiveChange::add(const QString &table, qint64 key, Row row)
{
    Rows &rows = m_tables[table];
    if (row == Row::Written) {
        rows.deleted.remove(key);
        rows.written.insert(key);
    } else {
        rows.written.remove(key);
        rows.deleted.insert(key);
    }
}

bool ArchiveChange::touches(const QString &table) const
{
    return m_everything || m_tables.contains(table);
}

bool ArchiveChange::touchesAny(const QStringList &tables) const
{
    for (const QString &table : tables) {
        if (touches(table))
            return true;
    }
    return false;
}

QSet<qint64> ArchiveChange::written(const QString &table) const
{
    return m_tables.value(table).written;
}

QSet<qint64> ArchiveChange::deleted(const QString &table) const
{
    return m_tables.value(table).deleted;
}

bool ArchiveChange::onlyDeletes(const QString &table) const
{
    if (m_everything)
        return false;
    const auto rows = m_tables.constFind(table);
    return rows != m_tables.cend() && rows->written.isEmpty() && !rows->deleted.isEmpty();
}

ArchiveChanges &ArchiveChanges::instance()
{
    static ArchiveChanges announcer;
    return announcer;
}

void ArchiveChanges::announce(const ArchiveChange &change)
{
    if (!change.isEmpty())
        Q_EMIT changed(change);
}

} // namespace cradix
