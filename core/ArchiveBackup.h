#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Copies of the archive: the automatic backups in Data/backup, copies the user asks for, the check
// that tells a sound archive from a damaged one, and the swap of a restored archive into place.
//
// Every copy is consistent: SQLite writes it from one read snapshot (VACUUM INTO, with the file name
// bound as a parameter), into a hidden file beside its destination, which is synced to disk and only
// then renamed to its name. An interrupted copy therefore never looks like a backup, and a backup
// never holds half of a save.
namespace cradix {

class ArchiveBackup
{
public:
    // The automatic backups: AppFolder() + "Data/backup/".
    static QString folder();
    // The backup folder of the archive at `archive`: "backup/" beside it.
    static QString folderBeside(const QString &archive);
    // "tavlo-YYYYMMDD-HHMMSS.mdb" for a moment.
    static QString fileNameFor(const QDateTime &moment);
    // The moment in the name of an automatic backup; nothing for any other name.
    static std::optional<QDateTime> momentOf(const QString &fileName);
    // The automatic backups in the folder, newest first (full paths).
    static QStringList backups();
    // The newest automatic backup, or the empty text when there is none.
    static QString newest();

    // A consistent copy of the archive at `archive` written to `target`, replacing a file there.
    // The archive is opened read-only. Throws Error with the reason (the archive cannot be opened,
    // the disk is full, the folder cannot be written).
    static void copy(const QString &archive, const QString &target);

    enum class Outcome { Written, Unchanged };
    struct Result
    {
        Outcome outcome;
        QString path; // the new backup, or the newest one when the archive is unchanged
    };
    // The backup of each start: a copy of `archive` in the backup folder beside it, named after
    // `now`, unless it would be identical to the newest backup there. Throws Error with the reason.
    // Only for an archive that passed ArchiveCheck::problemsOf(): a copy of an unusable archive
    // must never count as a backup, nor make the rotation delete a good one.
    static Result backUp(const QString &archive, const QDateTime &now);
    // Deletes the automatic backups that the rotation does not keep (backupsToKeep) and copies left
    // behind by an interrupted backup. Returns what could not be deleted.
    static QStringList rotate(const QDateTime &now);

    // A byte-for-byte copy of a damaged archive (and of its write-ahead log, when there is one) in the
    // backup folder, as "damaged-tavlo-YYYYMMDD-HHMMSS.mdb". The rotation never deletes it. Returns
    // its path; throws Error when it cannot be written.
    static QString keepDamaged(const QString &archive, const QDateTime &now);

    // Whether a write-ahead log with records in it lies beside the archive: what a run that did not
    // end normally leaves, or the log of another file that a copy by hand put the archive beside.
    static bool hasLeftOverLog(const QString &archive);
    // Before SQLite replays such a log into the archive: the archive byte for byte as
    // "before-recovery-tavlo-YYYYMMDD-HHMMSS.mdb" in the backup folder, which opens as the file was
    // without the log, and the log beside it as "….left-over-log". The rotation never deletes them.
    // Returns the archive's copy; throws Error when they cannot be written.
    static QString keepBeforeRecovery(const QString &archive, const QDateTime &now);

    // Moves a checked copy into the archive's place in one step, replacing the archive. Throws
    // Error, leaving the archive as it was, when the move fails.
    static void putInPlace(const QString &copy, const QString &archive);
};

// Which backups the rotation keeps: the seven newest, plus the newest of each of the twelve calendar
// months up to and including the month of `now`. The result is in the order of `backups`.
QList<QDateTime> backupsToKeep(const QList<QDateTime> &backups, const QDateTime &now);

// How a moment reads in messages: "2009年08月16日 09:05:00".
QString momentText(const QDateTime &moment);

// The message for an archive that is damaged: it says so plainly, names the file and the newest
// backup, and how to restore from it. `detail` says what failed.
QString damagedArchiveMessage(const QString &archive, const QString &detail);

} // namespace cradix
