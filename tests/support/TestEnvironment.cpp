#include "TestEnvironment.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// Room a test process may need at most: archives, pictures and copies of the program.
constexpr unsigned long long NeededBytes = 1ull << 30;

bool suitable(const char *folder)
{
    struct statvfs fs;
    if (statvfs(folder, &fs) != 0)
        return false;
    if ((fs.f_flag & ST_RDONLY) || (fs.f_flag & ST_NOEXEC))
        return false;
    if (access(folder, W_OK | X_OK) != 0)
        return false;
    return static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize >= NeededBytes;
}

QByteArray fallbackBase()
{
    const QByteArray tmp = qgetenv("TMPDIR");
    return tmp.isEmpty() ? QByteArrayLiteral("/tmp") : tmp;
}

void makeFolder(const QString &path, QFile::Permissions permissions = {})
{
    if (!QDir().mkpath(path))
        qFatal("cannot create the test folder %s", qPrintable(path));
    if (permissions && !QFile::setPermissions(path, permissions))
        qFatal("cannot set the permissions of %s", qPrintable(path));
}

void point(const char *variable, const QString &path)
{
    qputenv(variable, QFile::encodeName(path));
}

} // namespace

TestEnvironment::TestEnvironment()
{
    QByteArray memory = qgetenv("CRADIX_TEST_MEMORY_FOLDER");
    if (memory.isEmpty())
        memory = QByteArrayLiteral("/dev/shm");
    const QByteArray base = suitable(memory.constData()) ? memory : fallbackBase();
    QByteArray pattern = base + "/cradix-test-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror(pattern.constData());
        qFatal("cannot create the test process's own folder under %s", base.constData());
    }
    m_root = QFile::decodeName(pattern);

    const QString temporary = m_root + QStringLiteral("/tmp");
    const QString home = m_root + QStringLiteral("/home");
    const QString runtime = m_root + QStringLiteral("/runtime");
    makeFolder(temporary);
    makeFolder(home + QStringLiteral("/.config"));
    makeFolder(home + QStringLiteral("/.local/share"));
    makeFolder(home + QStringLiteral("/.cache"));
    // The runtime folder must be the user's alone.
    makeFolder(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    point("TMPDIR", temporary);
    point("HOME", home);
    point("XDG_CONFIG_HOME", home + QStringLiteral("/.config"));
    point("XDG_DATA_HOME", home + QStringLiteral("/.local/share"));
    point("XDG_CACHE_HOME", home + QStringLiteral("/.cache"));
    point("XDG_RUNTIME_DIR", runtime);
    // A program folder chosen for the user's own runs never reaches the programs a test starts:
    // they work in the folder the test gives them.
    qunsetenv("CRADIX_HOME");
}

TestEnvironment::~TestEnvironment()
{
    QDir(m_root).removeRecursively();
}
