#pragma once

#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSize>

// The device pixels under a painter. When the painter only scales evenly and translates,
// cached images made at scale() pixels per point are drawn one to one at snapped
// positions, Qt's fast path; under any other transform isAligned() is false and images
// are drawn resampled.
class PixelGrid {
public:
    explicit PixelGrid(const QPainter& painter);
    // A grid of this many pixels per point with no offset, for offscreen images.
    explicit PixelGrid(double scale);

    [[nodiscard]] double scale() const { return m_scale; }
    [[nodiscard]] bool isAligned() const { return m_aligned; }

    // The point moved onto the nearest pixel corner.
    [[nodiscard]] QPointF snap(QPointF point) const;
    // The rectangle with its corner snapped and its size rounded to whole pixels.
    [[nodiscard]] QRectF snap(const QRectF& rect) const;
    // The whole pixels a rectangle of this size covers, at least one each way.
    [[nodiscard]] QSize pixels(QSizeF size) const;

    // Draws an image made at scale() at the rectangle's snapped corner, or stretched over
    // the rectangle when the grid is not aligned.
    void draw(QPainter& painter, const QRectF& rect, const QImage& image) const;
    // Draws an image with its corner at the point. An image made at scale() whose corner
    // lies on a pixel corner falls one to one on the device's pixels, so no smoothing can
    // change it: it is then drawn without the painter's smoothing hint, which makes Qt
    // blend it in one pass instead of fetching it span by span (and splitting tall draws
    // over its thread pool). Any other image is drawn as the painter's hints say.
    void drawAt(QPainter& painter, QPointF corner, const QImage& image) const;

    // The largest image side this grid makes, so a huge frame cannot exhaust memory.
    static constexpr int kLargestSide = 8192;

private:
    double m_scale = 1;
    QPointF m_offset;
    bool m_aligned = true;
};
