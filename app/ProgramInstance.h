#pragma once

#include "core/FolderLock.h"

#include <QString>

namespace cradix {

// One running program per program folder, so that two copies never write the same archive: the
// folder's lock (core/FolderLock: flock on cradix.lock), held for the whole run. The operating
// system releases it when the process ends, however it ends, so a lock file left behind (empty or
// garbled by a power cut) never blocks a start.
class ProgramInstance
{
public:
    static inline const QString AlreadyRunning = QStringLiteral("Cradix 已经在运行。");

    // The lock of the program folder `folder` (AppFolder()).
    explicit ProgramInstance(const QString &folder);
    ~ProgramInstance();
    ProgramInstance(const ProgramInstance &) = delete;
    ProgramInstance &operator=(const ProgramInstance &) = delete;

    static QString lockFileName(const QString &folder);

    enum class Claim {
        Taken,      // this run holds the folder
        Held,       // another run holds it: "Cradix 已经在运行。" has been said
        Unavailable // no lock could be had (the folder cannot be written): said, with what follows
    };
    // Claims the folder for this run, making it first when it is not there yet, and telling the user through the Prompter when it cannot. Without
    // the lock the archive must be opened read-only (readOnlyReason()), since another run might be
    // writing it.
    Claim claim();
    // Why the archive is read-only in a run whose claim was Unavailable: the text a refused save shows.
    QString readOnlyReason() const;
    // Gives the folder up before the program starts itself again.
    void release();

    // The instance that holds this run's claim, if any.
    static ProgramInstance *current();

private:
    FolderLock m_lock;
};

} // namespace cradix
