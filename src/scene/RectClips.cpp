#include "scene/RectClips.h"

#include "scene/PainterState.h"

#include <vector>

void drawInRects(QPainter& painter, const QRegion& region, const std::function<void()>& draw)
{
    for (const QRect& rect : region) {
        const PainterState state(painter);
        painter.setClipRect(rect, Qt::IntersectClip);
        draw();
    }
}

QRegion openRects(const QRegion& region, const QRegion& cover)
{
    if (cover.isEmpty() || region.isEmpty())
        return region;
    // One subtraction for the whole region: the cover has hundreds of rows.
    const QRegion open = region.subtracted(cover);
    if (open.isEmpty())
        return {};
    std::vector<QRect> bounds;
    bounds.reserve(static_cast<std::size_t>(region.rectCount()));
    for (const QRect& rect : region) {
        QRect around;
        for (const QRect& piece : open) {
            if (piece.top() > rect.bottom())
                break;
            if (piece.intersects(rect))
                around |= piece & rect;
        }
        if (!around.isEmpty())
            bounds.push_back(around);
    }
    QRegion result;
    for (const QRect& rect : bounds)
        result += rect;
    return result;
}
