#pragma once

#include <QPainterPath>
#include <QRectF>

#include <algorithm>

// The rounded outlines the studio's cards, capsules and badges are filled with. The design
// asks for continuous corners; circular arcs stand in for them, which differ by less than
// a pixel at the radii used.
namespace RoundedShape {

[[nodiscard]] inline QPainterPath rect(const QRectF& bounds, double radius)
{
    QPainterPath path;
    path.addRoundedRect(bounds, radius, radius);
    return path;
}

// A rectangle with fully round ends.
[[nodiscard]] inline QPainterPath capsule(const QRectF& bounds)
{
    const double radius = std::min(bounds.width(), bounds.height()) / 2;
    return rect(bounds, radius);
}

// A rectangle's border drawn inside it: the outline inset by half the line width.
[[nodiscard]] inline QPainterPath insetBorder(const QRectF& bounds, double radius, double lineWidth)
{
    const double half = lineWidth / 2;
    return rect(bounds.adjusted(half, half, -half, -half), std::max(0.0, radius - half));
}

} // namespace RoundedShape
