#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRectF>

#include <functional>
#include <optional>

// Qt's raster engine splits every fill taller than a few dozen rows across the global
// thread pool and waits for the pieces; for the desk's small fills the hand-over costs
// more than the filling, most of it in waking threads (about a quarter of the animated
// mini desk's CPU time). Fills made on one of the pool's own threads are never split, so
// this runs the drawing there while the calling thread waits (nothing else may touch what
// it draws meanwhile); when no pool thread is free it draws on the calling thread.
void drawUnsplit(const std::function<void()>& draw);

// The raster engine hands a fill to its pool only when one call blends enough spans (runs
// of pixels on a row), so a drawing whose edges cut its rows into many spans, such as an
// image drawn slanted, is split even when it is small. This runs the drawing once per
// band of kBandRows device rows across the area (in the painter's coordinates), each band
// below the split; since a band only cuts the spans the whole drawing makes, the bands
// together give exactly its pixels. The drawing is handed the painter to draw with, at
// the painter's state: on an image at a whole pixel ratio a painter of the band's own
// rows, whose transform carries the pixel ratio (so the drawing draws no text), and the
// painter itself, clipped to the band, elsewhere. On one of the pool's threads, where
// nothing is split, and under a painter that turns or slants (where a band would not be
// a rectangle of pixels), it draws at once.
void drawInUnsplitBands(QPainter& painter, const QRectF& area, const std::function<void(QPainter&)>& draw);

// Whether the transform moves and scales by whole device pixels only: on an image, the
// bands are then drawn by painters of the image's own rows.
[[nodiscard]] bool onWholePixels(const QTransform& device);

// The painter's clip on its image in device pixels when its region is one rectangle and
// its bounds lie on whole pixels (as the raster engine rounds them), the whole image when
// there is no clip, and none otherwise. A clip narrowed by another is bounded loosely, by
// the bounds of each: a drawing kept to these bounds may reach past such a clip.
[[nodiscard]] std::optional<QRect> wholePixelClip(const QPainter& painter, const QImage& image);

// The device rows of one band. A fill of fewer than 96 spans is never split; eight rows of
// up to eleven spans each stay below it, and the slanted edges of the desk's pictures cut
// a row into fewer.
inline constexpr int kBandRows = 8;
