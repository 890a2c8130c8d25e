/*
 * Builds the window's outline by scaling corners given as fractions of a square: x = 0.5 lands
 * halfway across the rectangle.
 */
#include "scene/Opening.h"

#include "scene/ArtGeometry.h"

#include <QPolygonF>

QPainterPath Opening::path(const QRectF& rect)
{
    QPolygonF polygon;
    for (const ArtGeometry::Point& corner : ArtGeometry::kOpening)
        polygon << QPointF(rect.x() + corner.x * rect.width(), rect.y() + corner.y * rect.height());
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}
