#pragma once

#include <memory>

// A handle on a timed sequence of main-thread steps. Every step checks the handle first,
// so a cancelled sequence stops at its next step.
class Task {
public:
    void cancel() { m_cancelled = true; }
    bool isCancelled() const { return m_cancelled; }

private:
    bool m_cancelled = false;
};

using TaskHandle = std::shared_ptr<Task>;
