#pragma once

#include "desk/MonitorScene.h"
#include "scene/FrameContext.h"
#include "scene/ScreenPixels.h"
#include "scene/RepeatedStamp.h"
#include "scene/SlantedPicture.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

// The running pixel-art scene on the desk's monitor, laid over the monitor art across the
// whole desk scene: the 84 x 48 picture stretched with sharp pixels over the monitor's
// glass, and the monitor's green power light.
class MonitorFace {
public:
    static constexpr QColor kPowerLight{0x79, 0xFF, 0xC9};

    MonitorFace(MonitorScene scene, bool animate) : m_scene(scene), m_animate(animate) {}

    [[nodiscard]] MonitorScene scene() const { return m_scene; }
    [[nodiscard]] bool animate() const { return m_animate; }

    // The glass's plane in a scene of this size: a unit in it is a scene unit, origin at
    // the glass's centre.
    [[nodiscard]] static QTransform screenPlane(QSizeF scene);
    [[nodiscard]] static QTransform lightPlane(QSizeF scene);
    // Where the picture lies in a scene of this size, in scene points: all that a new
    // frame of the scene changes.
    [[nodiscard]] static QRectF glassArea(QSizeF scene);
    // Where the face paints anything in a scene of this size, in scene points: the glass
    // and the power light. A drawing clipped away from it leaves the face out.
    [[nodiscard]] static QRectF paintedArea(QSizeF scene);

    // The scene time shown at a frame: the monitor's frame at 8 per second while the face
    // moves, else 0 (a still picture).
    [[nodiscard]] double time(const FrameContext& frame) const;

    // Draws the frame of the scene at a scene time over the scene area whose top-left
    // corner is at the painter's origin.
    void draw(QPainter& painter, QSizeF size, double time) const;
    void paint(QPainter& painter, QSizeF size, const FrameContext& frame) const { draw(painter, size, time(frame)); }

    // Lets the picture and its placing go; the next draw makes them again.
    void releaseImages();

private:
    MonitorScene m_scene;
    bool m_animate;
    // The frame last painted: a host that redraws faster than the face moves paints each
    // frame of the scene only once. Its image is made only when Qt draws it.
    mutable ScreenPixels::Frame m_frame{};
    mutable double m_frameTime = -1;
    mutable QImage m_picture;
    // The frame laid slanted over the glass, once it has stayed in one place.
    mutable SlantedPicture m_slanted;
    mutable RepeatedStamp m_light;
};
