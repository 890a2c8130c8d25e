#pragma once

#include "desk/Date.h"
#include "desk/FocusMode.h"

#include <QString>

#include <cstdint>
#include <optional>

// A desk's Pomodoro timer. Every field at its default is the default timer.
//
// The state follows from end and held alone: running while end is present; paused while
// held is above 0; finished while held is present but not above 0 (exactly 0 once
// repaired); idle while both are absent. Nothing here reads a clock: every rule that
// depends on time takes the current wall-clock date.
struct FocusSession {
    FocusMode mode = FocusMode::work;
    std::int64_t workMinutes = 25;
    std::int64_t restMinutes = 5;
    std::int64_t longMinutes = 15;
    std::int64_t completed = 0;
    // When the running phase ends.
    std::optional<Date> end;
    // The time left of a paused phase, in seconds; exactly 0 after a phase finished.
    std::optional<double> held;

    static constexpr std::int64_t kMinMinutes = 1;
    static constexpr std::int64_t kMaxWorkMinutes = 90;
    static constexpr std::int64_t kMaxRestMinutes = 45;
    static constexpr std::int64_t kMaxCompleted = 10'000'000;
    // Every fourth finished focus phase is followed by a long rest.
    static constexpr std::int64_t kPhasesPerLongRest = 4;

    bool isRunning() const;
    bool isPaused() const;
    bool isIdle() const;

    // The phase that follows the current one.
    FocusMode nextMode() const;
    // The label of the start/pause button.
    QString actionTitle() const;

    // The minutes of a mode and its phase length in seconds.
    std::int64_t minutes(FocusMode of) const;
    double phaseSeconds(FocusMode of) const;

    // What a countdown shows at the given date: whole seconds, rounded up, 0 to the
    // phase length.
    std::int64_t remainingSeconds(Date at) const;
    // Finishes the running phase when its end has come; true when it did.
    bool expire(Date at);
    // Pauses a running phase that has not ended yet.
    void pause(Date at);
    // The one button: starts, pauses, resumes, or finishes a phase that has run out.
    void toggle(Date at);
    // Chooses the mode while idle or finished, leaving the timer idle.
    void select(FocusMode newMode);
    // Changes the current mode's length while idle.
    void adjustMinutes(std::int64_t step);
    // Brings a loaded timer into range.
    void normalize();

    bool operator==(const FocusSession&) const = default;

private:
    bool isFinished() const;
    void finish();
};
