#include "scene/CubicBezier.h"

#include <algorithm>
#include <cmath>

namespace {

// One coordinate of the curve at parameter s, with end points 0 and 1.
double coordinate(double s, double p1, double p2)
{
    const double r = 1 - s;
    return 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s;
}

double slope(double s, double p1, double p2)
{
    const double r = 1 - s;
    return 3 * r * r * p1 + 6 * r * s * (p2 - p1) + 3 * s * s * (1 - p2);
}

} // namespace

double CubicBezier::value(double progress) const
{
    if (!(progress > 0))
        return 0;
    if (progress >= 1)
        return 1;
    // Find the parameter whose x is the progress: Newton's steps converge fast on these
    // gentle curves; bisection takes over where the slope is too flat to trust.
    double s = progress;
    for (int step = 0; step < 8; ++step) {
        const double error = coordinate(s, m_x1, m_x2) - progress;
        if (std::abs(error) < 1e-9)
            return coordinate(s, m_y1, m_y2);
        const double d = slope(s, m_x1, m_x2);
        if (std::abs(d) < 1e-6)
            break;
        s -= error / d;
        if (s < 0 || s > 1)
            break;
    }
    double low = 0;
    double high = 1;
    s = progress;
    for (int step = 0; step < 60; ++step) {
        const double x = coordinate(s, m_x1, m_x2);
        if (std::abs(x - progress) < 1e-9)
            break;
        if (x < progress)
            low = s;
        else
            high = s;
        s = (low + high) / 2;
    }
    return coordinate(s, m_y1, m_y2);
}
