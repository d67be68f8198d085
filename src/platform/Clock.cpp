/*
 * One process-wide replaceable clock. While the slot is empty the system time is used, and
 * installClock returns a copy of the clock it replaces.
 */
#include "platform/Clock.h"

namespace platform {

namespace {
std::function<QDateTime()>& slot()
{
    static std::function<QDateTime()> clock;
    return clock;
}
} // namespace

QDateTime currentDateTime()
{
    const auto& clock = slot();
    return clock ? clock() : QDateTime::currentDateTime();
}

std::function<QDateTime()> installClock(std::function<QDateTime()> clock)
{
    auto previous = slot();
    slot() = std::move(clock);
    return previous;
}

} // namespace platform
