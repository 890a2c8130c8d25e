#pragma once

#include "desk/Date.h"
#include "desk/FocusSession.h"
#include "scene/Glyph.h"

#include <QString>

#include <cstdint>

// What the focus timer's readouts (the panel's dial, the focus button, the resting clock)
// show for a session at a date; they read the same rules so they never disagree.
namespace FocusReadout {

// A phase ended and the next one has not been started.
[[nodiscard]] bool isFinished(const FocusSession& session);
// The seconds a countdown shows at the date: never below 0.
[[nodiscard]] std::int64_t shownSeconds(const FocusSession& session, Date at);
// "%02d:%02d" of whole minutes and seconds; the minutes may run past 99.
[[nodiscard]] QString countdown(std::int64_t seconds);
// The heart once finished, else the tomato at work and the plant at rest.
[[nodiscard]] Glyph::Kind glyph(const FocusSession& session);
// "%1$@ 완료" with the name of the session's mode.
[[nodiscard]] QString doneTitle(const FocusSession& session);

} // namespace FocusReadout
