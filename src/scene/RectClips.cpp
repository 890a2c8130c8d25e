#include "scene/RectClips.h"

#include "scene/PainterState.h"
#include "scene/PixelGrid.h"

#include <QPaintDevice>
#include <QTransform>

#include <algorithm>
#include <cmath>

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
    // Both are kept in bands from the top and, within a band, from the left: an open piece
    // that lies in one of the region's rectangles is found from the band where the last
    // piece was. Rows open alike are joined into one piece, which may reach over several of
    // the region's bands; such a piece is drawn as it is.
    const std::vector<QRect> rects(region.begin(), region.end());
    std::vector<QRect> around(rects.size());
    QRegion stray;
    std::size_t band = 0;
    for (const QRect& piece : open) {
        while (band < rects.size() && rects[band].bottom() < piece.top())
            ++band;
        bool placed = false;
        for (std::size_t index = band; index < rects.size() && rects[index].top() <= piece.top(); ++index) {
            if (rects[index].contains(piece)) {
                around[index] |= piece;
                placed = true;
                break;
            }
        }
        if (!placed)
            stray += piece;
    }
    QRegion result = stray;
    for (const QRect& rect : around) {
        if (!rect.isEmpty())
            result += rect;
    }
    return result;
}

bool liesInClip(const QPainter& painter, const std::vector<QRectF>& drawn)
{
    const QPaintDevice* device = painter.device();
    if (!painter.hasClipping() || device == nullptr || device->devType() != QInternal::Image
        || painter.transform().type() > QTransform::TxTranslate)
        return false;
    const PixelGrid grid(painter);
    if (!grid.isAligned())
        return false;
    const double scale = grid.scale();
    const double margin = 1 + (scale == std::round(scale) ? 0 : 0.5 / scale);
    const QRegion clip = painter.clipRegion();
    return std::all_of(drawn.begin(), drawn.end(), [&](const QRectF& area) {
        return area.isEmpty()
            || QRegion(area.adjusted(-margin, -margin, margin, margin).toAlignedRect()).subtracted(clip).isEmpty();
    });
}
