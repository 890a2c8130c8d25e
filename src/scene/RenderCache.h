#pragma once

#include "scene/SpriteCache.h"

#include <QCache>
#include <QImage>
#include <QMutex>
#include <QPoint>
#include <QSize>
#include <QString>

#include <vector>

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

    // Art asked for and not made yet, by name and pixel size.
    struct ArtRequest {
        QString name;
        QSize pixels;
    };

    // While a survey lives, art() on its thread notes each art it has not made yet and
    // answers with a null image: a drawing run once under a survey says what it needs, so
    // that prepareArt() can make it all at once before the drawing is run for real.
    class Survey {
    public:
        Survey();
        ~Survey();
        Survey(const Survey&) = delete;
        Survey& operator=(const Survey&) = delete;
        std::vector<ArtRequest> requests;

    private:
        Survey* m_outer;
    };

    // Resamples the art asked for, each on a thread of its own, into the cache: the same
    // images art() would make one after another.
    void prepareArt(const std::vector<ArtRequest>& requests);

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
    [[nodiscard]] QImage resampled(const QString& name, QSize pixels) const;

    SpriteCache& m_art;
    // A cache may be read from more than one thread.
    mutable QMutex m_mutex;
    QCache<QString, Entry> m_images;
};
