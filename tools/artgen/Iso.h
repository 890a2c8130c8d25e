#pragma once

#include "desk/Mood.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QTransform>

// Draws in the desk's camera. Points are given in ground units (x along the wall, y into
// the room, z up from the desk top); shapes come back as paths in the canvas's pixels, so
// outlines keep an even width whatever plane they were drawn in.
// Every colour takes the mood's light on its way to the canvas, except while glowing
// (lamps, lit windows, the sky), which shine the same in every mood.
class Iso {
public:
    Iso(QPainter& painter, double unit, QPointF origin, Mood mood);

    Mood mood() const { return m_mood; }
    // A catalogue card shows the object alone, with what code would draw on it in the scene.
    bool isCard() const { return m_card; }
    void setCard(bool card) { m_card = card; }
    double unit() const { return m_unit; }
    // A pixel length for an outline or detail that should look the same at every size.
    double px(double pixels) const { return pixels * m_unit / 128.44; }

    QPointF at(double x, double y, double z) const;
    // Plane maps: the ground at height z, (x, y); an upright plane at depth y, (x, z up);
    // an upright plane at x, (y, z up).
    QTransform ground(double z) const;
    QTransform wall(double y) const;
    QTransform side(double x) const;
    // An upright plane facing the viewer, placed by its origin in units from the scene
    // centre, y pointing down: the plane that the scene's clock and screen faces use.
    QTransform face(double originX, double originY) const;

    // Rounded rectangles in a plane, already mapped to pixels.
    QPainterPath groundRect(double x, double y, double w, double h, double z, double radius = 0) const;
    QPainterPath wallRect(double x, double z, double w, double h, double y, double radius = 0) const;
    QPainterPath sideRect(double y, double z, double w, double h, double x, double radius = 0) const;
    QPainterPath groundEllipse(double cx, double cy, double rx, double ry, double z) const;
    QPainterPath wallEllipse(double cx, double cz, double rx, double rz, double y) const;

    // While on, colours are drawn as given instead of in the mood's light.
    void setGlowing(bool on) { m_glowing = on; }
    QPainter& painter() { return m_painter; }
    QColor tone(const QColor& colour) const;
    QBrush tone(const QBrush& brush) const;

    void fill(const QPainterPath& path, const QBrush& brush);
    void outline(const QPainterPath& path, const QColor& colour, double width = 1.3);
    // Fills with the colour and strokes with its outline colour.
    void shape(const QPainterPath& path, const QColor& colour, double width = 1.3);
    // A linear gradient between two pixel points.
    void shade(const QPainterPath& path, QPointF from, const QColor& a, QPointF to, const QColor& b);
    // The path filled and then blurred by a radius in pixels: soft light and shade.
    void soft(const QPainterPath& path, const QBrush& brush, double radius);
    // A soft highlight or shadow clipped to the path: a radial blob of the colour.
    void blob(const QPainterPath& clip, QPointF centre, double radius, const QColor& colour);

    // The solid swept when a convex face moves by an offset (in pixels): its sides.
    static QPainterPath sweep(const QPainterPath& face, QPointF offset);

    // A soft-cornered box: top in the ground plane, the sides shaded from the front colour
    // on the left to the side colour on the right.
    void box(double x, double y, double z, double w, double d, double h, const QColor& colour,
             double radius = 0.06, bool outlined = true);
    // An upright cylinder standing at (x, y, z).
    void cylinder(double x, double y, double z, double r, double h, const QColor& colour, bool outlined = true,
                  bool top = true);
    // A slab lying in an upright wall plane at depth y, sticking out toward the viewer by depth.
    void panel(double x, double z, double w, double h, double y, double depth, const QColor& colour,
               double radius = 0.06, bool outlined = true);
    // A slab in the side plane at x, thick toward +x by depth.
    void sidePanel(double y, double z, double w, double h, double x, double depth, const QColor& colour,
                   double radius = 0.06, bool outlined = true);
    // A rounded organic blob shaded like a soft toy, lit from the upper left.
    void plush(const QPainterPath& path, const QColor& colour, double width = 1.4);
    // A point given as fractions of the scene, for objects placed by where they show.
    QPointF scene(double fx, double fy) const;
    // A ball centred at a point.
    void ball(double x, double y, double z, double r, const QColor& colour, bool outlined = true);

private:
    void solid(const QPainterPath& top, QPointF down, const QColor& front, const QColor& side, double splitX,
               const QColor& colour, bool outlined);

    QPainter& m_painter;
    double m_unit;
    QPointF m_origin;
    Mood m_mood;
    bool m_glowing = false;
    bool m_card = false;
};
