#include "Clock.h"
#include "Seam.h"

namespace cradix {

namespace {

class SystemClock final : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

} // namespace

const Clock &appClock()
{
    return Seam<Clock, SystemClock>::get();
}

void installClock(std::unique_ptr<Clock> replacement)
{
    Seam<Clock, SystemClock>::install(std::move(replacement));
}

} // namespace cradix
