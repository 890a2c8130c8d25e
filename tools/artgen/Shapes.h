#pragma once

#include <QPainterPath>
#include <QPointF>

// Small flat shapes that the art is built from, in whatever plane the caller maps them to.
namespace Shapes {

QPainterPath roundRect(double x, double y, double w, double h, double r);
QPainterPath circle(QPointF centre, double radius);
QPainterPath ellipse(QPointF centre, double rx, double ry);
// A five-pointed star.
QPainterPath star(QPointF centre, double outer, double inner);
QPainterPath heart(QPointF centre, double size);
// A leaf from its base along an angle in radians.
QPainterPath leaf(QPointF base, double length, double width, double angle);

// The four digits and colon of a clock face reading mm:ss or hh:mm, as cells of a 17 x 5
// grid centred on the origin (the faces' own pixel font).
QPainterPath faceDigits(int value, double cellWidth, double rowHeight);

} // namespace Shapes
