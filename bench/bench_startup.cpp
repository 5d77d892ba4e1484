// Start-up: the program, on an eighteen-year archive, from the start of its process until its first
// window has been painted (offscreen), beside a bare Qt window with a menu, a status bar and a
// label, run in turn in the same run so that a noisy machine affects both alike.
#include "ArchiveBuilder.h"
#include "ArchiveGenerator.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

// Wall-clock milliseconds of one run of `program`, until it has ended.
double timeRun(const QString &program, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        qFatal("%s did not end cleanly", qPrintable(program));
    return timer.nsecsElapsed() / 1e6;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int runs = app.arguments().size() > 1 ? app.arguments()[1].toInt() : 21;

    // A program folder as run.sh lays it out, with eighteen years of records.
    QTemporaryDir folder;
    const QString program = folder.path() + QStringLiteral("/cradix");
    if (!QFile::copy(QStringLiteral(CRADIX_EXECUTABLE), program))
        qFatal("cannot copy the program");
    const QString archive = folder.path() + QStringLiteral("/Data/tavlo.mdb");
    cradix::ArchiveBuilder::build(archive);
    generateArchive(archive);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("CRADIX_EXIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
    const QString bare = QStringLiteral(CRADIX_BARE_WINDOW);

    timeRun(program, environment); // warm the caches once
    timeRun(bare, environment);
    QList<double> programTimes;
    QList<double> bareTimes;
    QList<double> ratios;
    for (int i = 0; i < runs; ++i) {
        programTimes << timeRun(program, environment);
        bareTimes << timeRun(bare, environment);
        ratios << programTimes.last() / bareTimes.last();
    }
    out << QStringLiteral("start-up to the first painted window, median of %1 runs each\n").arg(runs);
    out << QStringLiteral("  cradix (eighteen-year archive) %1 ms\n").arg(median(programTimes), 0, 'f', 1);
    out << QStringLiteral("  bare Qt window                 %1 ms\n").arg(median(bareTimes), 0, 'f', 1);
    out << QStringLiteral("  ratio, run by run (median)     %1\n").arg(median(ratios), 0, 'f', 2);
    return 0;
}
