#pragma once

#include "scene/FrameContext.h"

#include <QPainter>
#include <QRectF>
#include <QSizeF>

#include <vector>

// Steam curling up from the mug and "z" letters drifting up from a sleeping pet. Both exist
// only in motion: without it the layer draws nothing at all rather than a frozen puff.
class Ambience {
public:
    // The ambience's time repeats after this many seconds.
    static constexpr double kPeriod = 120;

    struct Steam {
        int puffs;
        // Puff lives per second.
        double speed;
        // How far a puff rises over its life, of the scene's height.
        double rise;
    };
    static constexpr Steam kCalmSteam{3, 0.4, 0.086};
    static constexpr Steam kHotSteam{6, 0.71, 0.18};
    static constexpr double kPuffOpacity = 0.78;
    static constexpr double kPuffCorner = 0.22;
    static constexpr int kLetters = 2;
    static constexpr double kLetterSpeed = 0.3;
    static constexpr double kLetterOpacity = 0.82;

    // A puff or a letter at one instant, in scene points.
    struct Mote {
        QRectF rect;
        double opacity;
    };

    Ambience(bool steam, bool hot, bool sleeping) : m_steam(steam), m_hot(hot), m_sleeping(sleeping) {}

    [[nodiscard]] bool steam() const { return m_steam; }
    [[nodiscard]] bool hot() const { return m_hot; }
    [[nodiscard]] bool sleeping() const { return m_sleeping; }

    // The time t of a frame: its seconds since the reference date, modulo the period.
    [[nodiscard]] static double time(Date frame);
    // Puff c of the steam at time t: the square it fills and its opacity.
    [[nodiscard]] Mote puff(int c, double t, QSizeF scene) const;
    // Sleep letter k at time t: its font size (the rect's height), its centre and opacity.
    [[nodiscard]] static Mote letter(int k, double t, QSizeF scene);

    void paint(QPainter& painter, const QRectF& scene, const FrameContext& context) const;
    // Everywhere the puffs and letters may be drawn over their lives, in scene points.
    [[nodiscard]] QRectF area(QSizeF scene) const;
    // Where the puffs and letters of the frame at time t are drawn, in scene points: a step
    // from one frame to another changes only these of both frames.
    [[nodiscard]] std::vector<QRectF> drawn(double t, QSizeF scene) const;

private:
    bool m_steam;
    bool m_hot;
    bool m_sleeping;
};
