/*
 * Fetches an image from the cache once, at construction, and stretches it over the frame at each
 * paint.
 */
#include "scene/Sprite.h"

#include "scene/PainterState.h"

#include <utility>

// m_name is declared before m_image, so it is filled before the lookup uses it.
Sprite::Sprite(QString name, SpriteCache& cache) : m_name(std::move(name)), m_image(cache.image(m_name)) {}

QSizeF Sprite::size() const
{
    return m_image.isNull() ? QSizeF() : m_image.deviceIndependentSize();
}

void Sprite::paint(QPainter& painter, const QRectF& frame) const
{
    if (m_image.isNull() || frame.isEmpty())
        return;
    const PainterState state(painter);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(frame, m_image);
}
