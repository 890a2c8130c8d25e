/*
 * Keeps the handlers given to start() and calls them directly from the driving methods, so start()
 * has to come before any of those.
 */
#pragma once

#include "workbench/SessionEvents.h"

// A desktop session that a test drives: it keeps the handlers and counts allowSleep().
class FakeSessionEvents : public SessionEvents {
public:
    void start(Handlers handlers) override { m_handlers = std::move(handlers); }
    void allowSleep() override { ++m_sleepsAllowed; }
    bool isScreenLocked() const override { return m_locked; }
    bool isSessionActive() const override { return m_active; }

    void sleep() { m_handlers.willSleep(); }
    void wake() { m_handlers.didWake(); }
    void lock(bool locked)
    {
        // Stored before the handler runs, so a handler that asks isScreenLocked() sees the new
        // state. A repeated value is reported again.
        m_locked = locked;
        m_handlers.screenLocked(locked);
    }
    void activate(bool active)
    {
        m_active = active;
        m_handlers.sessionActive(active);
    }
    // Judged by the willSleep handler alone.
    bool started() const { return static_cast<bool>(m_handlers.willSleep); }
    int sleepsAllowed() const { return m_sleepsAllowed; }

private:
    Handlers m_handlers;
    bool m_locked = false;
    bool m_active = true;
    int m_sleepsAllowed = 0;
};
