#pragma once

#include "scene/Animated.h"

#include <chrono>

// A value that follows its target like a damped spring of unit mass, described the way
// designers tune it: the response (the period of the undamped oscillation, in seconds)
// and the damping fraction (1 is critically damped, less overshoots). The motion is solved
// in closed form from the last retarget, so it depends only on elapsed time on the
// monotonic clock, never on how often it is sampled; a retarget starts from the current
// value and keeps the current velocity, so an interrupted animation bends smoothly.
class Spring {
public:
    using Instant = std::chrono::steady_clock::time_point;

    // A spring is settled once it stays within this fraction of its last travel.
    static constexpr double kSettleFraction = 0.001;

    Spring(double response, double dampingFraction, double value = 0);

    [[nodiscard]] double response() const { return m_response; }
    [[nodiscard]] double dampingFraction() const { return m_dampingFraction; }
    [[nodiscard]] double target() const { return m_target; }

    // Moves toward a new target from the value and velocity at the instant; without
    // motion it is there at once and at rest.
    void setTarget(double target, Instant at, Animated animated = Animated::Yes);
    // Puts the spring at rest on a value.
    void jumpTo(double value);

    [[nodiscard]] double value(Instant at) const;
    [[nodiscard]] double velocity(Instant at) const;
    // True once the remaining motion is too small to see; value() is then the target.
    [[nodiscard]] bool isSettled(Instant at) const;

private:
    struct State {
        double offset;
        double velocity;
    };
    // Offset from the target and velocity, seconds after the last retarget.
    State state(double seconds) const;
    double seconds(Instant at) const;

    double m_response;
    double m_dampingFraction;
    double m_target;
    // The offset from the target and the velocity at m_start.
    double m_offset = 0;
    double m_velocity = 0;
    Instant m_start{};
    double m_scale = 0;
};
