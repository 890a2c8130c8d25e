/*
 * Repaints parts of a kept image in place, and reduces a region to fewer rectangles for that work.
 * Both redraw functions clear to transparent and then run the caller's callback under a clip: once
 * for a whole region, or once for each rectangle, as suits the result of joinedRects().
 */
#include "scene/KeptCanvas.h"

void redrawKept(QImage& canvas, const QRegion& region, const std::function<void(QPainter&)>& paint)
{
    QPainter painter(&canvas);
    painter.setClipRegion(region);
    // Blending a transparent fill would leave the old pixels as they were; Source mode overwrites
    // them, alpha included.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(region.boundingRect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    paint(painter);
}

void redrawKeptInRects(QImage& canvas, const std::vector<QRect>& rects, const std::function<void(QPainter&)>& paint)
{
    QPainter painter(&canvas);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    for (const QRect& rect : rects) {
        // Undoes the clip and any state the callback changed, so the next rectangle starts from
        // the same hints.
        painter.save();
        painter.setClipRect(rect);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect, Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        paint(painter);
        painter.restore();
    }
}

namespace {

qint64 areaOf(const QRect& rect)
{
    return qint64(rect.width()) * rect.height();
}

} // namespace

std::vector<QRect> joinedRects(const QRegion& region)
{
    // A few hundred pixels more than the two rectangles cost less than a second pass.
    constexpr qint64 kSlack = 2048;
    std::vector<QRect> joined;
    for (QRect rect : region) {
        // A rectangle grown by a join may now reach others, so it is tried again.
        for (auto other = joined.begin(); other != joined.end();) {
            const QRect both = *other | rect;
            // Two separate 10 x 10 rectangles join while the box around both holds at most 200 * 3
            // / 2 + 2048 = 2348 pixels.
            if (other->intersects(rect) || areaOf(both) <= (areaOf(*other) + areaOf(rect)) * 3 / 2 + kSlack) {
                rect = both;
                joined.erase(other);
                other = joined.begin();
            } else {
                ++other;
            }
        }
        joined.push_back(rect);
    }
    return joined;
}
