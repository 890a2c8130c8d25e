#pragma once

#include "Iso.h"

// The room that every desk stands in: a wooden desk top with a wall behind it and a wall
// with a window on its left, cut away like a diorama. Ground units.
namespace Room {

inline constexpr double kLeft = -4.5;   // the left wall's inner face
inline constexpr double kRight = 4.6;   // the desk's right edge
inline constexpr double kFront = -2.6;  // the desk's front edge
inline constexpr double kBack = 2.0;    // the back wall's face
inline constexpr double kWall = 0.2;    // wall thickness
inline constexpr double kHeight = 5.6;  // wall height above the desk top
inline constexpr double kSlab = 0.42;   // desk top thickness
inline constexpr double kSkirting = 0.22;

// The window in the left wall, in that wall's plane (y along the wall, z up).
inline constexpr double kWindowFront = -1.3;
inline constexpr double kWindowBack = 1.1;
inline constexpr double kWindowBottom = 1.7;
inline constexpr double kWindowTop = 4.3;
inline constexpr double kWindowFrame = 0.16;
// The sill ledge under the window sticks this far into the room.
inline constexpr double kSillDepth = 0.34;
inline constexpr double kSillTop = kWindowBottom - 0.02;

void paintBase(Iso& iso);

} // namespace Room
