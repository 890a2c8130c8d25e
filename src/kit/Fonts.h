#pragma once

#include <QFont>

class QFontMetricsF;

// Text is set in the rounded Korean face NanumSquareRound; its four weights stand in for
// the design's nine, and point sizes are used as pixel sizes.
namespace Fonts {

enum class Weight { regular, medium, semibold, bold, heavy, black };

QFont rounded(double size, Weight weight = Weight::regular);

// The advance of the widest digit: figures that change in place give every digit this
// width, so the figure does not shift as it counts.
double widestDigit(const QFontMetricsF& metrics);

} // namespace Fonts
