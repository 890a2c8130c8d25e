#pragma once

#include <QBrush>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>

// The seven blades of a turning fan, filled as plain polygons. A fan's frame fills them
// all, and a blade is only a few pixels, so what Qt does around each fill (a new transform
// for the painter, a new brush) costs as much as the filling: the blades are placed in the
// device's pixels here, with the very arithmetic the painter would use, and filled under
// one transform with brushes that stay set while the colour stays.
class FanBlades {
public:
    static constexpr int kCount = 7;
    // The blade that, with blade 0, carries the accent colour, so the turning shows.
    static constexpr int kMarked = 3;

    struct Brushes {
        QBrush first;
        QBrush plain;
        QBrush marked;
    };

    // Blade 0's outline in the fan's plane, flattened once: a frame fills plain polygons.
    [[nodiscard]] static const QPolygonF& outline();
    // The brush blade index is filled with.
    [[nodiscard]] static const QBrush& brush(const Brushes& brushes, int index);

    // Fills the blades of a fan whose plane maps its unit disc into the painter's
    // coordinates, blade index turned by rotation + index / kCount of a turn. The painter
    // is left as it was found, antialiasing and pen as the caller set them.
    static void paint(QPainter& painter, const QTransform& plane, double rotation, const Brushes& brushes);
};
