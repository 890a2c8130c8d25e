/*
 * Computes where each confetti piece is at an instant and fills it as a small turned rounded
 * rectangle. drawConfetti() turns the instant into seconds once, then asks piece() for every index
 * and skips those whose wave has not left.
 */
#include "scene/Celebration.h"

#include "scene/PainterState.h"
#include "scene/Palette.h"

#include <QPainterPath>

#include <cmath>

const std::array<QColor, Celebration::kWaves> Celebration::kColors{
    Palette::tangerine, QColor(255, 255, 255), QColor(255, 204, 0), QColor(0, 199, 190), QColor(255, 45, 85),
};

namespace {

// Each piece's own sideways speed and launch speed, as fractions of the frame per second,
// and how hard it falls back.
constexpr double kDriftFrequency = 1.377;
constexpr double kDrift = 0.53;
constexpr double kLiftFrequency = 1.726;
constexpr double kLiftBase = 0.27;
constexpr double kLift = 0.55;
constexpr double kFall = 0.674;

} // namespace

std::optional<Celebration::Piece> Celebration::piece(int index, double elapsed, QSizeF size)
{
    const int wave = index % kWaves;
    const double u = elapsed - kWaveDelay * wave;
    // Wave 4 leaves at 4 × 0.092 = 0.368 s; until then its pieces are none.
    if (u < 0)
        return std::nullopt;
    const double x = (kOriginX + kDrift * std::sin(kDriftFrequency * index) * u) * size.width();
    const double rise = kLiftBase + kLift * std::abs(std::cos(kLiftFrequency * index));
    // Screen y grows downwards, so the rise is subtracted. A launch of 0.82, the upper limit,
    // peaks after 0.82 / (2 × 0.674) ≈ 0.61 s at about 0.14 of the height, still in the frame.
    const double y = (kOriginY - rise * u + kFall * u * u) * size.height();
    // The spin runs on elapsed, not u, so a later wave has already turned when it appears.
    return Piece{QPointF(x, y), index + kSpin * elapsed, kColors[static_cast<std::size_t>(wave)]};
}

void Celebration::drawConfetti(QPainter& painter, QSizeF size, Date at) const
{
    const double elapsed = at.secondsSince(m_start);
    QPainterPath shape;
    shape.addRoundedRect(kPiece, kCornerRadius, kCornerRadius);
    PainterState outer(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int index = 0; index < kPieceCount; ++index) {
        const std::optional<Piece> piece = Celebration::piece(index, elapsed, size);
        if (!piece)
            continue;
        // Restores the painter after each piece; otherwise the moves and turns would add up.
        PainterState state(painter);
        painter.translate(piece->centre);
        painter.rotate(piece->angle * 180 / M_PI);
        QColor color = piece->color;
        color.setAlphaF(static_cast<float>(kOpacity));
        painter.fillPath(shape, color);
    }
}
