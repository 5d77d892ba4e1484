#include "BenchReport.h"

#include <QTextStream>

namespace cradix::bench {

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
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

} // namespace cradix::bench
