#pragma once

#include <QMarginsF>
#include <QRectF>

class QPainter;

// The capsule look of the studio's floating controls: a cream capsule with a white rim,
// a hard brown shadow 3 points below it and a soft one under both. paint() draws it behind
// a chip's content; a square bounds gives a circle. The shadows come from blurred masks
// cached by size, not from graphics effects.
namespace Chip {

// Draws the capsule and its shadows for content that fills bounds.
void paint(QPainter& painter, const QRectF& bounds);

// Begins casting the shadows of a chip of this size at a device pixel ratio on another
// thread, so that its first paint finds them cast (a window calls it as it is shown, while
// it is being mapped). The shadows are the same as those cast when the chip is painted.
void prepare(const QSizeF& size, double ratio);

// How far the shadows reach outside bounds on each side.
QMarginsF shadowMargins();

// Lets the cached shadows go, as when no chip is on screen; each is made again, the
// same, when a chip is next drawn at its size.
void releaseShadows();

} // namespace Chip
