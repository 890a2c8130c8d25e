#pragma once

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <functional>

// A host keeps the frame it showed last and draws only where the next one differs: the
// region is cleared to transparent and drawn again, clipped to itself, with the hints the
// desk is always drawn with. Everything outside the region keeps its pixels.
void redrawKept(QImage& canvas, const QRegion& region, const std::function<void(QPainter&)>& paint);
