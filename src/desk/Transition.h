#pragma once

// How a view should animate the state change the workbench has just published. The
// workbench records what changed and the curve; the views do the easing.
struct Transition {
    enum class Curve { none, spring, easeInOut };

    Curve curve = Curve::none;
    // Seconds: the spring's response, or the ease's duration.
    double duration = 0;
    // The spring's damping fraction.
    double damping = 1;

    static constexpr Transition none() { return {}; }
    static constexpr Transition spring(double response, double damping) { return {Curve::spring, response, damping}; }
    static constexpr Transition easeInOut(double duration) { return {Curve::easeInOut, duration, 1}; }

    bool operator==(const Transition&) const = default;
};
