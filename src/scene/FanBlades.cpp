#include "scene/FanBlades.h"

#include "scene/ArtGeometry.h"

#include <QPaintDevice>
#include <QPainterPath>
#include <QVarLengthArray>

#include <algorithm>
#include <optional>

namespace {

constexpr double kBladeStep = 2 * ArtGeometry::kPi / FanBlades::kCount;

const QPainterPath& bladeShape()
{
    static const QPainterPath blade = [] {
        QPainterPath path;
        path.moveTo(0.2, -0.07);
        path.quadTo(0.35, -0.34, 0.695, -0.285);
        path.quadTo(0.79, -0.17, 0.735, 0.124);
        path.quadTo(0.42, 0.039, 0.21, 0.087);
        path.closeSubpath();
        return path;
    }();
    return blade;
}

// What the painter multiplies a world transform by to reach the device: only its pixel
// ratio, as on an image, or none when something else lies between (a view, a redirection).
// The painter composes world x ratio in this order, so the same product here gives the
// same matrix to the last bit, and so the same points and pixels.
std::optional<QTransform> ratioToDevice(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    if (device == nullptr || device->devType() == QInternal::Printer)
        return std::nullopt;
    const double ratio = std::max(1.0, device->devicePixelRatio());
    const QTransform scale = QTransform::fromScale(ratio, ratio);
    QTransform composed = painter.transform();
    composed *= scale;
    if (composed != painter.deviceTransform())
        return std::nullopt;
    return scale;
}

// The outline moved by the transform as QTransform::map moves a point, written out so
// that a blade's few points need no call each: the same products and sums in the same
// order, chosen by the same kind of transform.
void map(const QTransform& transform, const QPolygonF& from, QPointF* to)
{
    const qsizetype count = from.size();
    const QPointF* points = from.constData();
    switch (transform.type()) {
    case QTransform::TxNone:
        std::copy(points, points + count, to);
        return;
    case QTransform::TxTranslate:
        for (qsizetype index = 0; index < count; ++index)
            to[index] = {points[index].x() + transform.dx(), points[index].y() + transform.dy()};
        return;
    case QTransform::TxScale:
        for (qsizetype index = 0; index < count; ++index)
            to[index] = {transform.m11() * points[index].x() + transform.dx(),
                         transform.m22() * points[index].y() + transform.dy()};
        return;
    case QTransform::TxRotate:
    case QTransform::TxShear:
        for (qsizetype index = 0; index < count; ++index) {
            const double x = points[index].x();
            const double y = points[index].y();
            to[index] = {transform.m11() * x + transform.m21() * y + transform.dx(),
                         transform.m12() * x + transform.m22() * y + transform.dy()};
        }
        return;
    case QTransform::TxProject:
        break;
    }
    for (qsizetype index = 0; index < count; ++index)
        to[index] = transform.map(points[index]);
}

} // namespace

const QPolygonF& FanBlades::outline()
{
    static const QPolygonF polygon = bladeShape().toFillPolygon();
    return polygon;
}

const QBrush& FanBlades::brush(const Brushes& brushes, int index)
{
    return index == 0 ? brushes.first : index == kMarked ? brushes.marked : brushes.plain;
}

void FanBlades::paint(QPainter& painter, const QTransform& plane, double rotation, const Brushes& brushes)
{
    const QTransform base = painter.transform();
    const QBrush before = painter.brush();
    const QPolygonF& blade = outline();
    const std::optional<QTransform> ratio = ratioToDevice(painter);
    if (ratio) {
        // Under a world transform that undoes the ratio the painter maps nothing: Qt takes a
        // transform within rounding of the identity for the identity.
        painter.setTransform(ratio->inverted());
        if (painter.deviceTransform().type() != QTransform::TxNone)
            painter.setTransform(base);
    }
    const bool inPixels = ratio && painter.deviceTransform().type() == QTransform::TxNone;
    QVarLengthArray<QPointF, 16> pixels(blade.size());
    for (int index = 0; index < kCount; ++index) {
        const QTransform world = QTransform().rotateRadians(rotation + index * kBladeStep) * plane * base;
        painter.setBrush(brush(brushes, index));
        if (inPixels) {
            QTransform device = world;
            device *= *ratio;
            map(device, blade, pixels.data());
            painter.drawPolygon(pixels.constData(), static_cast<int>(pixels.size()));
        } else {
            painter.setTransform(world);
            painter.drawPolygon(blade);
        }
    }
    painter.setTransform(base);
    painter.setBrush(before);
}
