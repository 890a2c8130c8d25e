#include "scene/DeskTimeline.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace {

double clampedRate(double fps)
{
    Q_ASSERT(fps > 0);
    if (!(fps >= DeskTimeline::kMinRate))
        return DeskTimeline::kMinRate;
    return std::min(fps, DeskTimeline::kMaxRate);
}

} // namespace

double DeskTimeline::rate() const
{
    return miniTimelineStart ? 1.0 / kMiniInterval : clampedRate(fps);
}

double DeskTimeline::interval() const
{
    return 1.0 / rate();
}

// The frame instants form a grid of rate() points a second through the origin: the mini
// desk's start, or else the reference date, so two timelines of one rate agree on every
// frame wherever and whenever they were made. A wall clock set back simply lands on
// earlier points. Multiplying by the rate rather than dividing by its rounded interval
// keeps the instant k / rate itself in frame k.
Date DeskTimeline::frameDate(Date now) const
{
    if (!std::isfinite(now.sinceReference))
        return now;
    const double origin = miniTimelineStart ? miniTimelineStart->sinceReference : 0;
    const double r = rate();
    return Date{origin + std::floor((now.sinceReference - origin) * r) / r};
}

Date DeskTimeline::nextFrameDate(Date now) const
{
    if (!std::isfinite(now.sinceReference))
        return now;
    const double origin = miniTimelineStart ? miniTimelineStart->sinceReference : 0;
    const double r = rate();
    return Date{origin + (std::floor((now.sinceReference - origin) * r) + 1) / r};
}

Date DeskTimeline::frameDate(Date now, double fps, std::optional<Date> miniTimelineStart)
{
    return DeskTimeline{fps, miniTimelineStart}.frameDate(now);
}
