/*
 * Draws a computer tower from layers: a case, its parts, dashed socket outlines and live fans.
 * update() turns a new state into animation targets and layer lists; paint() then drops faded
 * layers, reuses or redraws the base image and paints the fans over it. Two checks guard the base:
 * a settled record that needs no key and, behind it, a key string built from what shapes the
 * drawing. opaqueArea() reads the pixels of that base, so it gives an empty region until paint()
 * has drawn a settled one for the same frame, size, scale and tint.
 */
#include "scene/Tower.h"

#include "scene/ArtCaches.h"
#include "scene/DropShadow.h"
#include "scene/LayerImage.h"
#include "scene/Opening.h"
#include "scene/PainterState.h"
#include "scene/Palette.h"
#include "scene/PixelGrid.h"
#include "scene/RenderCache.h"
#include "scene/SocketOutline.h"

#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

// Presences and offsets this close count as the same drawing, so a settled tower keeps
// its cached image.
constexpr double kKeyPrecision = 1e-3;

// The build position doubles as the index into the eight-element raise and emphasis arrays, so it
// has to stay within 0 to 7.
std::size_t position(Part part) { return static_cast<std::size_t>(buildPosition(part)); }

// Rounds to steps of 0.001: 0.99962 and 1 both give 1.000 and so share a key.
QString number(double value) { return QString::number(std::round(value / kKeyPrecision) * kKeyPrecision, 'f', 3); }

// A part's art with its shadow, and the glow around both for the worked-on slot, at the
// exact pixel size they are drawn at.
QImage shadowedPart(RenderCache& cache, const QString& name, QSize pixels, double sideInPixels, double scale,
                    bool glowing, QPoint* origin)
{
    // The square's side is in the key beside the art's size because the shadow and glow radii are
    // fractions of that side.
    const QString key = QStringLiteral("tower-part:%1@%2x%3:%4:%5")
                            .arg(name)
                            .arg(pixels.width())
                            .arg(pixels.height())
                            .arg(sideInPixels, 0, 'f', 1)
                            .arg(glowing ? 1 : 0);
    RenderCache::Entry entry = cache.find(key);
    if (entry.image.isNull()) {
        const QImage art = cache.art(name, pixels, scale);
        // Missing art is not cached, so the next drawing asks for it again. The origin is left
        // unset then: the caller has to test the image before it uses the origin.
        if (art.isNull())
            return {};
        const DropShadow shadow{QColor::fromRgbF(0, 0, 0, static_cast<float>(Tower::kPartShadowOpacity)),
                                Tower::kPartShadowRadius * sideInPixels,
                                QPointF(0, Tower::kPartShadowDrop * sideInPixels)};
        entry.image = shadow.cast(art, &entry.origin);
        if (glowing) {
            QPoint glowOrigin;
            const DropShadow glow{Palette::tangerine, Tower::kSlotGlowRadius * sideInPixels, QPointF()};
            entry.image = glow.cast(entry.image, &glowOrigin);
            // Each cast reports where its input's corner lies in the larger result, so the two add
            // up: art at 3,3 in the shadow image, itself at 5,5 in the glow image, lies at 8,8 in
            // the end.
            entry.origin += glowOrigin;
        }
        cache.insert(key, entry.image, entry.origin);
    }
    *origin = entry.origin;
    entry.image.setDevicePixelRatio(scale);
    return entry.image;
}

// The dashed outline of a socket with its shadow, over the whole square.
QImage outlineImage(RenderCache& cache, Part part, bool dropping, QSize pixels, double scale)
{
    // The scale belongs in this key because dashes and the thinnest line are measured in points:
    // the same number of pixels at another scale holds a different pattern.
    const QString key = QStringLiteral("tower-outline:%1:%2@%3x%4:%5")
                            .arg(rawValue(part))
                            .arg(dropping ? 1 : 0)
                            .arg(pixels.width())
                            .arg(pixels.height())
                            .arg(scale);
    QImage image = cache.find(key).image;
    if (!image.isNull()) {
        image.setDevicePixelRatio(scale);
        return image;
    }
    const double side = pixels.width() / scale;
    QImage stroke(pixels, QImage::Format_ARGB32_Premultiplied);
    stroke.fill(Qt::transparent);
    {
        // The block ends this painter before the stroke image is read for its shadow.
        QPainter painter(&stroke);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        // At a side of 200 points the fraction gives 1, so 1.5 is used; from 300 points on the
        // fraction decides. At 1.5 the dash pattern below becomes 3.33 and 2.67 pen widths.
        const double width = std::max(Tower::kOutlineWidth * side, Tower::kThinnestOutline);
        QPen pen(dropping ? Tower::kDroppingOutlineColor : Tower::kOutlineColor, width, Qt::CustomDashLine,
                 Qt::RoundCap, Qt::MiterJoin);
        pen.setMiterLimit(10);
        // Qt counts dashes in pen widths; the pattern is in points.
        pen.setDashPattern({Tower::kDash / width, Tower::kGap / width});
        pen.setDashOffset(0);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(SocketOutline{part}.path(QRectF(0, 0, side, side)));
    }
    QColor shadowColor = Palette::rust;
    shadowColor.setAlphaF(static_cast<float>(Tower::kOutlineShadowOpacity));
    QPoint origin;
    const QImage shadowed = DropShadow{shadowColor, Tower::kOutlineShadowRadius * scale, QPointF()}.cast(stroke, &origin);
    // Cutting the shadowed image back to the square's own pixels lets the caller draw it at the
    // square's corner without keeping an offset.
    image = shadowed.copy(QRect(origin, pixels));
    cache.insert(key, image);
    image.setDevicePixelRatio(scale);
    return image;
}

} // namespace

// The answer depends on the slot alone, not on what is installed. update() fades part layers by it
// and the two fan queries stop their fans by it, so a change here moves both together.
bool Tower::hides(Part part, std::optional<Part> slot)
{
    if (!slot)
        return false;
    switch (*slot) {
    case Part::cpu:
    case Part::memory: return part == Part::fan;
    case Part::ssd: return part == Part::gpu || part == Part::fan;
    case Part::board: return buildPosition(part) > buildPosition(Part::board);
    default: return false;
    }
}

// The working fans are painted over the base without the part's raise or slot opacity, so they are
// withheld while the cooler is being seated or is itself the worked-on slot.
std::optional<int> Tower::coolerFans(const TowerState& state)
{
    if (hides(Part::fan, state.slot) || state.slot == Part::fan || state.installed == Part::fan)
        return std::nullopt;
    const auto option = state.desk.installedOption(Part::fan);
    return option ? std::optional<int>(static_cast<int>(*option)) : std::nullopt;
}

std::optional<int> Tower::cardFans(const TowerState& state)
{
    if (hides(Part::gpu, state.slot) || state.slot == Part::gpu || state.installed == Part::gpu)
        return std::nullopt;
    const auto option = state.desk.installedOption(Part::gpu);
    return option ? std::optional<int>(static_cast<int>(*option)) : std::nullopt;
}

// A frame of 300 by 200 at 0,0 gives a square of side 200 that starts at x = 50.
QRectF Tower::square(const QRectF& frame)
{
    const double side = std::min(frame.width(), frame.height());
    return {frame.center().x() - side / 2, frame.center().y() - side / 2, side, side};
}

void Tower::update(const TowerState& state, const FrameContext& frame, Instant at, const Transition& transition)
{
    // The first update takes its values without a transition, so a newly made tower appears
    // complete instead of fading in part by part.
    const Transition curve = m_started && frame.motion() ? transition : Transition::none();
    // A state that brings nothing new for the tower (a desk's new reading) keeps the
    // settled case's image.
    const bool same = m_started && state == m_state;
    m_state = state;

    // The seated part's smaller scale or raise is only a target here. The settling movement comes
    // with a later state that no longer names the part, when the targets go back to 1 and 0.
    m_scale.setTarget(state.installed == Part::chassis ? kSeatingScale : 1, at, curve);
    for (Part part : kAllParts) {
        const std::size_t index = position(part);
        m_raise[index].setTarget(state.installed == part ? kSeatingRaise : 0, at, curve);
        const double emphasis = state.slot == part ? (state.dropping ? kDroppingSlotOpacity : kSlotOpacity) : 1;
        m_emphasis[index].setTarget(emphasis, at, curve);
    }

    // A layer that is replaced or hidden is not erased in this loop but sent towards 0, so it can
    // fade while another model comes in. If it is wanted again meanwhile, the same layer turns
    // back towards 1.
    for (PartLayer& layer : m_parts) {
        const auto option = state.desk.installedOption(layer.part);
        const bool shown = option && *option == layer.option && !hides(layer.part, state.slot);
        layer.presence.setTarget(shown ? 1 : 0, at, curve);
    }
    for (Part part : kAllParts) {
        // The case has no layer: renderBase() takes it straight from the state, so a new case
        // model replaces the old one without a fade.
        if (part == Part::chassis)
            continue;
        const auto option = state.desk.installedOption(part);
        if (!option || hides(part, state.slot))
            continue;
        const int model = static_cast<int>(*option);
        const bool present = std::ranges::any_of(
            m_parts, [&](const PartLayer& layer) { return layer.part == part && layer.option == model; });
        if (present)
            continue;
        PartLayer layer{part, model, AnimatedValue(0)};
        layer.presence.setTarget(1, at, curve);
        // Later parts lie in front; a part's newer model in front of the one fading out.
        const auto after = std::ranges::find_if(
            m_parts, [&](const PartLayer& other) { return buildPosition(other.part) > buildPosition(part); });
        m_parts.insert(after, layer);
    }

    const bool outlined = state.slot && *state.slot != Part::chassis;
    for (OutlineLayer& layer : m_outlines) {
        // Whether a card is held over the tower is part of an outline's identity, since each
        // colour is an image of its own. When it flips, one outline fades out while the other
        // fades in.
        const bool shown = outlined && layer.part == *state.slot && layer.dropping == state.dropping;
        layer.presence.setTarget(shown ? 1 : 0, at, curve);
    }
    if (outlined) {
        const bool present = std::ranges::any_of(m_outlines, [&](const OutlineLayer& layer) {
            return layer.part == *state.slot && layer.dropping == state.dropping;
        });
        if (!present) {
            OutlineLayer layer{*state.slot, state.dropping, AnimatedValue(0)};
            layer.presence.setTarget(1, at, curve);
            m_outlines.push_back(layer);
        }
    }

    const bool fans = state.illuminated && state.desk.powered && state.desk.installedOption(Part::chassis);
    if (!fans) {
        m_fans.reset();
    } else {
        const int shell = static_cast<int>(state.desk.installedOption(Part::chassis).value_or(0));
        // The same fans object is kept and only told of changes for as long as the conditions
        // above hold, so new parts do not replace it; once one condition fails it is discarded.
        if (!m_fans)
            m_fans.emplace(shell, coolerFans(state), cardFans(state));
        m_fans->setParts(shell, coolerFans(state), cardFans(state));
        // The boost is timed by the frame's own clock value, not by the instant used for the
        // animated values above.
        m_fans->setBoosted(state.spinning, frame.now);
    }
    m_started = true;
    prune(at);
    // An unchanged state may still be in the middle of an earlier movement, so both tests are
    // needed. Only the record goes; the image and its key stay, and paint() can still find that
    // nothing visible has changed.
    if (!same || isMoving(at))
        m_settledBase.reset();
}

// Both tests are needed: a target of 0 alone would cut a fade short, and a settled value alone
// would drop fully shown layers. paint() calls this too, because a fade can end without a new
// state arriving.
void Tower::prune(Instant at)
{
    std::erase_if(m_parts, [&](const PartLayer& layer) {
        return layer.presence.target() == 0 && layer.presence.isSettled(at);
    });
    std::erase_if(m_outlines, [&](const OutlineLayer& layer) {
        return layer.presence.target() == 0 && layer.presence.isSettled(at);
    });
}

// Turning fans do not count as movement, so a tower that is not moving may still need frames for
// them.
bool Tower::isMoving(Instant at) const
{
    if (!m_scale.isSettled(at))
        return true;
    for (std::size_t index = 0; index < m_raise.size(); ++index) {
        if (!m_raise[index].isSettled(at) || !m_emphasis[index].isSettled(at))
            return true;
    }
    const auto moving = [&](const auto& layer) { return !layer.presence.isSettled(at); };
    return std::ranges::any_of(m_parts, moving) || std::ranges::any_of(m_outlines, moving);
}

// Whatever renderBase() draws from has to be named here, or an old image would be shown after a
// change. The case's seating scale is left out on purpose, because paint() applies it to the
// finished base.
QString Tower::baseKey(QSize pixels, double scale, const Tint& tint, Instant at) const
{
    QString key = QStringLiteral("%1x%2@%3;%4,%5,%6,%7;")
                      .arg(pixels.width())
                      .arg(pixels.height())
                      .arg(scale)
                      .arg(tint.saturation)
                      .arg(tint.multiply.name())
                      .arg(tint.brightness)
                      .arg(m_state.desk.installedOption(Part::chassis).value_or(-1));
    for (const PartLayer& layer : m_parts) {
        const std::size_t index = position(layer.part);
        key += QStringLiteral("%1:%2:%3:%4:%5;")
                   .arg(artName(layer.part, layer.option))
                   .arg(number(layer.presence.value(at)))
                   .arg(number(m_emphasis[index].value(at)))
                   .arg(number(m_raise[index].value(at)))
                   .arg(m_state.slot == layer.part ? 1 : 0);
    }
    for (const OutlineLayer& layer : m_outlines)
        key += QStringLiteral("o%1:%2:%3;").arg(rawValue(layer.part)).arg(layer.dropping).arg(number(layer.presence.value(at)));
    return key;
}

void Tower::paintParts(QPainter& painter, QSizeF side, double scale, Instant at) const
{
    const PixelGrid grid(scale);
    const double sideInPixels = side.width() * scale;
    for (const PartLayer& layer : m_parts) {
        const std::size_t index = position(layer.part);
        // Fade and slot emphasis multiply: a part halfway through its fade in the worked-on slot
        // gets 0.5 * 0.82 = 0.41.
        const double opacity = std::clamp(layer.presence.value(at), 0.0, 1.0) * m_emphasis[index].value(at);
        if (opacity <= 0)
            continue;
        const QString name = artName(layer.part, layer.option);
        const std::optional<QRectF> placed = LayerImage(name, side, m_art->anchors(), m_art->sprites()).frame();
        if (!placed)
            continue;
        // The raise is a fraction of the side, and negative is up: -0.055 of 200 points lifts the
        // part by 11. Snapping comes after the raise, so the moved position is the one put on the
        // pixel grid.
        const QRectF rect = grid.snap(placed->translated(0, m_raise[index].value(at) * side.height()));
        QPoint origin;
        const QImage image = shadowedPart(m_art->renders(), name, grid.pixels(placed->size()), sideInPixels, scale,
                                          m_state.slot == layer.part, &origin);
        if (image.isNull())
            continue;
        const PainterState state(painter);
        painter.setOpacity(std::clamp(opacity, 0.0, 1.0));
        // The origin counts pixels while the painter works in points: at scale 2 an origin of 8
        // moves the image by 4 points, which puts the art, not its shadow's edge, at the placed
        // corner.
        painter.drawImage(rect.topLeft() - QPointF(origin) / scale, image);
    }
}

QImage Tower::renderBase(QSizeF side, double scale, const Tint& tint, Instant at) const
{
    const PixelGrid grid(scale);
    const QSize pixels = grid.pixels(side);
    QImage base(pixels, QImage::Format_ARGB32_Premultiplied);
    // A null image, from an empty size or failed memory, goes back to paint(), which tries again
    // on its next call because a null base never counts as settled.
    if (base.isNull())
        return {};
    base.fill(Qt::transparent);
    base.setDevicePixelRatio(scale);
    QPainter painter(&base);

    const QString caseName = artName(Part::chassis, static_cast<int>(m_state.desk.installedOption(Part::chassis).value_or(0)));
    if (const std::optional<QRectF> placed = LayerImage(caseName, side, m_art->anchors(), m_art->sprites()).frame()) {
        const QImage art = m_art->renders().art(caseName, grid.pixels(placed->size()), scale);
        grid.draw(painter, *placed, art);
    }

    if (!m_parts.empty()) {
        // The parts are drawn together and then cut to the window, so a raised part slides
        // behind the window's edge instead of over the case.
        QImage parts(pixels, QImage::Format_ARGB32_Premultiplied);
        parts.fill(Qt::transparent);
        parts.setDevicePixelRatio(scale);
        {
            QPainter partsPainter(&parts);
            paintParts(partsPainter, side, scale, at);
            partsPainter.setRenderHint(QPainter::Antialiasing);
            partsPainter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            partsPainter.fillPath(Opening::path(QRectF(QPointF(), side)), Qt::black);
        }
        painter.drawImage(QPointF(), parts);
    }

    for (const OutlineLayer& layer : m_outlines) {
        const double opacity = std::clamp(layer.presence.value(at), 0.0, 1.0);
        if (opacity <= 0)
            continue;
        const PainterState state(painter);
        painter.setOpacity(opacity);
        painter.drawImage(QPointF(), outlineImage(m_art->renders(), layer.part, layer.dropping, pixels, scale));
    }
    // The painter has to be finished before the tint writes to the pixels directly. One pass over
    // the finished base gives case, parts and outlines the same light; the fans receive the tint
    // separately.
    painter.end();
    tint.apply(base);
    base.setDevicePixelRatio(scale);
    return base;
}

std::vector<QRectF> Tower::fanAreas(const QRectF& frame, double scale, const Tint& tint) const
{
    if (!m_fans || !m_state.desk.installedOption(Part::chassis) || frame.isEmpty())
        return {};
    // The square is snapped to the painter's pixels when drawn: its side by less than a
    // pixel, its corner by up to half of one.
    const QRectF area = square(frame);
    const double side = PixelGrid(scale).pixels(area.size()).width() / scale;
    // The fans answer in coordinates of the square, hence the shift by its corner below. The
    // seating scale is not applied, so the areas hold for a case at full size.
    std::vector<QRectF> result = m_fans->areas(side, scale, tint);
    // One pixel in points, enough for both roundings: at scale 2 every area grows by 0.5 on each
    // side.
    const double slack = 1 / scale;
    for (QRectF& rect : result)
        rect = rect.translated(area.topLeft()).adjusted(-slack, -slack, slack, slack);
    return result;
}

void Tower::paint(QPainter& painter, const QRectF& frame, const FrameContext& context, Instant at, const Tint& tint)
{
    if (!m_state.desk.installedOption(Part::chassis) || frame.isEmpty())
        return;
    prune(at);
    const PixelGrid grid(painter);
    const QRectF area = grid.snap(square(frame));
    const double scale = grid.scale();
    const QSize pixels = PixelGrid(scale).pixels(area.size());
    const bool settled = m_settledBase && m_settledBase->pixels == pixels && m_settledBase->scale == scale &&
        m_settledBase->tint == tint && !m_base.isNull();
    // While only the case's scale moves, the record stays off but the key is the same on every
    // frame, so the movement reuses one base image instead of drawing it anew.
    if (!settled) {
        const QString key = baseKey(pixels, scale, tint, at);
        if (key != m_baseKey || m_base.isNull()) {
            m_base = renderBase(area.size(), scale, tint, at);
            m_baseKey = key;
        }
        if (isMoving(at))
            m_settledBase.reset();
        else
            m_settledBase = SettledBase{pixels, scale, tint};
    }

    const double caseScale = m_scale.value(at);
    const PainterState state(painter);
    // Scaling about the centre keeps the case in the middle: a side of 200 at 0.94 is drawn 188
    // wide, with 6 points free on either side.
    if (caseScale != 1) {
        painter.translate(area.center());
        painter.scale(caseScale, caseScale);
        painter.translate(-area.center());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    }
    if (caseScale == 1)
        grid.draw(painter, area, m_base);
    else
        painter.drawImage(area, m_base);
    // The place is noted only for a settled base drawn at full size. In any other case
    // opaqueArea() has to answer with nothing, as the image's pixels would not match the screen.
    if (caseScale == 1 && m_settledBase)
        m_drawnBase.emplace(frame, area.topLeft());
    else
        m_drawnBase.reset();
    // This runs inside the same transform as the base, so the fans shrink with a case that is
    // being seated.
    if (m_fans)
        m_fans->paint(painter, area, context, tint);
}

QRegion Tower::opaqueArea(const QRectF& frame, double scale, const Tint& tint) const
{
    const QRectF area = PixelGrid(scale).snap(square(frame));
    const QSize pixels = PixelGrid(scale).pixels(area.size());
    // The corner comes from the painter's own grid in paint() and cannot be worked out here, so
    // the answer holds only for exactly the frame painted last.
    if (!m_settledBase || m_settledBase->pixels != pixels || m_settledBase->scale != scale || !(m_settledBase->tint == tint)
        || m_base.isNull() || !m_drawnBase || m_drawnBase->first != frame)
        return {};
    const QPointF corner = m_drawnBase->second;
    // The key covers the base's size and content and the corner its place, so together they tell
    // whether the region worked out before still fits.
    if (m_opaqueBase && m_opaqueBase->key == m_baseKey && m_opaqueBase->corner == corner)
        return m_opaqueBase->region;
    // A point counts when every pixel it touches, and half a point more all round, is
    // opaque: the drawing is snapped to the pixels, and a painter's clip in points may lie
    // half a point off the pixels it stands for.
    const QImage base = m_base.format() == QImage::Format_ARGB32_Premultiplied
        ? m_base
        : m_base.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int columns = base.width();
    const int rows = base.height();
    const auto opaqueRow = [&](int py, int left, int right) {
        // Pixels outside the image count as not opaque, so a cell whose margin reaches past the
        // base's edge is left out.
        if (py < 0 || py >= rows || left < 0 || right >= columns)
            return false;
        const auto* line = reinterpret_cast<const QRgb*>(base.constScanLine(py));
        for (int px = left; px <= right; ++px) {
            if (qAlpha(line[px]) != 255)
                return false;
        }
        return true;
    };
    // Half a point in whole pixels, rounded up. At scale 2 it is 1, so a cell from 4 to 8 points
    // past the corner tests pixels 7 to 16 instead of 8 to 15.
    const int slack = static_cast<int>(std::ceil(scale / 2));
    const auto firstPixel = [scale, slack](double from) { return static_cast<int>(std::floor(from * scale)) - slack; };
    const auto lastPixel = [scale, slack](double to) { return static_cast<int>(std::ceil(to * scale)) - 1 + slack; };
    // Whole cells of points, so that the region has a few dozen bands rather than one a
    // point: a frame subtracts it from its clip.
    constexpr int kCell = 4;
    const int top = static_cast<int>(std::floor(area.top() / kCell)) * kCell;
    const int left = static_cast<int>(std::floor(area.left() / kCell)) * kCell;
    const auto opaqueCell = [&](int x, int y) {
        const int firstRow = firstPixel(y - corner.y());
        const int lastRow = lastPixel(y + kCell - corner.y());
        const int firstColumn = firstPixel(x - corner.x());
        const int lastColumn = lastPixel(x + kCell - corner.x());
        for (int py = firstRow; py <= lastRow; ++py) {
            if (!opaqueRow(py, firstColumn, lastColumn))
                return false;
        }
        return true;
    };
    std::vector<QRect> runs;
    for (int y = top; y < area.bottom(); y += kCell) {
        int run = -1;
        for (int x = left; x <= area.right() + kCell; x += kCell) {
            // The loop goes on past the right edge, where a cell is never opaque, so a run still
            // open there is closed before the next row.
            const bool opaque = x < area.right() && opaqueCell(x, y);
            if (opaque && run < 0)
                run = x;
            if (!opaque && run >= 0) {
                runs.emplace_back(run, y, x - run, kCell);
                run = -1;
            }
        }
    }
    QRegion region;
    // setRects() needs rectangles ordered from top to bottom and left to right, without overlap
    // and of equal height within a band. The scan order and the merged runs provide that, so
    // sorting is not needed.
    region.setRects(runs.data(), static_cast<int>(runs.size()));
    m_opaqueBase = OpaqueBase{m_baseKey, corner, region};
    return region;
}

void Tower::releaseImages()
{
    // The settled record may stay, since paint() and opaqueArea() both test the base for null as
    // well. Clearing the key goes with dropping the image it describes.
    m_base = QImage();
    m_baseKey.clear();
    if (m_fans)
        m_fans->releaseImages();
}
