#pragma once

#include "desk/Date.h"
#include "scene/DateState.h"
#include "scene/FrameContext.h"
#include "scene/Tint.h"

#include <QColor>
#include <QPainter>
#include <QRectF>

#include <array>
#include <memory>
#include <optional>
#include <vector>

// The glowing fans of a running PC: two case fans on the front, the CPU cooler's fan (or
// the liquid cooler's pump light), the graphics card's fans and the power light. With
// motion the blades turn and the glow breathes at the fans' frame rate; a boost (a tap on
// the tower) spins them one extra turn and brightens them for a moment.
class WorkingFans {
public:
    struct Colors {
        QColor accent;
        QColor blade;
    };
    // The case fans' colours by chassis model.
    static constexpr std::array<Colors, 3> kShellColors{{
        {{0xFF, 0xBC, 0x59}, {0xFF, 0xFA, 0xE0}},
        {{0xFF, 0x8F, 0xAC}, {0xFF, 0xDD, 0xE2}},
        {{0x71, 0xFF, 0xDF}, {0xDF, 0xFF, 0xF2}},
    }};
    static constexpr QColor kHousing{0x51, 0x41, 0x54};
    static constexpr QColor kPump{0xFF, 0x75, 0xBD};
    static constexpr QColor kAirCooler{0xFF, 0xAA, 0x63};
    static constexpr QColor kLargeCooler{0x57, 0xF7, 0xEC};
    static constexpr std::array<QColor, 6> kCardAccents{{
        {0xFF, 0x9B, 0x68}, {0xFE, 0x99, 0xCE}, {0x77, 0xFF, 0xDF},
        {0x88, 0xE5, 0xFF}, {0xFF, 0x8A, 0xD7}, {0xFF, 0xCD, 0x7C},
    }};

    // The fans' time repeats after this many seconds: 83 whole turns, 50 glow periods.
    static constexpr double kPeriod = 200;
    static constexpr double kTurnsPerSecond = 0.415;
    static constexpr double kBaseGlow = 0.2;
    static constexpr double kGlowSwing = 0.11;
    static constexpr double kBoostGlow = 0.3;
    // A boost fades out over this many seconds.
    static constexpr double kBoostSeconds = 1.18;

    WorkingFans(int shell, std::optional<int> cooling, std::optional<int> graphics)
        : m_shell(shell), m_cooling(cooling), m_graphics(graphics)
    {
    }

    [[nodiscard]] int shell() const { return m_shell; }
    [[nodiscard]] std::optional<int> cooling() const { return m_cooling; }
    [[nodiscard]] std::optional<int> graphics() const { return m_graphics; }
    void setParts(int shell, std::optional<int> cooling, std::optional<int> graphics);

    // Follows the wish for a boost: each rise (and a first wish) starts a boost at now; a
    // fall changes nothing, the boost fades out on its own.
    void setBoosted(bool boosted, Date now);
    [[nodiscard]] bool boosted() const { return m_boosted; }
    [[nodiscard]] Date boostStart() const { return m_boostStart.value(); }

    // The fans' time at a frame: its seconds since the reference date, modulo the period.
    [[nodiscard]] static double time(Date frame);
    // The boost left at a frame, from 1 when it starts to 0 after kBoostSeconds.
    [[nodiscard]] double boost(Date frame) const;
    [[nodiscard]] static double glow(double time, double boost);
    // The blades' angle in radians.
    [[nodiscard]] static double bladeAngle(double time, double boost);

    // Draws over the tower square: turning at the fans' frame rate when the frame allows
    // motion, else standing still at time 0 with no boost. Every colour goes through the
    // tint, which is how the fans take the room's light with the rest of the tower.
    void paint(QPainter& painter, const QRectF& square, const FrameContext& frame, const Tint& tint = {}) const;
    // One drawing of the fans at a time and boost.
    void paint(QPainter& painter, const QRectF& square, double time, double boost, const Tint& tint = {}) const;
    // Where the fans draw over a square of this side at the pixel scale, from its corner:
    // each fan's glow, ring and hub, the pump and the power light. Nothing else of the
    // tower changes from one frame of the fans to the next.
    [[nodiscard]] std::vector<QRectF> areas(double side, double scale, const Tint& tint = {}) const;

    struct Sprites;

    // Lets this tower's still parts go; they are made again on the next drawing.
    void releaseImages() { m_sprites.reset(); }
    // Lets the still parts shared between towers go, as when no tower is on screen.
    static void releaseShared();

private:
    // The parts that do not turn, made for a square side, pixel ratio and tint.
    const Sprites& sprites(double side, double scale, const Tint& tint) const;

    int m_shell;
    std::optional<int> m_cooling;
    std::optional<int> m_graphics;
    bool m_boosted = false;
    DateState m_boostStart = dateState();
    mutable std::shared_ptr<const Sprites> m_sprites;
    // The side, scale and tint the sprites were last found for: a host draws the fans on
    // every frame, and spelling out their key each time costs more than drawing them.
    struct SpritesFor {
        double side = 0;
        double scale = 0;
        Tint tint;
        int shell = 0;
        std::optional<int> cooling;
        std::optional<int> graphics;
        bool operator==(const SpritesFor&) const = default;
    };
    mutable std::optional<SpritesFor> m_spritesFor;
    // The areas last asked for, kept with the side, scale and tint they were made for: a
    // host asks for them on every frame.
    struct Areas {
        double side = 0;
        double scale = 0;
        Tint tint;
        std::vector<QRectF> rects;
    };
    mutable std::optional<Areas> m_areas;
};
