/*
 * Evaluates damped spring motion in closed form. setTarget() takes the value and velocity of the
 * moment as a new start, and state() derives offset and velocity from that start for a later
 * instant. value() and velocity() ask isSettled() first, so they snap to the target and to zero
 * once the remainder is negligible. A zero m_scale marks a spring at rest.
 */
#include "scene/Spring.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
// Below this response a spring is a jump; it also keeps the angular frequency finite.
constexpr double kShortestResponse = 1e-4;

} // namespace

Spring::Spring(double response, double dampingFraction, double value)
    : m_response(std::isfinite(response) ? std::max(response, kShortestResponse) : kShortestResponse),
      m_dampingFraction(std::isfinite(dampingFraction) ? std::max(dampingFraction, 0.0) : 1.0), m_target(value)
{
    Q_ASSERT(response > 0);
    Q_ASSERT(dampingFraction >= 0);
}

void Spring::setTarget(double target, Instant at, Animated animated)
{
    // A non-finite target is dropped, and the spring comes to rest on its previous one.
    if (animated == Animated::No || !std::isfinite(target)) {
        jumpTo(std::isfinite(target) ? target : m_target);
        return;
    }
    // Sampled before the members change, since state() reads the old offset, velocity and start.
    // At value 4, a new target of 10 gives offset -6.
    const double elapsed = seconds(at);
    const State now = state(elapsed);
    const double current = m_target + now.offset;
    m_target = target;
    m_offset = current - target;
    m_velocity = now.velocity;
    m_start = at;
    const double omega = 2 * kPi / m_response;
    // Dividing by omega turns speed into a distance, so a spring retargeted to its current value
    // while moving still counts as in motion.
    m_scale = std::max(std::abs(m_offset), std::abs(m_velocity) / omega);
}

void Spring::jumpTo(double value)
{
    m_target = value;
    m_offset = 0;
    m_velocity = 0;
    m_scale = 0;
}

double Spring::seconds(Instant at) const
{
    // An instant before the last retarget counts as the retarget itself.
    return std::max(0.0, std::chrono::duration<double>(at - m_start).count());
}

Spring::State Spring::state(double t) const
{
    if (m_scale == 0)
        return {0, 0};
    const double omega = 2 * kPi / m_response;
    const double zeta = m_dampingFraction;
    const double x0 = m_offset;
    const double v0 = m_velocity;
    if (zeta < 1) {
        const double omegaD = omega * std::sqrt(1 - zeta * zeta);
        const double decay = std::exp(-zeta * omega * t);
        const double a = x0;
        const double b = (v0 + zeta * omega * x0) / omegaD;
        const double c = std::cos(omegaD * t);
        const double s = std::sin(omegaD * t);
        const double x = decay * (a * c + b * s);
        const double v = decay * ((b * omegaD - zeta * omega * a) * c - (a * omegaD + zeta * omega * b) * s);
        return {x, v};
    }
    // Critical damping needs its own branch: the divisors omegaD and r2 - r1 of the other two
    // would be zero.
    if (zeta == 1) {
        const double decay = std::exp(-omega * t);
        const double b = v0 + omega * x0;
        return {(x0 + b * t) * decay, (b - omega * (x0 + b * t)) * decay};
    }
    const double root = std::sqrt(zeta * zeta - 1);
    const double r1 = -omega * (zeta - root);
    const double r2 = -omega * (zeta + root);
    // Solves c1 + c2 = x0 and c1 * r1 + c2 * r2 = v0, the state at t = 0.
    const double c2 = (v0 - r1 * x0) / (r2 - r1);
    const double c1 = x0 - c2;
    const double e1 = std::exp(r1 * t);
    const double e2 = std::exp(r2 * t);
    return {c1 * e1 + c2 * e2, c1 * r1 * e1 + c2 * r2 * e2};
}

double Spring::value(Instant at) const
{
    if (isSettled(at))
        return m_target;
    return m_target + state(seconds(at)).offset;
}

double Spring::velocity(Instant at) const
{
    if (isSettled(at))
        return 0;
    return state(seconds(at)).velocity;
}

bool Spring::isSettled(Instant at) const
{
    if (m_scale == 0)
        return true;
    const State now = state(seconds(at));
    const double omega = 2 * kPi / m_response;
    // With a scale of 100 the tolerance is 0.1.
    const double tolerance = kSettleFraction * m_scale;
    // An undamped spring never settles; an underdamped one may pass through the target
    // at speed, which the velocity term catches.
    return std::abs(now.offset) <= tolerance && std::abs(now.velocity) / omega <= tolerance;
}
