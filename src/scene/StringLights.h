#pragma once

#include "desk/Date.h"
#include "desk/Mood.h"
#include "scene/FrameContext.h"
#include "scene/ScaledSprite.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>

#include <array>
#include <optional>
#include <utility>
#include <vector>

class RenderCache;

// The garland's ten bulbs on the wall, twinkling while the desk moves. It keeps the date it
// was first drawn, so the twinkle runs on smoothly across redraws; a garland removed and
// placed again is a new StringLights and starts over.
class StringLights {
public:
    // Bulb colours by style (the garland's variant) and their brightness by mood.
    static constexpr std::array<QColor, 3> kColors{{{0xFF, 0xB7, 0x44}, {0xFF, 0xE7, 0x75}, {0xFF, 0x75, 0x7E}}};
    static constexpr std::array<double, 3> kBrightness{0.23, 0.34, 0.55};
    // A touched garland shows every bulb this much larger and brighter, and still.
    static constexpr double kTappedScale = 1.55;
    static constexpr double kTwinkleDepth = 0.16;
    static constexpr double kTwinkleSpeed = 2.5;
    static constexpr double kTwinklePhase = 0.54;
    // The bright core's radius in scene units.
    static constexpr double kCoreRadius = 0.04;

    explicit StringLights(int style = 0, Mood mood = Mood::day, bool tapped = false);

    [[nodiscard]] int style() const { return m_style; }
    void setStyle(int style);
    [[nodiscard]] Mood mood() const { return m_mood; }
    void setMood(Mood mood) { m_mood = mood; }
    [[nodiscard]] bool tapped() const { return m_tapped; }
    void setTapped(bool tapped) { m_tapped = tapped; }
    // When the lights were first drawn; none before that.
    [[nodiscard]] std::optional<Date> start() const { return m_start; }

    // The size and brightness factor of bulb index (0 to 9) after elapsed seconds.
    [[nodiscard]] static double twinkle(int index, double elapsed, bool tapped);
    // The centre and radius of a bulb in a scene of this size.
    [[nodiscard]] QPointF bulbCentre(int index, QSizeF scene) const;
    [[nodiscard]] static double bulbRadius(double twinkle, QSizeF scene);

    // Draws the bulbs over the whole scene frame. With motion they twinkle at the lights'
    // frame rate from their first drawing; without it they stand still at that first look.
    // Each bulb's glow is made once into the cache given.
    void paint(QPainter& painter, const QRectF& scene, const FrameContext& context, RenderCache& cache);
    // Lets the bulb sprites last found go, as when the lights are not on screen; the next
    // drawing finds or makes them again.
    void releaseImages() { m_sprites = {}; }

private:
    int m_style;
    Mood m_mood;
    bool m_tapped;
    std::optional<Date> m_start;
    // The bulb sprites last found, by their core's alpha step, for the colour, pixel radius
    // and core they were made with: every frame draws each bulb, and naming its sprite in
    // the shared cache costs more than drawing it.
    struct Sprites {
        QRgb colour = 0;
        double pixelRadius = 0;
        double core = 0;
        std::vector<std::pair<int, ScaledSprite>> byAlpha;
    };
    Sprites m_sprites;
};
