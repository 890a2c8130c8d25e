#pragma once

#include <functional>

// The desktop's wish for less motion. Views that animate ask it, and the game screen
// passes it on to the workbench's own switch.
class ReduceMotion {
public:
    virtual ~ReduceMotion() = default;

    // Whether motion should be reduced, as last known.
    virtual bool isReduced() const = 0;
    // Called on the main thread each time the answer changes; replaces an earlier handler.
    virtual void setChangeHandler(std::function<void(bool reduced)> changed) = 0;
};
