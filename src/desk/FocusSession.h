#pragma once

#include "desk/Date.h"
#include "desk/FocusMode.h"

#include <cstdint>
#include <optional>

// A desk's Pomodoro timer. Every field at its default is the default timer.
struct FocusSession {
    FocusMode mode = FocusMode::work;
    std::int64_t workMinutes = 25;
    std::int64_t restMinutes = 5;
    std::int64_t longMinutes = 15;
    std::int64_t completed = 0;
    // When the running phase ends.
    std::optional<Date> end;
    // The time left of a paused phase, in seconds; exactly 0 after a phase finished.
    std::optional<double> held;

    bool operator==(const FocusSession&) const = default;
};
