#pragma once

#include "scene/DeskTimeline.h"
#include "scene/FrameClock.h"

#include <QPointer>

// One host's hold on the frame clock: while it runs, the callback is called on each new
// frame of its timeline. Starting again replaces the timeline and the callback; the hold
// ends with stop(), on destruction, or when the clock itself goes away. Without a clock it
// never runs, so a host drawn still needs no special case.
class FrameSubscription final {
public:
    explicit FrameSubscription(FrameClock* clock = nullptr);
    explicit FrameSubscription(FrameClock& clock) : FrameSubscription(&clock) {}
    ~FrameSubscription();

    FrameSubscription(const FrameSubscription&) = delete;
    FrameSubscription& operator=(const FrameSubscription&) = delete;

    // Calls onFrame from the frame after the one showing now; a running subscription is
    // ended first. Safe from inside its own callback.
    void start(DeskTimeline timeline, FrameClock::Callback onFrame);
    // Ends the subscription; does nothing when it is not running. Safe from inside its
    // own callback.
    void stop();
    [[nodiscard]] bool isRunning() const { return m_id != 0 && m_clock; }

private:
    // A guarded pointer, so a clock destroyed first leaves nothing to end.
    QPointer<FrameClock> m_clock;
    int m_id = 0;
};
