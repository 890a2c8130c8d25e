#pragma once

#include <QFont>

// Text is set in the rounded Korean face NanumSquareRound; its four weights stand in for
// the design's nine, and point sizes are used as pixel sizes.
namespace Fonts {

enum class Weight { regular, medium, semibold, bold, heavy, black };

QFont rounded(double size, Weight weight = Weight::regular);

} // namespace Fonts
