#pragma once

#include "desk/Date.h"
#include "scene/DeskTimeline.h"
#include "scene/Glyph.h"

#include <QPainter>
#include <QPointF>
#include <QRectF>

// The burst of three pixel glyphs that rises from a tapped object and fades out within
// kDuration: a large one straight up in the middle, two small ones up and out to the sides.
// It is a pure function of the time since its start; a new tap makes a new Pop. It takes
// no input, so everything below it stays tappable.
class Pop {
public:
    // The burst's own frame, centred on the tapped point; the glyphs fly out of it.
    static constexpr double kSide = 32;
    static constexpr double kDuration = 0.64;
    static constexpr double kFrameRate = 30;
    // Without motion the burst stands still at this point of its run, fully visible.
    static constexpr double kReducedProgress = 0.35;
    static constexpr int kGlyphCount = 3;
    static constexpr double kMiddleSide = 25;
    static constexpr double kOuterSide = 15;
    // The side glyphs start kOuterGap out and travel kOuterSpread further.
    static constexpr double kOuterGap = 6;
    static constexpr double kOuterSpread = 32;
    static constexpr double kMiddleRise = 66;
    static constexpr double kOuterRise = 43;
    // Glyphs stay opaque until 1 - 1 / kFadeRate of the run, then fade to nothing.
    static constexpr double kFadeRate = 3;

    // One glyph of the burst: its square relative to the burst's centre, and its opacity.
    struct PlacedGlyph {
        Glyph::Kind kind;
        QRectF frame;
        double opacity;
    };

    Pop(Glyph::Kind symbol, Date start, bool reduce) : m_symbol(symbol), m_start(start), m_reduce(reduce) {}

    [[nodiscard]] Glyph::Kind symbol() const { return m_symbol; }
    [[nodiscard]] Date start() const { return m_start; }
    [[nodiscard]] bool reduce() const { return m_reduce; }

    // How far the burst has run at the instant, 0 to 1.
    [[nodiscard]] double progress(Date at) const;
    // Glyph 0 is the left one, 1 the middle one, 2 the right one (drawn in that order).
    [[nodiscard]] PlacedGlyph glyph(double progress, int index) const;
    // True once nothing is left to see; a still burst never ends.
    [[nodiscard]] bool isFinished(Date at) const { return !m_reduce && progress(at) >= 1; }
    // The schedule to redraw on while it runs.
    [[nodiscard]] static DeskTimeline timeline() { return DeskTimeline{kFrameRate, std::nullopt}; }

    // Draws the burst centred on the point.
    void paint(QPainter& painter, QPointF centre, Date at) const;

private:
    Glyph::Kind m_symbol;
    Date m_start;
    bool m_reduce;
};
