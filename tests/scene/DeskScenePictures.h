#pragma once

#include "desk/Desk.h"
#include "scene/ArtCaches.h"
#include "scene/DeskScene.h"
#include "scene/DeskSceneState.h"
#include "scene/FrameContext.h"
#include "scene/ResourceBundle.h"

#include <QImage>
#include <QPainter>

#include <chrono>

// Desks and the drawings of them that the scene tests and benchmarks share.
namespace DeskScenePictures {

using Instant = DeskScene::Instant;

// The build's art, shared by the drawings of one test program: the caches keep only what
// was drawn from them, so sharing them changes no picture.
inline ArtCaches& art()
{
    static ArtCaches shared(ResourceBundle::artDirectory());
    return shared;
}

// The studio stage's size in points.
inline constexpr int kStageWidth = 540;
inline constexpr int kStageHeight = 486;

// A fixed date, so the fans, lights and monitor show the same frame on every run.
inline constexpr Date kNow{800'000'000.25};

inline Instant instant(double seconds)
{
    return Instant{} + std::chrono::duration_cast<Instant::duration>(std::chrono::duration<double>(seconds));
}

inline FrameContext frame(Date now, Animated animated = Animated::No, bool reduceMotion = false)
{
    return FrameContext{now, animated, reduceMotion, std::nullopt};
}

// A desk of the strongest models, powered, with the other variants of every slot than
// the starter desk's, its monitor on the orbit scene.
inline Desk decorated()
{
    Desk desk = Desk::starter();
    desk.components = {2, 2, 2, 5, 5, 5, 5, 2};
    for (Decor slot : kAllDecor)
        desk.setChoice((Desk::starterVariant(slot) + 1) % kVariantsPerSlot, slot);
    desk.mood = Mood::sunset;
    desk.powered = true;
    desk.chooseScreen(MonitorScene::orbit);
    return desk;
}

// A desk with nothing on it: no parts, no decor.
inline Desk bare(Mood mood = Mood::day)
{
    Desk desk = Desk::starter();
    desk.components.clear();
    desk.decor.clear();
    desk.powered = false;
    desk.displayChoice.reset();
    desk.mood = mood;
    return desk;
}

inline QImage canvas(double scale, int width = kStageWidth, int height = kStageHeight)
{
    QImage image(static_cast<int>(width * scale), static_cast<int>(height * scale), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    return image;
}

// One still drawing of a state over the whole canvas.
inline QImage still(const DeskSceneState& state, double scale = 1, Date now = kNow)
{
    QImage image = canvas(scale);
    QPainter painter(&image);
    DeskScene::paintStill(painter, QRectF(0, 0, kStageWidth, kStageHeight), state, now, art());
    painter.end();
    return image;
}

// One frame of a live scene over the whole canvas.
inline QImage live(DeskScene& scene, const FrameContext& context, Instant at, double scale = 1)
{
    QImage image = canvas(scale);
    QPainter painter(&image);
    scene.paint(painter, QRectF(0, 0, kStageWidth, kStageHeight), context, at);
    painter.end();
    return image;
}

} // namespace DeskScenePictures
