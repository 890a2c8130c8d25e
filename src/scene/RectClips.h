#pragma once

#include <QPainter>
#include <QRegion>

#include <functional>

// Qt fills under a clip of several rectangles span by span, and hands any fill taller than
// a few dozen spans to its thread pool and waits for the pieces; under a clip of one
// rectangle an image blends straight onto the device. A frame that redraws a few small
// areas of a widget therefore draws once per rectangle of the region, clipped to it: the
// same pixels, without the hand-over.
void drawInRects(QPainter& painter, const QRegion& region, const std::function<void()>& draw);
// What a widget beneath an opaque cover still has to draw of the region: for each of the
// region's rectangles, the smallest rectangle around the part the cover leaves open. A
// cover's slanted edge would cut the open part into a stair of one-pixel rows, and a seam
// through the cover would leave a whole rectangle to draw for a sliver of it.
[[nodiscard]] QRegion openRects(const QRegion& region, const QRegion& cover);
