/*
 * Works out a moving number on demand from the start value, target, curve and start instant that
 * setTarget() stores; nothing advances between calls. Springs are handed to a Spring object, while
 * the ease is interpolated here.
 */
#include "scene/AnimatedValue.h"

#include "scene/CubicBezier.h"

#include <chrono>
#include <cmath>

namespace {

double secondsBetween(AnimatedValue::Instant from, AnimatedValue::Instant to)
{
    return std::chrono::duration<double>(to - from).count();
}

} // namespace

void AnimatedValue::setTarget(double target, Instant at, const Transition& curve)
{
    // This test comes before the curve is looked at, so a new curve for an unchanged target is
    // ignored.
    if (!std::isfinite(target) || target == m_to)
        return;
    const bool timed = curve.curve != Transition::Curve::none && std::isfinite(curve.duration) && curve.duration > 0;
    if (!timed) {
        jumpTo(target);
        return;
    }
    // Must be read before the fields below change, since value() depends on the old curve, start
    // and target.
    const double current = value(at);
    if (curve.curve == Transition::Curve::spring) {
        const bool sameTuning = m_spring && m_curve == curve;
        if (!sameTuning)
            m_spring.emplace(curve.duration, curve.damping, current);
        m_spring->setTarget(target, at);
    } else {
        m_spring.reset();
    }
    m_curve = curve;
    m_from = current;
    m_to = target;
    m_start = at;
}

void AnimatedValue::jumpTo(double value)
{
    m_from = value;
    m_to = value;
    m_curve = Transition::none();
    m_spring.reset();
}

double AnimatedValue::value(Instant at) const
{
    switch (m_curve.curve) {
    case Transition::Curve::none: return m_to;
    case Transition::Curve::spring: return m_spring ? m_spring->value(at) : m_to;
    case Transition::Curve::easeInOut: break;
    }
    // The duration is above zero here, because setTarget() turns any other timed curve into a
    // jump.
    const double progress = secondsBetween(m_start, at) / m_curve.duration;
    return m_from + (m_to - m_from) * CubicBezier::kEaseInOut.value(progress);
}

bool AnimatedValue::isSettled(Instant at) const
{
    switch (m_curve.curve) {
    case Transition::Curve::none: return true;
    case Transition::Curve::spring: return !m_spring || m_spring->isSettled(at);
    case Transition::Curve::easeInOut: break;
    }
    // Reaching the target value midway would not count; only elapsed time does.
    return secondsBetween(m_start, at) >= m_curve.duration;
}
