#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace cradix {

// What one write to the archive changed: the rows of each table that were written (inserted or
// updated) and the rows that were deleted, by row key. A change may also stand for the whole
// archive (the data module connected to it afresh, as after a restore): every table is touched and
// no row is named.
class ArchiveChange
{
public:
    enum class Row { Written, Deleted };

    // The change that stands for the whole archive.
    static ArchiveChange everything();

    // A row of `table` was inserted or updated (Written) or deleted. A row written and deleted
    // within the same change counts as deleted; a row deleted and written again, as written.
    void add(const QString &table, qint64 key, Row row);

    bool isEmpty() const { return !m_everything && m_tables.isEmpty(); }
    bool isEverything() const { return m_everything; }
    // Whether rows of the table may have changed.
    bool touches(const QString &table) const;
    bool touchesAny(const QStringList &tables) const;
    // The tables named by rows, in no particular order; empty for the whole archive.
    QStringList tables() const { return m_tables.keys(); }
    // The row keys of the table written or deleted; both empty for the whole archive.
    QSet<qint64> written(const QString &table) const;
    QSet<qint64> deleted(const QString &table) const;
    // Whether the table's rows were only deleted: nothing of it was written, and the change is not
    // the whole archive.
    bool onlyDeletes(const QString &table) const;

private:
    struct Rows
    {
        QSet<qint64> written;
        QSet<qint64> deleted;
    };
    QHash<QString, Rows> m_tables;
    bool m_everything = false;
};

// The program's one announcer of changes to the archive: the data module announces what each of its
// writes changed once the write has committed, and every view that shows stored records listens and
// reads again what it shows of the tables touched. It outlives every data module, so that a window
// made before the data module connects (the edit-archive window) still hears of changes.
class ArchiveChanges : public QObject
{
    Q_OBJECT

public:
    static ArchiveChanges &instance();

    // Tells every listener, at once, on the calling thread. An empty change tells nobody.
    void announce(const ArchiveChange &change);

Q_SIGNALS:
    void changed(const cradix::ArchiveChange &change);

private:
    ArchiveChanges() = default;
};

} // namespace cradix
