#include "scene/DeskScene.h"

#include "desk/FocusSession.h"
#include "scene/Ambience.h"
#include "scene/ArtGeometry.h"
#include "scene/ClockFace.h"
#include "scene/ContactShadow.h"
#include "scene/DropShadow.h"
#include "scene/LayerImage.h"
#include "scene/MonitorFace.h"
#include "scene/PainterState.h"
#include "scene/Palette.h"
#include "scene/PixelGrid.h"
#include "scene/RectClips.h"
#include "scene/RenderCache.h"
#include "scene/ResourceNames.h"
#include "scene/Tint.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// The key of the lights' layer starts so; the rest follows their frame.
const QLatin1String kLightsKey("lights:");
// The keys of the clocks' faces, which end in the reading they show.
const QLatin1String kClockFaceKey("clock-face:");

// Values this close draw the same picture, so a settled layer keeps its cached image.
QString keyNumber(double value) { return QString::number(std::round(value * 1000) / 1000, 'f', 3); }

bool isPlaced(const Desk& desk, Decor slot) { return desk.choice(slot).has_value(); }

// The art of a wall object with its drop shadow beneath, at the pixel size it is drawn at.
RenderCache::Entry wallArt(RenderCache& cache, const QString& name, QSize pixels, double scale, Decor slot, Mood mood,
                           double width)
{
    const double opacity = mood == Mood::night ? DeskScene::kNightWallShadowOpacity : DeskScene::kWallShadowOpacity;
    const double depth = slot == Decor::shelf ? DeskScene::kShelfShadowDepth : DeskScene::kWallShadowDepth;
    const QString key = QStringLiteral("wall-art:%1@%2x%3:%4:%5")
                            .arg(name)
                            .arg(pixels.width())
                            .arg(pixels.height())
                            .arg(width * scale, 0, 'f', 1)
                            .arg(opacity);
    RenderCache::Entry entry = cache.find(key);
    if (entry.image.isNull()) {
        const QImage art = cache.art(name, pixels, scale);
        if (art.isNull())
            return {};
        QColor color = Palette::ink;
        color.setAlphaF(static_cast<float>(opacity));
        const double pixelsWide = width * scale;
        const DropShadow shadow{color, depth * pixelsWide,
                                QPointF(DeskScene::kWallShadowShift * pixelsWide, depth * pixelsWide)};
        entry.image = shadow.cast(art, &entry.origin);
        cache.insert(key, entry.image, entry.origin);
    }
    entry.image.setDevicePixelRatio(scale);
    return entry;
}

} // namespace

QRectF DeskScene::sceneRect(const QRectF& bounds)
{
    if (!(bounds.width() > 0) || !(bounds.height() > 0))
        return {};
    double width = bounds.width();
    double height = width / ArtGeometry::kSceneAspect;
    if (height > bounds.height()) {
        height = bounds.height();
        width = height * ArtGeometry::kSceneAspect;
    }
    return {bounds.center().x() - width / 2, bounds.center().y() - height / 2, width, height};
}

QRectF DeskScene::towerSquare(QSizeF scene)
{
    const double side = ArtGeometry::kTowerSide * scene.width();
    return {ArtGeometry::kTowerCentre.x * scene.width() - side / 2,
            ArtGeometry::kTowerCentre.y * scene.height() - side / 2, side, side};
}

double DeskScene::matLift(Decor slot, const Desk& desk)
{
    return (slot == Decor::keys || slot == Decor::mouse) && isPlaced(desk, Decor::mat) ? ArtGeometry::kMatLift : 0;
}

double DeskScene::pop(Decor slot, const DeskSceneState& state, bool reduceMotion)
{
    if (reduceMotion)
        return 0;
    if (slot == Decor::keys && state.typing)
        return kTypingPress;
    if (slot == Decor::pet && state.petting)
        return kPettingJump;
    if (slot == Decor::garland || slot == Decor::paper)
        return 0;
    if (state.touching == slot)
        return slot == Decor::mouse ? kMousePress : kTouchHop;
    return 0;
}

// ---- state ----

void DeskScene::Art::show(bool shown, bool paper, Instant at, const Transition& curve)
{
    opacity.setTarget(shown ? 1 : 0, at, curve);
    scale.setTarget(shown || paper ? 1 : kRemoveScale, at, curve);
    drop.setTarget(0, at, curve);
}

bool DeskScene::Art::isSettled(Instant at) const
{
    return opacity.isSettled(at) && scale.isSettled(at) && drop.isSettled(at);
}

void DeskScene::update(const DeskSceneState& state, const FrameContext& frame, Instant at,
                       const Transition& transition)
{
    const bool moving = m_started && frame.motion();
    const Transition carried = moving ? transition : Transition::none();
    for (Decor slot : kAllDecor)
        updateSlot(slot, state, frame.reduceMotion, moving, at, carried);

    m_towerOpacity.setTarget(state.dropping ? kDroppingOpacity : 1, at, carried);
    TowerState tower;
    tower.desk = state.desk;
    tower.installed = state.installed;
    tower.spinning = state.spinning;
    tower.illuminated = state.desk.powered;
    m_tower.update(tower, frame, at, moving ? transition : Transition::none());

    // The lights keep their start while the garland stays; a garland placed again starts anew.
    if (const auto garland = state.desk.choice(Decor::garland)) {
        const int style = static_cast<int>(std::clamp<std::int64_t>(*garland, 0, kVariantsPerSlot - 1));
        if (!m_lights)
            m_lights.emplace(style, state.desk.mood, state.touching == Decor::garland);
        m_lights->setStyle(style);
        m_lights->setMood(state.desk.mood);
        m_lights->setTapped(state.touching == Decor::garland);
    } else {
        m_lights.reset();
    }

    // A new reading alone, once a second, changes nothing but the clocks' faces: the
    // layers and their images stay, and only the faces' keys follow the readings.
    DeskSceneState withReading = m_state;
    withReading.reading = state.reading;
    const bool readingOnly = m_started && withReading == state && m_state.reading.has_value() == state.reading.has_value()
        && m_reduceMotion == frame.reduceMotion;
    m_reduceMotion = frame.reduceMotion;
    m_state = state;
    // Which scene the monitor shows follows the desk alone, and working it out evaluates
    // the build; every frame asks for it several times.
    m_shown = state.desk.shownScene();
    ++m_readings;
    if (!readingOnly)
        ++m_stateVersion;
    m_started = true;
    prune(at);
}

void DeskScene::updateSlot(Decor slot, const DeskSceneState& state, bool reduceMotion, bool moving, Instant at,
                           const Transition& transition)
{
    SlotMotion& slotMotion = motion(slot);
    const std::optional<std::int64_t> choice = state.desk.choice(slot);
    const std::optional<int> variant =
        choice ? std::optional<int>(static_cast<int>(std::clamp<std::int64_t>(*choice, 0, kVariantsPerSlot - 1)))
               : std::nullopt;
    const Transition placing = moving ? kPlacing : Transition::none();

    const bool paper = slot == Decor::paper;
    for (Art& art : slotMotion.arts)
        art.show(variant == art.variant, paper, at, placing);
    if (variant && std::ranges::none_of(slotMotion.arts, [&](const Art& art) { return art.variant == *variant; })) {
        // A placed object starts unseen, small and high; the wallpaper only unseen.
        Art art{*variant, AnimatedValue(0), AnimatedValue(paper ? 1 : kInsertScale),
                AnimatedValue(paper ? 0 : -kInsertDrop)};
        art.show(true, paper, at, placing);
        slotMotion.arts.push_back(art);
    }
    slotMotion.shadow.setTarget(variant ? 1 : 0, at, placing);
    slotMotion.lift.setTarget(matLift(slot, state.desk), at, moving ? kLifting : Transition::none());

    // The touch has a spring of its own; the other moves (the pet's jump, the keys pressed)
    // follow whatever the change carried.
    const bool touched = state.touching == slot;
    const bool touchChanged = touched != slotMotion.touched;
    slotMotion.touched = touched;
    slotMotion.pop.setTarget(pop(slot, state, reduceMotion), at,
                             moving ? (touchChanged ? kTouching : transition) : Transition::none());
}

void DeskScene::prune(Instant at)
{
    for (SlotMotion& slotMotion : m_slots) {
        std::erase_if(slotMotion.arts, [&](const Art& art) { return art.isGone(at); });
    }
}

bool DeskScene::slotMoving(Decor slot, Instant at) const
{
    const SlotMotion& slotMotion = motion(slot);
    if (!slotMotion.shadow.isSettled(at) || !slotMotion.lift.isSettled(at) || !slotMotion.pop.isSettled(at))
        return true;
    return std::ranges::any_of(slotMotion.arts, [&](const Art& art) { return !art.isSettled(at); });
}

bool DeskScene::isMoving(Instant at) const
{
    if (m_tower.isMoving(at) || !m_towerOpacity.isSettled(at))
        return true;
    return std::ranges::any_of(kAllDecor, [&](Decor slot) { return slotMoving(slot, at); });
}

std::optional<DeskTimeline> DeskScene::timeline(const FrameContext& frame, Instant at) const
{
    if (isMoving(at))
        return DeskTimeline{kTransitionRate, std::nullopt};
    if (!frame.motion())
        return std::nullopt;
    double rate = 0;
    if (m_tower.showsFans())
        rate = std::max(rate, DeskTimeline::kFanRate);
    if (m_lights)
        rate = std::max(rate, DeskTimeline::kLightsRate);
    const Desk& desk = m_state.desk;
    const bool sleeping = desk.choice(Decor::pet) == 0 && !m_state.petting;
    if (isPlaced(desk, Decor::mug) || sleeping)
        rate = std::max(rate, DeskTimeline::kAmbienceRate);
    if (m_shown)
        rate = std::max(rate, DeskTimeline::kMonitorRate);
    if (rate == 0)
        return std::nullopt;
    return DeskTimeline{rate, frame.miniTimelineStart};
}

// ---- layers ----

bool DeskScene::hasOverlay(Decor slot) const
{
    switch (slot) {
    case Decor::screen: return m_shown.has_value();
    case Decor::timer:
    case Decor::clock: return true;
    default: return false;
    }
}

bool DeskScene::overlayMoves(Decor slot, const FrameContext& frame) const
{
    // Clock faces follow the reading, which changes every second; the monitor moves with
    // the frame.
    return slot != Decor::screen || frame.motion();
}

void DeskScene::paintOverlay(QPainter& painter, QSizeF scene, Decor slot, int variant, const FrameContext& frame) const
{
    if (slot == Decor::screen) {
        const std::optional<MonitorScene> shown = m_shown;
        if (!shown)
            return;
        // One face for the scene's life keeps the picture it painted last: a host redrawing
        // for the fans paints each monitor frame only once.
        if (!m_face || m_face->scene() != *shown || m_face->animate() != frame.motion())
            m_face.emplace(*shown, frame.motion());
        m_face->paint(painter, scene, frame);
        return;
    }
    if (slot != Decor::timer && slot != Decor::clock)
        return;
    clockFace(slot, variant).paint(painter, QRectF(QPointF(), scene), m_state.reading.value_or(frame.now));
}

ClockFace DeskScene::clockFace(Decor slot, int variant) const
{
    // The timer always shows the desk's focus timer; the clock shows it only when no timer
    // is placed, and the time of day otherwise.
    const Desk& desk = m_state.desk;
    const bool table = slot == Decor::timer;
    const FocusSession session = table || !isPlaced(desk, Decor::timer) ? desk.focusSession() : FocusSession{};
    return ClockFace(variant, table, session);
}

QString DeskScene::clockShown(Decor slot, int variant, const FrameContext& frame) const
{
    return clockFace(slot, variant).shownAt(m_state.reading.value_or(frame.now));
}

void DeskScene::paintArt(QPainter& painter, QSizeF scene, Decor slot, const Art& art, double pop, Instant at,
                         const FrameContext* overlayFrame) const
{
    const Mood mood = m_state.desk.mood;
    const QString name = ResourceNames::decor(slot, mood, art.variant);
    const std::optional<QRectF> placed = LayerImage(name, scene, m_art->anchors(), m_art->sprites()).frame();
    const double opacity = std::clamp(art.opacity.value(at), 0.0, 1.0);
    if (opacity <= 0)
        return;
    const double scale = art.scale.value(at);
    const double drop = art.drop.value(at) * scene.height();
    const QPointF pivot = placed ? placed->center() : QPointF(scene.width() / 2, scene.height() / 2);

    const PainterState state(painter);
    painter.setOpacity(painter.opacity() * opacity);
    painter.translate(0, pop + drop);
    if (scale != 1) {
        painter.translate(pivot);
        painter.scale(scale, scale);
        painter.translate(-pivot);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    }
    if (placed) {
        const PixelGrid grid(painter);
        const double pixelScale = grid.scale();
        const QSize pixels = PixelGrid(pixelScale).pixels(placed->size());
        if (isWall(slot) && slot != Decor::paper) {
            const RenderCache::Entry entry = wallArt(m_art->renders(), name, pixels, pixelScale, slot, mood, scene.width());
            if (!entry.image.isNull()) {
                const QPointF corner = grid.snap(placed->topLeft()) - QPointF(entry.origin) / pixelScale;
                grid.draw(painter, QRectF(corner, entry.image.deviceIndependentSize()), entry.image);
            }
        } else {
            grid.draw(painter, grid.snap(*placed), m_art->renders().art(name, pixels, pixelScale));
        }
    }
    if (overlayFrame && hasOverlay(slot))
        paintOverlay(painter, scene, slot, art.variant, *overlayFrame);
}

void DeskScene::paintSlot(QPainter& painter, QSizeF scene, Decor slot, Instant at, const FrameContext* overlayFrame) const
{
    const SlotMotion& slotMotion = motion(slot);
    const PainterState state(painter);
    painter.translate(0, -slotMotion.lift.value(at) * scene.width());
    if (!isWall(slot)) {
        const double shadow = std::clamp(slotMotion.shadow.value(at), 0.0, 1.0);
        if (shadow > 0) {
            const PainterState faded(painter);
            painter.setOpacity(painter.opacity() * shadow);
            ContactShadow(slot, m_state.desk.mood).paint(painter, scene, m_art->renders());
        }
    }
    const double pop = slotMotion.pop.value(at) * scene.height();
    for (const Art& art : slotMotion.arts)
        paintArt(painter, scene, slot, art, pop, at, overlayFrame);
}

QRectF DeskScene::slotBounds(Decor slot, QSizeF scene, Instant at) const
{
    const SlotMotion& slotMotion = motion(slot);
    const double lift = slotMotion.lift.value(at) * scene.width();
    const double pop = slotMotion.pop.value(at) * scene.height();
    QRectF bounds;
    if (!isWall(slot))
        bounds = ContactShadow(slot, m_state.desk.mood).bounds(scene);
    // A wall object's shadow reaches its blur and its offset beyond the art.
    const double depth = (slot == Decor::shelf ? kShelfShadowDepth : kWallShadowDepth) * scene.width();
    const double reach = isWall(slot) && slot != Decor::paper ? 3 * depth + depth + kWallShadowShift * scene.width() + 1 : 1;
    for (const Art& art : slotMotion.arts) {
        const std::optional<QRectF> placed =
            LayerImage(ResourceNames::decor(slot, m_state.desk.mood, art.variant), scene, m_art->anchors(),
                       m_art->sprites())
                .frame();
        if (placed)
            bounds |= placed->translated(0, pop).adjusted(-reach, -reach, reach, reach);
    }
    return bounds.translated(0, -lift);
}

void DeskScene::addSlot(std::vector<Layer>& layers, Decor slot, QSizeF scene, const FrameContext& frame, Instant at,
                        bool cacheable) const
{
    const SlotMotion& slotMotion = motion(slot);
    if (slotMotion.arts.empty() && slotMotion.shadow.value(at) <= 0)
        return;
    if (!cacheable || slotMoving(slot, at)) {
        // While it moves, the slot is drawn whole on every frame, its faces moving with it.
        layers.push_back({QString(),
                          [this, slot](QPainter& painter, QSizeF size, const FrameContext& frame, Instant at) {
                              paintSlot(painter, size, slot, at, &frame);
                          },
                          QRectF(), false});
        return;
    }
    if (slotMotion.settledVersion != m_stateVersion || slotMotion.settledScene != scene) {
        QString key = QStringLiteral("%1:%2:%3:%4:%5")
                          .arg(rawValue(slot))
                          .arg(rawValue(m_state.desk.mood))
                          .arg(keyNumber(slotMotion.lift.value(at)))
                          .arg(keyNumber(slotMotion.pop.value(at)))
                          .arg(keyNumber(slotMotion.shadow.value(at)));
        for (const Art& art : slotMotion.arts)
            key += QStringLiteral(":%1").arg(art.variant);
        slotMotion.settledKey = key;
        slotMotion.settledBounds = slotBounds(slot, scene, at);
        slotMotion.settledVersion = m_stateVersion;
        slotMotion.settledScene = scene;
    }
    const QString& key = slotMotion.settledKey;
    const QRectF bounds = slotMotion.settledBounds;
    layers.push_back({key,
                      [this, slot](QPainter& painter, QSizeF size, const FrameContext&, Instant at) {
                          paintSlot(painter, size, slot, at, nullptr);
                      },
                      bounds.isEmpty() ? QRectF(0, 0, 1, 1) : bounds, false});
    if (!hasOverlay(slot))
        return;
    const double lift = slotMotion.lift.value(at);
    const double pop = slotMotion.pop.value(at);
    if (slotMotion.faceVersion != m_stateVersion || slotMotion.faceMotion != frame.motion()
        || slotMotion.faceKeys.size() != slotMotion.arts.size()) {
        slotMotion.faceKeys.clear();
        for (const Art& art : slotMotion.arts) {
            QString faceKey;
            bool alone = false;
            if (!overlayMoves(slot, frame)) {
                const std::optional<MonitorScene> shown = m_shown;
                faceKey = QStringLiteral("face:%1:%2:%3")
                              .arg(shown ? rawValue(*shown) : QString())
                              .arg(keyNumber(lift))
                              .arg(keyNumber(pop));
            } else if (slot != Decor::screen && m_state.reading) {
                // A clock face shows the reading and the desk's timer, so it stands still
                // from one state to the next; it keeps an image of its own, made again once
                // a second, while the fans redraw around it.
                faceKey = QStringLiteral("%1%2:%3:%4:%5:")
                              .arg(kClockFaceKey)
                              .arg(rawValue(slot))
                              .arg(art.variant)
                              .arg(keyNumber(lift))
                              .arg(keyNumber(pop));
                alone = true;
            }
            slotMotion.faceKeys.emplace_back(faceKey, alone);
        }
        slotMotion.faceVersion = m_stateVersion;
        slotMotion.faceMotion = frame.motion();
    }
    for (std::size_t index = 0; index < slotMotion.arts.size(); ++index) {
        const int variant = slotMotion.arts[index].variant;
        const auto paintFace = [this, slot, variant, lift, pop](QPainter& painter, QSizeF size,
                                                                const FrameContext& frame, Instant) {
            const PainterState state(painter);
            painter.translate(0, pop * size.height() - lift * size.width());
            paintOverlay(painter, size, slot, variant, frame);
        };
        const auto& [faceKey, alone] = slotMotion.faceKeys[index];
        // Faces lie on their object's art. The monitor's face paints only its glass and its
        // power light: a frame that redraws around the monitor but not there (a step of the
        // lights above it) leaves the face out.
        QRectF faceBounds = bounds.isEmpty() ? QRectF(0, 0, 1, 1) : bounds;
        if (slot == Decor::screen)
            faceBounds = MonitorFace::paintedArea(scene).translated(0, pop * scene.height() - lift * scene.width());
        // A clock face's key ends in what it shows.
        if (alone) {
            layers.push_back({faceKey + clockShown(slot, variant, frame), paintFace, faceBounds, true, {},
                              std::pair(slot, variant)});
        } else {
            layers.push_back({faceKey, paintFace, faceBounds, false});
        }
    }
}

void DeskScene::paintTower(QPainter& painter, QSizeF scene, const FrameContext& frame, Instant at)
{
    const QRectF square = towerSquare(scene);
    const Tint tint = Tint::forMood(m_state.desk.mood);
    const double opacity = std::clamp(m_towerOpacity.value(at), 0.0, 1.0);
    if (opacity >= 1) {
        m_tower.paint(painter, square, frame, at, tint);
        return;
    }
    if (opacity <= 0)
        return;
    // A faded tower fades as one picture: its fans must not show the case through them.
    const PixelGrid grid(painter);
    const QRectF area = grid.snap(square);
    QImage layer(PixelGrid(grid.scale()).pixels(area.size()), QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull())
        return;
    layer.fill(Qt::transparent);
    layer.setDevicePixelRatio(grid.scale());
    {
        QPainter layerPainter(&layer);
        layerPainter.translate(-area.topLeft());
        m_tower.paint(layerPainter, area, frame, at, tint);
    }
    const PainterState state(painter);
    painter.setOpacity(painter.opacity() * opacity);
    grid.draw(painter, area, layer);
}

const DeskScene::Fixed& DeskScene::fixed(QSizeF scene) const
{
    if (!m_fixed || m_fixed->scene != scene || m_fixed->version != m_stateVersion) {
        const Mood mood = m_state.desk.mood;
        Fixed made;
        made.scene = scene;
        made.version = m_stateVersion;
        made.baseKey = QStringLiteral("base%1").arg(rawValue(mood));
        made.towerShadowKey = QStringLiteral("tower-shadow:%1").arg(rawValue(mood));
        made.towerShadow = ContactShadow(std::nullopt, mood).bounds(scene);
        m_fixed = std::move(made);
    }
    return *m_fixed;
}

QString DeskScene::lightsKey(const FrameContext& frame) const
{
    return (kLightsKey + QStringLiteral("%1:%2:%3:%4"))
        .arg(m_lights->style())
        .arg(rawValue(m_lights->mood()))
        .arg(m_lights->tapped() ? 1 : 0)
        .arg(lightsDate(frame), 0, 'f', 4);
}

double DeskScene::lightsDate(const FrameContext& frame)
{
    return frame.motion() ? frame.frameDate(DeskTimeline::kLightsRate).sinceReference : 0;
}

const std::vector<DeskScene::Layer>& DeskScene::liveLayers(QSizeF scene, const FrameContext& frame, Instant at)
{
    // While nothing moves, every frame draws the same layers, which paint the frame they are
    // handed: they are made once per state, scene size and wish for motion, and only the
    // lights' key follows the frame.
    const bool settled = !isMoving(at);
    if (settled && m_liveLayers && m_liveLayers->scene == scene && m_liveLayers->version == m_stateVersion
        && m_liveLayers->motion == frame.motion()) {
        if (m_liveLayers->lights && m_liveLayers->lightsDate != lightsDate(frame)) {
            m_liveLayers->layers[*m_liveLayers->lights].key = lightsKey(frame);
            m_liveLayers->lightsDate = lightsDate(frame);
        }
        if (m_liveLayers->readings != m_readings) {
            for (const std::size_t face : m_liveLayers->faces) {
                Layer& layer = m_liveLayers->layers[face];
                const auto [slot, variant] = *layer.clock;
                layer.key = layer.key.left(layer.key.lastIndexOf(QLatin1Char(':')) + 1)
                    + clockShown(slot, variant, frame);
            }
            m_liveLayers->readings = m_readings;
        }
        return m_liveLayers->layers;
    }
    LiveLayers made{scene, m_stateVersion, frame.motion(), layers(scene, frame, at, true), std::nullopt,
                    lightsDate(frame), {}, m_readings};
    for (std::size_t index = 0; index < made.layers.size(); ++index) {
        if (made.layers[index].alone && made.layers[index].key.startsWith(kLightsKey))
            made.lights = index;
        if (made.layers[index].clock)
            made.faces.push_back(index);
    }
    m_liveLayers = std::move(made);
    // Layers made while something moves hold that moment's values: they serve one frame.
    if (!settled)
        m_liveLayers->version = 0;
    return m_liveLayers->layers;
}

std::vector<DeskScene::Layer> DeskScene::layers(QSizeF scene, const FrameContext& frame, Instant at, bool cacheable)
{
    std::vector<Layer> result;
    const Desk& desk = m_state.desk;
    const Mood mood = desk.mood;

    const Fixed& still = fixed(scene);
    result.push_back({still.baseKey,
                      [mood, renders = &m_art->renders()](QPainter& painter, QSizeF size, const FrameContext&, Instant) {
                          const PixelGrid grid(painter);
                          const QRectF area = grid.snap(QRectF(QPointF(), size));
                          const QSize pixels = PixelGrid(grid.scale()).pixels(area.size());
                          const QImage room = renders->art(ResourceNames::base(mood), pixels, grid.scale());
                          grid.draw(painter, area, room);
                      },
                      QRectF(), false});
    for (Decor slot : kWallLayers)
        addSlot(result, slot, scene, frame, at, cacheable);

    if (m_lights) {
        // The bulbs change only on the lights' own frames, fewer than a host redraws for
        // the fans, so each of their frames is kept as an image until the next one. On the
        // mini desk's shared timeline every frame is one of theirs, and an image kept would
        // serve no other: they are drawn straight onto the frame.
        const QString key = cacheable && !frame.miniTimelineStart ? lightsKey(frame) : QString();
        QRectF bulbs;
        const double reach = StringLights::bulbRadius(StringLights::kTappedScale, scene) + 1;
        for (int index = 0; index < ArtGeometry::kBulbCount; ++index) {
            const QPointF centre = m_lights->bulbCentre(index, scene);
            bulbs |= QRectF(centre.x() - reach, centre.y() - reach, 2 * reach, 2 * reach);
        }
        result.push_back({key,
                          [this](QPainter& painter, QSizeF size, const FrameContext& frame, Instant) {
                              m_lights->paint(painter, QRectF(QPointF(), size), frame, m_art->renders());
                          },
                          bulbs, true});
    }

    for (Decor slot : kBackLayers)
        addSlot(result, slot, scene, frame, at, cacheable);

    if (desk.installedOption(Part::chassis)) {
        const ContactShadow shadow(std::nullopt, mood);
        result.push_back({still.towerShadowKey,
                          [shadow, renders = &m_art->renders()](QPainter& painter, QSizeF size, const FrameContext&,
                                                                Instant) { shadow.paint(painter, size, *renders); },
                          still.towerShadow, false});
        // The tower keeps its own image of case and parts; drawing it is one blit and the fans.
        result.push_back({QString(),
                          [this](QPainter& painter, QSizeF size, const FrameContext& frame, Instant at) {
                              paintTower(painter, size, frame, at);
                          },
                          towerSquare(scene).adjusted(-1, -1, 1, 1), false,
                          [this](QSizeF size, Instant at) {
                              // A faded tower lets what lies beneath show through.
                              if (m_towerOpacity.value(at) < 1)
                                  return QRegion();
                              return m_tower.opaqueArea(towerSquare(size), m_pixelScale,
                                                        Tint::forMood(m_state.desk.mood));
                          }});
    }

    for (Decor slot : kFrontLayers)
        addSlot(result, slot, scene, frame, at, cacheable);

    const bool sleeping = desk.choice(Decor::pet) == 0 && !m_state.petting;
    if (frame.motion()) {
        // The mug's steam and the pet's letters lie far apart, the letters across the desk
        // from the steam: each is a layer of its own, so that a frame redrawn near one of
        // them (the fans, the monitor) leaves the other undrawn.
        for (const Ambience ambience : {Ambience(isPlaced(desk, Decor::mug), m_state.hot, false),
                                        Ambience(false, m_state.hot, sleeping)}) {
            if (!ambience.steam() && !ambience.sleeping())
                continue;
            result.push_back({QString(),
                              [ambience](QPainter& painter, QSizeF size, const FrameContext& frame, Instant) {
                                  ambience.paint(painter, QRectF(QPointF(), size), frame);
                              },
                              ambienceArea(ambience.steam(), ambience.hot(), ambience.sleeping(), scene).adjusted(-1, -1, 1, 1),
                              false});
        }
    }
    return result;
}

QRectF DeskScene::ambienceArea(bool steam, bool hot, bool sleeping, QSizeF scene) const
{
    if (!m_ambienceArea || m_ambienceArea->scene != scene || m_ambienceArea->steam != steam ||
        m_ambienceArea->hot != hot || m_ambienceArea->sleeping != sleeping)
        m_ambienceArea = AmbienceArea{scene, steam, hot, sleeping, Ambience(steam, hot, sleeping).area(scene)};
    return m_ambienceArea->area;
}

namespace {

// An area of a scene fitted at the rectangle, in whole pixels of the rectangle's
// coordinates: snapping moves the drawing by up to a pixel, antialiasing reaches one more.
QRect placed(const QRectF& fitted, const QRectF& area)
{
    constexpr double kMargin = 2;
    return area.translated(fitted.topLeft()).adjusted(-kMargin, -kMargin, kMargin, kMargin).toAlignedRect();
}

// The rectangles as one region, those that overlap or lie close drawn as one: a host
// clips, clears and flushes a few whole rectangles for less than the stair of rows their
// exact union makes, and drawing the pixels between them again leaves them as they were.
QRegion joined(std::vector<QRect> rects)
{
    const auto area = [](const QRect& rect) { return static_cast<qint64>(rect.width()) * rect.height(); };
    for (std::size_t index = 0; index < rects.size(); ++index) {
        for (std::size_t other = index + 1; other < rects.size();) {
            const QRect both = rects[index].united(rects[other]);
            if (4 * area(both) > 5 * (area(rects[index]) + area(rects[other]))) {
                ++other;
                continue;
            }
            // Grown, it may now take in one it passed over.
            rects[index] = both;
            rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(other));
            other = index + 1;
        }
    }
    QRegion region;
    for (const QRect& rect : rects)
        region += rect;
    return region;
}

} // namespace

QRegion DeskScene::faceRegion(const QRectF& bounds, Instant at) const
{
    const QRectF fitted = sceneRect(bounds);
    if (fitted.isEmpty() || !m_started)
        return {};
    QRegion region;
    for (Decor slot : {Decor::timer, Decor::clock}) {
        if (!motion(slot).arts.empty())
            region += placed(fitted, slotBounds(slot, fitted.size(), at));
    }
    return region;
}

QRegion DeskScene::opaqueRegion(const QRectF& bounds, double scale) const
{
    const QRectF fitted = sceneRect(bounds);
    if (fitted.isEmpty() || !m_started || !(scale > 0))
        return {};
    const Mood mood = m_state.desk.mood;
    if (!m_opaque || m_opaque->size != fitted.size() || m_opaque->scale != scale || m_opaque->mood != mood) {
        const PixelGrid grid(scale);
        const QSize pixels = grid.pixels(fitted.size());
        const QImage room = m_art->renders()
                                .art(ResourceNames::base(mood), pixels, scale)
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // A point counts when every pixel it touches is opaque; the drawing is snapped to
        // the pixels by up to one, so a point more is left off all round. The pixels a
        // point touches span a few columns and rows, so the test runs in two passes over
        // counts of pixels that are not opaque: first each row's columns under each point,
        // then each column's rows.
        const int width = static_cast<int>(std::floor(fitted.width()));
        const int height = static_cast<int>(std::floor(fitted.height()));
        const auto first = [scale](int point, int limit) {
            return std::min(limit, static_cast<int>(std::floor((point - 1) * scale)));
        };
        const auto last = [scale](int point, int limit) { return std::min(limit, static_cast<int>(std::ceil((point + 2) * scale))); };
        // Rows of runs, top to bottom and left to right, as a region takes them whole.
        std::vector<QRect> runs;
        if (!room.isNull() && width > 2 && height > 2) {
            const int columns = room.width();
            const int rows = room.height();
            // For each row of pixels and each point across, whether the row's pixels under
            // the point are all opaque, counted down the rows: unclear[(py + 1) * width + x]
            // is how many of the rows up to py have a pixel under point x that is not.
            std::vector<int> unclear(static_cast<std::size_t>(rows + 1) * static_cast<std::size_t>(width), 0);
            std::vector<int> seen(static_cast<std::size_t>(columns) + 1);
            for (int py = 0; py < rows; ++py) {
                const auto* line = reinterpret_cast<const QRgb*>(room.constScanLine(py));
                for (int px = 0; px < columns; ++px)
                    seen[static_cast<std::size_t>(px) + 1] = seen[static_cast<std::size_t>(px)] + (qAlpha(line[px]) != 255 ? 1 : 0);
                const std::size_t above = static_cast<std::size_t>(py) * static_cast<std::size_t>(width);
                const std::size_t here = above + static_cast<std::size_t>(width);
                for (int x = 1; x < width - 1; ++x) {
                    const int left = first(x, columns);
                    const int right = last(x, columns);
                    const bool open = right > left && seen[static_cast<std::size_t>(right)] != seen[static_cast<std::size_t>(left)];
                    unclear[here + static_cast<std::size_t>(x)] = unclear[above + static_cast<std::size_t>(x)] + (open ? 1 : 0);
                }
            }
            const auto opaquePoint = [&](int x, int y) {
                if (x < 1 || y < 1 || x >= width - 1 || y >= height - 1)
                    return false;
                const int top = first(y, rows);
                const int bottom = last(y, rows);
                if (bottom <= top)
                    return true;
                return unclear[static_cast<std::size_t>(bottom) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]
                    == unclear[static_cast<std::size_t>(top) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
            };
            for (int y = 0; y < height; ++y) {
                int run = -1;
                for (int x = 0; x <= width; ++x) {
                    const bool opaque = x < width && opaquePoint(x, y);
                    if (opaque && run < 0)
                        run = x;
                    if (!opaque && run >= 0) {
                        runs.emplace_back(run, y, x - run, 1);
                        run = -1;
                    }
                }
            }
        }
        QRegion region;
        region.setRects(runs.data(), static_cast<int>(runs.size()));
        m_opaque = Opaque{fitted.size(), scale, mood, region};
    }
    // The fitted corner's fraction of a point is within the point left off.
    return m_placedOpaque.of(m_opaque->region, QPoint(static_cast<int>(std::ceil(fitted.left())),
                                                      static_cast<int>(std::ceil(fitted.top()))));
}

void DeskScene::animatedAreas(const QRectF& bounds, const FrameContext& frame, Instant at, std::optional<Date> since,
                              const std::function<void(const QRect&, bool joinable)>& add) const
{
    const QRectF fitted = sceneRect(bounds);
    if (fitted.isEmpty() || !m_started)
        return;
    const auto place = [&fitted, &add](const QRectF& area, bool joinable = true) { add(placed(fitted, area), joinable); };
    if (isMoving(at)) {
        place(QRectF(QPointF(), fitted.size()));
        return;
    }
    if (!frame.motion())
        return;
    // A layer changes only on the frames of its own rate.
    FrameContext before = frame;
    if (since)
        before.now = *since;
    const auto changed = [&](double rate) { return !since || frame.frameDate(rate) != before.frameDate(rate); };
    const QSizeF scene = fitted.size();
    const Desk& desk = m_state.desk;
    if (m_tower.showsFans() && changed(DeskTimeline::kFanRate)) {
        // The fans' images are made for the pixel ratio the scene was last drawn at.
        for (const QRectF& area : m_tower.fanAreas(towerSquare(scene), m_pixelScale, Tint::forMood(desk.mood)))
            place(area);
    }
    // Touched bulbs stand still. The bulbs are kept out of the joining: the garland sags,
    // so one rectangle around all of them would take in twice the wall they change, and
    // the top of the monitor's glass, whose face would be drawn again for nothing.
    if (m_lights && !m_lights->tapped() && changed(DeskTimeline::kLightsRate)) {
        for (const QRectF& area : lightsAreas(scene))
            place(area, false);
    }
    // The monitor's new frame lies on its glass, which rides on the monitor's art.
    const SlotMotion& screen = motion(Decor::screen);
    if (m_shown && !screen.arts.empty() && changed(DeskTimeline::kMonitorRate)) {
        const double shift = screen.pop.value(at) * scene.height() - screen.lift.value(at) * scene.width();
        place(MonitorFace::glassArea(scene).translated(0, shift));
    }
    // A step of the steam and the letters wipes the motes of the frame before and draws
    // those of the frame now; without the frame before, everywhere they may be.
    const bool sleeping = desk.choice(Decor::pet) == 0 && !m_state.petting;
    if ((isPlaced(desk, Decor::mug) || sleeping) && changed(DeskTimeline::kAmbienceRate)) {
        const Ambience ambience(isPlaced(desk, Decor::mug), m_state.hot, sleeping);
        if (since) {
            for (const Date step : {before.frameDate(DeskTimeline::kAmbienceRate), frame.frameDate(DeskTimeline::kAmbienceRate)}) {
                for (const QRectF& mote : ambience.drawn(Ambience::time(step), scene))
                    place(mote);
            }
        } else {
            place(ambienceArea(ambience.steam(), ambience.hot(), ambience.sleeping(), scene));
        }
    }
}

QRegion DeskScene::animatedRegion(const QRectF& bounds, const FrameContext& frame, Instant at,
                                  std::optional<Date> since) const
{
    std::vector<QRect> region;
    QRegion apart;
    animatedAreas(bounds, frame, at, since, [&](const QRect& rect, bool joinable) {
        if (joinable)
            region.push_back(rect);
        else
            apart += rect;
    });
    return joined(std::move(region)) + apart;
}

QRect DeskScene::animatedBounds(const QRectF& bounds, const FrameContext& frame, Instant at,
                                std::optional<Date> since) const
{
    QRect united;
    animatedAreas(bounds, frame, at, since, [&united](const QRect& rect, bool) { united |= rect; });
    return united;
}

const std::vector<QRectF>& DeskScene::lightsAreas(QSizeF scene) const
{
    const int style = m_lights->style();
    if (m_lightsAreas && m_lightsAreas->scene == scene && m_lightsAreas->style == style)
        return m_lightsAreas->areas;
    // Touched bulbs stand still; the others swell and shrink within their deepest twinkle,
    // and each bulb's image reaches a few pixels past its glow.
    const double reach = StringLights::bulbRadius(1 + StringLights::kTwinkleDepth, scene) + 3;
    const auto bulb = [&](int index) {
        const QPointF centre = m_lights->bulbCentre(index, scene);
        return QRectF(centre.x() - reach, centre.y() - reach, 2 * reach, 2 * reach);
    };
    const auto area = [](const QRegion& region) {
        qint64 sum = 0;
        for (const QRect& rect : region)
            sum += static_cast<qint64>(rect.width()) * rect.height();
        return sum;
    };
    // Neighbouring bulbs along the string share a rectangle while it takes in little more
    // than their own squares: a few rectangles rather than a stair of rows.
    std::vector<QRectF> areas;
    QRegion squares;
    for (int index = 0; index < ArtGeometry::kBulbCount; ++index) {
        const QRectF square = bulb(index);
        if (!areas.empty()) {
            const QRectF both = areas.back() | square;
            const QRegion covered = squares + square.toAlignedRect();
            if (5 * area(QRegion(both.toAlignedRect())) <= 6 * area(covered)) {
                areas.back() = both;
                squares = covered;
                continue;
            }
        }
        areas.push_back(square);
        squares = QRegion(square.toAlignedRect());
    }
    m_lightsAreas = LightsAreas{scene, style, std::move(areas)};
    return m_lightsAreas->areas;
}

void DeskScene::releaseImages()
{
    m_segments.clear();
    m_segments.shrink_to_fit();
    m_tower.releaseImages();
    if (m_lights)
        m_lights->releaseImages();
    if (m_face)
        m_face->releaseImages();
}

void DeskScene::paintLayers(QPainter& painter, QSizeF scene, const std::vector<Layer>& layers,
                            const FrameContext& frame, Instant at)
{
    const PixelGrid grid(painter);
    const double scale = grid.scale();
    const QSize pixels = PixelGrid(scale).pixels(scene);
    // A host redrawing a few animated areas clips the painter to them; what lies wholly
    // outside is neither drawn nor, for the still layers, made anew.
    const std::optional<QRegion> clip = painter.hasClipping() ? std::optional(painter.clipRegion()) : std::nullopt;
    // Where the topmost layer that hides what lies beneath it (the tower, around its fans)
    // covers the clip, the layers beneath it are not drawn: its opaque pixels replace
    // whatever they would have drawn there. Only a plain drawing over the pixels can count
    // on that.
    std::size_t covering = 0;
    std::optional<QRegion> open;
    const auto outside = [&](const QRectF& area, std::size_t layer) {
        const QRegion* within = open && layer < covering ? &*open : clip ? &*clip : nullptr;
        return within && !area.isEmpty() && !within->intersects(area.toAlignedRect().adjusted(-1, -1, 1, 1));
    };
    if (clip && painter.opacity() >= 1 && painter.compositionMode() == QPainter::CompositionMode_SourceOver) {
        for (std::size_t i = layers.size(); i-- > 0;) {
            if (!layers[i].opaque || outside(layers[i].bounds, i))
                continue;
            // What the cover leaves open of each of the clip's rectangles, as the smallest
            // rectangle around it: a cover's edge would otherwise cut it into a stair of rows.
            const QRegion opaque = layers[i].opaque(scene, at);
            if (!opaque.isEmpty() && clip->intersects(opaque.boundingRect())) {
                const QRegion uncovered = openRects(*clip, opaque);
                if (uncovered != *clip) {
                    // The clip in points may lie half a point off its pixels, and so may a
                    // clip set in points: what stays open reaches a point further, so that
                    // none of its pixels is lost at its edges. Growing every rectangle by a
                    // pixel each way is growing the region so: once sideways, then up and down,
                    // a handful of unions in place of one per rectangle.
                    const QRegion wide = uncovered.translated(-1, 0) | uncovered | uncovered.translated(1, 0);
                    QRegion grown = wide.translated(0, -1) | wide | wide.translated(0, 1);
                    covering = i;
                    open = std::move(grown);
                }
            }
            break;
        }
    }
    // The layers beneath are clipped to what the cover leaves open, until the cover.
    bool beneath = open && !open->isEmpty();
    if (beneath) {
        painter.save();
        painter.setClipRegion(*open, Qt::IntersectClip);
    }
    std::size_t segment = 0;
    std::size_t index = 0;
    while (index < layers.size()) {
        if (beneath && index >= covering) {
            painter.restore();
            beneath = false;
        }
        if (layers[index].key.isEmpty()) {
            if (!outside(layers[index].bounds, index)) {
                const PainterState state(painter);
                layers[index].paint(painter, scene, frame, at);
            }
            ++index;
            continue;
        }
        // A run of still layers becomes one cached image, cut to what it covers.
        std::size_t end = index + 1;
        if (!layers[index].alone) {
            while (end < layers.size() && !layers[end].key.isEmpty() && !layers[end].alone)
                ++end;
        }
        if (m_segments.size() <= segment)
            m_segments.resize(segment + 1);
        Segment& cached = m_segments[segment];
        // The segment's image covers only what its layers may paint.
        QRectF area;
        for (std::size_t i = index; i < end; ++i)
            area |= layers[i].bounds.isEmpty() ? QRectF(QPointF(), scene) : layers[i].bounds;
        if (outside(area, index)) {
            // Kept as it is, under its old key, until a drawing reaches it.
            ++segment;
            index = end;
            continue;
        }
        // The image stays while its layers, their order and the pixels stay the same.
        const bool same = cached.pixels == pixels && cached.scale == scale && cached.keys.size() == end - index
            && std::equal(cached.keys.begin(), cached.keys.end(), layers.begin() + static_cast<std::ptrdiff_t>(index),
                          [](const QString& kept, const Layer& layer) { return kept == layer.key; });
        if (!same) {
            const QRect pixelArea = QRectF(area.topLeft() * scale, area.size() * scale).toAlignedRect();
            cached.keys.clear();
            for (std::size_t i = index; i < end; ++i)
                cached.keys.push_back(layers[i].key);
            cached.pixels = pixels;
            cached.scale = scale;
            cached.origin = pixelArea.topLeft();
            cached.image = QImage(pixelArea.size(), QImage::Format_ARGB32_Premultiplied);
            if (!cached.image.isNull()) {
                cached.image.fill(Qt::transparent);
                cached.image.setDevicePixelRatio(scale);
                QPainter imagePainter(&cached.image);
                imagePainter.translate(-QPointF(pixelArea.topLeft()) / scale);
                for (std::size_t i = index; i < end; ++i) {
                    const PainterState state(imagePainter);
                    layers[i].paint(imagePainter, scene, frame, at);
                }
            }
        }
        if (!cached.image.isNull()) {
            const QPointF corner = QPointF(cached.origin) / scale;
            grid.draw(painter, QRectF(corner, cached.image.deviceIndependentSize()), cached.image);
        }
        ++segment;
        index = end;
    }
    if (beneath)
        painter.restore();
    m_segments.resize(segment);
}

void DeskScene::paint(QPainter& painter, const QRectF& bounds, const FrameContext& frame, Instant at)
{
    const QRectF fitted = sceneRect(bounds);
    if (fitted.isEmpty() || !m_started)
        return;
    prune(at);
    const PixelGrid grid(painter);
    m_pixelScale = grid.scale();
    const QRectF scene = grid.snap(fitted);
    const PainterState state(painter);
    painter.translate(scene.topLeft());
    paintLayers(painter, scene.size(), liveLayers(scene.size(), frame, at), frame, at);
}

void DeskScene::paintStill(QPainter& painter, const QRectF& bounds, const DeskSceneState& state, Date now,
                           ArtCaches& art)
{
    const FrameContext frame{now, Animated::No, false, std::nullopt};
    const Instant at{};
    DeskScene scene(art);
    scene.update(state, frame, at);
    const QRectF fitted = sceneRect(bounds);
    if (fitted.isEmpty())
        return;
    const PixelGrid grid(painter);
    const QRectF area = grid.snap(fitted);
    const std::vector<Layer> layers = scene.layers(area.size(), frame, at, false);
    {
        // Resampling the art, piece by piece, is most of a still drawing's time: a first run
        // onto a single pixel at the same scale finds which art at which sizes it draws, and
        // those are all resampled at once before the drawing is run for real. The first run
        // has a scene of its own, since layers keep what they drew from on their first paint.
        QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
        probe.setDevicePixelRatio(painter.device() ? painter.device()->devicePixelRatioF() : 1.0);
        RenderCache::Survey survey;
        {
            QPainter surveyed(&probe);
            surveyed.setTransform(painter.transform());
            surveyed.translate(area.topLeft());
            DeskScene first(art);
            first.update(state, frame, at);
            for (const Layer& layer : first.layers(area.size(), frame, at, false)) {
                const PainterState layerState(surveyed);
                layer.paint(surveyed, area.size(), frame, at);
            }
        }
        art.renders().prepareArt(survey.requests);
    }
    const PainterState guard(painter);
    painter.translate(area.topLeft());
    for (const Layer& layer : layers) {
        const PainterState layerState(painter);
        layer.paint(painter, area.size(), frame, at);
    }
}
