/*
 * Lays the monitor's pixel picture and its round power light onto slanted planes of the desk
 * scene. draw() paints a new pixel frame only when the scene time changes, then offers it to the
 * slanted-picture helper; if that returns false, a QImage of the frame is drawn through the
 * plane's transform instead. The light goes on last, through its own stamp. Const draws share the
 * mutable frame and images, so they must not overlap on one object.
 */
#include "scene/MonitorFace.h"

#include "scene/ArtGeometry.h"
#include "scene/PainterState.h"
#include "scene/ScreenPixels.h"
#include "scene/UnsplitDrawing.h"

using namespace ArtGeometry;

namespace {

QTransform uprightPlane(QSizeF scene, Point origin)
{
    const double e = scene.width() / kSceneUnits;
    // Both axes take their scale from the width; the height only moves the centre that origins are
    // measured from.
    return {kXx * e, kXy * e, 0, kUpright * e, scene.width() / 2 + origin.x * e, scene.height() / 2 + origin.y * e};
}

} // namespace

QTransform MonitorFace::screenPlane(QSizeF scene) { return uprightPlane(scene, kScreenOrigin); }

QTransform MonitorFace::lightPlane(QSizeF scene) { return uprightPlane(scene, kScreenLightOrigin); }

QRectF MonitorFace::glassArea(QSizeF scene)
{
    // mapRect() gives the upright box around the slanted glass, so the area also takes in corners
    // outside the picture.
    return screenPlane(scene).mapRect(QRectF(kScreenGlass.x, kScreenGlass.y, kScreenGlass.width, kScreenGlass.height));
}

QRectF MonitorFace::paintedArea(QSizeF scene)
{
    const QRectF light = lightPlane(scene).mapRect(
        QRectF(-kScreenLightRadius, -kScreenLightRadius, 2 * kScreenLightRadius, 2 * kScreenLightRadius));
    return glassArea(scene) | light;
}

double MonitorFace::time(const FrameContext& frame) const
{
    if (!m_animate)
        return 0;
    return ScreenPixels::sceneTime(frame.frameDate(DeskTimeline::kMonitorRate));
}

void MonitorFace::releaseImages()
{
    // The frame and its time stay, so a later draw at the same time rebuilds the image without
    // painting the scene again.
    m_picture = QImage();
    m_slanted.release();
    m_light.release();
}

void MonitorFace::draw(QPainter& painter, QSizeF size, double time) const
{
    if (size.isEmpty())
        return;
    // The stored time starts at -1, so a first draw at time 0 still paints the frame.
    if (m_frameTime != time) {
        ScreenPixels::paint(m_scene, time, m_frame);
        m_frameTime = time;
        m_picture = QImage();
    }
    const QTransform plane = screenPlane(size);
    const QRectF glass(kScreenGlass.x, kScreenGlass.y, kScreenGlass.width, kScreenGlass.height);
    const QRectF area = glassArea(size);
    if (!m_slanted.draw(painter, area, plane, glass, {QSize(ScreenPixels::kWidth, ScreenPixels::kHeight), m_frame.data()})) {
        if (m_picture.isNull())
            m_picture = ScreenPixels::image(m_frame);
        // The slanted picture's edges cut its rows into many spans: drawn whole on the
        // calling thread, Qt would hand it to its thread pool piece by piece.
        drawInUnsplitBands(painter, area, [&](QPainter& band) {
            const PainterState state(band);
            // Combined with the band's own transform, not put in its place, so the painter's
            // origin still counts.
            band.setTransform(plane, true);
            // Nearest neighbour keeps the scene's pixels square and sharp.
            band.setRenderHint(QPainter::SmoothPixmapTransform, false);
            band.drawImage(glass, m_picture);
        });
    }
    // The power light stays where it is, over the monitor's still frame, from one frame to
    // the next.
    const QTransform light = lightPlane(size);
    const QRectF bounds(-kScreenLightRadius, -kScreenLightRadius, 2 * kScreenLightRadius, 2 * kScreenLightRadius);
    m_light.draw(painter, light.mapRect(bounds), [&](QPainter& lit) {
        lit.setTransform(light, true);
        lit.setRenderHint(QPainter::Antialiasing);
        lit.setPen(Qt::NoPen);
        lit.setBrush(kPowerLight);
        lit.drawEllipse(QPointF(0, 0), kScreenLightRadius, kScreenLightRadius);
    });
}
