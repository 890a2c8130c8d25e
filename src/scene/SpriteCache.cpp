#include "scene/SpriteCache.h"

#include "scene/PixelFile.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <QDir>
#include <QFileInfo>
#include <QThreadPool>

#include <cmath>
#include <utility>

SpriteCache::SpriteCache(QString directory, qsizetype costLimit)
    : m_directory(std::move(directory)), m_images(costLimit)
{
}

SpriteCache::~SpriteCache()
{
    QMutexLocker lock(&m_mutex);
    while (m_prefetching > 0)
        m_prefetched.wait(&m_mutex);
}

qsizetype SpriteCache::cost(const QImage& image)
{
    const QSizeF points = image.deviceIndependentSize();
    return static_cast<qsizetype>(std::lround(points.width() * points.height())) * 4;
}

QImage SpriteCache::image(const QString& name)
{
    QMutexLocker lock(&m_mutex);
    // The reader of an image shares it through the cache; one it could not read, or that
    // the cache refused, is read again here.
    for (;;) {
        if (const QImage* cached = m_images.object(name))
            return *cached;
        if (!m_reading.contains(name))
            break;
        m_read.wait(&m_mutex);
    }
    if (m_directory.isEmpty() || name.isEmpty())
        return {};
    m_reading.insert(name);
    const quint64 generation = m_generation;
    lock.unlock();
    QImage loaded = load(name);
    lock.relock();
    m_reading.remove(name);
    m_read.wakeAll();
    // An image above the whole limit is refused by the cache; it is still returned.
    if (!loaded.isNull() && generation == m_generation)
        m_images.insert(name, new QImage(loaded), cost(loaded));
    return loaded;
}

void SpriteCache::prefetch(const QStringList& names)
{
    QStringList wanted;
    {
        const QMutexLocker lock(&m_mutex);
        if (m_directory.isEmpty())
            return;
        for (const QString& name : names) {
            if (!name.isEmpty() && !m_images.contains(name) && !m_reading.contains(name))
                wanted << name;
        }
        m_prefetching += static_cast<int>(wanted.size());
    }
    if (wanted.isEmpty())
        return;
    const auto readAhead = [this](const QString& name) {
        image(name);
        const QMutexLocker lock(&m_mutex);
        if (--m_prefetching == 0)
            m_prefetched.wakeAll();
    };
    // Handing a task to the pool may start a thread for it, which costs the caller (a window
    // being made) some tens of microseconds each; one task hands out the others instead.
    QThreadPool::globalInstance()->start([wanted, readAhead] {
        for (qsizetype index = 1; index < wanted.size(); ++index)
            QThreadPool::globalInstance()->start([name = wanted[index], readAhead] { readAhead(name); });
        readAhead(wanted.front());
    });
}

QImage SpriteCache::load(const QString& name) const
{
    const QDir folder(m_directory);
    // The build writes each image's pixels beside its PNG: unpacking them is far quicker
    // than decoding it.
    QImage loaded = PixelFile::read(folder.filePath(name + QLatin1String(PixelFile::kExtension)));
    if (!loaded.isNull())
        return loaded;
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    if (!QFileInfo(path).isFile())
        return {};
    loaded = QImage(path, "PNG");
    // Drawing is fastest from premultiplied pixels, so convert once here.
    if (!loaded.isNull())
        loaded.convertTo(QImage::Format_ARGB32_Premultiplied);
    return loaded;
}

void SpriteCache::clear()
{
    {
        const QMutexLocker lock(&m_mutex);
        m_images.clear();
        ++m_generation;
    }
#if defined(__GLIBC__)
    // Freed images of this size stay with the allocator, which hands them back to the
    // system only when asked.
    malloc_trim(0);
#endif
}
