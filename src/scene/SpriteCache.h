#pragma once

#include <QCache>
#include <QImage>
#include <QMutex>
#include <QMutexLocker>
#include <QString>

// Decoded art images by name, read from one folder of "<name>.pixels" files (packed pixels,
// see PixelFile) or, where there is none, "<name>.png" files. A miss is not remembered: a name
// that could not be loaded is looked up again on its next use.
class SpriteCache {
public:
    // 52 MiB of images: a whole desk with its tower and a drawer of cards stays decoded.
    static constexpr qsizetype kCostLimit = 54'525'952;

    explicit SpriteCache(QString directory, qsizetype costLimit = kCostLimit);

    // The folder the images are read from.
    [[nodiscard]] const QString& directory() const { return m_directory; }

    // The named image, premultiplied, or a null image when there is none or it cannot be decoded.
    QImage image(const QString& name);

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
    // draws, since the decoded sources are far larger than what is on screen.
    void clear();

    // Width times height in points, times four bytes.
    static qsizetype cost(const QImage& image);

private:
    QString m_directory;
    // A cache may be read from more than one thread.
    mutable QMutex m_mutex;
    QCache<QString, QImage> m_images;
};
