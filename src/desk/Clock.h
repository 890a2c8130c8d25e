#pragma once

#include "desk/Date.h"

#include <chrono>

// The two clocks the game reads: wall-clock dates for focus timers and clock faces, and
// the steady instant for visible time (it neither jumps with the system clock nor runs
// while the machine sleeps).
class Clock {
public:
    using Instant = std::chrono::steady_clock::time_point;

    virtual ~Clock() = default;
    // The current wall-clock date.
    virtual Date now() const = 0;
    // The current steady instant.
    virtual Instant instant() const = 0;
};
