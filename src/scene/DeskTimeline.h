#pragma once

#include "desk/Date.h"

#include <optional>

// The one schedule of the desk's animated layers. Each layer shows the frame of its own
// rate, so layers with the same rate change on the same instants; under the mini desk,
// which gives every timeline its start date, all of them change together every
// kMiniInterval seconds counted from that date, whatever their rate.
struct DeskTimeline {
    static constexpr double kFanRate = 24;
    static constexpr double kLightsRate = 15;
    static constexpr double kAmbienceRate = 15;
    static constexpr double kMonitorRate = 8;
    static constexpr double kMiniInterval = 0.125;
    // Rates outside this range are a caller's mistake; they are clamped into it.
    static constexpr double kMinRate = 1;
    static constexpr double kMaxRate = 120;

    // Frames per second wanted by the layer.
    double fps = kMonitorRate;
    // The mini desk's shared start date; none everywhere else.
    std::optional<Date> miniTimelineStart;

    // Frames per second actually shown: the clamped fps, or the mini desk's shared rate.
    [[nodiscard]] double rate() const;
    // Seconds between two frames of this timeline.
    [[nodiscard]] double interval() const;
    // The date of the frame that shows at now: the latest frame instant not after now.
    [[nodiscard]] Date frameDate(Date now) const;
    // The instant the frame after the one showing at now begins.
    [[nodiscard]] Date nextFrameDate(Date now) const;

    [[nodiscard]] static Date frameDate(Date now, double fps, std::optional<Date> miniTimelineStart);
};
