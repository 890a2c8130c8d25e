/*
 * Wall time comes in fractional seconds from Qt's milliseconds; instants are monotonic.
 */
#include "platform/SystemClock.h"

#include <QDateTime>

Date SystemClock::now() const
{
    return Date::fromUnix(static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0);
}

Clock::Instant SystemClock::instant() const { return std::chrono::steady_clock::now(); }
