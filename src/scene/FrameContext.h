#pragma once

#include "desk/Date.h"
#include "scene/Animated.h"
#include "scene/DeskTimeline.h"

#include <optional>

// What every layer of a desk drawing needs to know about the moment it is drawn for. The
// host fills it from the frame clock; a still export or thumbnail passes its own date with
// Animated::No.
struct FrameContext {
    // The instant being drawn; each animated layer picks its own frame from it.
    Date now;
    // The caller's wish for motion.
    Animated animated = Animated::No;
    // The desktop's reduce-motion setting.
    bool reduceMotion = false;
    // Set only around the mini desk's drawing: its shared timeline start.
    std::optional<Date> miniTimelineStart;

    // Motion needs both the caller's wish and the desktop's consent.
    [[nodiscard]] bool motion() const { return animated == Animated::Yes && !reduceMotion; }

    [[nodiscard]] DeskTimeline timeline(double fps) const { return DeskTimeline{fps, miniTimelineStart}; }
    // The frame of a layer running at fps.
    [[nodiscard]] Date frameDate(double fps) const { return timeline(fps).frameDate(now); }
};
