#pragma once

// A timing curve through (0, 0) and (1, 1) with two control points, as designers and CSS
// give them. value() maps the elapsed fraction of a duration to the fraction of the change.
class CubicBezier {
public:
    constexpr CubicBezier(double x1, double y1, double x2, double y2) : m_x1(x1), m_y1(y1), m_x2(x2), m_y2(y2) {}

    // Progress outside 0..1 is clamped; the control points' x are meant to lie in 0..1.
    [[nodiscard]] double value(double progress) const;

    static const CubicBezier kEaseIn;
    static const CubicBezier kEaseOut;
    static const CubicBezier kEaseInOut;
    static const CubicBezier kLinear;

private:
    double m_x1;
    double m_y1;
    double m_x2;
    double m_y2;
};

inline constexpr CubicBezier CubicBezier::kEaseIn{0.42, 0, 1, 1};
inline constexpr CubicBezier CubicBezier::kEaseOut{0, 0, 0.58, 1};
inline constexpr CubicBezier CubicBezier::kEaseInOut{0.42, 0, 0.58, 1};
inline constexpr CubicBezier CubicBezier::kLinear{0, 0, 1, 1};
