#include "kit/EasedValue.h"

#include "scene/CubicBezier.h"
#include "scene/FrameClock.h"

#include <QWidget>

#include <algorithm>
#include <utility>

EasedValue::EasedValue(QWidget& widget, FrameClock* clock, double duration, double value)
    : QObject(&widget), m_widget(widget), m_clock(clock), m_duration(duration), m_from(value), m_to(value)
{
}

EasedValue::~EasedValue()
{
    if (m_clock && m_subscription)
        m_clock->unsubscribe(m_subscription);
}

Date EasedValue::now() const
{
    return m_clock ? m_clock->now() : m_start;
}

double EasedValue::valueAt(Date at) const
{
    const double elapsed = at.secondsSince(m_start) / m_duration;
    if (!(elapsed < 1))
        return m_to;
    return m_from + (m_to - m_from) * CubicBezier::kEaseOut.value(std::max(0.0, elapsed));
}

void EasedValue::setTarget(double target, bool animated)
{
    if (target == m_to && (animated || !isAnimating()))
        return;
    const Date at = now();
    m_from = animated && m_clock ? valueAt(at) : target;
    m_to = target;
    m_start = at;
    follow();
    m_widget.update();
}

// Keeps a frame subscription exactly while the value still moves.
void EasedValue::follow()
{
    if (!m_clock)
        return;
    const bool moving = m_from != m_to && now().secondsSince(m_start) < m_duration;
    if (moving && !m_subscription) {
        m_subscription = m_clock->subscribe(DeskTimeline{kFrameRate, std::nullopt}, [this](Date) {
            m_widget.update();
            follow();
        }, this);
    } else if (!moving && m_subscription) {
        m_clock->unsubscribe(std::exchange(m_subscription, 0));
    }
}
