#pragma once

#include <QCache>
#include <QImage>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWaitCondition>

// Decoded art images by name, read from one folder of "<name>.pixels" files (packed pixels,
// see PixelFile) or, where there is none, "<name>.png" files. A miss is not remembered: a name
// that could not be loaded is looked up again on its next use. Images are read outside the
// lock, so several threads read different images at once; a thread asking for an image
// another is reading waits for that one.
class SpriteCache {
public:
    // 52 MiB of images: a whole desk with its tower and a drawer of cards stays decoded.
    static constexpr qsizetype kCostLimit = 54'525'952;

    explicit SpriteCache(QString directory, qsizetype costLimit = kCostLimit);
    // Waits for the images still being read ahead.
    ~SpriteCache();

    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The folder the images are read from.
    [[nodiscard]] const QString& directory() const { return m_directory; }

    // The named image, premultiplied, or a null image when there is none or it cannot be decoded.
    QImage image(const QString& name);

    // Starts reading the named images on the shared thread pool, each on a thread of its
    // own, so that a window about to draw them finds them decoded; the names already held
    // or being read are left as they are.
    void prefetch(const QStringList& names);

    bool contains(const QString& name) const
    {
        const QMutexLocker lock(&m_mutex);
        return m_images.contains(name);
    }
    qsizetype totalCost() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_images.totalCost();
    }

    // Lets every decoded image go; a host does so once its art is made at the sizes it
    // draws, since the decoded sources are far larger than what is on screen. An image
    // being read meanwhile is handed to whoever asked for it but not kept.
    void clear();

    // Width times height in points, times four bytes.
    static qsizetype cost(const QImage& image);

private:
    // Reads the named image from the folder; a null image when there is none.
    [[nodiscard]] QImage load(const QString& name) const;

    QString m_directory;
    // A cache may be read from more than one thread.
    mutable QMutex m_mutex;
    QCache<QString, QImage> m_images;
    // The names being read, and a signal for each one finished.
    QSet<QString> m_reading;
    QWaitCondition m_read;
    // Read-ahead tasks not yet finished, and a signal for when none is left.
    int m_prefetching = 0;
    QWaitCondition m_prefetched;
    // Counts the clears, so that an image read across one is not kept.
    quint64 m_generation = 0;
};
