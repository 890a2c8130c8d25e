#pragma once

#include "desk/Date.h"
#include "desk/MonitorScene.h"

#include <QImage>
#include <QPainter>
#include <QRectF>

// A flat, upright thumbnail of a monitor scene with sharp pixels, for the monitor panel's
// cards and the performance report. An active preview moves with the monitor scenes' clock,
// so every preview and face of one scene shows the same frame at the same instant.
class ScreenPreview {
public:
    static constexpr double kAspect = 84.0 / 48.0;

    ScreenPreview(MonitorScene scene, bool active) : m_scene(scene), m_active(active) {}

    [[nodiscard]] MonitorScene scene() const { return m_scene; }
    [[nodiscard]] bool active() const { return m_active; }

    // Whether the preview moves: active, motion not reduced, and its window active.
    [[nodiscard]] bool isMoving(bool reduceMotion, bool windowActive) const
    {
        return m_active && !reduceMotion && windowActive;
    }

    // The thumbnail image for a scene time: 84 x 48 pixels, to be drawn without smoothing.
    [[nodiscard]] QImage image(double time) const;
    // The thumbnail at a date: the scene time of the date.
    [[nodiscard]] QImage frame(Date at) const;

    // The rectangle the thumbnail takes in a frame: the largest centred one of its aspect.
    [[nodiscard]] static QRectF fitted(const QRectF& frame);

    // Draws the scene at a scene time, fitted into the frame with sharp pixels.
    void paint(QPainter& painter, const QRectF& frame, double time) const;
    // Draws it as the panel shows it now: the monitors' frame (8 a second) at the date when
    // it moves, else the still frame of time 0. A host redraws it on the frame clock with
    // the timeline at DeskTimeline::kMonitorRate.
    void paint(QPainter& painter, const QRectF& frame, Date now, bool reduceMotion, bool windowActive) const;

private:
    MonitorScene m_scene;
    bool m_active;
};
