#include "BenchReport.h"

#include <QElapsedTimer>

#include <algorithm>

#include <QFile>
#include <QTextStream>

#include <ctime>

namespace cradix::bench {

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

double best(int runs, const std::function<void()> &work)
{
    double fastest = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        fastest = std::min(fastest, timer.nsecsElapsed() / 1e6);
    }
    return fastest;
}

void report(const QString &what, double ms, const QString &reference, double referenceMs)
{
    out() << QStringLiteral("%1  %2 ms   | %3  %4 ms   | ratio %5")
                 .arg(what, -46)
                 .arg(ms, 9, 'f', 2)
                 .arg(reference, -36)
                 .arg(referenceMs, 9, 'f', 2)
                 .arg(ms / referenceMs, 6, 'f', 3)
          << Qt::endl;
}

void reportMb(const QString &what, double mb, const QString &reference, double referenceMb)
{
    out() << QStringLiteral("%1  %2 MB   | %3  %4 MB   | ratio %5")
                 .arg(what, -46)
                 .arg(mb, 9, 'f', 1)
                 .arg(reference, -36)
                 .arg(referenceMb, 9, 'f', 1)
                 .arg(mb / referenceMb, 6, 'f', 3)
          << Qt::endl;
}

namespace {

// A line of /proc/self/status in megabytes ("VmRSS", "VmHWM").
double statusMb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key) + 1).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

} // namespace

double residentMb()
{
    return statusMb("VmRSS:");
}

double peakMb()
{
    return statusMb("VmHWM:");
}

void resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

double processorMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

} // namespace cradix::bench
