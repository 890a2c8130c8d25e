#include "scene/StringLights.h"

#include "scene/ArtGeometry.h"
#include "scene/PainterState.h"
#include "scene/PixelGrid.h"
#include "scene/RectClips.h"
#include "scene/RenderCache.h"

#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

int clampedStyle(int style)
{
    return std::clamp(style, 0, static_cast<int>(StringLights::kColors.size()) - 1);
}

// One bulb's glow, made once per colour, core alpha and pixel size: flat at the core,
// fading to nothing at the radius, its centre in the middle of the image and a clear pixel
// all round. Drawing it scaled to a bulb's twinkle is much cheaper than filling a gradient
// on every frame.
QImage bulbSprite(RenderCache& cache, const QColor& colour, double alpha, double pixelRadius, double core)
{
    const QString key = QStringLiteral("bulb:%1:%2:%3:%4")
                            .arg(colour.rgb(), 0, 16)
                            .arg(alpha, 0, 'f', 4)
                            .arg(pixelRadius, 0, 'f', 3)
                            .arg(core, 0, 'f', 4);
    QImage sprite = cache.find(key).image;
    if (!sprite.isNull())
        return sprite;
    const int half = static_cast<int>(std::ceil(pixelRadius)) + 1;
    sprite = QImage(2 * half, 2 * half, QImage::Format_ARGB32_Premultiplied);
    if (sprite.isNull())
        return sprite;
    sprite.fill(Qt::transparent);
    {
        QPainter painter(&sprite);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const QPointF centre(half, half);
        QRadialGradient glow(centre, pixelRadius);
        QColor inner = colour;
        inner.setAlphaF(static_cast<float>(alpha));
        QColor outer = colour;
        outer.setAlphaF(0);
        glow.setColorAt(0, inner);
        glow.setColorAt(core, inner);
        glow.setColorAt(1, outer);
        painter.setBrush(glow);
        painter.drawEllipse(centre, pixelRadius, pixelRadius);
    }
    cache.insert(key, sprite);
    return sprite;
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

void StringLights::paint(QPainter& painter, const QRectF& scene, const FrameContext& context, RenderCache& cache)
{
    if (scene.isEmpty())
        return;
    if (!m_start)
        m_start = context.now;
    const double elapsed = context.motion()
        ? context.frameDate(DeskTimeline::kLightsRate).secondsSince(*m_start)
        : 0;

    const PainterState guard(painter);
    // Smooth, but not antialiased: a sprite's edge is clear all round, and the bulbs look
    // the same whether they are drawn onto a frame or onto an image of their own.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const double u = scene.width() / ArtGeometry::kSceneUnits;
    const QColor colour = kColors[static_cast<std::size_t>(m_style)];
    const double brightness = kBrightness[static_cast<std::size_t>(rawValue(m_mood))];
    // Sprites are made at the twinkle's middle size (a touched garland's at its own) and
    // scaled from there; each whole step of the core's alpha has one of its own, so the
    // bulbs keep their exact colour.
    const double made = m_tapped ? kTappedScale : 1;
    const double madeRadius = bulbRadius(made, scene.size());
    const double pixelsPerPoint = PixelGrid(painter).scale();
    const double core = std::min(kCoreRadius * u / madeRadius, 1.0);
    const double pixelRadius = madeRadius * pixelsPerPoint;
    if (m_sprites.colour != colour.rgb() || m_sprites.pixelRadius != pixelRadius || m_sprites.core != core)
        m_sprites = Sprites{colour.rgb(), pixelRadius, core, {}};
    // Each bulb's sprite, by its place among the kept ones (which may grow as it goes), and
    // where it is drawn.
    std::vector<std::pair<std::size_t, QRectF>> bulbs;
    bulbs.reserve(ArtGeometry::kBulbCount);
    for (int index = 0; index < ArtGeometry::kBulbCount; ++index) {
        const double h = twinkle(index, std::isfinite(elapsed) ? elapsed : 0, m_tapped);
        const QPointF centre = scene.topLeft() + bulbCentre(index, scene.size());
        const double level = std::round(std::clamp(h * brightness, 0.0, 1.0) * 255);
        if (!(level > 0))
            continue;
        const int step = static_cast<int>(level);
        auto kept = std::ranges::find(m_sprites.byAlpha, step, &std::pair<int, ScaledSprite>::first);
        if (kept == m_sprites.byAlpha.end()) {
            const QImage glow = bulbSprite(cache, colour, step / 255.0, pixelRadius, core);
            if (glow.isNull())
                continue;
            kept = m_sprites.byAlpha.emplace(m_sprites.byAlpha.end(), step, ScaledSprite(glow));
        }
        const ScaledSprite& sprite = kept->second;
        // The sprite's half side in points, grown from its own size to this bulb's.
        const double side = sprite.image().width() / 2.0 / pixelsPerPoint * h / made;
        bulbs.emplace_back(static_cast<std::size_t>(kept - m_sprites.byAlpha.begin()),
                           QRectF(centre.x() - side, centre.y() - side, 2 * side, 2 * side));
    }
    // Drawn straight onto a kept frame, the bulbs lie within the area it redraws: unclipped,
    // each is blended onto the image directly rather than span by span.
    if (painter.hasClipping()) {
        std::vector<QRectF> areas;
        areas.reserve(bulbs.size());
        for (const auto& [sprite, area] : bulbs)
            areas.push_back(area);
        if (liesInClip(painter, areas))
            painter.setClipping(false);
    }
    for (const auto& [sprite, area] : bulbs)
        m_sprites.byAlpha[sprite].second.draw(painter, area);
}
