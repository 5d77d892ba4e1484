#pragma once

#include <QDate>
#include <QDateTime>
#include <memory>

namespace cradix {

// "Now" for the whole program (date pickers reset to today, the status-bar clock, dates of saves),
// read in one place so that tests can set the time.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};

const Clock &appClock();
void installClock(std::unique_ptr<Clock> replacement);

} // namespace cradix
