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
// The rectangles of the region that the cover leaves at least partly open, each whole: a
// cover's slanted edge would cut them into a stair of one-pixel rows.
[[nodiscard]] QRegion openRects(const QRegion& region, const QRegion& cover);
