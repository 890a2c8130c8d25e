/*
 * Turns shapes given in ground units into pixel paths and paints them as shaded, outlined solids
 * on a borrowed painter. Points go through the projection, then the scale and the origin; plane
 * maps do the same for whole paths. A solid projects one face, sweeps it along a pixel offset to
 * get its body, fills the body, paints the face over it and strokes the edges last. Colours stay
 * unlit until a drawing call passes them through tone(), so the mood and the glowing switch take
 * effect at that moment.
 */
#include "Iso.h"

#include "Shade.h"

#include "scene/ArtGeometry.h"

#include <QLinearGradient>
#include <QPolygonF>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

using namespace ArtGeometry;

namespace {

// The convex hull of a point set (monotone chain), enough for the convex faces that are swept.
QPolygonF hull(QPolygonF points)
{
    // Both chains below walk the points from left to right and back, so they depend on this order.
    // It also puts duplicates side by side, where the cross product is 0 and they drop out.
    std::sort(points.begin(), points.end(), [](const QPointF& a, const QPointF& b) {
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    });
    // With no points the resize at the end would be asked for -1 entries.
    if (points.size() < 3)
        return points;
    const auto cross = [](const QPointF& o, const QPointF& a, const QPointF& b) {
        return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
    };
    // Each pass adds a point at most once, so twice the input is enough room for both chains.
    QPolygonF out(2 * points.size());
    qsizetype k = 0;
    for (qsizetype i = 0; i < points.size(); ++i) {
        // The test with <= also drops points on a straight edge: for (0,0), (1,0), (2,0) the cross
        // product is 0 and the middle one goes.
        while (k >= 2 && cross(out[k - 2], out[k - 1], points[i]) <= 0)
            --k;
        out[k++] = points[i];
    }
    // The way back starts at the last point but one. The limit t keeps this pass from removing
    // points of the first chain.
    for (qsizetype i = points.size() - 2, t = k + 1; i >= 0; --i) {
        while (k >= t && cross(out[k - 2], out[k - 1], points[i]) <= 0)
            --k;
        out[k++] = points[i];
    }
    // The second chain ends on the starting point again, so that repeat is cut off.
    out.resize(k - 1);
    return out;
}

} // namespace

// The painter is held by reference and must outlive this object.
Iso::Iso(QPainter& painter, double unit, QPointF origin, Mood mood)
    : m_painter(painter), m_unit(unit), m_origin(origin), m_mood(mood)
{
}

QColor Iso::tone(const QColor& colour) const { return m_glowing ? colour : Shade::lit(colour, m_mood); }

QBrush Iso::tone(const QBrush& brush) const
{
    if (m_glowing)
        return brush;
    // A gradient brush has no single colour to light, so each stop is toned and the gradient
    // rebuilt around the new stops. Linear and radial gradients are handled; another kind comes
    // back with its stops as given.
    if (const QGradient* gradient = brush.gradient()) {
        QGradientStops stops = gradient->stops();
        for (QGradientStop& stop : stops)
            stop.second = tone(stop.second);
        QBrush out = brush;
        if (gradient->type() == QGradient::LinearGradient) {
            QLinearGradient copy(*static_cast<const QLinearGradient*>(gradient));
            copy.setStops(stops);
            out = QBrush(copy);
        } else if (gradient->type() == QGradient::RadialGradient) {
            QRadialGradient copy(*static_cast<const QRadialGradient*>(gradient));
            copy.setStops(stops);
            out = QBrush(copy);
        }
        return out;
    }
    QBrush out = brush;
    out.setColor(tone(brush.color()));
    return out;
}

QPointF Iso::at(double x, double y, double z) const
{
    const Point p = project(x, y, z);
    return m_origin + QPointF(p.x, p.y) * m_unit;
}

QTransform Iso::ground(double z) const
{
    const QPointF o = at(0, 0, z);
    // The first pair is where one unit of x goes, the second where one unit of y goes, the last
    // the plane's origin. These are the same axes the projection uses, so paths mapped here must
    // line up with points from at().
    return {kXx * m_unit, kXy * m_unit, kYx * m_unit, kYy * m_unit, o.x(), o.y()};
}

QTransform Iso::wall(double y) const
{
    const QPointF o = at(0, y, 0);
    // The 0 means that height never moves a point sideways, so uprights stay vertical on the
    // canvas.
    return {kXx * m_unit, kXy * m_unit, 0, kZy * m_unit, o.x(), o.y()};
}

QTransform Iso::side(double x) const
{
    const QPointF o = at(x, 0, 0);
    return {kYx * m_unit, kYy * m_unit, 0, kZy * m_unit, o.x(), o.y()};
}

QTransform Iso::face(double originX, double originY) const
{
    return {kXx * m_unit, kXy * m_unit, 0, kUpright * m_unit, m_origin.x() + originX * m_unit,
            m_origin.y() + originY * m_unit};
}

void Iso::soft(const QPainterPath& path, const QBrush& brush, double radius)
{
    // Room for the blur to spread without being cut at the layer's edge: a radius of 4 gives 10 +
    // 2 = 12 pixels on every side.
    const double margin = std::ceil(radius * 2.5) + 2;
    const QRect area = path.boundingRect().adjusted(-margin, -margin, margin, margin).toAlignedRect();
    if (area.isEmpty())
        return;
    QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        // This painter lives in its own block so that it has finished with the layer before the
        // blur works on the pixels.
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        // The path is in canvas pixels; this shift brings it, and a gradient in the brush, into
        // the layer. Drawing the layer at the same corner undoes it.
        p.translate(-area.topLeft());
        p.fillPath(path, tone(brush));
    }
    Shade::blur(layer, radius);
    painter().drawImage(area.topLeft(), layer);
}

namespace {

QPainterPath roundRect(double x, double y, double w, double h, double radius)
{
    QPainterPath path;
    // A negative width or height is accepted and flipped to the same area.
    const QRectF rect = QRectF(x, y, w, h).normalized();
    // The radius is held to half the shorter side, so a strip 0.08 wide asked for 0.06 gets 0.04.
    const double r = std::min({radius, rect.width() / 2, rect.height() / 2});
    if (r <= 0)
        path.addRect(rect);
    else
        path.addRoundedRect(rect, r, r);
    return path;
}

} // namespace

QPainterPath Iso::groundRect(double x, double y, double w, double h, double z, double radius) const
{
    // Corners are rounded in plane units before mapping, so they foreshorten with the plane.
    return ground(z).map(roundRect(x, y, w, h, radius));
}

QPainterPath Iso::wallRect(double x, double z, double w, double h, double y, double radius) const
{
    return wall(y).map(roundRect(x, z, w, h, radius));
}

QPainterPath Iso::sideRect(double y, double z, double w, double h, double x, double radius) const
{
    return side(x).map(roundRect(y, z, w, h, radius));
}

QPainterPath Iso::groundEllipse(double cx, double cy, double rx, double ry, double z) const
{
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), rx, ry);
    return ground(z).map(path);
}

QPainterPath Iso::wallEllipse(double cx, double cz, double rx, double rz, double y) const
{
    QPainterPath path;
    path.addEllipse(QPointF(cx, cz), rx, rz);
    return wall(y).map(path);
}

void Iso::fill(const QPainterPath& path, const QBrush& brush)
{
    QPainter& p = painter();
    p.setRenderHint(QPainter::Antialiasing);
    // The light is applied here, so callers pass unlit colours; toning them beforehand would light
    // them twice.
    p.fillPath(path, tone(brush));
}

void Iso::outline(const QPainterPath& path, const QColor& colour, double width)
{
    QPainter& p = painter();
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(tone(colour), px(width));
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    p.strokePath(path, pen);
}

void Iso::shape(const QPainterPath& path, const QColor& colour, double width)
{
    fill(path, colour);
    // The line colour is derived from the unlit colour, since outline() applies the light itself.
    outline(path, Shade::line(colour), width);
}

void Iso::shade(const QPainterPath& path, QPointF from, const QColor& a, QPointF to, const QColor& b)
{
    // The end points are canvas pixels, not plane units. Beyond them the end colours simply
    // continue.
    QLinearGradient gradient(from, to);
    gradient.setColorAt(0, a);
    gradient.setColorAt(1, b);
    fill(path, gradient);
}

void Iso::blob(const QPainterPath& clip, QPointF centre, double radius, const QColor& colour)
{
    QRadialGradient gradient(centre, radius);
    gradient.setColorAt(0, colour);
    // Past the radius the gradient stays fully transparent, so the rectangle filled below leaves
    // no visible edge.
    gradient.setColorAt(1, Shade::withAlpha(colour, 0));
    QPainter& p = painter();
    p.save();
    // Intersecting keeps a clip the caller has set, and the save and restore around it bring that
    // clip back afterwards.
    p.setClipPath(clip, Qt::IntersectClip);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(clip.boundingRect().adjusted(-2, -2, 2, 2), tone(QBrush(gradient)));
    p.restore();
}

QPainterPath Iso::sweep(const QPainterPath& face, QPointF offset)
{
    // For a convex face moved in a straight line, the hull of its old and new points is exactly
    // the area it passes over: a square of side 1 moved by (0, 2) gives a 1 by 3 rectangle.
    // Hollows or holes in a face would be filled in. Curves are flattened to points first, which
    // is why the face should already be in pixels.
    QPolygonF points;
    for (const QPolygonF& polygon : face.toFillPolygons()) {
        for (const QPointF& point : polygon) {
            points << point << point + offset;
        }
    }
    QPainterPath path;
    path.addPolygon(hull(points));
    path.closeSubpath();
    return path;
}

void Iso::solid(const QPainterPath& top, QPointF down, const QColor& front, const QColor& side, double splitX,
                const QColor& colour, bool outlined)
{
    const QPainterPath body = sweep(top, down);
    const QRectF bounds = body.boundingRect();
    QLinearGradient across(bounds.left(), 0, bounds.right(), 0);
    // Where the front meets the side, as a fraction of the body's width. Bounds from 100 to 300
    // with splitX 250 give 0.75, and the colours change between 0.69 and 0.81. The clamp keeps the
    // edge inside the body, and the floor of 1 avoids dividing by a zero width.
    const double split = std::clamp((splitX - bounds.left()) / std::max(1.0, bounds.width()), 0.02, 0.98);
    // Near the left end the transition narrows, so its first stop stays above 0: a split of 0.02
    // starts at 0.01.
    const double soft = std::min(0.06, split * 0.5);
    across.setColorAt(0, Shade::lift(front, 0.05));
    across.setColorAt(std::max(0.0, split - soft), front);
    across.setColorAt(std::min(1.0, split + soft), side);
    across.setColorAt(1, Shade::dim(side, 0.94));
    fill(body, across);
    // The lower part of every side sits in the shade of the desk.
    QLinearGradient low(0, bounds.top(), 0, bounds.bottom());
    low.setColorAt(0, QColor(255, 255, 255, 0));
    low.setColorAt(0.55, QColor(80, 51, 42, 0));
    low.setColorAt(1, QColor(80, 51, 42, 34));
    // Laid over the side colours but before the top is painted, so the top face hides whatever
    // falls under it.
    fill(body, low);
    const QRectF topBounds = top.boundingRect();
    shade(top, topBounds.topLeft(), Shade::lift(colour, 0.2), topBounds.bottomRight(), Shade::lift(colour, 0.08));
    if (outlined) {
        // Uniting the two first strokes only the outer silhouette; the rim of the top then gets
        // its own thinner, fainter line.
        outline(body.united(top), Shade::line(colour));
        QPainter& p = painter();
        p.setRenderHint(QPainter::Antialiasing);
        // This stroke bypasses outline(), so it has to tone the colour and scale the width itself.
        p.strokePath(top, QPen(tone(Shade::withAlpha(Shade::line(colour), 0.45)), px(0.9)));
    }
}

void Iso::box(double x, double y, double z, double w, double d, double h, const QColor& colour, double radius,
              bool outlined)
{
    const QPainterPath top = groundRect(x, y, w, d, z + h, radius);
    // The top is built at z + h, and this offset takes it back down to z.
    const QPointF down(0, -kZy * h * m_unit);
    // The corner at x + w on the front edge is where the front face turns into the side.
    solid(top, down, colour, Shade::dim(colour, 0.8), at(x + w, y, z).x(), colour, outlined);
}

void Iso::cylinder(double x, double y, double z, double r, double h, const QColor& colour, bool outlined, bool top)
{
    const QPainterPath cap = groundEllipse(x, y, r, r, z + h);
    const QPointF down(0, -kZy * h * m_unit);
    const QPainterPath body = sweep(cap, down);
    const QRectF bounds = body.boundingRect();
    // A round body has no edge to split at, so the tone runs smoothly across it, brightest at 30%
    // from the left.
    QLinearGradient across(bounds.left(), 0, bounds.right(), 0);
    across.setColorAt(0, Shade::dim(colour, 0.9));
    across.setColorAt(0.3, Shade::lift(colour, 0.08));
    across.setColorAt(0.75, Shade::dim(colour, 0.86));
    across.setColorAt(1, Shade::dim(colour, 0.74));
    fill(body, across);
    // Without the cap the body's own shading shows there, because the sweep covers the cap's area
    // too.
    if (top) {
        const QRectF capBounds = cap.boundingRect();
        shade(cap, capBounds.topLeft(), Shade::lift(colour, 0.22), capBounds.bottomRight(), Shade::lift(colour, 0.1));
    }
    if (outlined)
        outline(body.united(cap), Shade::line(colour));
}

void Iso::panel(double x, double z, double w, double h, double y, double depth, const QColor& colour, double radius,
                bool outlined)
{
    // The face nearest the viewer is at y - depth; its sides show up and to the right.
    const QPainterPath face = wallRect(x, z, w, h, y - depth, radius);
    const QPainterPath back = wallRect(x, z, w, h, y, radius);
    // Both rectangles have the same shape and differ only by a shift, so the distance between
    // their centres is that shift.
    const QPointF toBack = back.boundingRect().center() - face.boundingRect().center();
    const QPainterPath body = sweep(face, toBack);
    const QRectF bounds = body.boundingRect();
    shade(body, bounds.topLeft(), Shade::lift(colour, 0.12), bounds.bottomRight(), Shade::dim(colour, 0.78));
    const QRectF faceBounds = face.boundingRect();
    shade(face, faceBounds.topLeft(), Shade::lift(colour, 0.06), faceBounds.bottomLeft(), Shade::dim(colour, 0.95));
    if (outlined) {
        outline(body.united(face), Shade::line(colour));
        QPainter& p = painter();
        // Relies on outline() just above having turned antialiasing on.
        p.strokePath(face, QPen(tone(Shade::withAlpha(Shade::line(colour), 0.4)), px(0.9)));
    }
}

void Iso::sidePanel(double y, double z, double w, double h, double x, double depth, const QColor& colour,
                    double radius, bool outlined)
{
    // The visible face is the one at x + depth, painted darker than a panel's front so that the
    // two planes read apart.
    const QPainterPath face = sideRect(y, z, w, h, x + depth, radius);
    const QPainterPath back = sideRect(y, z, w, h, x, radius);
    const QPointF toBack = back.boundingRect().center() - face.boundingRect().center();
    const QPainterPath body = sweep(face, toBack);
    fill(body, Shade::dim(colour, 0.82));
    const QRectF faceBounds = face.boundingRect();
    shade(face, faceBounds.topLeft(), Shade::dim(colour, 0.92), faceBounds.bottomRight(), Shade::dim(colour, 0.8));
    if (outlined)
        outline(body.united(face), Shade::line(colour));
}

void Iso::ball(double x, double y, double z, double r, const QColor& colour, bool outlined)
{
    const QPointF c = at(x, y, z);
    const double radius = r * m_unit;
    QPainterPath path;
    // The circle is drawn directly in pixels, not through a plane map, so it stays round.
    path.addEllipse(c, radius, radius);
    // For a radius of 10 the highlight sits 3.5 left of and 4 above the centre, and the gradient
    // reaches 15. The lower right rim is about 15.3 away, so only there does the darkest tone
    // appear.
    QRadialGradient gradient(c + QPointF(-0.35, -0.4) * radius, radius * 1.5);
    gradient.setColorAt(0, Shade::lift(colour, 0.35));
    gradient.setColorAt(0.45, colour);
    gradient.setColorAt(1, Shade::dim(colour, 0.72));
    fill(path, gradient);
    if (outlined)
        outline(path, Shade::line(colour));
}

void Iso::plush(const QPainterPath& path, const QColor& colour, double width)
{
    const QRectF b = path.boundingRect();
    // Placed by the bounding box, so it suits any outline: a box 100 by 50 puts the highlight 28
    // left of and 16 above the centre, with a radius of 100.
    QRadialGradient gradient(b.center() + QPointF(-0.28 * b.width(), -0.32 * b.height()), std::max(b.width(), b.height()));
    gradient.setColorAt(0, Shade::lift(colour, 0.35));
    gradient.setColorAt(0.5, colour);
    gradient.setColorAt(1, Shade::dim(colour, 0.8));
    fill(path, gradient);
    outline(path, Shade::line(colour), width);
}

QPointF Iso::scene(double fx, double fy) const
{
    // The fractions (0.5, 0.5) land on the origin. The vertical span is the width divided by the
    // aspect, and no projection is involved.
    return m_origin + QPointF((fx - 0.5) * kSceneUnits, (fy - 0.5) * kSceneUnits / kSceneAspect) * m_unit;
}
