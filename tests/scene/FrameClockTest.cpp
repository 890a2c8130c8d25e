/*
 * Drives a clock that calls its subscribers on the frames of their own timelines and stops once
 * nobody subscribes. Nearly all tests give it a fake time source and play the event loop by hand:
 * they advance the time, call deliver(), then look at which callbacks ran and with which dates.
 * scheduledWait() tells how many milliseconds remain until the next delivery, so the rate test can
 * deliver just when the timer would. The last test runs on the system's clocks and a real event
 * loop, where the timer itself has to deliver.
 */
#include "scene/FrameClock.h"

#include "fakes/FakeClock.h"

#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Layer {
    const char* name;
    double fps;
};

constexpr Layer kFans{"fans", DeskTimeline::kFanRate};
constexpr Layer kLights{"lights", DeskTimeline::kLightsRate};
constexpr Layer kAmbience{"ambience", DeskTimeline::kAmbienceRate};
constexpr Layer kMonitor{"monitor", DeskTimeline::kMonitorRate};

// layers and framesPerSecond run in parallel: the test indexes both with the same number, so they
// need equal lengths.
struct ClockCase {
    const char* name;
    bool mini;
    std::vector<Layer> layers;
    // Frames a second each layer is called with, in the order of layers.
    std::vector<int> framesPerSecond;
};

class FrameClockRates : public testing::TestWithParam<ClockCase> {};

// The clock is stepped a millisecond at a time for two seconds and delivers whenever a
// step passes the time its timer asked for, as the event loop would.
TEST_P(FrameClockRates, CallsEachSubscriberAtItsRate)
{
    const ClockCase& c = GetParam();
    // Starting 12.3 ms past a whole second keeps the start off the frame grids. The two seconds
    // then hold exactly twice the rate: for the fans, frames 1/24 to 48/24 lie between 0.0123 and
    // 2.0123, which makes 48.
    FakeClock clock(Date{788'918'400.0 + 0.0123});
    FrameClock frames(clock);
    // The mini desk starts 10 ms after the clock, so its first frame to be delivered is the start
    // itself. Steps of 0.125 s from there give 16 frames in the remaining 1.99 s, at offsets 0 to
    // 1.875.
    const std::optional<Date> miniStart = c.mini ? std::optional<Date>(clock.now().addingSeconds(0.01)) : std::nullopt;
    std::vector<std::vector<Date>> delivered(c.layers.size());
    std::vector<std::vector<int>> steps(c.layers.size());
    int step = 0;
    for (std::size_t i = 0; i < c.layers.size(); ++i) {
        const DeskTimeline timeline{c.layers[i].fps, miniStart};
        // The index and the timeline are copied because they end with this pass of the loop, while
        // the callback runs later. The step counter is taken by reference so that each call
        // records the step it came in.
        frames.subscribe(timeline, [&, i, timeline](Date frame) {
            delivered[i].push_back(frame);
            steps[i].push_back(step);
            // The clock's own date can serve as the yardstick here because this test never sets
            // the wall date apart from the monotonic time.
            EXPECT_EQ(frame, timeline.frameDate(clock.now()));
        });
    }
    ASSERT_TRUE(frames.isRunning());
    int due = frames.scheduledWait();
    // Counts with the outer variable, not one of its own, since the callbacks read it.
    for (step = 1; step <= 2000; ++step) {
        clock.advance(0.001);
        if (--due > 0)
            continue;
        frames.deliver();
        due = frames.scheduledWait();
        // With a wait below 1 the countdown would deliver on every step, and the test would no
        // longer check the schedule.
        ASSERT_GE(due, 1);
    }
    for (std::size_t i = 0; i < c.layers.size(); ++i) {
        SCOPED_TRACE(c.layers[i].name);
        EXPECT_EQ(static_cast<int>(delivered[i].size()), 2 * c.framesPerSecond[i]);
        // Strictly later dates mean that no frame came twice and none went backwards.
        for (std::size_t k = 1; k < delivered[i].size(); ++k)
            EXPECT_GT(delivered[i][k], delivered[i][k - 1]);
    }
    if (c.mini) {
        // Every layer moves on the very same instants.
        for (std::size_t i = 1; i < c.layers.size(); ++i) {
            EXPECT_EQ(delivered[i].size(), delivered[0].size());
            // Equal step numbers show that the layers were called in the same deliveries, not
            // merely equally often.
            EXPECT_EQ(steps[i], steps[0]);
        }
    }
}

// The uneven rates share one timer, so the wait has to follow whichever layer is due next. In the
// mini desk all rates give way to the 0.125 s step, hence 8 throughout.
INSTANTIATE_TEST_SUITE_P(Schedules, FrameClockRates,
                         testing::Values(ClockCase{"fansAlone", false, {kFans}, {24}},
                                         ClockCase{"wholeDesk", false, {kFans, kLights, kAmbience, kMonitor},
                                                   {24, 15, 15, 8}},
                                         ClockCase{"lightsAndMonitor", false, {kLights, kMonitor}, {15, 8}},
                                         ClockCase{"miniDesk", true, {kFans, kLights, kAmbience, kMonitor},
                                                   {8, 8, 8, 8}}),
                         [](const testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

TEST(FrameClock, RunsOnlyWhileSomeoneSubscribes)
{
    FakeClock clock;
    FrameClock frames(clock);
    EXPECT_FALSE(frames.isRunning());
    const int fans = frames.subscribe({DeskTimeline::kFanRate, std::nullopt}, [](Date) {});
    const int lights = frames.subscribe({DeskTimeline::kLightsRate, std::nullopt}, [](Date) {});
    EXPECT_TRUE(frames.isRunning());
    frames.unsubscribe(fans);
    EXPECT_TRUE(frames.isRunning());
    frames.unsubscribe(lights);
    EXPECT_FALSE(frames.isRunning());
    // An id that was already removed changes nothing.
    frames.unsubscribe(lights);
    EXPECT_EQ(frames.subscriberCount(), 0);
}

// The object passed as the third argument bounds the subscription's life: deleting it has to
// remove the callback without a call to unsubscribe().
TEST(FrameClock, DestroyedOwnerEndsItsSubscription)
{
    FakeClock clock;
    FrameClock frames(clock);
    auto owner = std::make_unique<QObject>();
    int calls = 0;
    frames.subscribe({DeskTimeline::kMonitorRate, std::nullopt}, [&](Date) { ++calls; }, owner.get());
    owner.reset();
    EXPECT_EQ(frames.subscriberCount(), 0);
    EXPECT_FALSE(frames.isRunning());
    clock.advance(1);
    frames.deliver();
    EXPECT_EQ(calls, 0);
}

// Removing a subscriber in the middle of a delivery must not cost the one after it its frame, so
// the second subscriber is expected in both deliveries.
TEST(FrameClock, SubscriberMayLeaveFromItsOwnCallback)
{
    FakeClock clock;
    FrameClock frames(clock);
    int calls = 0;
    int others = 0;
    // Declared before subscribing because the callback needs the id, which is known only once
    // subscribe() has returned.
    int id = 0;
    id = frames.subscribe({DeskTimeline::kFanRate, std::nullopt}, [&](Date) {
        ++calls;
        frames.unsubscribe(id);
    });
    frames.subscribe({DeskTimeline::kFanRate, std::nullopt}, [&](Date) { ++others; });
    // 0.05 s is longer than a fan frame (about 0.042 s), so a new frame is due after each advance.
    clock.advance(0.05);
    frames.deliver();
    clock.advance(0.05);
    frames.deliver();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(others, 2);
    EXPECT_TRUE(frames.isRunning());
}

TEST(FrameClock, AFrameIsDeliveredOnceHoweverOftenItIsAskedFor)
{
    FakeClock clock(Date{1000.01});
    FrameClock frames(clock);
    int calls = 0;
    frames.subscribe({DeskTimeline::kMonitorRate, std::nullopt}, [&](Date) { ++calls; });
    // The monitor frame at 1000.0 was already showing when the subscription began, so nothing is
    // due. After the advance to 1000.13 the frame at 1000.125 is new, and only the first of the
    // two deliveries passes it on.
    frames.deliver();
    EXPECT_EQ(calls, 0);
    clock.advance(0.12);
    frames.deliver();
    frames.deliver();
    EXPECT_EQ(calls, 1);
}

// Frame dates follow the monotonic clock, so a small correction of the wall clock does not
// make the animation step back; a large jump starts over from the wall date.
TEST(FrameClock, FollowsTheMonotonicClockUntilTheWallClockJumps)
{
    FakeClock clock(Date{5000.0});
    FrameClock frames(clock);
    std::vector<Date> delivered;
    frames.subscribe({DeskTimeline::kFanRate, std::nullopt}, [&](Date frame) { delivered.push_back(frame); });

    clock.advance(0.1);
    // The wall clock now reads 4999.6, yet the frame clock must stay at 5000.1. The latest fan
    // frame there is the second after 5000, since 0.1 * 24 = 2.4.
    clock.setDate(clock.now().addingSeconds(-0.5));
    frames.deliver();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_NEAR(delivered.back().sinceReference, 5000.0 + 2.0 / 24, 1e-9);
    EXPECT_NEAR(frames.now().sinceReference, 5000.1, 1e-9);

    clock.advance(0.1);
    // This jump is thousands of seconds, so the dates restart from the wall clock. 9000.0 is
    // itself on the fan grid and is delivered unchanged.
    clock.setDate(Date{9000.0});
    frames.deliver();
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_NEAR(delivered.back().sinceReference, 9000.0, 1e-9);
}

TEST(FrameClock, WaitsUntilTheNextFrameIsDue)
{
    // 10 ms past the monitor frame at 2000.0 leaves 115 ms to the next one. The fan frame is 31.67
    // ms away and the wait is rounded up to 32, as a timer firing at 31 ms would find the old
    // frame still showing.
    FakeClock clock(Date{2000.0 + 0.010});
    FrameClock frames(clock);
    frames.subscribe({DeskTimeline::kMonitorRate, std::nullopt}, [](Date) {});
    // The next monitor frame is at 2000.125.
    EXPECT_EQ(frames.scheduledWait(), 115);
    frames.subscribe({DeskTimeline::kFanRate, std::nullopt}, [](Date) {});
    // The next fan frame, at 2000 + 1/24, comes first.
    EXPECT_EQ(frames.scheduledWait(), 32);
}

// A wall clock that reads the system's clocks, for the one test that runs the event loop.
class SystemClock : public Clock {
public:
    Date now() const override
    {
        const std::chrono::duration<double> sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
        return Date::fromUnix(sinceEpoch.count());
    }
    // Steady time never steps back when the system's date is corrected.
    Instant instant() const override { return std::chrono::steady_clock::now(); }
};

TEST(FrameClock, ItsTimerDeliversFramesAndStopsWithTheLastSubscriber)
{
    SystemClock clock;
    FrameClock frames(clock);
    QEventLoop loop;
    // Only a guard against a hang; the frames come within a fraction of a second.
    QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
    int calls = 0;
    int id = 0;
    id = frames.subscribe({DeskTimeline::kFanRate, std::nullopt}, [&](Date) {
        // The first two frames only count. The third leaves the clock and ends the loop, so a
        // count of 3 also shows that the guard did not end it early.
        if (++calls < 3)
            return;
        frames.unsubscribe(id);
        loop.quit();
    });
    loop.exec();
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(frames.isRunning());
}

} // namespace
