#include "desk/FocusSession.h"

#include "desk/Decor.h"
#include "desk/Desk.h"
#include "desk/Localized.h"
#include "desk/Shelf.h"

#include <cmath>
#include <limits>

namespace {

using Limits = std::numeric_limits<std::int64_t>;

// Loaded minutes may lie anywhere in 64 bits, so a step must not overflow on them.
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b)
{
    if (b > 0 && a > Limits::max() - b)
        return Limits::max();
    if (b < 0 && a < Limits::min() - b)
        return Limits::min();
    return a + b;
}

std::int64_t clampMinutes(std::int64_t value, std::int64_t highest)
{
    if (value < FocusSession::kMinMinutes)
        return FocusSession::kMinMinutes;
    return value > highest ? highest : value;
}

// Seconds clamped to 0..highest, written so that NaN lands on 0 and a negative highest
// (only possible before repair) never yields a negative time.
double clampSeconds(double seconds, double highest)
{
    if (!(seconds > 0))
        return 0;
    if (seconds > highest)
        return highest > 0 ? highest : 0;
    return seconds;
}

// Converts after clamping: a double beyond 64 bits would make the conversion undefined.
// 2^63 is exact as a double, and every double below it fits.
std::int64_t toInteger(double value)
{
    constexpr double kTwoToThe63 = 9223372036854775808.0;
    if (!(value > -kTwoToThe63))
        return std::isnan(value) ? 0 : Limits::min();
    if (!(value < kTwoToThe63))
        return Limits::max();
    return static_cast<std::int64_t>(value);
}

std::int64_t highestMinutes(FocusMode mode)
{
    return mode == FocusMode::work ? FocusSession::kMaxWorkMinutes : FocusSession::kMaxRestMinutes;
}

} // namespace

bool FocusSession::isRunning() const
{
    return end.has_value();
}

bool FocusSession::isPaused() const
{
    return !end && held && *held > 0;
}

bool FocusSession::isIdle() const
{
    return !end && !held;
}

bool FocusSession::isFinished() const
{
    return !end && held && !(*held > 0);
}

FocusMode FocusSession::nextMode() const
{
    if (mode != FocusMode::work)
        return FocusMode::work;
    // The phase that just finished has already been counted.
    return completed > 0 && completed % kPhasesPerLongRest == 0 ? FocusMode::longRest
                                                               : FocusMode::rest;
}

QString FocusSession::actionTitle() const
{
    if (isRunning())
        return localized("일시 정지");
    if (isPaused())
        return localized("이어 하기");
    // A finished timer's button starts the phase that follows.
    const FocusMode starting = isFinished() ? nextMode() : mode;
    return localized("%1$@ 시작", title(starting));
}

std::int64_t FocusSession::minutes(FocusMode of) const
{
    switch (of) {
    case FocusMode::work: return workMinutes;
    case FocusMode::rest: return restMinutes;
    case FocusMode::longRest: return longMinutes;
    }
    return workMinutes;
}

double FocusSession::phaseSeconds(FocusMode of) const
{
    // In double: loaded minutes times 60 could overflow 64 bits.
    return static_cast<double>(minutes(of)) * 60.0;
}

std::int64_t FocusSession::remainingSeconds(Date at) const
{
    const double length = phaseSeconds(mode);
    double left = length;
    if (end)
        left = end->secondsSince(at);
    else if (held)
        left = *held;
    return toInteger(std::ceil(clampSeconds(left, length)));
}

void FocusSession::finish()
{
    if (mode == FocusMode::work && completed < kMaxCompleted)
        ++completed;
    end.reset();
    held = 0.0;
}

bool FocusSession::expire(Date at)
{
    if (!end)
        return false;
    // Written as "not later than now" so that an end that is not a number finishes too.
    if (*end > at)
        return false;
    finish();
    return true;
}

void FocusSession::pause(Date at)
{
    if (!end || expire(at))
        return;
    held = clampSeconds(end->secondsSince(at), phaseSeconds(mode));
    end.reset();
}

void FocusSession::toggle(Date at)
{
    // At or after the end the press only finishes the phase; the next press starts the
    // next one.
    if (expire(at))
        return;
    if (isRunning()) {
        pause(at);
        return;
    }
    double duration = 0;
    if (isPaused()) {
        // Clamped like the repair does, so that an unrepaired held can never push the
        // end beyond one phase (or to infinity, which the shelf file cannot hold).
        duration = clampSeconds(*held, phaseSeconds(mode));
    } else {
        if (isFinished())
            select(nextMode());
        duration = phaseSeconds(mode);
    }
    end = at.addingSeconds(duration);
    held.reset();
}

void FocusSession::select(FocusMode newMode)
{
    if (isRunning() || isPaused())
        return;
    mode = newMode;
    end.reset();
    held.reset();
}

void FocusSession::adjustMinutes(std::int64_t step)
{
    if (!isIdle())
        return;
    const std::int64_t adjusted = clampMinutes(saturatingAdd(minutes(mode), step), highestMinutes(mode));
    switch (mode) {
    case FocusMode::work: workMinutes = adjusted; break;
    case FocusMode::rest: restMinutes = adjusted; break;
    case FocusMode::longRest: longMinutes = adjusted; break;
    }
}

void FocusSession::normalize()
{
    workMinutes = clampMinutes(workMinutes, kMaxWorkMinutes);
    restMinutes = clampMinutes(restMinutes, kMaxRestMinutes);
    longMinutes = clampMinutes(longMinutes, kMaxRestMinutes);
    if (completed < 0)
        completed = 0;
    else if (completed > kMaxCompleted)
        completed = kMaxCompleted;
    if (isRunning())
        held.reset();
    // A negative or NaN held becomes 0: a finished phase.
    if (held)
        held = clampSeconds(*held, phaseSeconds(mode));
    // The end stays as it is: a phase that ends far ahead keeps running.
}

FocusSession Desk::focusSession() const
{
    return focus.value_or(FocusSession{});
}

void Desk::setFocus(const FocusSession& session)
{
    // The default timer is never stored, so an untouched desk writes no "focus" object.
    if (session == FocusSession{})
        focus.reset();
    else
        focus = session;
}

std::vector<QUuid> Shelf::finishExpiredSessions(Date now)
{
    std::vector<QUuid> finished;
    for (Desk& desk : desks) {
        if (!desk.focus || !desk.focus->isRunning())
            continue;
        FocusSession session = *desk.focus;
        // Expiry comes first: a phase that ran out counts as finished even on a desk
        // that has lost its timer and clock.
        if (session.expire(now)) {
            finished.push_back(desk.id);
        } else if (!desk.hasTimerObject()) {
            // Nothing on the desk shows the countdown any more, so it must not run on.
            session.pause(now);
        }
        desk.setFocus(session);
    }
    return finished;
}
