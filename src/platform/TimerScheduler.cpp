#include "platform/TimerScheduler.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

void TimerScheduler::schedule(double seconds, std::function<void()> step)
{
    // The game's own delays are all short; clamp before converting so that a stray value
    // can never overflow the millisecond count.
    const double milliseconds = std::isfinite(seconds) ? std::clamp(seconds * 1000.0, 0.0, 86'400'000.0) : 0.0;
    QTimer::singleShot(static_cast<int>(std::lround(milliseconds)), Qt::PreciseTimer, this, std::move(step));
}
