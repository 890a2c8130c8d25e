#pragma once

#include "scene/Spring.h"
#include "desk/Transition.h"

#include <optional>

// A number that moves to each new target along the curve its change carried: a spring, an
// ease-in-out of a fixed duration, or no curve (a jump). A retarget starts from wherever
// the value is at that instant, so an interrupted change bends instead of jumping; a
// spring with the same tuning also keeps its velocity.
class AnimatedValue {
public:
    using Instant = Spring::Instant;

    AnimatedValue() = default;
    explicit AnimatedValue(double value) : m_from(value), m_to(value) {}

    [[nodiscard]] double target() const { return m_to; }

    // Moves toward the target from the value at the instant. Setting the current target
    // again changes nothing, so a repeated state does not restart a running motion.
    void setTarget(double target, Instant at, const Transition& curve);
    // Puts the value at rest.
    void jumpTo(double value);

    [[nodiscard]] double value(Instant at) const;
    // True once the value stays at its target.
    [[nodiscard]] bool isSettled(Instant at) const;

private:
    double m_from = 0;
    double m_to = 0;
    Transition m_curve;
    Instant m_start{};
    std::optional<Spring> m_spring;
};
