#pragma once

#include <QString>

class QTextStream;

// The benchmarks' output: each measurement on one line beside the reference taken in the same run,
// and their ratio.
namespace cradix::bench {

// The standard output, for the benchmarks' other lines.
QTextStream &out();

// "what  ms | reference  ms | ratio", flushed at once.
void report(const QString &what, double ms, const QString &reference, double referenceMs);

} // namespace cradix::bench
