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
