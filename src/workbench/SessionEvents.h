#pragma once

#include <functional>

// What the desktop session says about whether anyone can see the product: the system
// going to sleep and waking, the screen being locked or blanked, and the user switching
// to another session and back. Everything starts as awake, unlocked and active, and a
// desktop that cannot tell keeps it that way. Handlers run on the main thread.
class SessionEvents {
public:
    struct Handlers {
        // The system is about to sleep. The system waits, for a few seconds at most,
        // until allowSleep() is called, so visible time can be credited first.
        std::function<void()> willSleep;
        // The system has woken from sleep.
        std::function<void()> didWake;
        // The screen was locked or blanked (true), or is shown again (false).
        std::function<void(bool locked)> screenLocked;
        // The user's session became the active one (true) or another took its place.
        std::function<void(bool active)> sessionActive;
    };

    virtual ~SessionEvents() = default;

    // Starts listening; each handler is called on a change only, never to repeat a state.
    virtual void start(Handlers handlers) = 0;
    // Lets a pending sleep go ahead once willSleep has been handled; harmless otherwise.
    virtual void allowSleep() = 0;
    // Whether the screen is locked or blanked, as last reported.
    virtual bool isScreenLocked() const = 0;
    // Whether the user's session is the active one, as last reported.
    virtual bool isSessionActive() const = 0;
};
