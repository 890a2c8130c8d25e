#include "scene/RectClips.h"

#include "scene/PainterState.h"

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
    if (cover.isEmpty())
        return region;
    QRegion open;
    for (const QRect& rect : region) {
        if (!(QRegion(rect) - cover).isEmpty())
            open += rect;
    }
    return open;
}
