#include "scene/RenderCache.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <QMutexLocker>

RenderCache::RenderCache(SpriteCache& art, qsizetype costLimit) : m_art(art), m_images(costLimit) {}

QImage RenderCache::art(const QString& name, QSize pixels, double ratio)
{
    const QString key = QStringLiteral("art:%1@%2x%3").arg(name).arg(pixels.width()).arg(pixels.height());
    QImage image = find(key).image;
    if (image.isNull()) {
        const QImage source = m_art.image(name);
        if (source.isNull() || pixels.isEmpty())
            return {};
        image = source.size() == pixels
                    ? source
                    : source.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
        insert(key, image);
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

RenderCache::Entry RenderCache::find(const QString& key) const
{
    const QMutexLocker lock(&m_mutex);
    const Entry* found = m_images.object(key);
    return found ? *found : Entry{};
}

void RenderCache::insert(const QString& key, const QImage& image, QPoint origin)
{
    if (image.isNull())
        return;
    const QMutexLocker lock(&m_mutex);
    m_images.insert(key, new Entry{image, origin}, image.sizeInBytes());
}

qsizetype RenderCache::totalCost() const
{
    const QMutexLocker lock(&m_mutex);
    return m_images.totalCost();
}

void RenderCache::clear()
{
    {
        const QMutexLocker lock(&m_mutex);
        m_images.clear();
    }
#if defined(__GLIBC__)
    // Freed images of this size stay with the allocator, which hands them back to the
    // system only when asked.
    malloc_trim(0);
#endif
}
