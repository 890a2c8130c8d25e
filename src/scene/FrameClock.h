#pragma once

#include "desk/Date.h"
#include "scene/DeskTimeline.h"
#include "desk/Clock.h"

#include <QMetaObject>
#include <QObject>
#include <QTimer>

#include <functional>
#include <map>

// The one clock that drives every animated drawing. Hosts subscribe with the timeline of
// what they show and are called whenever that timeline moves to a new frame; the timer
// wakes exactly at the next frame due among all subscribers and stops when the last one
// leaves, so nothing ticks while nothing visible animates.
//
// Frame dates advance with the monotonic clock from the wall date at which the clock
// started, so a small wall-clock correction never makes an animation stutter; a jump of
// more than kResyncSeconds (a changed system time, a wake from sleep) starts over from the
// wall date.
//
// The clock also carries the one reduce-motion switch: every view it drives asks it here
// whether to move, and the program sets it once from the desktop's wish.
class FrameClock : public QObject {
    Q_OBJECT
public:
    using Callback = std::function<void(Date frame)>;

    static constexpr double kResyncSeconds = 1;

    explicit FrameClock(const Clock& clock, QObject* parent = nullptr);
    ~FrameClock() override;

    // Calls onFrame with the date of each new frame of the timeline, from the frame after
    // the one showing now. The subscription ends with unsubscribe() or, when an owner is
    // given, when the owner is destroyed. Returns the subscription's id.
    int subscribe(DeskTimeline timeline, Callback onFrame, QObject* owner = nullptr);
    // Ends a subscription; an unknown id does nothing. Safe from inside a callback.
    void unsubscribe(int id);

    [[nodiscard]] bool isRunning() const { return m_timer.isActive(); }
    [[nodiscard]] int subscriberCount() const { return static_cast<int>(m_subscribers.size()); }

    // Whether motion is reduced: animations that move things end on their first frame.
    [[nodiscard]] bool reducesMotion() const { return m_reducesMotion; }
    // Sets the switch and announces a change to every view that follows it.
    void setReducesMotion(bool reduces);

    // The date the desk is drawn for at this moment: the wall date while nobody subscribes.
    [[nodiscard]] Date now() const;

    // Calls every subscriber whose frame changed and sets the timer for the next frame due.
    // The timer calls it; tests call it after stepping their clock.
    void deliver();
    // The milliseconds the timer was last set to wait, or -1 while it is stopped.
    [[nodiscard]] int scheduledWait() const { return m_timer.isActive() ? m_timer.interval() : -1; }

signals:
    void reducesMotionChanged(bool reduces);

private:
    struct Subscriber {
        DeskTimeline timeline;
        Callback onFrame;
        Date lastFrame;
        QMetaObject::Connection ownerConnection;
    };

    void anchor();
    void schedule(Date now);

    const Clock& m_clock;
    QTimer m_timer;
    std::map<int, Subscriber> m_subscribers;
    int m_nextId = 1;
    Date m_anchorDate;
    Clock::Instant m_anchorInstant;
    bool m_reducesMotion = false;
};
