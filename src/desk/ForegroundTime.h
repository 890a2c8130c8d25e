#pragma once

#include <chrono>
#include <optional>

// The start of the visible stretch that has not been credited yet. It runs on the steady
// clock, so changing the system clock neither adds nor removes candy, and a machine asleep
// earns nothing.
struct ForegroundTime {
    using Instant = std::chrono::steady_clock::time_point;

    // None while nothing is visible.
    std::optional<Instant> since;

    // Starts the stretch; a stretch already running keeps its earlier start.
    void start(Instant at)
    {
        if (!since)
            since = at;
    }

    bool isRunning() const { return since.has_value(); }

    // Seconds from the start to the instant, with their sub-second part; 0 when stopped
    // or when the instant is not later than the start.
    double elapsed(Instant at) const
    {
        if (!since || at <= *since)
            return 0;
        return std::chrono::duration<double>(at - *since).count();
    }

    bool operator==(const ForegroundTime&) const = default;
};
