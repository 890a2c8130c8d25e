#include "scene/SpriteCache.h"

#include "scene/PixelFile.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <utility>

SpriteCache::SpriteCache(QString directory, qsizetype costLimit)
    : m_directory(std::move(directory)), m_images(costLimit)
{
}

qsizetype SpriteCache::cost(const QImage& image)
{
    const QSizeF points = image.deviceIndependentSize();
    return static_cast<qsizetype>(std::lround(points.width() * points.height())) * 4;
}

QImage SpriteCache::image(const QString& name)
{
    const QMutexLocker lock(&m_mutex);
    if (const QImage* cached = m_images.object(name))
        return *cached;
    if (m_directory.isEmpty() || name.isEmpty())
        return {};
    const QDir folder(m_directory);
    // The build writes each image's pixels beside its PNG: unpacking them is far quicker
    // than decoding it.
    QImage loaded = PixelFile::read(folder.filePath(name + QLatin1String(PixelFile::kExtension)));
    if (loaded.isNull()) {
        const QString path = folder.filePath(name + QStringLiteral(".png"));
        if (!QFileInfo(path).isFile())
            return {};
        loaded = QImage(path, "PNG");
        if (loaded.isNull())
            return {};
        // Drawing is fastest from premultiplied pixels, so convert once here.
        loaded.convertTo(QImage::Format_ARGB32_Premultiplied);
    }
    // An image above the whole limit is refused by the cache; it is still returned.
    m_images.insert(name, new QImage(loaded), cost(loaded));
    return loaded;
}

void SpriteCache::clear()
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
