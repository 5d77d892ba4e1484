#pragma once

#include <QLockFile>
#include <QString>

namespace cradix {

// One running program per program folder, so that two copies never write the same archive: a lock
// file in the folder, held for the whole run. A lock left behind by a run that crashed is taken over
// (its process is gone).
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

    // Claims the folder for this run. When another run holds it, says "Cradix 已经在运行。" through the
    // Prompter and returns false; nothing else is touched. A folder that cannot hold a lock file (a
    // read-only folder) is not refused: the archive in it cannot be written either.
    bool claim();
    // Gives the folder up before the program starts itself again.
    void release();

    // The instance that holds this run's claim, if any.
    static ProgramInstance *current();

private:
    QLockFile m_lock;
};

} // namespace cradix
