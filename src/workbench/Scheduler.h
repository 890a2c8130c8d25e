#pragma once

#include <functional>

// Runs short steps on the main thread after a delay. The game's own timings (seating,
// reactions, notices) go through it, so tests can step time without sleeping.
class Scheduler {
public:
    virtual ~Scheduler() = default;
    // Runs the step once, at least the given number of seconds from now.
    virtual void schedule(double seconds, std::function<void()> step) = 0;
};
