#pragma once
// The program's clock: today's date and the time of day for page headers,
// due-date comparisons and the main window's date. Tests install their own
// clock to state exact dates and times.

#include <QDateTime>
#include <functional>

namespace platform {

QDateTime currentDateTime();
inline QDate currentDate() { return currentDateTime().date(); }
inline QTime currentTime() { return currentDateTime().time(); }

// Replaces the clock (an empty function restores the system clock); returns
// the previous one so a test can put it back.
std::function<QDateTime()> installClock(std::function<QDateTime()> clock);

} // namespace platform
