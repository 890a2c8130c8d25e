/*
 * Works out how a painter's points map to device pixels, and places images on whole pixels. The
 * constructor reads scale, offset and alignment from the device transform once, and the other
 * methods rely on them, so a grid fits its painter only until that transform changes.
 */
#include "scene/PixelGrid.h"

#include <QPaintDevice>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSmallestScale = 0.01;
constexpr double kLargestScale = 16;

} // namespace

PixelGrid::PixelGrid(const QPainter& painter)
{
    const QTransform device = painter.deviceTransform();
    if (device.type() <= QTransform::TxScale && device.m11() > 0 && device.m11() == device.m22()) {
        m_scale = device.m11();
        m_offset = QPointF(device.dx(), device.dy());
        m_aligned = true;
    } else {
        // Rotated, sheared or uneven: keep the images as sharp as the largest stretch.
        const double stretch = std::sqrt(std::abs(device.determinant()));
        // A transform that flattens everything has determinant 0; that and a non-finite value fall
        // back to 1.
        m_scale = std::isfinite(stretch) && stretch > 0 ? stretch : 1;
        m_aligned = false;
    }
    m_scale = std::clamp(m_scale, kSmallestScale, kLargestScale);
}

PixelGrid::PixelGrid(double scale)
    : m_scale(std::isfinite(scale) ? std::clamp(scale, kSmallestScale, kLargestScale) : 1)
{
}

QPointF PixelGrid::snap(QPointF point) const
{
    if (!m_aligned)
        return point;
    const auto onGrid = [&](double value, double offset) {
        // Rounds in device space and maps back: with scale 2 and offset 1, 3.3 becomes 7.6, rounds
        // to 8 and returns as 3.5.
        const double device = value * m_scale + offset;
        return std::isfinite(device) ? (std::round(device) - offset) / m_scale : value;
    };
    return {onGrid(point.x(), m_offset.x()), onGrid(point.y(), m_offset.y())};
}

QRectF PixelGrid::snap(const QRectF& rect) const
{
    if (!m_aligned)
        return rect;
    // Rounding the size by itself, instead of snapping both corners, keeps it constant while the
    // rectangle moves.
    const QSize size = pixels(rect.size());
    return {snap(rect.topLeft()), QSizeF(size.width() / m_scale, size.height() / m_scale)};
}

QSize PixelGrid::pixels(QSizeF size) const
{
    const auto whole = [&](double points) {
        const double value = points * m_scale;
        // Clamp before converting: a huge or non-finite double has no integer value.
        if (!(value >= 1))
            return 1;
        return static_cast<int>(std::lround(std::min(value, double(kLargestSide))));
    };
    return {whole(size.width()), whole(size.height())};
}

void PixelGrid::draw(QPainter& painter, const QRectF& rect, const QImage& image) const
{
    if (image.isNull() || rect.isEmpty())
        return;
    if (m_aligned) {
        // Only the corner counts here; the image keeps its own size, set by its device pixel
        // ratio.
        drawAt(painter, snap(rect.topLeft()), image);
        return;
    }
    painter.drawImage(rect, image);
}

void PixelGrid::drawAt(QPainter& painter, QPointF corner, const QImage& image) const
{
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    const auto onGrid = [](double value, double offset, double scale) {
        const double device = value * scale + offset;
        // The tolerance absorbs the rounding error left by snap(), which divides by the scale that
        // is multiplied in again here.
        return std::abs(device - std::round(device)) < 1e-6;
    };
    if (!smooth || !m_aligned || image.devicePixelRatio() != m_scale || !onGrid(corner.x(), m_offset.x(), m_scale)
        || !onGrid(corner.y(), m_offset.y(), m_scale)) {
        painter.drawImage(corner, image);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(corner, image);
    // The hint was on when this branch was taken, so setting it leaves the painter as it came.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}
