#pragma once

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <functional>
#include <vector>

// A host keeps the frame it showed last and draws only where the next one differs: the
// region is cleared to transparent and drawn again, clipped to itself, with the hints the
// desk is always drawn with. Everything outside the region keeps its pixels.
void redrawKept(QImage& canvas, const QRegion& region, const std::function<void(QPainter&)>& paint);

// The same over a few rectangles, one at a time: each is cleared and drawn clipped to
// itself alone. Under a clip of one rectangle Qt blends images straight onto the canvas
// and keeps its fills below the size it hands to its thread pool, where a clip of many
// rectangles cuts every fill into spans and splits the big ones. Rectangles that overlap
// are drawn twice, to the same pixels.
void redrawKeptInRects(QImage& canvas, const std::vector<QRect>& rects, const std::function<void(QPainter&)>& paint);

// A few rectangles that together cover the region: its rectangles lying close together are
// joined into one around them, as long as that takes in at most half as much again and a
// little more, so that a drawing repeated in each of them is repeated only a few times.
// The rectangles given back do not overlap.
std::vector<QRect> joinedRects(const QRegion& region);
