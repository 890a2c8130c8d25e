#pragma once

#include "desk/Part.h"
#include "scene/AnimatedValue.h"
#include "scene/FrameContext.h"
#include "scene/Tint.h"
#include "scene/TowerState.h"
#include "scene/WorkingFans.h"
#include "desk/Transition.h"

#include <QColor>
#include <QImage>
#include <QRegion>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QString>

#include <array>
#include <optional>
#include <utility>
#include <vector>

class ArtCaches;

// The PC tower in a square: the case of the installed chassis, the installed parts seen
// through its side window, a dashed outline of the socket being worked on and, while the
// PC runs, the working fans. The tower animates only what its caller's changes carry (a
// part settling into place, fades as parts come and go); it keeps the drawing of its case
// and parts as an image at the device's pixel ratio and redraws only the fans on top.
class Tower {
public:
    using Instant = AnimatedValue::Instant;

    // A case being seated is drawn this much smaller; a part being seated this much higher
    // (of the square's side).
    static constexpr double kSeatingScale = 0.94;
    static constexpr double kSeatingRaise = -0.055;
    // The opacity of the part in the worked-on slot, and with a card held over the tower.
    static constexpr double kSlotOpacity = 0.82;
    static constexpr double kDroppingSlotOpacity = 0.23;
    static constexpr QColor kOutlineColor{0xFF, 0xEA, 0x9A};
    static constexpr QColor kDroppingOutlineColor{0xFF, 0xFF, 0xFF};
    // Outline width as a fraction of the side, but never thinner than kThinnestOutline points.
    static constexpr double kOutlineWidth = 0.005;
    static constexpr double kThinnestOutline = 1.5;
    // Dashes and gaps in points.
    static constexpr double kDash = 5;
    static constexpr double kGap = 4;
    static constexpr double kOutlineShadowOpacity = 0.77;
    static constexpr double kOutlineShadowRadius = 2;
    // Every part casts a shadow of black (radius and drop as fractions of the side); the
    // part in the worked-on slot also glows.
    static constexpr double kPartShadowOpacity = 0.33;
    static constexpr double kPartShadowRadius = 0.008;
    static constexpr double kPartShadowDrop = 0.007;
    static constexpr double kSlotGlowRadius = 0.018;

    // Draws from the art given, which outlives the tower.
    explicit Tower(ArtCaches& art) : m_art(&art) {}

    [[nodiscard]] const TowerState& state() const { return m_state; }

    // Takes the inputs of the drawings to come. What changed moves along the transition
    // when the frame allows motion, and at once otherwise.
    void update(const TowerState& state, const FrameContext& frame, Instant at,
                const Transition& transition = Transition::none());

    // Draws the tower fitted as a square into the frame (nothing without a chassis). The
    // tint sets the whole tower, fans included, into the room's light.
    void paint(QPainter& painter, const QRectF& frame, const FrameContext& context, Instant at,
               const Tint& tint = {});

    // Whether a change is still moving at the instant.
    [[nodiscard]] bool isMoving(Instant at) const;
    // Whether the fans are drawn (the PC runs and may glow).
    [[nodiscard]] bool showsFans() const { return m_fans.has_value(); }
    // Where the fans draw when the tower is fitted into the frame at the pixel scale, in
    // the frame's coordinates; none without fans. A settled tower changes only there.
    [[nodiscard]] std::vector<QRectF> fanAreas(const QRectF& frame, double scale, const Tint& tint = {}) const;

    // Where the tower fitted into the frame at the pixel scale hides whatever lies beneath
    // it, in whole points of the frame's coordinates: every pixel of its settled base drawn
    // last is opaque there and half a point around. None before the base is drawn, and
    // while the tower moves.
    [[nodiscard]] QRegion opaqueArea(const QRectF& frame, double scale, const Tint& tint) const;

    // Lets the drawn base and the fans' still parts go; they are made again on the next
    // drawing.
    void releaseImages();

    // Whether a part is left out because it would cover the worked-on slot.
    [[nodiscard]] static bool hides(Part part, std::optional<Part> slot);
    // The cooler and graphics card models whose fans show, or none when their fans are not drawn.
    [[nodiscard]] static std::optional<int> coolerFans(const TowerState& state);
    [[nodiscard]] static std::optional<int> cardFans(const TowerState& state);

    // The square the tower takes in a frame: the largest centred square.
    [[nodiscard]] static QRectF square(const QRectF& frame);

private:
    struct PartLayer {
        Part part;
        int option;
        AnimatedValue presence;
    };
    struct OutlineLayer {
        Part part;
        bool dropping;
        AnimatedValue presence;
    };

    void prune(Instant at);
    [[nodiscard]] QString baseKey(QSize pixels, double scale, const Tint& tint, Instant at) const;
    [[nodiscard]] QImage renderBase(QSizeF side, double scale, const Tint& tint, Instant at) const;
    void paintParts(QPainter& painter, QSizeF side, double scale, Instant at) const;

    ArtCaches* m_art;
    TowerState m_state;
    bool m_started = false;
    AnimatedValue m_scale{1};
    std::array<AnimatedValue, 8> m_raise{};
    std::array<AnimatedValue, 8> m_emphasis{AnimatedValue(1), AnimatedValue(1), AnimatedValue(1), AnimatedValue(1),
                                           AnimatedValue(1), AnimatedValue(1), AnimatedValue(1), AnimatedValue(1)};
    std::vector<PartLayer> m_parts;
    std::vector<OutlineLayer> m_outlines;
    std::optional<WorkingFans> m_fans;
    QImage m_base;
    QString m_baseKey;
    // What the base was last made for once the tower had settled: until the next state it
    // shows the same, so a frame that only turns the fans needs no key.
    struct SettledBase {
        QSize pixels;
        double scale = 0;
        Tint tint;
    };
    std::optional<SettledBase> m_settledBase;
    // Where the settled base is opaque, with the base and the place it was worked out for:
    // a live drawing asks on every frame.
    struct OpaqueBase {
        QString key;
        QPointF corner;
        QRegion region;
    };
    mutable std::optional<OpaqueBase> m_opaqueBase;
    // The frame and the base's corner in it when the settled base was last drawn whole.
    std::optional<std::pair<QRectF, QPointF>> m_drawnBase;
};
