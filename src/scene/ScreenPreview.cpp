/*
 * Turns a scene into an image and draws it into the largest centred 84:48 rectangle of a frame;
 * the paint that takes a date picks a scene time and hands over to the one that takes a time.
 */
#include "scene/ScreenPreview.h"

#include "scene/DeskTimeline.h"
#include "scene/PainterState.h"
#include "scene/ScreenPixels.h"

QImage ScreenPreview::image(double time) const { return ScreenPixels::image(ScreenPixels::paint(m_scene, time)); }

QImage ScreenPreview::frame(Date at) const { return image(ScreenPixels::sceneTime(at)); }

QRectF ScreenPreview::fitted(const QRectF& frame)
{
    if (frame.isEmpty())
        return {};
    // The full width is tried first, then the full height: a 200 x 100 frame gives a height of
    // 114.3, which is too tall, so the result is 175 x 100, inset by 12.5 left and right.
    double width = frame.width();
    double height = width / kAspect;
    if (height > frame.height()) {
        height = frame.height();
        width = height * kAspect;
    }
    return {frame.center().x() - width / 2, frame.center().y() - height / 2, width, height};
}

void ScreenPreview::paint(QPainter& painter, const QRectF& frame, double time) const
{
    const QRectF target = fitted(frame);
    if (target.isEmpty())
        return;
    const PainterState state(painter);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, image(time));
}

void ScreenPreview::paint(QPainter& painter, const QRectF& frame, Date now, bool reduceMotion, bool windowActive) const
{
    if (!isMoving(reduceMotion, windowActive)) {
        paint(painter, frame, 0.0);
        return;
    }
    // On the monitors' frame grid, a preview shows exactly the frame the desk's face shows.
    const Date shown = DeskTimeline::frameDate(now, DeskTimeline::kMonitorRate, std::nullopt);
    paint(painter, frame, ScreenPixels::sceneTime(shown));
}
