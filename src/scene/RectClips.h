#pragma once

#include <QPainter>
#include <QRectF>
#include <QRegion>

#include <functional>
#include <vector>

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
// Whether every pixel drawn within these rectangles (in the painter's points) lies inside
// the painter's clip, so that drawing them unclipped changes none: a host redrawing a few
// areas of a kept frame clips the painter to a region, and Qt then clips each span of
// every shape and picture on its slow path. The clip in points is the one in pixels mapped
// back with its offsets rounded to whole points (a clip set as a rectangle of fractions of
// points is rounded once more), and at a scale of fractions of pixels its edges were
// rounded to pixels: a margin as wide as those roundings keeps the answer on the safe
// side. Only a clip of whole pixels can be reasoned about so: the hosts that clip to
// regions draw into kept images, while a curved clip, whose edge lets pixels partly
// through, rounds the corners of pictures on widgets. False for a painter without a clip.
[[nodiscard]] bool liesInClip(const QPainter& painter, const std::vector<QRectF>& drawn);
