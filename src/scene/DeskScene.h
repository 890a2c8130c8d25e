#pragma once

#include "desk/Decor.h"
#include "desk/Desk.h"
#include "desk/MonitorScene.h"
#include "scene/AnimatedValue.h"
#include "scene/ArtCaches.h"
#include "scene/ClockFace.h"
#include "scene/DeskSceneState.h"
#include "scene/DeskTimeline.h"
#include "scene/FrameContext.h"
#include "scene/MonitorFace.h"
#include "scene/StringLights.h"
#include "scene/Tower.h"
#include "scene/TranslatedRegion.h"
#include "desk/Transition.h"

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

// One desk drawn into any painter: the room in the desk's mood, the wall objects, the
// string lights, the objects at the back of the desk, the PC tower, the objects at the
// front, and the mug's steam and the pet's sleep letters; each desk object on its contact
// shadow, with the monitor's picture and the clocks' faces over their objects. It draws
// only: hot spots and every change of the desk live elsewhere.
//
// A live drawing (the studio, the mini desk) keeps one DeskScene, hands it each new state
// with update() and paints it on every frame; the scene animates placing, swapping,
// touching and lifting objects and whatever transition a change carried, keeps the layers
// that stand still as images at the device's pixel ratio, and says through timeline() how
// often it needs a new frame. A still drawing (export, the desk collection) calls paintStill().
class DeskScene {
public:
    using Instant = AnimatedValue::Instant;

    // Drawing order of the decor layers.
    static constexpr std::array<Decor, 10> kWallLayers{Decor::paper, Decor::drapes, Decor::sill,  Decor::memo,
                                                       Decor::shelf, Decor::library, Decor::frame, Decor::clock,
                                                       Decor::ivy,   Decor::garland};
    static constexpr std::array<Decor, 3> kBackLayers{Decor::books, Decor::screen, Decor::speaker};
    static constexpr std::array<Decor, 7> kFrontLayers{Decor::mat, Decor::timer, Decor::keys, Decor::mouse,
                                                       Decor::pet, Decor::plant, Decor::mug};

    // The scene's own motions, used whenever the drawing may move.
    static constexpr Transition kPlacing = Transition::spring(0.36, 0.66);
    static constexpr Transition kLifting = Transition::spring(0.26, 0.86);
    static constexpr Transition kTouching = Transition::spring(0.25, 0.62);
    // How often a moving drawing wants a frame while a change is under way.
    static constexpr double kTransitionRate = 60;

    // A placed object drops in from this far above (of the height) and grows from
    // kInsertScale; a removed one shrinks to kRemoveScale while it fades.
    static constexpr double kInsertDrop = 0.052;
    static constexpr double kInsertScale = 0.84;
    static constexpr double kRemoveScale = 0.78;

    // Vertical moves of the art, as fractions of the height (negative moves up).
    static constexpr double kTypingPress = 0.006;
    static constexpr double kPettingJump = -0.028;
    static constexpr double kTouchHop = -0.009;
    static constexpr double kMousePress = 0.005;

    // Wall objects (but the wallpaper) cast a drop shadow of Palette::ink: blurred and
    // dropped by a fraction of the width (more for the shelf), and shifted to the right.
    static constexpr double kWallShadowOpacity = 0.28;
    static constexpr double kNightWallShadowOpacity = 0.5;
    static constexpr double kWallShadowDepth = 0.006;
    static constexpr double kShelfShadowDepth = 0.015;
    static constexpr double kWallShadowShift = 0.005;

    // The tower while a card is held over the stage.
    static constexpr double kDroppingOpacity = 0.55;

    // Draws from the art given, which outlives the scene.
    explicit DeskScene(ArtCaches& art) : m_art(&art), m_tower(art) {}

    [[nodiscard]] const DeskSceneState& state() const { return m_state; }

    // Takes the inputs of the frames to come. Objects placed, swapped or removed, the mat's
    // lift and a touched object move by the scene's own springs; everything else that
    // changed (a part settling into the tower, the pet's jump) by the transition that came
    // with the change. Without motion in the frame every change is immediate.
    void update(const DeskSceneState& state, const FrameContext& frame, Instant at,
                const Transition& transition = Transition::none());

    // Draws the scene fitted at 10 : 9 and centred in the bounds.
    void paint(QPainter& painter, const QRectF& bounds, const FrameContext& frame, Instant at);

    // Draws a desk once, still, from the art given: nothing moves and nothing is kept.
    static void paintStill(QPainter& painter, const QRectF& bounds, const DeskSceneState& state, Date now,
                           ArtCaches& art);

    // Whether a change is still under way at the instant.
    [[nodiscard]] bool isMoving(Instant at) const;
    // The schedule a host should redraw on: fast while a change is under way, the rate of
    // the quickest animated layer while the drawing moves, none while it stands still.
    [[nodiscard]] std::optional<DeskTimeline> timeline(const FrameContext& frame, Instant at) const;

    // Where the drawing fitted in the bounds changes between the frame drawn for the date
    // since and the frame now, in the bounds' coordinates: the fans, the bulbs, the
    // monitor's glass and the puffs of steam and sleep letters of both frames, each only
    // when its own frame changed in between (every one of them, the steam and letters
    // wherever they may go, without a date since); the whole drawing while a change is
    // under way. A host repaints only this between changes of state.
    [[nodiscard]] QRegion animatedRegion(const QRectF& bounds, const FrameContext& frame, Instant at,
                                         std::optional<Date> since = std::nullopt) const;
    // The smallest rectangle around animatedRegion(), worked out without making the region:
    // all that a host repainting one rectangle a frame needs.
    [[nodiscard]] QRect animatedBounds(const QRectF& bounds, const FrameContext& frame, Instant at,
                                       std::optional<Date> since = std::nullopt) const;
    // Where the clocks' faces lie in the drawing fitted in the bounds, in the bounds'
    // coordinates: all that a new reading changes.
    [[nodiscard]] QRegion faceRegion(const QRectF& bounds, Instant at) const;
    // Where the drawing fitted in the bounds at the pixel scale is opaque whatever the desk
    // shows: the room's own picture, a point in from its edges, in whole points of the
    // bounds' coordinates. Whatever lies beneath there never shows.
    [[nodiscard]] QRegion opaqueRegion(const QRectF& bounds, double scale) const;
    // Lets the images kept for the layers that stand still go; the next paint makes them again.
    void releaseImages();

    // The largest 10 : 9 rectangle centred in the bounds.
    [[nodiscard]] static QRectF sceneRect(const QRectF& bounds);
    // The keyboard's and mouse's lift when a mat lies under them, a fraction of the width.
    [[nodiscard]] static double matLift(Decor slot, const Desk& desk);
    // No slot lifts nothing.
    [[nodiscard]] static double matLift(std::optional<Decor> slot, const Desk& desk)
    {
        return slot ? matLift(*slot, desk) : 0;
    }
    // How far the slot's art moves down (a fraction of the height) in this state.
    [[nodiscard]] static double pop(Decor slot, const DeskSceneState& state, bool reduceMotion);
    // The tower's square in a scene of this size.
    [[nodiscard]] static QRectF towerSquare(QSizeF scene);

private:
    // One picture of a slot, coming or going: its opacity, its scale about the anchor's
    // centre, and its drop (a fraction of the height) each follow the placing spring, so a
    // placing turned back midway shrinks away from wherever it had got to.
    struct Art {
        int variant;
        AnimatedValue opacity;
        AnimatedValue scale{1};
        AnimatedValue drop;

        void show(bool shown, bool paper, Instant at, const Transition& curve);
        [[nodiscard]] bool isSettled(Instant at) const;
        [[nodiscard]] bool isGone(Instant at) const { return opacity.target() == 0 && isSettled(at); }
    };
    struct SlotMotion {
        std::vector<Art> arts;
        AnimatedValue shadow;
        AnimatedValue lift;
        AnimatedValue pop;
        bool touched = false;
        // The settled slot's image key and bounds, made once per state and scene size:
        // a live drawing asks for them on every frame.
        mutable QString settledKey;
        mutable QRectF settledBounds;
        mutable quint64 settledVersion = 0;
        mutable QSizeF settledScene;
        // The keys of the settled slot's faces, one per art, made once per state and motion.
        mutable std::vector<std::pair<QString, bool>> faceKeys;
        mutable quint64 faceVersion = 0;
        mutable bool faceMotion = false;
    };
    // One step of the drawing, in scene points from the scene's top-left corner. A layer
    // with a key stands still and is drawn into the cached segments; the key says what it
    // shows.
    struct Layer {
        QString key;
        // Paints the layer for the frame handed to it.
        std::function<void(QPainter&, QSizeF, const FrameContext&, Instant)> paint;
        // Where the layer may paint, in scene points; empty for the whole scene. A live
        // drawing leaves out the layers that lie wholly outside the painter's clip.
        QRectF bounds;
        // A layer that changes at its own rate keeps an image of its own, so that its
        // changes leave the still layers around it alone.
        bool alone = false;
        // Where the layer, drawn for the instant, hides whatever lies beneath it, in whole
        // scene points; none for most layers.
        std::function<QRegion(QSizeF, Instant)> opaque = {};
        // A clock's face that keeps an image of its own: its slot and variant, its key
        // ending in what it shows.
        std::optional<std::pair<Decor, int>> clock = std::nullopt;
    };
    struct Segment {
        // The keys of its layers and the pixels it was made at.
        std::vector<QString> keys;
        QSize pixels;
        double scale = 0;
        QImage image;
        QPoint origin;
    };

    [[nodiscard]] SlotMotion& motion(Decor slot) { return m_slots[static_cast<std::size_t>(slot)]; }
    [[nodiscard]] const SlotMotion& motion(Decor slot) const { return m_slots[static_cast<std::size_t>(slot)]; }
    void updateSlot(Decor slot, const DeskSceneState& state, bool reduceMotion, bool moving, Instant at,
                    const Transition& transition);
    void prune(Instant at);
    [[nodiscard]] bool slotMoving(Decor slot, Instant at) const;
    // Hands each area that changes between the frames, as animatedRegion() describes them,
    // to add, with whether it may be joined with its neighbours: the areas overlap and lie
    // in no order.
    void animatedAreas(const QRectF& bounds, const FrameContext& frame, Instant at, std::optional<Date> since,
                       const std::function<void(const QRect&, bool joinable)>& add) const;
    // Where a settled slot paints: its shadow, its art and the art's own shadow.
    [[nodiscard]] QRectF slotBounds(Decor slot, QSizeF scene, Instant at) const;

    [[nodiscard]] std::vector<Layer> layers(QSizeF scene, const FrameContext& frame, Instant at, bool cacheable);
    // The layers of a live drawing, kept while nothing moves.
    [[nodiscard]] const std::vector<Layer>& liveLayers(QSizeF scene, const FrameContext& frame, Instant at);
    [[nodiscard]] QString lightsKey(const FrameContext& frame) const;
    [[nodiscard]] static double lightsDate(const FrameContext& frame);
    void addSlot(std::vector<Layer>& layers, Decor slot, QSizeF scene, const FrameContext& frame, Instant at,
                 bool cacheable) const;
    // The objects laid over a slot's art: the monitor's picture, the clocks' faces.
    [[nodiscard]] bool hasOverlay(Decor slot) const;
    [[nodiscard]] bool overlayMoves(Decor slot, const FrameContext& frame) const;
    void paintOverlay(QPainter& painter, QSizeF scene, Decor slot, int variant, const FrameContext& frame) const;
    // The face a clock or timer of this variant shows on the desk.
    [[nodiscard]] ClockFace clockFace(Decor slot, int variant) const;
    // What that face shows for the frame: its kept image is made again only when this
    // changes (each minute for the time of day, each second while a phase runs).
    [[nodiscard]] QString clockShown(Decor slot, int variant, const FrameContext& frame) const;
    void paintArt(QPainter& painter, QSizeF scene, Decor slot, const Art& art, double pop, Instant at,
                  const FrameContext* overlayFrame) const;
    void paintSlot(QPainter& painter, QSizeF scene, Decor slot, Instant at, const FrameContext* overlayFrame) const;
    void paintTower(QPainter& painter, QSizeF scene, const FrameContext& frame, Instant at);

    void paintLayers(QPainter& painter, QSizeF scene, const std::vector<Layer>& layers, const FrameContext& frame,
                     Instant at);
    // What follows the state and the scene's size alone, asked for on every frame.
    struct Fixed {
        QSizeF scene;
        quint64 version = 0;
        QString baseKey;
        QString towerShadowKey;
        QRectF towerShadow;
    };
    [[nodiscard]] const Fixed& fixed(QSizeF scene) const;

    ArtCaches* m_art;
    DeskSceneState m_state;
    // The scene the state's monitor shows, if any.
    std::optional<MonitorScene> m_shown;
    // Counts the states taken, so an image of what follows the state alone is made once; a
    // state that brings only a new reading leaves it, and counts only in the readings.
    quint64 m_stateVersion = 0;
    quint64 m_readings = 0;
    bool m_reduceMotion = false;
    bool m_started = false;
    std::array<SlotMotion, kDecorCount> m_slots{};
    Tower m_tower;
    AnimatedValue m_towerOpacity{1};
    std::optional<StringLights> m_lights;
    mutable std::optional<MonitorFace> m_face;
    std::vector<Segment> m_segments;
    // The layers of the last live drawing, with what they were made for; the index of the
    // lights' layer, whose key follows the frame.
    struct LiveLayers {
        QSizeF scene;
        quint64 version = 0;
        bool motion = false;
        std::vector<Layer> layers;
        std::optional<std::size_t> lights;
        // The lights' frame their key was made for: the key is text, made anew only when
        // their frame turns rather than on every frame the fans ask for.
        double lightsDate = 0;
        // The indices of the clocks' faces, and the reading their keys were made for.
        std::vector<std::size_t> faces;
        quint64 readings = 0;
    };
    std::optional<LiveLayers> m_liveLayers;
    // Pixels per point of the last live drawing.
    double m_pixelScale = 1;
    // The last opaque region made, with what it was made for.
    struct Opaque {
        QSizeF size;
        double scale = 0;
        Mood mood = Mood::day;
        QRegion region;
    };
    mutable std::optional<Opaque> m_opaque;
    mutable std::optional<Fixed> m_fixed;
    mutable TranslatedRegion m_placedOpaque;
    // Where the steam and the letters may go, with what it was worked out for: every
    // frame of a live drawing asks for it.
    struct AmbienceArea {
        QSizeF scene;
        bool steam = false;
        bool hot = false;
        bool sleeping = false;
        QRectF area;
    };
    mutable std::optional<AmbienceArea> m_ambienceArea;
    // Where a step of the lights changes the drawing, in scene points, with what it was
    // worked out for: a few rectangles, each around neighbouring bulbs.
    struct LightsAreas {
        QSizeF scene;
        int style = 0;
        std::vector<QRectF> areas;
    };
    mutable std::optional<LightsAreas> m_lightsAreas;
    [[nodiscard]] const std::vector<QRectF>& lightsAreas(QSizeF scene) const;
    [[nodiscard]] QRectF ambienceArea(bool steam, bool hot, bool sleeping, QSizeF scene) const;
};
