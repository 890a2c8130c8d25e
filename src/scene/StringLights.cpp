#include "scene/StringLights.h"

#include "scene/ArtGeometry.h"
#include "scene/PainterState.h"

#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace {

int clampedStyle(int style)
{
    return std::clamp(style, 0, static_cast<int>(StringLights::kColors.size()) - 1);
}

} // namespace

StringLights::StringLights(int style, Mood mood, bool tapped)
    : m_style(clampedStyle(style)), m_mood(mood), m_tapped(tapped)
{
}

void StringLights::setStyle(int style)
{
    m_style = clampedStyle(style);
}

double StringLights::twinkle(int index, double elapsed, bool tapped)
{
    if (tapped)
        return kTappedScale;
    const double n = 1 + 4 * index;
    return 1 + kTwinkleDepth * std::sin(kTwinklePhase * n + kTwinkleSpeed * elapsed);
}

QPointF StringLights::bulbCentre(int index, QSizeF scene) const
{
    const double u = scene.width() / ArtGeometry::kSceneUnits;
    const ArtGeometry::Point bulb = ArtGeometry::garlandBulb(m_style, index);
    return {bulb.x * u + scene.width() / 2, bulb.y * u + scene.height() / 2};
}

double StringLights::bulbRadius(double twinkle, QSizeF scene)
{
    return ArtGeometry::kBulbRadius * twinkle * scene.width() / ArtGeometry::kSceneUnits;
}

void StringLights::paint(QPainter& painter, const QRectF& scene, const FrameContext& context)
{
    if (scene.isEmpty())
        return;
    if (!m_start)
        m_start = context.now;
    const double elapsed = context.motion()
        ? context.frameDate(DeskTimeline::kLightsRate).secondsSince(*m_start)
        : 0;

    const PainterState guard(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const double u = scene.width() / ArtGeometry::kSceneUnits;
    const QColor colour = kColors[static_cast<std::size_t>(m_style)];
    const double brightness = kBrightness[static_cast<std::size_t>(rawValue(m_mood))];
    for (int index = 0; index < ArtGeometry::kBulbCount; ++index) {
        const double h = twinkle(index, std::isfinite(elapsed) ? elapsed : 0, m_tapped);
        const QPointF centre = scene.topLeft() + bulbCentre(index, scene.size());
        const double radius = bulbRadius(h, scene.size());
        // Flat at the core, fading to nothing at the bulb's edge.
        QRadialGradient glow(centre, radius);
        QColor inner = colour;
        inner.setAlphaF(static_cast<float>(std::clamp(h * brightness, 0.0, 1.0)));
        QColor outer = colour;
        outer.setAlphaF(0);
        glow.setColorAt(0, inner);
        glow.setColorAt(std::min(kCoreRadius * u / radius, 1.0), inner);
        glow.setColorAt(1, outer);
        painter.setBrush(glow);
        painter.drawEllipse(centre, radius, radius);
    }
}
