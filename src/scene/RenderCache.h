#pragma once

#include "scene/SpriteCache.h"

#include <QCache>
#include <QImage>
#include <QMutex>
#include <QPoint>
#include <QSize>
#include <QString>

// Images the scene makes once and draws on every frame: art resampled to the exact pixel
// size it is drawn at, and the shadows and glows made from it. Keys are descriptions of
// what was made ("art:mug21@130x90"); the cache may drop anything, and a dropped image is
// made again on its next use.
class RenderCache {
public:
    // 64 MiB: a large desk at scale 3 with all of its shadows.
    static constexpr qsizetype kCostLimit = 64 * 1024 * 1024;

    explicit RenderCache(SpriteCache& art, qsizetype costLimit = kCostLimit);

    // The named art resampled (smoothly) to this many pixels, marked with the pixel ratio;
    // a null image when there is no such art.
    [[nodiscard]] QImage art(const QString& name, QSize pixels, double ratio);

    // A made image and where, in its pixels, the thing it was made from has its corner
    // (shadows grow their source by a margin).
    struct Entry {
        QImage image;
        QPoint origin;
    };

    // The entry, or one with a null image when there is none.
    [[nodiscard]] Entry find(const QString& key) const;
    void insert(const QString& key, const QImage& image, QPoint origin = {});

    [[nodiscard]] qsizetype totalCost() const;
    // Lets every made image go, as when nothing that draws them is on screen.
    void clear();

private:
    SpriteCache& m_art;
    // A cache may be read from more than one thread.
    mutable QMutex m_mutex;
    QCache<QString, Entry> m_images;
};
