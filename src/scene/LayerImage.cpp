/*
 * Looks up a name's anchor, turns it into a rectangle for the area's size, and paints that name's
 * sprite there.
 */
#include "scene/LayerImage.h"

#include "scene/Sprite.h"

#include <utility>

// The table and cache are kept as pointers, so both must outlive this object.
LayerImage::LayerImage(QString name, QSizeF size, const AnchorTable& anchors, SpriteCache& cache)
    : m_name(std::move(name)), m_size(size), m_anchors(&anchors), m_cache(&cache)
{
}

std::optional<QRectF> LayerImage::frame() const
{
    const auto found = m_anchors->constFind(m_name);
    if (found == m_anchors->cend())
        return std::nullopt;
    return found->rect(m_size);
}

void LayerImage::paint(QPainter& painter, QPointF origin) const
{
    const std::optional<QRectF> placed = frame();
    if (!placed)
        return;
    Sprite(m_name, *m_cache).paint(painter, placed->translated(origin));
}
