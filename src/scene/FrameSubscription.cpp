/*
 * Holds at most one clock subscription at a time, with id 0 meaning none.
 */
#include "scene/FrameSubscription.h"

#include <utility>

FrameSubscription::FrameSubscription(FrameClock* clock) : m_clock(clock) {}

FrameSubscription::~FrameSubscription() { stop(); }

void FrameSubscription::start(DeskTimeline timeline, FrameClock::Callback onFrame)
{
    if (!m_clock)
        return;
    stop();
    m_id = m_clock->subscribe(timeline, std::move(onFrame));
}

void FrameSubscription::stop()
{
    // The id is cleared first, so a repeated stop finds nothing to end.
    const int id = std::exchange(m_id, 0);
    if (id != 0 && m_clock)
        m_clock->unsubscribe(id);
}
