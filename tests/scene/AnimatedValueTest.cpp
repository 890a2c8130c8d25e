/*
 * Checks a number that moves to its target over time, by jump, ease or spring. The tests pass
 * every instant in themselves, so no real time goes by and results repeat exactly.
 */
#include "scene/AnimatedValue.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using Instant = AnimatedValue::Instant;

// Turns seconds into a clock instant counted from the clock's epoch, cut to whole clock ticks.
Instant at(double seconds)
{
    return Instant{} + std::chrono::duration_cast<Instant::duration>(std::chrono::duration<double>(seconds));
}

TEST(AnimatedValue, NoCurveJumps)
{
    AnimatedValue value(0);
    value.setTarget(5, at(1), Transition::none());
    EXPECT_EQ(value.value(at(1)), 5);
    EXPECT_TRUE(value.isSettled(at(1)));
}

TEST(AnimatedValue, EaseRunsItsDurationSymmetrically)
{
    AnimatedValue value(0);
    value.setTarget(10, at(1), Transition::easeInOut(0.44));
    EXPECT_EQ(value.value(at(1)), 0);
    // The ease runs from 1 to 1.44, so 1.22 is its middle. At 1.05 about 11% of the time has
    // passed, where a straight line would already be at 1.14.
    EXPECT_NEAR(value.value(at(1.22)), 5, 1e-6);
    EXPECT_LT(value.value(at(1.05)), 1) << "eases in";
    EXPECT_FALSE(value.isSettled(at(1.43)));
    EXPECT_TRUE(value.isSettled(at(1.44)));
    EXPECT_EQ(value.value(at(2)), 10);
}

TEST(AnimatedValue, RetargetStartsFromWhereItIs)
{
    AnimatedValue value(0);
    value.setTarget(10, at(0), Transition::easeInOut(0.22));
    const double midway = value.value(at(0.11));
    value.setTarget(-4, at(0.11), Transition::easeInOut(0.22));
    EXPECT_NEAR(value.value(at(0.11)), midway, 1e-9);
    EXPECT_EQ(value.value(at(1)), -4);
}

TEST(AnimatedValue, SameTargetDoesNotRestart)
{
    AnimatedValue value(0);
    value.setTarget(1, at(0), Transition::spring(0.36, 0.66));
    const double early = value.value(at(0.1));
    // Repeating the target must change nothing, so the value has to match one that was set just
    // once.
    value.setTarget(1, at(0.1), Transition::spring(0.36, 0.66));
    AnimatedValue fresh(0);
    fresh.setTarget(1, at(0), Transition::spring(0.36, 0.66));
    EXPECT_DOUBLE_EQ(value.value(at(0.2)), fresh.value(at(0.2)));
    EXPECT_GT(value.value(at(0.2)), early);
}

TEST(AnimatedValue, SpringOvershootsAndSettles)
{
    AnimatedValue value(0);
    value.setTarget(1, at(0), Transition::spring(0.25, 0.62));
    double highest = 0;
    for (double t = 0; t < 1; t += 0.005)
        highest = std::max(highest, value.value(at(t)));
    EXPECT_GT(highest, 1.05) << "a damping fraction below 1 overshoots";
    EXPECT_TRUE(value.isSettled(at(3)));
    // Equality is exact: once settled, the value is the target itself and not merely close to it.
    EXPECT_EQ(value.value(at(3)), 1);
}

TEST(AnimatedValue, InterruptedSpringKeepsItsSpeed)
{
    AnimatedValue straight(0);
    straight.setTarget(1, at(0), Transition::spring(0.36, 0.66));
    AnimatedValue bent(0);
    bent.setTarget(1, at(0), Transition::spring(0.36, 0.66));
    bent.setTarget(2, at(0.05), Transition::spring(0.36, 0.66));
    // Just after the retarget both still move alike: no kink.
    const double slopeStraight = (straight.value(at(0.051)) - straight.value(at(0.05))) / 0.001;
    const double slopeBent = (bent.value(at(0.051)) - bent.value(at(0.05))) / 0.001;
    // A spring restarted from rest would have a slope near zero here. The margin allows for the
    // stronger pull of the farther target.
    EXPECT_NEAR(slopeBent, slopeStraight, 0.25 * slopeStraight + 1);
}

} // namespace
