// Start-up of the program on an eighteen-year archive: the time from starting the process to its
// first painted window, with and without the start-up backup step, beside a bare Qt window started
// the same way in the same run. Also the backup step itself, beside a plain copy of the file, and
// what the checks that guard every write and backup cost, beside the start they are part of.
#include "ArchiveBuilder.h"
#include "ArchiveGenerator.h"
#include "BenchReport.h"

#include "app/ProgramFolderSetup.h"
#include "core/AppFolder.h"
#include "core/ArchiveBackup.h"
#include "core/ArchiveCheck.h"
#include "core/FileVersion.h"
#include "core/FolderLock.h"
#include "core/ReadOnlyArchive.h"
#include "core/ScopedConnection.h"
#include "core/Sql.h"
#include "core/TDM.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>

using namespace cradix;
using bench::report;

namespace {

// Milliseconds from starting `program` until it prints "painted"; the process then ends by itself.
double timeToFirstPaint(const QString &program, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    QByteArray out;
    double painted = -1;
    while (painted < 0 && process.waitForReadyRead(60000)) {
        out += process.readAllStandardOutput();
        if (out.contains("painted\n"))
            painted = timer.nsecsElapsed() / 1e6;
    }
    process.waitForFinished(120000);
    if (painted < 0)
        qFatal("%s never painted: %s", qPrintable(program), process.readAllStandardError().constData());
    return painted;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    setAppFolder(dir.path());
    const QString archive = dir.path() + "/Data/tavlo.mdb";
    ArchiveBuilder::build(archive);
    generateArchive(archive);
    const QString program = dir.path() + "/cradix";
    QFile::copy(QStringLiteral(CRADIX_EXECUTABLE), program);
    // A user who has turned the start-up tips off: the first window painted is the main window.
    QFile tips(dir.path() + "/tip.ini");
    if (!tips.open(QIODevice::WriteOnly) || tips.write("[tip]\nshowtip=0\ncurtip=0\n") < 0)
        qFatal("cannot write tip.ini");
    tips.close();
    QTextStream(stdout) << QStringLiteral("eighteen-year archive: %1 MB\n\n")
                               .arg(QFileInfo(archive).size() / 1048576.0, 0, 'f', 1);

    QProcessEnvironment base = QProcessEnvironment::systemEnvironment();
    base.insert("QT_QPA_PLATFORM", "offscreen");
    base.insert("CRADIX_EXIT_AFTER_FIRST_PAINT", "1");
    // The program works in its own (portable) folder here, whatever the user's own runs use.
    base.remove("CRADIX_HOME");
    QProcessEnvironment withoutBackup = base;
    withoutBackup.insert("CRADIX_SKIP_START_BACKUP", "1");

    // Alternated, best of several, so that a busy moment of the machine hits all three alike.
    double bare = 1e300, without = 1e300, with = 1e300;
    for (int run = 0; run < 7; ++run) {
        bare = std::min(bare, timeToFirstPaint(QStringLiteral(CRADIX_BARE_WINDOW), base));
        without = std::min(without, timeToFirstPaint(program, withoutBackup));
        // No backup yet: the step checks the archive and writes a whole copy of it.
        QDir(ArchiveBackup::folder()).removeRecursively();
        with = std::min(with, timeToFirstPaint(program, base));
    }
    report("first window, without the backup step", without, "bare Qt window", bare);
    report("first window, with the backup step", with, "bare Qt window", bare);
    report("first window, with the backup step", with, "without the backup step", without);

    // The step itself, off the interface thread: a consistent copy, beside a plain file copy.
    double step = 1e300, plain = 1e300;
    for (int run = 0; run < 3; ++run) {
        QDir(ArchiveBackup::folder()).removeRecursively();
        QElapsedTimer timer;
        timer.start();
        ArchiveBackup::backUp(archive, QDateTime::currentDateTime());
        step = std::min(step, timer.nsecsElapsed() / 1e6);
        QFile::remove(dir.path() + "/plain.mdb");
        timer.restart();
        QFile::copy(archive, dir.path() + "/plain.mdb");
        plain = std::min(plain, timer.nsecsElapsed() / 1e6);
    }
    report("backup step: consistent copy, synced", step, "plain file copy", plain);
    double unchanged = 1e300;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        ArchiveBackup::backUp(archive, QDateTime::currentDateTime());
        unchanged = std::min(unchanged, timer.nsecsElapsed() / 1e6);
    }
    report("backup step, archive unchanged", unchanged, "plain file copy", plain);

    // The checks, each beside the start without the backup step measured above.
    const auto best = [](int runs, const std::function<void()> &step) {
        double fastest = 1e300;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer timer;
            timer.start();
            step();
            fastest = std::min(fastest, timer.nsecsElapsed() / 1e6);
        }
        return fastest;
    };
    // At every start, on the interface thread: the folder's lock, and the connection with its
    // catalogue check (every table there) and its look for a log left beside the archive.
    const double lock = best(7, [&] {
        FolderLock folderLock(dir.path());
        folderLock.tryLock();
    });
    report("checks at start: the folder's lock", lock, "first window, without the backup step", without);
    const double connect = best(7, [] {
        TDM dm;
        dm.DataModuleCreate();
    });
    report("connection with its checks (tables, left-over log)", connect, "first window, without the backup step",
           without);
    const double tables = best(7, [&] {
        ReadOnlyArchive reader(archive);
        ArchiveCheck::missingTables(reader.database());
    });
    report("  of which the check of every table", tables, "first window, without the backup step", without);
    // After the first paint, off the interface thread: the check before the backup (quick check and
    // every table; before this check the step made the quick check alone).
    const double quick = best(3, [&] { ArchiveCheck::quickCheck(archive); });
    const double checks = best(3, [&] { ArchiveCheck::problemsOf(archive); });
    report("start-up step's check before the backup", checks, "quick check alone", quick);
    // Before the program, in the start script: the refresh of an up-to-date archive (its check of
    // every table included); the quick check runs only before a refresh that writes.
    const double refresh = best(3, [&] { ArchiveBuilder::refreshReference(archive); });
    report("reference refresh, archive up to date", refresh, "first window, without the backup step", without);
    report("check before a refresh writes", checks, "first window, without the backup step", without);

    // The reference content once per version. Every start reads Data/reference-version (the runs
    // above remembered the program's version at their first start); only the first start of another
    // version compares the reference tables, and writes them when they differ.
    const QString version = FileVersionText(program, 0);
    const QString versionFile = ProgramFolderSetup::versionFileName(dir.path());
    const double gate = best(7, [&] {
        ProgramFolderSetup setup({.folder = dir.path(), .installedData = {}});
        setup.refreshReference(version);
    });
    report("version check of an ordinary start", gate, "first window, without the backup step", without);
    double compared = 1e300, refreshed = 1e300, ordinary = 1e300;
    for (int run = 0; run < 5; ++run) {
        ordinary = std::min(ordinary, timeToFirstPaint(program, withoutBackup));
        // Another version, the same reference content: compared, nothing written.
        QFile::remove(versionFile);
        compared = std::min(compared, timeToFirstPaint(program, withoutBackup));
        // Another version with other content: the check, a backup, the write.
        QFile::remove(versionFile);
        {
            const ScopedConnection connection(QStringLiteral("bench-stale"), archive, ScopedConnection::Access::ReadWrite);
            sql::run(connection.database(), QStringLiteral("UPDATE tb_Family SET 类别 = '旧版的家族' WHERE rowid = 1"));
        }
        QDir(ArchiveBackup::folder()).removeRecursively();
        refreshed = std::min(refreshed, timeToFirstPaint(program, withoutBackup));
    }
    report("first window, first start of a new version, same content", compared, "ordinary start", ordinary);
    report("first window, first start of a new version, content refreshed", refreshed, "ordinary start", ordinary);
    return 0;
}
