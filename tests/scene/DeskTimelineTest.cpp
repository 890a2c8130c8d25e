#include "scene/DeskTimeline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>

namespace {

// A date well after the reference, with a fractional part, like a real clock's.
constexpr double kBase = 788'918'400.0;

struct FrameCase {
    const char* name;
    double fps;
    std::optional<double> miniStart;
    double now;
    double frame;
};

class DeskTimelineFrame : public testing::TestWithParam<FrameCase> {};

TEST_P(DeskTimelineFrame, ShowsTheLatestFrameInstantNotAfterNow)
{
    const FrameCase& c = GetParam();
    std::optional<Date> miniStart;
    if (c.miniStart)
        miniStart = Date{*c.miniStart};
    const Date frame = DeskTimeline::frameDate(Date{c.now}, c.fps, miniStart);
    EXPECT_NEAR(frame.sinceReference, c.frame, 1e-6);
    EXPECT_LE(frame.sinceReference, c.now);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, DeskTimelineFrame,
    testing::Values(
        FrameCase{"fansOnAFrame", DeskTimeline::kFanRate, std::nullopt, kBase + 1.0 / 24 * 5, kBase + 5.0 / 24},
        FrameCase{"fansJustBeforeAFrame", DeskTimeline::kFanRate, std::nullopt, kBase + 5.0 / 24 - 1e-4,
                  kBase + 4.0 / 24},
        FrameCase{"lightsMidFrame", DeskTimeline::kLightsRate, std::nullopt, kBase + 0.1, kBase + 1.0 / 15},
        FrameCase{"monitorMidFrame", DeskTimeline::kMonitorRate, std::nullopt, kBase + 0.3, kBase + 0.25},
        FrameCase{"beforeTheReferenceDate", DeskTimeline::kMonitorRate, std::nullopt, -0.01, -0.125},
        // Under the mini desk the rate does not matter: 0.125 s steps from its start.
        FrameCase{"miniFans", DeskTimeline::kFanRate, kBase + 0.05, kBase + 0.05 + 0.3, kBase + 0.05 + 0.25},
        FrameCase{"miniLights", DeskTimeline::kLightsRate, kBase + 0.05, kBase + 0.05 + 0.3, kBase + 0.05 + 0.25},
        FrameCase{"miniMonitor", DeskTimeline::kMonitorRate, kBase + 0.05, kBase + 0.05 + 0.3, kBase + 0.05 + 0.25},
        FrameCase{"miniAtItsStart", DeskTimeline::kFanRate, kBase + 0.05, kBase + 0.05, kBase + 0.05},
        // A wall clock set back before the mini desk's start keeps the same grid.
        FrameCase{"miniBeforeItsStart", DeskTimeline::kFanRate, kBase + 0.05, kBase + 0.05 - 0.2,
                  kBase + 0.05 - 0.25}),
    [](const testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

struct RateCase {
    const char* name;
    double fps;
    bool mini;
    int framesPerSecond;
};

class DeskTimelineRate : public testing::TestWithParam<RateCase> {};

// Sampled every millisecond through three seconds, a timeline shows exactly its rate's
// frames a second, each on the grid of its schedule.
TEST_P(DeskTimelineRate, ChangesFrameAtItsOwnRate)
{
    const RateCase& c = GetParam();
    const Date start{kBase + 0.0371};
    const std::optional<Date> miniStart = c.mini ? std::optional<Date>(start) : std::nullopt;
    const DeskTimeline timeline{c.fps, miniStart};
    std::set<double> frames;
    for (int ms = 0; ms <= 3000; ++ms)
        frames.insert(timeline.frameDate(start.addingSeconds(ms / 1000.0)).sinceReference);
    // Plus the frame already showing at the first sample.
    EXPECT_EQ(static_cast<int>(frames.size()), 3 * c.framesPerSecond + 1);
    for (double frame : frames) {
        const double steps = c.mini ? (frame - start.sinceReference) / DeskTimeline::kMiniInterval : frame * c.fps;
        EXPECT_NEAR(steps, std::round(steps), 1e-3) << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Layers, DeskTimelineRate,
                         testing::Values(RateCase{"fans", DeskTimeline::kFanRate, false, 24},
                                         RateCase{"lights", DeskTimeline::kLightsRate, false, 15},
                                         RateCase{"ambience", DeskTimeline::kAmbienceRate, false, 15},
                                         RateCase{"monitor", DeskTimeline::kMonitorRate, false, 8},
                                         RateCase{"miniFans", DeskTimeline::kFanRate, true, 8},
                                         RateCase{"miniLights", DeskTimeline::kLightsRate, true, 8},
                                         RateCase{"miniMonitor", DeskTimeline::kMonitorRate, true, 8}),
                         [](const testing::TestParamInfo<RateCase>& info) { return std::string(info.param.name); });

TEST(DeskTimeline, NextFrameIsOneIntervalAfterTheFrameShowing)
{
    for (const DeskTimeline& timeline : {DeskTimeline{DeskTimeline::kFanRate, std::nullopt},
                                         DeskTimeline{DeskTimeline::kLightsRate, Date{kBase + 0.01}}}) {
        const Date now{kBase + 12.3456};
        const Date next = timeline.nextFrameDate(now);
        EXPECT_GT(next, now);
        // Dates this far from the reference resolve to about 0.1 microseconds.
        EXPECT_NEAR(next.secondsSince(timeline.frameDate(now)), timeline.interval(), 1e-6);
        // At the next frame's instant that frame is the one showing.
        EXPECT_EQ(timeline.frameDate(next), next);
    }
}

// Every layer of the mini desk changes on the same instants.
TEST(DeskTimeline, MiniDeskLayersShareEveryFrame)
{
    const Date miniStart{kBase + 0.4};
    for (int ms = 0; ms < 2000; ms += 7) {
        const Date now = miniStart.addingSeconds(ms / 1000.0);
        const Date fans = DeskTimeline::frameDate(now, DeskTimeline::kFanRate, miniStart);
        EXPECT_EQ(DeskTimeline::frameDate(now, DeskTimeline::kLightsRate, miniStart), fans);
        EXPECT_EQ(DeskTimeline::frameDate(now, DeskTimeline::kMonitorRate, miniStart), fans);
    }
}

} // namespace
