#pragma once

#include "desk/Date.h"
#include "scene/DeskTimeline.h"

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <array>
#include <optional>

// A shower of confetti over the whole stage when the finished PC is switched on. Each
// piece is worked out afresh on every frame from its index and the time since the start,
// so nothing is stored; the pieces leave the centre in five waves, rise, and fall out of
// the frame, and the owner removes the shower when the celebration ends.
class Celebration {
public:
    static constexpr int kPieceCount = 60;
    static constexpr int kWaves = 5;
    static constexpr double kWaveDelay = 0.092;
    // Radians a second every piece turns by, on top of its own angle (its index).
    static constexpr double kSpin = 3;
    static constexpr double kFrameRate = 30;
    static constexpr double kOpacity = 0.81;
    // Every piece leaves from this point, as fractions of the frame.
    static constexpr double kOriginX = 0.5;
    static constexpr double kOriginY = 0.39;
    // One piece, in points around its centre.
    static constexpr QRectF kPiece{-4, -3, 9, 6};
    static constexpr double kCornerRadius = 1;
    // The colours of the five waves: tangerine, then the standard white, yellow, mint and pink.
    static const std::array<QColor, kWaves> kColors;

    struct Piece {
        QPointF centre;
        double angle;
        QColor color;
    };

    explicit Celebration(Date start) : m_start(start) {}

    [[nodiscard]] Date start() const { return m_start; }

    // Piece i at t seconds after the start in a frame of this size; none before its wave leaves.
    [[nodiscard]] static std::optional<Piece> piece(int index, double elapsed, QSizeF size);
    [[nodiscard]] static DeskTimeline timeline() { return DeskTimeline{kFrameRate, std::nullopt}; }

    // Draws every piece that has left, on a canvas of the size at the painter's origin.
    void drawConfetti(QPainter& painter, QSizeF size, Date at) const;

private:
    Date m_start;
};
