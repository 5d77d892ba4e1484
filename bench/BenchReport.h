#pragma once

#include <QString>

#include <functional>

class QTextStream;

// The benchmarks' output: each measurement on one line beside the reference taken in the same run,
// and their ratio.
namespace cradix::bench {

// The standard output, for the benchmarks' other lines.
QTextStream &out();

// The best of `runs` runs of `work`, in milliseconds.
double best(int runs, const std::function<void()> &work);

// "what  ms | reference  ms | ratio", flushed at once.
void report(const QString &what, double ms, const QString &reference, double referenceMs);
// The same for two sizes in megabytes.
void reportMb(const QString &what, double mb, const QString &reference, double referenceMb);

// The process's resident memory now, and its peak since the last resetPeakMemory(), in megabytes
// (from /proc/self/status).
double residentMb();
double peakMb();
// Lets the peak count from now on.
void resetPeakMemory();

// The processor time the process has used so far, in milliseconds: steadier than the time on the
// clock when the machine is shared.
double processorMs();

} // namespace cradix::bench
