/*
 * Works the value out from a start, a target and a start time, so late or dropped frames do not
 * distort the motion. setTarget() renews all three, and follow() then runs frame callbacks until
 * the duration is over.
 */
#include "kit/EasedValue.h"

#include "scene/CubicBezier.h"
#include "scene/FrameClock.h"

#include <QWidget>

#include <algorithm>

EasedValue::EasedValue(QWidget& widget, FrameClock* clock, double duration, double value)
    : QObject(&widget), m_widget(widget), m_clock(clock), m_duration(duration), m_from(value), m_to(value), m_frames(clock)
{
}

Date EasedValue::now() const
{
    return m_clock ? m_clock->now() : m_start;
}

double EasedValue::valueAt(Date at) const
{
    const double elapsed = at.secondsSince(m_start) / m_duration;
    // The negated test also catches NaN, which a zero duration gives at the very start (0 / 0).
    if (!(elapsed < 1))
        return m_to;
    return m_from + (m_to - m_from) * CubicBezier::kEaseOut.value(std::max(0.0, elapsed));
}

void EasedValue::setTarget(double target, Animated animated)
{
    const bool moves = animated == Animated::Yes;
    // Repeating the target does not restart a running motion, but asking for it without motion
    // ends one.
    if (target == m_to && (moves || !isAnimating()))
        return;
    const Date at = now();
    // valueAt() reads the old start, target and time, so it must run before they are replaced.
    m_from = moves && m_clock ? valueAt(at) : target;
    m_to = target;
    m_start = at;
    follow();
    m_widget.update();
}

// Keeps a frame subscription exactly while the value still moves.
void EasedValue::follow()
{
    const bool moving = m_from != m_to && now().secondsSince(m_start) < m_duration;
    if (moving && !m_frames.isRunning()) {
        m_frames.start(DeskTimeline{kFrameRate, std::nullopt}, [this](Date) {
            m_widget.update();
            follow();
        });
    } else if (!moving) {
        m_frames.stop();
    }
}
