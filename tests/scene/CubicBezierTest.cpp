/*
 * Checks the easing curves at 99 evenly spaced progresses against an independent bisection of the
 * Bezier polynomials, and also for their end values, clamping outside 0 to 1, a steady rise and,
 * for one curve, symmetry.
 */
#include "scene/CubicBezier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The curve's y where its x reaches the progress, found by brute force along the parameter.
double sampled(double x1, double y1, double x2, double y2, double progress)
{
    const auto at = [](double s, double p1, double p2) {
        const double r = 1 - s;
        return 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s;
    };
    double low = 0;
    double high = 1;
    // Bisection needs x to rise with s, which holds while x1 and x2 lie in 0 to 1. Each pass
    // halves the bracket; once its ends are neighbouring doubles, the remaining passes change
    // nothing.
    for (int i = 0; i < 200; ++i) {
        const double mid = (low + high) / 2;
        (at(mid, x1, x2) < progress ? low : high) = mid;
    }
    return at(low, y1, y2);
}

struct CurveCase {
    const char* name;
    CubicBezier curve;
    // Written out beside the curve, so a named constant built from other control points fails the
    // comparison.
    double x1, y1, x2, y2;
};

class CubicBezierCurve : public testing::TestWithParam<CurveCase> {};

TEST_P(CubicBezierCurve, FollowsItsControlPoints)
{
    const CurveCase& c = GetParam();
    EXPECT_EQ(c.curve.value(0), 0);
    EXPECT_EQ(c.curve.value(1), 1);
    EXPECT_EQ(c.curve.value(-0.5), 0);
    EXPECT_EQ(c.curve.value(1.5), 1);
    double previous = 0;
    for (int i = 1; i < 100; ++i) {
        const double progress = i / 100.0;
        const double value = c.curve.value(progress);
        EXPECT_NEAR(value, sampled(c.x1, c.y1, c.x2, c.y2, progress), 1e-7) << progress;
        EXPECT_GE(value, previous);
        previous = value;
    }
}

// The steepStart row climbs fastest: at s = 0.5 its x moves at 0.15 per unit of s and its y at
// 1.5, a slope of 10.
INSTANTIATE_TEST_SUITE_P(Curves, CubicBezierCurve,
                         testing::Values(CurveCase{"easeInOut", CubicBezier::kEaseInOut, 0.42, 0, 0.58, 1},
                                         CurveCase{"easeIn", CubicBezier::kEaseIn, 0.42, 0, 1, 1},
                                         CurveCase{"easeOut", CubicBezier::kEaseOut, 0, 0, 0.58, 1},
                                         CurveCase{"steepStart", CubicBezier(0.9, 0, 0.1, 1), 0.9, 0, 0.1, 1}),
                         [](const testing::TestParamInfo<CurveCase>& info) { return std::string(info.param.name); });

TEST(CubicBezier, EaseInOutIsSymmetric)
{
    EXPECT_NEAR(CubicBezier::kEaseInOut.value(0.5), 0.5, 1e-9);
    for (double p : {0.1, 0.25, 0.4})
        EXPECT_NEAR(CubicBezier::kEaseInOut.value(p) + CubicBezier::kEaseInOut.value(1 - p), 1, 1e-9);
}

} // namespace
