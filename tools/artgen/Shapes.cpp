/*
 * Builds small closed paths around a point or a corner and leaves placing and colouring to the
 * caller. The shapes hold no state and assume that y grows downward, so a plane with y upward
 * turns the star, the heart and the digits upside down.
 */
#include "Shapes.h"

#include "scene/ArtGeometry.h"

#include <array>
#include <cmath>

using ArtGeometry::kPi;

QPainterPath Shapes::roundRect(double x, double y, double w, double h, double r)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), r, r);
    return path;
}

QPainterPath Shapes::circle(QPointF centre, double radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath Shapes::ellipse(QPointF centre, double rx, double ry)
{
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return path;
}

QPainterPath Shapes::star(QPointF centre, double outer, double inner)
{
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        // Starts at the top and steps 36 degrees, with outer points at even steps and inner ones
        // at odd steps.
        const double angle = -kPi / 2 + i * kPi / 5;
        const double r = i % 2 == 0 ? outer : inner;
        const QPointF p = centre + QPointF(std::cos(angle), std::sin(angle)) * r;
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

QPainterPath Shapes::heart(QPointF centre, double size)
{
    QPainterPath path;
    const double s = size;
    // The path runs from the bottom tip, 0.85 of size below the centre, up one side to the notch
    // at 0.35 above it and back down the mirrored side.
    path.moveTo(centre + QPointF(0, 0.85 * s));
    path.cubicTo(centre + QPointF(-1.25 * s, 0.05 * s), centre + QPointF(-0.75 * s, -0.95 * s),
                 centre + QPointF(0, -0.35 * s));
    path.cubicTo(centre + QPointF(0.75 * s, -0.95 * s), centre + QPointF(1.25 * s, 0.05 * s),
                 centre + QPointF(0, 0.85 * s));
    path.closeSubpath();
    return path;
}

QPainterPath Shapes::leaf(QPointF base, double length, double width, double angle)
{
    const QPointF dir(std::cos(angle), std::sin(angle));
    // width only offsets the control points, so the leaf bulges about 0.6 of it to each side. With
    // y downward a negative angle points the tip up.
    const QPointF normal(-dir.y(), dir.x());
    const QPointF tip = base + dir * length;
    QPainterPath path;
    path.moveTo(base);
    path.cubicTo(base + dir * (length * 0.3) + normal * width, tip - dir * (length * 0.25) + normal * (width * 0.6), tip);
    path.cubicTo(tip - dir * (length * 0.25) - normal * (width * 0.6), base + dir * (length * 0.3) - normal * width, base);
    path.closeSubpath();
    return path;
}


QPainterPath Shapes::faceDigits(int value, double cellWidth, double rowHeight)
{
    static constexpr std::array<std::array<int, 5>, 10> kFont{{{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7},
                                                               {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7},
                                                               {7, 4, 7, 5, 7}, {7, 1, 2, 2, 2}, {7, 5, 7, 5, 7},
                                                               {7, 5, 7, 1, 7}}};
    // 754 splits into 1, 2, 3, 4 and reads 12:34. value must lie in 0 to 5999, because the first
    // digit indexes a font of ten digits.
    const std::array<int, 4> digits{value / 600, (value / 60) % 10, (value % 60) / 10, value % 10};
    const std::array<int, 4> columns{0, 4, 10, 14};
    QPainterPath cells;
    const auto cell = [&](int column, int row) {
        // Cells are 2% oversized so that neighbours overlap and leave no hairline gaps.
        cells.addRect(QRectF((column - 8.5) * cellWidth, (row - 2.5) * rowHeight, 1.02 * cellWidth, 1.02 * rowHeight));
    };
    for (std::size_t i = 0; i < digits.size(); ++i) {
        for (int row = 0; row < 5; ++row) {
            const int bits = kFont[static_cast<std::size_t>(digits[i])][static_cast<std::size_t>(row)];
            for (int b = 0; b < 3; ++b) {
                // Each font row holds three bits, the highest being the left cell: 6 fills the
                // left and middle ones.
                if (bits & (4 >> b))
                    cell(columns[i] + b, row);
            }
        }
    }
    cell(8, 1);
    cell(8, 3);
    // Under the default odd-even rule the overlaps between cells would turn into holes.
    cells.setFillRule(Qt::WindingFill);
    return cells;
}
