/*
 * Draws the lit fans, the pump light and the power light of a tower, keeping the still discs as
 * images so that a frame paints only the blades anew. paint() turns a frame into a time and a
 * boost, from which glow() and bladeAngle() derive the brightness and the turn, and sprites()
 * supplies the images for the square's size, pixel ratio, tint and parts. The images are looked up
 * first in the tower itself, then in a mutex-guarded cache shared between towers, and are made
 * when neither has them. areas() reports the rectangles of those same images, so it follows
 * whatever sprites() made.
 */
#include "scene/WorkingFans.h"

#include "scene/ArtGeometry.h"
#include "scene/FanBlades.h"
#include "scene/PainterState.h"
#include "scene/PixelGrid.h"
#include "scene/RectClips.h"

#include <QCache>
#include <QMutex>
#include <QMutexLocker>
#include <QPaintDevice>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace ArtGeometry;

namespace {

constexpr double kBladeAccentOpacity = 0.58;
constexpr double kBladeOpacity = 0.78;

// The radii from here to the hub's dot are in the fan's own units, before its size and slant are
// applied. They shrink in painting order, so each disc leaves a rim of the one below it.
constexpr double kHousingRadius = 0.805;
constexpr double kInnerRadius = 0.784;
constexpr double kInnerOpacity = 0.2;
constexpr double kHubRadius = 0.308;
constexpr double kHubCapRadius = 0.232;
constexpr double kHubDotRadius = 0.095;
constexpr double kHubDotOpacity = 0.85;
constexpr double kPumpCoreOpacity = 0.65;
constexpr double kPowerLightLift = 0.2;
// Builds whose still parts stay drawn: every tower on screen and a few recent ones.
constexpr int kSharedSprites = 12;


// Blends in a straight line per channel and drops alpha, so the result is opaque whatever went in.
// A red of 81 under 255 at opacity 0.2 gives 81 + 174 * 0.2, about 116.
QColor mixed(const QColor& under, const QColor& over, double opacity)
{
    const auto channel = [&](float a, float b) { return static_cast<float>(a + (b - a) * opacity); };
    return QColor::fromRgbF(channel(under.redF(), over.redF()), channel(under.greenF(), over.greenF()),
                            channel(under.blueF(), over.blueF()));
}

} // namespace

// The fans' parts that do not turn, drawn once per square, pixel ratio, tint and build as
// images in the square's pixels. Translucent fills larger than a few pixels are slow in Qt
// (it splits their spans over threads), so everything that a frame fills is opaque: the
// blades lie wholly on the housing, whose colour under them is one opaque colour, and their
// translucency is mixed into opaque colours; only the glows are images drawn with opacity.
struct WorkingFans::Sprites {
    struct Sprite {
        QImage image;
        // The image's top left, measured from the square's corner in the painter's units and not
        // in pixels, so the same images serve a square anywhere on screen.
        QPointF corner;
    };
    struct Fan {
        // Takes the fan's units to the square's, with the fan's size included; the blades are
        // painted through it on every frame.
        QTransform plane;
        Sprite glow;
        Sprite body;
        Sprite hub;
        FanBlades::Brushes blades;
        double rotation;
        // 1 or -1, multiplied with the common blade angle; -1 turns the fan against the others.
        double direction;
    };

    QString key;
    std::vector<Fan> fans;
    Sprite pumpGlow;
    Sprite pumpCore;
    Sprite lightGlow;
    Sprite lightCore;
};

namespace {

using Sprites = WorkingFans::Sprites;

// A disc of the radius in a fan's plane, rendered in the square's pixels.
Sprites::Sprite disc(const QTransform& plane, double radius, double scale, const std::function<void(QPainter&)>& paint)
{
    // QTransform applies the left factor first: the plane places the disc in the square, then the
    // scale takes it to pixels.
    const QTransform toPixels = plane * QTransform::fromScale(scale, scale);
    // One more pixel on each side leaves room for the antialiased edge, which would otherwise be
    // cut off at the image's border.
    const QRectF bounds = toPixels.mapRect(QRectF(-radius, -radius, 2 * radius, 2 * radius)).adjusted(-1, -1, 1, 1);
    const QRect pixels = bounds.toAlignedRect();
    QImage image(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    // A null image yields an empty sprite, which draw() and both area lists skip, so the other
    // parts still show.
    if (image.isNull())
        return {};
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setTransform(toPixels * QTransform::fromTranslate(-pixels.x(), -pixels.y()));
        paint(painter);
    }
    // Set only after painting: a painter opened on an image that already had the ratio would scale
    // by it a second time. The corner is divided by the same ratio, so pixel 15 at scale 2 becomes
    // 7.5.
    image.setDevicePixelRatio(scale);
    return {image, QPointF(pixels.topLeft()) / scale};
}

void fillDisc(QPainter& painter, double radius, const QColor& colour)
{
    painter.setBrush(colour);
    painter.drawEllipse(QPointF(0, 0), radius, radius);
}

void draw(QPainter& painter, const QPointF& origin, const Sprites::Sprite& sprite, double opacity = 1)
{
    if (sprite.image.isNull() || opacity <= 0)
        return;
    // Only the opacity changes: saving the painter's whole state for it costs more than
    // the drawing of a small sprite.
    const double before = painter.opacity();
    painter.setOpacity(std::min(opacity, 1.0));
    painter.drawImage(origin + sprite.corner, sprite.image);
    painter.setOpacity(before);
}

// Where the fans draw: each part within its glow's image.
std::vector<QRectF> drawnAreas(const Sprites& parts, QPointF origin)
{
    std::vector<QRectF> areas;
    const auto add = [&](const Sprites::Sprite& sprite) {
        if (!sprite.image.isNull())
            areas.emplace_back(origin + sprite.corner, sprite.image.deviceIndependentSize());
    };
    for (const Sprites::Fan& fan : parts.fans)
        add(fan.glow);
    add(parts.pumpGlow);
    add(parts.lightGlow);
    return areas;
}

// Maps a slanted x axis and an upright y axis into the square. The origin counts in tower units
// from the square's centre, so an origin of 0, 0 lands at side / 2 both ways.
QTransform plane(double side, double xx, double xy, Point origin)
{
    const double unit = side / kTowerUnits;
    return {xx * unit, xy * unit, 0, kUpright * unit, side / 2 + origin.x * unit, side / 2 + origin.y * unit};
}

} // namespace


void WorkingFans::setParts(int shell, std::optional<int> cooling, std::optional<int> graphics)
{
    m_shell = shell;
    m_cooling = cooling;
    m_graphics = graphics;
    // The kept areas are matched by side, scale and tint alone, so a change of parts has to drop
    // them here. The sprites need no reset, since the parts belong to what they are matched by.
    m_areas.reset();
}

void WorkingFans::setBoosted(bool boosted, Date now)
{
    // Only a change from false to true sets the start; repeating true on later calls does not
    // restart a boost that is running.
    if (boosted && !m_boosted)
        m_boostStart.setValue(now);
    m_boosted = boosted;
}

double WorkingFans::time(Date frame)
{
    // std::fmod keeps the sign of its input, so a date before the reference gives a negative rest:
    // -30 becomes 170. A date that is not finite gives 0, which keeps NaN out of the angle and the
    // glow.
    const double t = std::fmod(frame.sinceReference, kPeriod);
    if (!std::isfinite(t))
        return 0;
    return t < 0 ? t + kPeriod : t;
}

double WorkingFans::boost(Date frame) const
{
    // A frame dated before the boost's start counts as the start itself, so the boost never
    // exceeds 1. After 0.59 seconds, half of kBoostSeconds, it is 0.5.
    const double since = std::max(0.0, frame.secondsSince(m_boostStart.value()));
    return std::max(0.0, 1 - since / kBoostSeconds);
}

double WorkingFans::glow(double time, double boost)
{
    // Without a boost this swings between 0.09 and 0.31, reaching the top at time 1 and the bottom
    // at time 3. A fresh boost adds 0.3, so the peak is 0.61.
    return kBaseGlow + kGlowSwing * std::sin(kPi * time / 2) + kBoostGlow * boost;
}

double WorkingFans::bladeAngle(double time, double boost)
{
    // A new boost sets the blades back one whole turn, which looks the same as no change, and they
    // make it up as the boost fades. The square makes the catch-up fast at first and gentle at the
    // end: at boost 0.5 only a quarter turn is left.
    return 2 * kPi * (kTurnsPerSecond * time - boost * boost);
}

void WorkingFans::paint(QPainter& painter, const QRectF& square, const FrameContext& frame, const Tint& tint) const
{
    if (!frame.motion()) {
        paint(painter, square, 0, 0, tint);
        return;
    }
    // The time and the boost come from one frame date, so the turn and the brightness belong to
    // the same moment.
    const Date at = frame.frameDate(DeskTimeline::kFanRate);
    paint(painter, square, time(at), boost(at), tint);
}

namespace {

// The still parts shared across towers: the studio and the mini desk, and a scene made
// anew, reuse them. The desk image page draws towers on a worker thread.
struct SharedSprites {
    // Holds shared pointers, so an entry that is evicted or cleared lives on in the towers still
    // drawing with it.
    QCache<QString, std::shared_ptr<const WorkingFans::Sprites>> cache{kSharedSprites};
    // Needed for lookups too, since QCache::object() changes the order of use. It guards the cache
    // alone: a tower's own sprite fields are written without it, so one WorkingFans must not be
    // used from two threads at once.
    QMutex mutex;
};

SharedSprites& sharedSprites()
{
    static SharedSprites shared;
    return shared;
}

} // namespace

void WorkingFans::releaseShared()
{
    SharedSprites& shared = sharedSprites();
    const QMutexLocker lock(&shared.mutex);
    shared.cache.clear();
}

// Finds or makes the images and keeps a share in m_sprites. The reference holds until a call with
// other values replaces that share or releaseImages() drops it.
const WorkingFans::Sprites& WorkingFans::sprites(double side, double scale, const Tint& tint) const
{
    const SpritesFor wanted{side, scale, tint, m_shell, m_cooling, m_graphics};
    // The pointer is tested as well because releaseImages() empties it and leaves m_spritesFor as
    // it was.
    if (m_sprites && m_spritesFor == wanted)
        return *m_sprites;
    m_spritesFor = wanted;
    // Anything that changes the look of a sprite must be part of this key, or towers would share
    // the wrong images. A missing cooler or card is spelled -1.
    const QString key = QStringLiteral("%1@%2;%3,%4,%5;%6,%7,%8")
                            .arg(side)
                            .arg(scale)
                            .arg(tint.saturation)
                            .arg(tint.multiply.name())
                            .arg(tint.brightness)
                            .arg(m_shell)
                            .arg(m_cooling.value_or(-1))
                            .arg(m_graphics.value_or(-1));
    if (m_sprites && m_sprites->key == key)
        return *m_sprites;
    SharedSprites& shared = sharedSprites();
    {
        const QMutexLocker lock(&shared.mutex);
        if (const std::shared_ptr<const Sprites>* found = shared.cache.object(key)) {
            m_sprites = *found;
            return *m_sprites;
        }
    }
    // The images are drawn outside the lock, so other threads can use the cache meanwhile. Two
    // threads may make the same key at once; the later insert then replaces the earlier entry, and
    // each tower keeps its own.
    auto made = std::make_shared<Sprites>();
    made->key = key;

    const auto fan = [&](const QTransform& at, double size, const QColor& accent, const QColor& blade, double rotation,
                         double direction) {
        // The size applies before the plane, so every radius passed to disc() below is a multiple
        // of the fan's size.
        const QTransform local = QTransform::fromScale(size, size) * at;
        // The inner disc's colour, used again below as the ground the blades are mixed over; both
        // must stay the same for the opaque blades to pass as translucent.
        const QColor housing = mixed(kHousing, accent, kInnerOpacity);
        Sprites::Fan made{};
        made.plane = local;
        made.glow = disc(local, kFanGlow, scale, [&](QPainter& p) { fillDisc(p, kFanGlow, tint.apply(accent)); });
        made.body = disc(local, kFanRing, scale, [&](QPainter& p) {
            fillDisc(p, kFanRing, tint.apply(accent));
            fillDisc(p, kHousingRadius, tint.apply(kHousing));
            fillDisc(p, kInnerRadius, tint.apply(housing));
        });
        made.hub = disc(local, kHubRadius, scale, [&](QPainter& p) {
            fillDisc(p, kHubRadius, tint.apply(accent));
            fillDisc(p, kHubCapRadius, tint.apply(blade));
            fillDisc(p, kHubDotRadius, tint.apply(mixed(blade, Qt::white, kHubDotOpacity)));
        });
        // The mixing is done in untinted colours and the tint comes last, as for the discs.
        const QColor plain = mixed(housing, blade, kBladeOpacity);
        made.blades = {tint.apply(mixed(blade, accent, kBladeAccentOpacity)), tint.apply(plain),
                       tint.apply(mixed(plain, accent, kBladeAccentOpacity))};
        made.rotation = rotation;
        made.direction = direction;
        return made;
    };

    // A shell outside 0 to 2 takes the first colours, whereas a card model is clamped to the
    // nearest end below.
    const Colors& shell = kShellColors[static_cast<std::size_t>(m_shell >= 0 && m_shell < 3 ? m_shell : 0)];
    for (int index = 0; index < static_cast<int>(kCaseFanRise.size()); ++index) {
        const double rise = kCaseFanRise[static_cast<std::size_t>(index)];
        made->fans.push_back(fan(plane(side, kYx, kYy, caseFan(index)), kCaseFanScale, shell.accent, shell.blade, rise, 1));
    }
    if (m_cooling) {
        const QTransform at = plane(side, kXx, kXy, kCoolerFan);
        // The pump is a glow and a core with no blades. For other coolers both sprites stay empty
        // and are skipped when drawn.
        if (*m_cooling == kLiquidCooler) {
            made->pumpGlow = disc(at, kPumpGlow, scale, [&](QPainter& p) { fillDisc(p, kPumpGlow, tint.apply(kPump)); });
            made->pumpCore = disc(at, kPumpCore, scale, [&](QPainter& p) { fillDisc(p, kPumpCore, tint.apply(Qt::white)); });
        } else {
            // The cooler turns the other way.
            made->fans.push_back(fan(at, kCoolerFanScale, *m_cooling == 0 ? kAirCooler : kLargeCooler, Qt::white, 0, -1));
        }
    }
    if (m_graphics) {
        const int model = std::clamp(*m_graphics, 0, static_cast<int>(kCardAccents.size()) - 1);
        const QColor accent = kCardAccents[static_cast<std::size_t>(model)];
        // The index doubles as the starting angle in radians, so neighbouring card fans do not
        // stand alike.
        for (int index = 0; index < cardFanCount(model); ++index)
            made->fans.push_back(fan(plane(side, kXx, kXy, cardFan(index)), kCardFanScale, accent, Qt::white, index, 1));
    }
    const QTransform light = plane(side, kXx, kXy, kPowerLight);
    made->lightGlow = disc(light, kPowerLightGlow, scale,
                           [&](QPainter& p) { fillDisc(p, kPowerLightGlow, tint.apply(shell.accent)); });
    made->lightCore = disc(light, kPowerLightCore, scale,
                           [&](QPainter& p) { fillDisc(p, kPowerLightCore, tint.apply(Qt::white)); });
    m_sprites = std::move(made);
    const QMutexLocker lock(&shared.mutex);
    // QCache takes ownership of the pointer it is given, hence the separately allocated shared
    // pointer. Each entry costs 1, so a thirteenth build evicts the one unused for longest.
    shared.cache.insert(key, new std::shared_ptr<const Sprites>(m_sprites));
    return *m_sprites;
}

void WorkingFans::paint(QPainter& painter, const QRectF& square, double time, double boost, const Tint& tint) const
{
    if (square.isEmpty())
        return;
    const PixelGrid grid(painter);
    const Sprites& parts = sprites(square.width(), grid.scale(), tint);
    const double g = glow(time, boost);
    const double theta = bladeAngle(time, boost);
    // The images were rendered for whole pixels, so the origin is snapped to the grid to keep them
    // from being resampled and blurred.
    const QPointF origin = grid.snap(square.topLeft());

    const PainterState state(painter);
    // When every drawn area lies inside the clip, clipping would change nothing and is switched
    // off to save its cost. The state saved just above brings it back.
    if (painter.hasClipping() && liesInClip(painter, drawnAreas(parts, origin)))
        painter.setClipping(false);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The order matters: the body covers the middle of its glow, the blades go on the body, and
    // the hub hides where they meet.
    for (const Sprites::Fan& fan : parts.fans) {
        draw(painter, origin, fan.glow, g);
        draw(painter, origin, fan.body);
        FanBlades::paint(painter, fan.plane * QTransform::fromTranslate(origin.x(), origin.y()),
                         fan.rotation + fan.direction * theta, fan.blades);
        draw(painter, origin, fan.hub);
    }
    draw(painter, origin, parts.pumpGlow, g);
    // The core dims along with the glow, to 0.13 at rest, while the power light's core below stays
    // at full strength.
    draw(painter, origin, parts.pumpCore, kPumpCoreOpacity * g);
    draw(painter, origin, parts.lightGlow, g + kPowerLightLift);
    draw(painter, origin, parts.lightCore);
}

std::vector<QRectF> WorkingFans::areas(double side, double scale, const Tint& tint) const
{
    std::vector<QRectF> result;
    // Written as negations so that NaN is turned away along with zero and negative values.
    if (!(side > 0) || !(scale > 0))
        return result;
    if (m_areas && m_areas->side == side && m_areas->scale == scale && m_areas->tint == tint)
        return m_areas->rects;
    // Makes the images if need be, and shares them with paint(): asking for another side or scale
    // than the one painted swaps the tower's sprites back and forth.
    const Sprites& parts = sprites(side, scale, tint);
    const auto add = [&result](const Sprites::Sprite& sprite) {
        if (!sprite.image.isNull())
            result.emplace_back(sprite.corner, sprite.image.deviceIndependentSize());
    };
    // The blades turn inside their ring, under the hub.
    for (const Sprites::Fan& fan : parts.fans) {
        add(fan.glow);
        add(fan.body);
        add(fan.hub);
    }
    add(parts.pumpGlow);
    add(parts.pumpCore);
    add(parts.lightGlow);
    add(parts.lightCore);
    m_areas = Areas{side, scale, tint, result};
    return result;
}
