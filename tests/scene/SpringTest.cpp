/*
 * Checks a spring's value, velocity and settled state at chosen instants, without waiting on a
 * real clock. Times are made from seconds by one helper and passed to each call, so a test can
 * look at any moment of a movement at once. The parameterised tests run a range of dampings
 * through a full travel and through a change of target on the way; the single tests cover
 * sampling, jumps without animation and tiny travels.
 */
#include "scene/Spring.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

namespace {

using Instant = Spring::Instant;

// Instants lie ten hours after the clock's epoch. The same seconds give the same instant, so
// setting a target and reading the value at one time really do coincide.
Instant at(double seconds)
{
    return Instant{} + std::chrono::hours(10)
        + std::chrono::duration_cast<Instant::duration>(std::chrono::duration<double>(seconds));
}

struct SpringCase {
    const char* name;
    double response;
    double damping;
    bool overshoots;
};

class SpringMotion : public testing::TestWithParam<SpringCase> {};

TEST_P(SpringMotion, LeavesWithoutAJumpAndSettlesOnTheTarget)
{
    const SpringCase& c = GetParam();
    Spring spring(c.response, c.damping, 0);
    spring.setTarget(1, at(0));
    EXPECT_DOUBLE_EQ(spring.value(at(0)), 0);
    EXPECT_NEAR(spring.velocity(at(0)), 0, 1e-12);
    EXPECT_FALSE(spring.isSettled(at(0)));

    double highest = 0;
    for (int ms = 0; ms <= 5000; ++ms)
        highest = std::max(highest, spring.value(at(ms / 1000.0)));
    // The margin of 0.0001 keeps rounding near the target from counting as overshoot.
    EXPECT_EQ(highest > 1.0001, c.overshoots) << highest;
    EXPECT_TRUE(spring.isSettled(at(5)));
    EXPECT_DOUBLE_EQ(spring.value(at(5)), 1);
    EXPECT_DOUBLE_EQ(spring.velocity(at(5)), 0);
}

TEST_P(SpringMotion, RetargetMidFlightKeepsValueAndVelocity)
{
    const SpringCase& c = GetParam();
    Spring spring(c.response, c.damping, 0);
    spring.setTarget(1, at(0));
    const double t = c.response * 0.3;
    const double value = spring.value(at(t));
    const double velocity = spring.velocity(at(t));
    // The spring must really be moving here, or keeping its velocity would prove nothing.
    ASSERT_GT(velocity, 0);
    spring.setTarget(-2, at(t));
    EXPECT_NEAR(spring.value(at(t)), value, 1e-12);
    EXPECT_NEAR(spring.velocity(at(t)), velocity, 1e-9);
    // Just after the turn it is still moving toward the old target.
    EXPECT_GT(spring.value(at(t + 0.001)), value);
    EXPECT_DOUBLE_EQ(spring.value(at(t + 10)), -2);
}

INSTANTIATE_TEST_SUITE_P(Dampings, SpringMotion,
                         testing::Values(SpringCase{"placing", 0.36, 0.66, true},
                                         SpringCase{"lifting", 0.26, 0.86, true},
                                         SpringCase{"touching", 0.25, 0.62, true},
                                         SpringCase{"critical", 0.3, 1.0, false},
                                         SpringCase{"overdamped", 0.3, 1.6, false}),
                         [](const testing::TestParamInfo<SpringCase>& info) { return std::string(info.param.name); });

// The position depends on the elapsed time alone, not on how often it was looked at.
TEST(Spring, IsAFunctionOfElapsedTime)
{
    Spring sampled(0.36, 0.66, 0);
    Spring untouched(0.36, 0.66, 0);
    sampled.setTarget(1, at(0));
    untouched.setTarget(1, at(0));
    for (int ms = 0; ms < 200; ms += 3)
        (void)sampled.value(at(ms / 1000.0));
    // A spring that advanced its state at each look would gather rounding over the 67 looks and
    // miss this equality.
    EXPECT_DOUBLE_EQ(sampled.value(at(0.2)), untouched.value(at(0.2)));
}

TEST(Spring, WithoutMotionArrivesAtOnce)
{
    Spring spring(0.36, 0.66, 0);
    spring.setTarget(1, at(0));
    spring.setTarget(4, at(0.05), Animated::No);
    // The jump comes while the first movement is under way, and the new value holds at that very
    // instant.
    EXPECT_DOUBLE_EQ(spring.value(at(0.05)), 4);
    EXPECT_TRUE(spring.isSettled(at(0.05)));
}

TEST(Spring, SettlesRelativeToItsTravel)
{
    // A tiny travel, like the mat lift of a fraction of the width, still animates.
    Spring spring(0.26, 0.86, 0);
    spring.setTarget(0.0083, at(0));
    // A fixed tolerance of, say, 0.01 would call this travel of 0.0083 finished before it began.
    EXPECT_FALSE(spring.isSettled(at(0.05)));
    EXPECT_LT(spring.value(at(0.05)), 0.0083 * 0.9);
}

} // namespace
