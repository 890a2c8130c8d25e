/*
 * Each frame is worked out afresh: the instant becomes a fraction of the run, the fraction becomes
 * a square and an opacity per glyph, and the visible glyphs are drawn around the given centre.
 * Nothing is kept between calls, so instants may be asked for in any order.
 */
#include "scene/Pop.h"

#include "scene/PainterState.h"

#include <algorithm>

double Pop::progress(Date at) const
{
    if (m_reduce)
        return kReducedProgress;
    // A date of this century carries about a microsecond of precision, so the end is
    // reached within a microsecond of kDuration.
    constexpr double kPrecision = 1e-6;
    const double elapsed = at.secondsSince(m_start);
    if (elapsed >= kDuration - kPrecision)
        return 1;
    // An instant before the start gives a negative fraction, held at 0.
    return std::clamp(elapsed / kDuration, 0.0, 1.0);
}

Pop::PlacedGlyph Pop::glyph(double progress, int index) const
{
    const bool middle = index == 1;
    const double side = middle ? kMiddleSide : kOuterSide;
    // The factor index - 1 is -1, 0 or 1, so the middle glyph stays on the axis. At progress 0.5
    // the outer ones stand 32 * 0.5 + 6 = 22 to either side.
    const double across = (kOuterSpread * progress + kOuterGap) * (index - 1);
    const double up = -progress * (middle ? kMiddleRise : kOuterRise);
    const QRectF frame(across - side / 2, up - side / 2, side, side);
    // At progress 0.5 the product is 1.5, capped at 1; at 0.8 it is 0.6.
    return {m_symbol, frame, std::min(kFadeRate * (1 - progress), 1.0)};
}

void Pop::paint(QPainter& painter, QPointF centre, Date at) const
{
    const double p = progress(at);
    for (int index = 0; index < kGlyphCount; ++index) {
        const PlacedGlyph placed = glyph(p, index);
        if (placed.opacity <= 0)
            continue;
        PainterState state(painter);
        // Multiplied in, so that a fade already set by the caller still applies.
        painter.setOpacity(painter.opacity() * placed.opacity);
        Glyph::paint(painter, placed.frame.translated(centre), placed.kind);
    }
}
