#pragma once

#include "desk/Decor.h"
#include "desk/Mood.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

#include <optional>

class RenderCache;

// The soft shadow that an object on the desk top (or, without an object, the PC tower)
// casts around its foot: a wide, faint shadow shifted away from the window and a darker
// core. Wall objects cast none. It is drawn over the whole scene area and made once per
// object, mood and size at the device's pixel ratio.
class ContactShadow {
public:
    static constexpr QColor kColor{0x86, 0x3F, 0x23};
    static constexpr QColor kNightColor{0x35, 0x15, 0x3F};
    // The wide shadow: shifted this many units to the right and blurred by a radius in
    // units (wider under the monitor and the tower).
    static constexpr double kSoftShift = 0.11;
    static constexpr double kSoftRadius = 0.12;
    static constexpr double kWideSoftRadius = 0.21;
    static constexpr double kSoftOpacity = 0.35;
    static constexpr double kCoreRadius = 0.043;
    static constexpr double kCoreOpacity = 0.5;
    // The monitor's core is under its two feet only.
    static constexpr double kFootOpacity = 0.58;

    // None stands for the tower.
    ContactShadow(std::optional<Decor> object, Mood mood) : m_object(object), m_mood(mood) {}

    [[nodiscard]] std::optional<Decor> object() const { return m_object; }
    [[nodiscard]] QColor color() const { return m_mood == Mood::night ? kNightColor : kColor; }
    // Whether there is anything to draw: wall objects cast no shadow.
    [[nodiscard]] bool isEmpty() const;

    // The desk top's plane in a scene of this size: ground units to scene points.
    [[nodiscard]] static QTransform ground(QSizeF scene);
    // The object's foot on the desk top, in scene points; empty for a wall object.
    [[nodiscard]] QPainterPath shape(QSizeF scene) const;

    // Everything the shadow may tint, blur included, in scene points; empty for a wall object.
    [[nodiscard]] QRectF bounds(QSizeF scene) const;

    // Draws over the scene area whose top-left corner is at the painter's origin; the
    // shadow is made once into the cache given.
    void paint(QPainter& painter, QSizeF scene, RenderCache& cache) const;

private:
    [[nodiscard]] QImage render(QSizeF scene, double scale, QPointF* corner) const;

    std::optional<Decor> m_object;
    Mood m_mood;
};
