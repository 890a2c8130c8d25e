#include "scene/UnsplitDrawing.h"

#include "scene/PainterState.h"

#include <QImage>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <optional>

void drawUnsplit(const std::function<void()>& draw)
{
    QSemaphore done;
    const bool started = QThreadPool::globalInstance()->tryStart([&] {
        draw();
        done.release();
    });
    if (started)
        done.acquire();
    else
        draw();
}

namespace {

bool isWhole(double value) { return std::isfinite(value) && value == std::round(value); }

} // namespace

bool onWholePixels(const QTransform& device)
{
    return device.type() <= QTransform::TxScale && device.m11() == device.m22() && device.m11() >= 1
        && isWhole(device.m11()) && isWhole(device.dx()) && isWhole(device.dy());
}

std::optional<QRect> wholePixelClip(const QPainter& painter, const QImage& image)
{
    if (!painter.hasClipping())
        return image.rect();
    if (painter.clipRegion().rectCount() != 1)
        return std::nullopt;
    // The bounding rectangle keeps fractions of a point that the region rounds away.
    const QRectF box = painter.deviceTransform().mapRect(painter.clipBoundingRect());
    if (!isWhole(box.left()) || !isWhole(box.top()) || !isWhole(box.right()) || !isWhole(box.bottom()))
        return std::nullopt;
    const QRect pixels(QPoint(static_cast<int>(box.left()), static_cast<int>(box.top())),
                       QSize(static_cast<int>(box.width()), static_cast<int>(box.height())));
    return pixels & image.rect();
}

void drawInUnsplitBands(QPainter& painter, const QRectF& area, const std::function<void(QPainter&)>& draw)
{
    const QTransform device = painter.deviceTransform();
    if (QThreadPool::globalInstance()->contains(QThread::currentThread()) || device.type() > QTransform::TxScale
        || !device.isInvertible()) {
        draw(painter);
        return;
    }
    // A pixel more on every side: the drawing's antialiased edge may reach into it.
    const QRect pixels = device.mapRect(area).toAlignedRect().adjusted(-1, -1, 1, 1);
    QPaintDevice* target = painter.device();
    QImage* image = target && target->devType() == QInternal::Image ? static_cast<QImage*>(target) : nullptr;
    const std::optional<QRect> clip = image && onWholePixels(device) ? wholePixelClip(painter, *image) : std::nullopt;
    if (clip) {
        // Each band is drawn by a painter of its own onto an image of the target's own rows:
        // the raster engine then traces the drawing's outline through the band's rows
        // alone, where clipped to the band it would trace every row each time.
        const QRect rows = pixels & *clip;
        if (rows.isEmpty())
            return;
        uchar* const bits = image->bits();
        for (int top = rows.top(); top <= rows.bottom(); top += kBandRows) {
            const int height = std::min(kBandRows, rows.bottom() + 1 - top);
            QImage band(bits + static_cast<qsizetype>(top) * image->bytesPerLine(), image->width(), height,
                        image->bytesPerLine(), image->format());
            QPainter bandPainter(&band);
            bandPainter.setRenderHints(painter.renderHints());
            bandPainter.setOpacity(painter.opacity());
            bandPainter.setCompositionMode(painter.compositionMode());
            bandPainter.setClipRect(clip->translated(0, -top));
            bandPainter.setTransform(device * QTransform::fromTranslate(0, -top));
            draw(bandPainter);
        }
        return;
    }
    const QTransform back = device.inverted();
    for (int top = pixels.top(); top <= pixels.bottom(); top += kBandRows) {
        const PainterState state(painter);
        // The raster engine rounds a clip's edges to whole device pixels, so neighbouring
        // bands meet exactly on a row boundary.
        painter.setClipRect(back.mapRect(QRectF(pixels.left(), top, pixels.width(), kBandRows)), Qt::IntersectClip);
        draw(painter);
    }
}
