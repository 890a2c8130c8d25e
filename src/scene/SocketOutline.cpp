/*
 * Scales the edge fractions tabled for a part to the given rectangle, then shears and moves the
 * rounded path.
 */
#include "scene/SocketOutline.h"

#include "scene/ArtGeometry.h"

#include <QTransform>

QPainterPath SocketOutline::path(const QRectF& rect) const
{
    const ArtGeometry::Edges& edges = ArtGeometry::kSockets[static_cast<std::size_t>(buildPosition(part))];
    const double w = rect.width();
    const double h = rect.height();
    const double radius = ArtGeometry::kSocketCorner * w;
    QPainterPath outline;
    outline.addRoundedRect(QRectF(edges.left * w, edges.top * h, (edges.right - edges.left) * w,
                                  (edges.bottom - edges.top) * h),
                           radius, radius);
    // The shear is taken about the square's corner, then the outline moves with the square.
    const QTransform shear(1, ArtGeometry::kSocketShear, 0, 1, 0, 0);
    // QTransform applies the left factor first; in the other order the shear would add a multiple
    // of rect.x() to each y.
    return (shear * QTransform::fromTranslate(rect.x(), rect.y())).map(outline);
}
