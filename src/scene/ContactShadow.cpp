/*
 * Builds an object's shadow from its foot on the desk: shape() lays the foot into the slanted desk
 * plane, render() blurs two layers of it into one image, and paint() takes that image from the
 * cache or renders and stores it. The image's corner passes through the cache as whole device
 * pixels, so a cached shadow keeps its exact place.
 */
#include "scene/ContactShadow.h"

#include "scene/ArtGeometry.h"
#include "scene/Blur.h"
#include "scene/PainterState.h"
#include "scene/PixelGrid.h"
#include "scene/RenderCache.h"

#include <cmath>

using namespace ArtGeometry;

namespace {

QPainterPath groundPath(const GroundShape& shape)
{
    QPainterPath path;
    const QRectF rect(shape.rect.x, shape.rect.y, shape.rect.width, shape.rect.height);
    if (shape.round)
        path.addEllipse(rect);
    else
        path.addRoundedRect(rect, shape.corner, shape.corner);
    return path;
}

// No object stands for the tower, whereas an object without a contactShadow() gives nullopt; the
// two cases must stay apart.
std::optional<GroundShape> shapeOf(std::optional<Decor> object)
{
    return object ? contactShadow(*object) : std::optional<GroundShape>(kTowerShadow);
}

bool isWide(std::optional<Decor> object) { return !object || *object == Decor::screen; }

} // namespace

bool ContactShadow::isEmpty() const { return !shapeOf(m_object).has_value(); }

QTransform ContactShadow::ground(QSizeF scene)
{
    const double u = scene.width() / kSceneUnits;
    return {kXx * u, kXy * u, kYx * u, kYy * u, scene.width() / 2, kDeskLevel * u + scene.height() / 2};
}

QPainterPath ContactShadow::shape(QSizeF scene) const
{
    const std::optional<GroundShape> foot = shapeOf(m_object);
    if (!foot)
        return {};
    return ground(scene).map(groundPath(*foot));
}

QRectF ContactShadow::bounds(QSizeF scene) const
{
    if (isEmpty())
        return {};
    const double u = scene.width() / kSceneUnits;
    const QRectF foot = shape(scene).boundingRect();
    // Three sigmas of the blur plus one point to spare: 0.36 units, or 0.63 for the wide ones,
    // before the point is added.
    const double reach = 3 * (isWide(m_object) ? kWideSoftRadius : kSoftRadius) * u + 1;
    return foot.united(foot.translated(kSoftShift * u, 0)).adjusted(-reach, -reach, reach, reach);
}

QImage ContactShadow::render(QSizeF scene, double scale, QPointF* corner) const
{
    const double u = scene.width() / kSceneUnits;
    const QPainterPath foot = shape(scene);
    const QPainterPath soft = foot.translated(kSoftShift * u, 0);
    QPainterPath core = foot;
    if (m_object == Decor::screen) {
        core = QPainterPath();
        for (const Rect& feet : kScreenFeet)
            core.addPath(ground(scene).map(groundPath(GroundShape{feet, 0, false})));
    }
    const double softRadius = (isWide(m_object) ? kWideSoftRadius : kSoftRadius) * u;
    // Blur::reach() counts pixels, hence the scaling in and out. The core's radius of 0.043 units
    // is smaller than either soft one, so this margin is enough for its blur as well.
    const double margin = (Blur::reach(softRadius * scale) + 2) / scale;
    const QRectF bounds = foot.boundingRect().united(soft.boundingRect()).adjusted(-margin, -margin, margin, margin);
    // Rounded down to a whole device pixel: 10.3 points at scale 2 gives 20 / 2 = 10. paint()
    // relies on this when it stores the corner as integers.
    const QPointF origin(std::floor(bounds.left() * scale) / scale, std::floor(bounds.top() * scale) / scale);
    const QSize pixels = PixelGrid(scale).pixels(QSizeF(bounds.right() - origin.x(), bounds.bottom() - origin.y()));

    const auto layer = [&](const QPainterPath& path, double opacity, double radius) {
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The painter must be finished before the blur works on the image's pixels.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(scale, scale);
            painter.translate(-origin);
            QColor fill = color();
            fill.setAlphaF(static_cast<float>(opacity));
            painter.fillPath(path, fill);
        }
        Blur::apply(image, radius * scale);
        return image;
    };
    QImage result = layer(soft, kSoftOpacity, softRadius);
    const QImage inner = layer(core, m_object == Decor::screen ? kFootOpacity : kCoreOpacity, kCoreRadius * u);
    {
        QPainter painter(&result);
        painter.drawImage(0, 0, inner);
    }
    // Set only now: the layers are combined pixel for pixel, and a ratio on one of them would
    // scale it against the other.
    result.setDevicePixelRatio(scale);
    *corner = origin;
    return result;
}

void ContactShadow::paint(QPainter& painter, QSizeF scene, RenderCache& cache) const
{
    if (isEmpty() || scene.isEmpty())
        return;
    const PixelGrid grid(painter);
    const double scale = grid.scale();
    // Holds everything render() depends on; an input missing here would bring back a shadow made
    // for other values.
    const QString key = QStringLiteral("contact:%1:%2@%3x%4:%5")
                            .arg(m_object ? rawValue(*m_object) : QStringLiteral("tower"))
                            .arg(rawValue(m_mood))
                            .arg(scene.width())
                            .arg(scene.height())
                            .arg(scale);
    RenderCache::Entry entry = cache.find(key);
    QPointF corner;
    if (entry.image.isNull()) {
        entry.image = render(scene, scale, &corner);
        entry.origin = QPoint(static_cast<int>(std::lround(corner.x() * scale)),
                              static_cast<int>(std::lround(corner.y() * scale)));
        cache.insert(key, entry.image, entry.origin);
    }
    // A hit and a miss both take their place from the stored integers, so the first frame and
    // later ones match.
    corner = QPointF(entry.origin) / scale;
    entry.image.setDevicePixelRatio(scale);
    grid.draw(painter, QRectF(corner, entry.image.deviceIndependentSize()), entry.image);
}
