#include "scene/FrameClock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

FrameClock::FrameClock(const Clock& clock, QObject* parent)
    : QObject(parent), m_clock(clock), m_anchorDate(clock.now()), m_anchorInstant(clock.instant())
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &FrameClock::deliver);
}

FrameClock::~FrameClock()
{
    for (auto& [id, subscriber] : m_subscribers)
        disconnect(subscriber.ownerConnection);
}

int FrameClock::subscribe(DeskTimeline timeline, Callback onFrame, QObject* owner)
{
    if (m_subscribers.empty())
        anchor();
    const int id = m_nextId++;
    const Date now = this->now();
    Subscriber subscriber{timeline, std::move(onFrame), timeline.frameDate(now), {}};
    if (owner)
        subscriber.ownerConnection = connect(owner, &QObject::destroyed, this, [this, id] { unsubscribe(id); });
    m_subscribers.emplace(id, std::move(subscriber));
    schedule(now);
    return id;
}

void FrameClock::unsubscribe(int id)
{
    const auto found = m_subscribers.find(id);
    if (found == m_subscribers.end())
        return;
    disconnect(found->second.ownerConnection);
    m_subscribers.erase(found);
    if (m_subscribers.empty())
        m_timer.stop();
}

void FrameClock::setReducesMotion(bool reduces)
{
    if (reduces == m_reducesMotion)
        return;
    m_reducesMotion = reduces;
    emit reducesMotionChanged(reduces);
}

Date FrameClock::now() const
{
    // A stopped clock keeps no anchor worth trusting: the machine may have slept since.
    if (m_subscribers.empty())
        return m_clock.now();
    const std::chrono::duration<double> elapsed = m_clock.instant() - m_anchorInstant;
    return m_anchorDate.addingSeconds(elapsed.count());
}

void FrameClock::deliver()
{
    if (std::abs(m_clock.now().secondsSince(now())) > kResyncSeconds)
        anchor();
    const Date now = this->now();
    // Callbacks may subscribe or unsubscribe, so walk the ids as they were and look each
    // one up again.
    std::vector<int> ids;
    ids.reserve(m_subscribers.size());
    for (const auto& [id, subscriber] : m_subscribers)
        ids.push_back(id);
    for (int id : ids) {
        const auto found = m_subscribers.find(id);
        if (found == m_subscribers.end())
            continue;
        const Date frame = found->second.timeline.frameDate(now);
        if (frame == found->second.lastFrame)
            continue;
        found->second.lastFrame = frame;
        // A copy, so the callback may end its own subscription while it runs.
        const Callback onFrame = found->second.onFrame;
        onFrame(frame);
    }
    schedule(now);
}

void FrameClock::anchor()
{
    m_anchorDate = m_clock.now();
    m_anchorInstant = m_clock.instant();
}

void FrameClock::schedule(Date now)
{
    if (m_subscribers.empty()) {
        m_timer.stop();
        return;
    }
    double shortest = 1 / DeskTimeline::kMinRate;
    double wait = shortest;
    for (const auto& [id, subscriber] : m_subscribers) {
        shortest = std::min(shortest, subscriber.timeline.interval());
        wait = std::min(wait, subscriber.timeline.nextFrameDate(now).secondsSince(now));
    }
    // Wake no earlier than the frame is due (a timer that fires early finds no new frame
    // and comes back a millisecond later) and never later than one whole interval. The
    // clamp, with a wild date's NaN caught first, keeps the conversion to int defined.
    if (!std::isfinite(wait))
        wait = shortest;
    // The nanosecond of slack keeps a wait of exactly 115 ms, which the subtraction of two
    // large dates makes a hair longer, from becoming 116.
    const double milliseconds = std::clamp(std::ceil(wait * 1000 - 1e-6), 1.0, std::ceil(shortest * 1000));
    m_timer.start(static_cast<int>(milliseconds));
}
