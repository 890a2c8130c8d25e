#pragma once

#include "desk/Mood.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>

#include <array>
#include <future>
#include <optional>

// The backdrop behind the game screen: a vertical gradient in the mood's colours, a soft
// glow in the middle and fifteen plus-shaped stars. It never moves, so it is painted once
// per size, mood and pixel ratio and then drawn from that image.
class Sky {
public:
    struct Star {
        double x;
        double y;
        double scale;
    };

    // Stars as fractions of the frame, in drawing order.
    static constexpr std::array<Star, 15> kStars{{
        {0.083, 0.31, 1.4},  {0.164, 0.23, 0.62}, {0.045, 0.67, 0.65}, {0.414, 0.19, 0.8},
        {0.557, 0.275, 1.05}, {0.819, 0.27, 1.6},  {0.926, 0.394, 0.65}, {0.846, 0.79, 1.15},
        {0.17, 0.81, 0.98},  {0.083, 0.86, 0.8},  {0.348, 0.914, 1.2},  {0.656, 0.78, 0.9},
        {0.94, 0.83, 0.6},   {0.686, 0.205, 0.7}, {0.57, 0.89, 0.55},
    }};
    static constexpr QColor kWarmStar{0xFF, 0xAE, 0x55};
    static constexpr double kStarOpacity = 0.83;
    // The star unit is this fraction of the width, but never more than kLargestStarUnit.
    static constexpr double kStarUnit = 0.005;
    static constexpr double kLargestStarUnit = 2.8;
    // In a frame wider than kWideAspect times its height the game screen's panel covers the
    // left middle, so the stars there are left out.
    static constexpr double kWideAspect = 1.6;
    // The glow's radii are in points, not fractions: it stays the same size on any screen.
    static constexpr double kGlowInner = 15;
    static constexpr double kGlowOuter = 250;

    // 1 is sunset, 2 is night, any other value day: a stored mood that is out of range
    // still gets a sky.
    explicit Sky(int mood = rawValue(Mood::day)) : m_mood(mood) {}
    explicit Sky(Mood mood) : m_mood(rawValue(mood)) {}

    [[nodiscard]] int mood() const { return m_mood; }
    void setMood(int mood)
    {
        if (mood != m_mood)
            releaseCache();
        m_mood = mood;
    }

    // The gradient's top, middle and bottom colours.
    [[nodiscard]] static std::array<QColor, 3> colors(int mood);
    [[nodiscard]] static double glowOpacity(int mood);
    // Whether star i is drawn in a frame of this size.
    [[nodiscard]] static bool showsStar(int index, QSizeF frame);
    [[nodiscard]] static QColor starColor(int index, int mood);

    // Fills the frame, from the cached image when the painter only translates.
    void paint(QPainter& painter, const QRectF& frame) const;
    // Starts making the cached image for a frame of this size at this pixel ratio on a
    // thread of its own, for a window about to be shown: its first paint then takes that
    // image, waiting for it if need be. A paint of another size or ratio makes its own.
    void prepare(QSizeF frame, qreal ratio) const;
    // Lets the cached image go, as when the sky is off screen; the next paint makes it again.
    void releaseCache() const
    {
        m_opaque = QImage();
        m_cache = QImage();
        m_prepared.reset();
    }
    // Draws the sky straight into the painter, without the cache.
    static void paintDirect(QPainter& painter, const QRectF& frame, int mood);

private:
    // The cached image of a frame at a pixel ratio; a null image when it cannot be made.
    [[nodiscard]] static QImage render(QSizeF frame, qreal ratio, int mood);

    // The cached image and whether every one of its pixels is opaque.
    struct Made {
        QImage image;
        bool opaque = false;
    };
    // Renders the cached image and looks over its pixels, on whichever thread makes it.
    [[nodiscard]] static Made make(QSizeF frame, qreal ratio, int mood);

    struct Prepared {
        QSizeF frame;
        qreal ratio;
        std::shared_future<Made> made;
    };

    int m_mood;
    mutable QImage m_cache;
    // The cache's own pixels read as opaque ones when every one of them is: Qt copies such
    // an image where it would blend one with an alpha channel, to the same pixels.
    mutable QImage m_opaque;
    mutable QSizeF m_cacheSize;
    mutable std::optional<Prepared> m_prepared;
};
