#include "scene/UnsplitDrawing.h"

#include "scene/PainterState.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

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

void drawInUnsplitBands(QPainter& painter, const QRectF& area, const std::function<void()>& draw)
{
    const QTransform device = painter.deviceTransform();
    if (QThreadPool::globalInstance()->contains(QThread::currentThread()) || device.type() > QTransform::TxScale
        || !device.isInvertible()) {
        draw();
        return;
    }
    // A pixel more on every side: the drawing's antialiased edge may reach into it.
    const QRect pixels = device.mapRect(area).toAlignedRect().adjusted(-1, -1, 1, 1);
    const QTransform back = device.inverted();
    for (int top = pixels.top(); top <= pixels.bottom(); top += kBandRows) {
        const PainterState state(painter);
        // The raster engine rounds a clip's edges to whole device pixels, so neighbouring
        // bands meet exactly on a row boundary.
        painter.setClipRect(back.mapRect(QRectF(pixels.left(), top, pixels.width(), kBandRows)), Qt::IntersectClip);
        draw();
    }
}
