#pragma once

#include <QPointF>
#include <QString>

#include <array>

// The four corners the mini desk can be sent to from its menus.
enum class MiniCorner { topLeft, topRight, bottomLeft, bottomRight };

inline constexpr std::array<MiniCorner, 4> kAllMiniCorners{MiniCorner::topLeft, MiniCorner::topRight,
                                                           MiniCorner::bottomLeft, MiniCorner::bottomRight};

// The corner's name, which is also its menu title ("왼쪽 위", ...).
QString rawValue(MiniCorner corner);

// The layout anchor that puts the mini desk in the corner (x: 0 left, 1 right; y: 0 bottom,
// 1 top).
constexpr QPointF anchor(MiniCorner corner)
{
    switch (corner) {
    case MiniCorner::topLeft: return {0, 1};
    case MiniCorner::topRight: return {1, 1};
    case MiniCorner::bottomLeft: return {0, 0};
    case MiniCorner::bottomRight: return {1, 0};
    }
    return {1, 0};
}
