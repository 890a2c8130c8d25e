/*
 * Tests a handle that holds at most one subscription to a frame clock: start() replaces what it
 * held, and stop() or its destruction lets go. The fixture supplies a fake time source and a frame
 * clock on it, and run() plays the event loop between the checks. Besides the frame counts, the
 * tests cover the awkward lifetimes: a callback that stops or restarts its own handle, an owner
 * freed while subscribed, and a clock that goes away first or was never given.
 */
#include "scene/FrameSubscription.h"

#include "fakes/FakeClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr double kSmooth = 60;
constexpr double kSlow = DeskTimeline::kMonitorRate;

// A clock stepped a millisecond at a time that delivers whenever its timer would fire,
// as the event loop would.
class FrameSubscriptionTest : public testing::Test {
protected:
    // Reads the wait afresh at the start, so a subscription made or dropped between two runs is
    // taken into account. A negative wait means that no timer is set: time still passes, but
    // nothing is delivered.
    void run(double seconds)
    {
        const int steps = static_cast<int>(seconds * 1000);
        int due = m_frames->scheduledWait();
        for (int step = 0; step < steps; ++step) {
            m_clock.advance(0.001);
            if (due < 0 || --due > 0)
                continue;
            m_frames->deliver();
            due = m_frames->scheduledWait();
        }
    }

    // Declared before the frame clock that refers to it, so it is destroyed after it.
    FakeClock m_clock{Date{788'918'400.0 + 0.0123}};
    // Optional so that a test can destroy the frame clock while a subscription still exists.
    std::optional<FrameClock> m_frames{std::in_place, m_clock};
};

TEST_F(FrameSubscriptionTest, CallsItsCallbackOnEachFrameUntilStopped)
{
    FrameSubscription subscription(*m_frames);
    std::vector<Date> frames;
    subscription.start(DeskTimeline{kSmooth, std::nullopt}, [&](Date frame) { frames.push_back(frame); });
    EXPECT_TRUE(subscription.isRunning());
    EXPECT_TRUE(m_frames->isRunning());
    // From 0.0123 to 0.5123 s the grid of sixtieths has frames 1 to 30, hence 30 calls.
    run(0.5);
    EXPECT_EQ(frames.size(), 30u);
    subscription.stop();
    EXPECT_FALSE(subscription.isRunning());
    EXPECT_FALSE(m_frames->isRunning()) << "the clock stops with its last subscriber";
    run(0.5);
    EXPECT_EQ(frames.size(), 30u);
    subscription.stop();
    EXPECT_EQ(m_frames->subscriberCount(), 0) << "a second stop does nothing";
}

TEST_F(FrameSubscriptionTest, StartingAgainReplacesTheRateAndTheCallback)
{
    FrameSubscription subscription(*m_frames);
    int smooth = 0;
    int slow = 0;
    subscription.start(DeskTimeline{kSmooth, std::nullopt}, [&](Date) { ++smooth; });
    run(0.25);
    ASSERT_EQ(smooth, 15);
    // No stop() comes first: start() itself must drop the old subscription, or both counters would
    // go on rising.
    subscription.start(DeskTimeline{kSlow, std::nullopt}, [&](Date) { ++slow; });
    EXPECT_EQ(m_frames->subscriberCount(), 1) << "the old hold was let go";
    run(1);
    EXPECT_EQ(smooth, 15);
    EXPECT_EQ(slow, 8);
}

TEST_F(FrameSubscriptionTest, MayStopOrRestartFromInsideItsOwnCallback)
{
    FrameSubscription subscription(*m_frames);
    int calls = 0;
    subscription.start(DeskTimeline{kSmooth, std::nullopt}, [&](Date) {
        ++calls;
        // The callback ends its own subscription while it is still running, so the handle must
        // cope with losing it in mid-call.
        subscription.stop();
    });
    run(0.5);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(subscription.isRunning());
    EXPECT_FALSE(m_frames->isRunning());

    int slow = 0;
    subscription.start(DeskTimeline{kSmooth, std::nullopt}, [&](Date) {
        // The first smooth frame swaps in the slow callback. That one counts in the test's own
        // variable, so it needs nothing from the callback it replaces.
        subscription.start(DeskTimeline{kSlow, std::nullopt}, [&](Date) { ++slow; });
    });
    run(1);
    EXPECT_EQ(slow, 8) << "the callback that restarted itself is gone, its successor runs";
    EXPECT_EQ(m_frames->subscriberCount(), 1);
}

TEST_F(FrameSubscriptionTest, EndsWhenItsOwnerGoesAway)
{
    struct Owner {
        explicit Owner(FrameClock& frames) : subscription(frames) {}
        FrameSubscription subscription;
        int calls = 0;
    };
    auto owner = std::make_unique<Owner>(*m_frames);
    // A plain pointer, because the callback must not keep the owner alive. It dangles after the
    // reset, so the subscription has to end with the owner.
    owner->subscription.start(DeskTimeline{kSmooth, std::nullopt}, [raw = owner.get()](Date) { ++raw->calls; });
    run(0.1);
    owner.reset();
    EXPECT_EQ(m_frames->subscriberCount(), 0);
    EXPECT_FALSE(m_frames->isRunning());
    // A frame delivered now would call into the freed owner.
    run(0.5);
}

TEST_F(FrameSubscriptionTest, OutlivesItsClock)
{
    FrameSubscription subscription(*m_frames);
    subscription.start(DeskTimeline{kSmooth, std::nullopt}, [](Date) {});
    // The handle outlives the clock it was given, so from here on it must not reach for it:
    // start() has no effect, and stop() and the destructor must still work.
    m_frames.reset();
    EXPECT_FALSE(subscription.isRunning());
    subscription.start(DeskTimeline{kSmooth, std::nullopt}, [](Date) {});
    EXPECT_FALSE(subscription.isRunning());
    subscription.stop();
}

// A default-made handle has no clock, so start() neither runs nor calls the callback.
TEST(FrameSubscription, WithoutAClockNeverRuns)
{
    FrameSubscription subscription;
    bool called = false;
    subscription.start(DeskTimeline{kSmooth, std::nullopt}, [&](Date) { called = true; });
    EXPECT_FALSE(subscription.isRunning());
    subscription.stop();
    EXPECT_FALSE(called);
}

} // namespace
