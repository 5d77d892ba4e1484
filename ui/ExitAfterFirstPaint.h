#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <cstdio>

namespace cradix {

// For start-up measurements: installed on the application, it prints "painted" and ends the program
// as soon as the first widget has been painted. Header-only, so that the bare reference window of the start-up benchmark
// ends in exactly the same way without linking the program.
class ExitAfterFirstPaint final : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && !m_done) {
            m_done = true;
            std::fputs("painted\n", stdout);
            std::fflush(stdout);
            // exit() also ends a modal loop running before the main loop (the start-up tips).
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
        return false;
    }

    bool done() const { return m_done; }

private:
    bool m_done = false;
};

} // namespace cradix
