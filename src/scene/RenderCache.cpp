/*
 * Keeps made images under text keys within a limit of bytes, and makes missing art by scaling its
 * source. A request looks in the cache first; on a miss it either notes the need in the thread's
 * current survey or makes the image and stores it. The lock guards the cache alone and is not held
 * while an image is scaled, so several can be made at once. The requests a survey gathers are
 * meant to go to prepareArt() before the real drawing.
 */
#include "scene/RenderCache.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <QMutexLocker>

#include <algorithm>
#include <future>

RenderCache::RenderCache(SpriteCache& art, qsizetype costLimit) : m_art(art), m_images(costLimit) {}

namespace {
// The survey of the calling thread, if any.
thread_local RenderCache::Survey* t_survey = nullptr;

QString artKey(const QString& name, QSize pixels)
{
    return QStringLiteral("art:%1@%2x%3").arg(name).arg(pixels.width()).arg(pixels.height());
}
} // namespace

// Surveys nest: the newest one on the thread collects, and its destructor puts the outer one back.
// They must therefore end in the reverse order of their making, on the thread that made them.
RenderCache::Survey::Survey() : m_outer(t_survey) { t_survey = this; }

RenderCache::Survey::~Survey() { t_survey = m_outer; }

QImage RenderCache::resampled(const QString& name, QSize pixels) const
{
    // Under prepareArt() this runs on several threads at once, outside m_mutex.
    const QImage source = m_art.image(name);
    if (source.isNull() || pixels.isEmpty())
        return {};
    QImage image = source.size() == pixels ? source : source.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return image;
}

QImage RenderCache::art(const QString& name, QSize pixels, double ratio)
{
    const QString key = artKey(name, pixels);
    QImage image = find(key).image;
    if (image.isNull()) {
        // The survey is asked only after the cache, so images already made are returned as usual
        // and not noted.
        if (t_survey != nullptr) {
            t_survey->requests.push_back({name, pixels});
            return {};
        }
        image = resampled(name, pixels);
        if (image.isNull())
            return {};
        insert(key, image);
    }
    // The ratio is not part of the key: it is set on this copy, and the cached image keeps its
    // own. One entry thus serves each ratio at that pixel size.
    image.setDevicePixelRatio(ratio);
    return image;
}

void RenderCache::prepareArt(const std::vector<ArtRequest>& asked)
{
    // A drawing may ask for one art at one size more than once (a piece drawn twice); each
    // is made once.
    std::vector<ArtRequest> requests;
    for (const ArtRequest& request : asked) {
        if (std::none_of(requests.begin(), requests.end(), [&request](const ArtRequest& known) {
                return known.name == request.name && known.pixels == request.pixels;
            }))
            requests.push_back(request);
    }
    std::vector<std::future<void>> made;
    // The first request is left for the calling thread, so three requests start two threads. The
    // tasks hold references into the list, which must not change until they are done.
    for (std::size_t i = 1; i < requests.size(); ++i) {
        made.push_back(std::async(std::launch::async, [this, &request = requests[i]] {
            insert(artKey(request.name, request.pixels), resampled(request.name, request.pixels));
        }));
    }
    if (!requests.empty())
        insert(artKey(requests.front().name, requests.front().pixels), resampled(requests.front().name, requests.front().pixels));
    // Waits for each task, and passes on an exception thrown in one.
    for (std::future<void>& each : made)
        each.get();
}

RenderCache::Entry RenderCache::find(const QString& key) const
{
    const QMutexLocker lock(&m_mutex);
    // The entry is copied while the lock is held, as an insertion on another thread may delete the
    // cached one.
    const Entry* found = m_images.object(key);
    return found ? *found : Entry{};
}

void RenderCache::insert(const QString& key, const QImage& image, QPoint origin)
{
    if (image.isNull())
        return;
    const QMutexLocker lock(&m_mutex);
    // The cache owns the entry and counts its bytes: 130 by 90 pixels of four bytes cost 46800. An
    // entry dearer than the whole limit is deleted at once, which is why art() returns its own
    // copy.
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
