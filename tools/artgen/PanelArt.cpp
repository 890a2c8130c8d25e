/*
 * Paints two pictures with QPainter in layers, back to front, so that later shapes hide the cut
 * ends of earlier ones. Positions and line widths are fractions of the requested size, which lets
 * one set of numbers serve different resolutions. Solid shapes mostly go through outlined, with
 * gradient supplying the diagonal shading. Nothing is remembered between calls, but the caller's
 * painter comes back with antialiasing on and a different pen.
 */
#include "PanelArt.h"

#include "Shade.h"
#include "Shapes.h"

#include "scene/ArtGeometry.h"
#include "scene/Palette.h"

#include <QLineF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>

using namespace ArtGeometry;
using namespace Shapes;
using Shade::hex;

namespace {

// The fill goes first because the stroke is centred on the path: half its width lies inside and
// has to cover the edge of the fill. The painter's own pen and brush are neither used nor changed.
void outlined(QPainter& painter, const QPainterPath& path, const QBrush& brush, const QColor& line, double width)
{
    painter.fillPath(path, brush);
    QPen pen(line, width);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.strokePath(path, pen);
}

// The blend runs from the top left corner to the bottom right one, not straight down. It is fixed
// in painter coordinates, so rect should be the box of the shape being filled.
QBrush gradient(const QRectF& rect, const QColor& top, const QColor& bottom)
{
    QLinearGradient g(rect.topLeft(), rect.bottomRight());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

} // namespace

// The model must be 0 to 5, because it indexes arrays of six without a check. Just the width of
// size is read, so the picture is laid out as a square.
void paintSocket(QPainter& painter, QSizeF size, int model)
{
    const std::array<QColor, 6> boards{hex("#6FAE85"), hex("#7FA9D8"), hex("#E9936A"), hex("#6FC2B8"), hex("#9C8AD8"), hex("#E58A9E")};
    const std::array<QColor, 6> lids{hex("#E4F2D8"), hex("#E2ECF8"), hex("#FFE6CF"), hex("#DDF4F1"), hex("#E9E2FA"), hex("#FFE3E8")};
    const QColor board = boards[static_cast<std::size_t>(model)];
    const QColor lidTint = lids[static_cast<std::size_t>(model)];
    const double s = size.width();
    painter.setRenderHint(QPainter::Antialiasing);

    // The board around the socket, with a few traces and capacitors.
    const QRectF area(s * 0.02, s * 0.02, s * 0.96, s * 0.96);
    outlined(painter, roundRect(area.x(), area.y(), area.width(), area.height(), s * 0.09),
             gradient(area, Shade::lift(board, 0.1), Shade::dim(board, 0.88)), Shade::line(board), s * 0.008);
    QPen trace(Shade::withAlpha(Shade::lift(board, 0.4), 0.55), s * 0.006);
    trace.setCapStyle(Qt::RoundCap);
    painter.setPen(trace);
    // The rows run from 0.2 to 0.8 of the side. Left traces end at 0.13, just past the frame's
    // edge at 0.12, so the frame painted later hides their ends; right traces stop at 0.9, under
    // the lever.
    for (int i = 0; i < 6; ++i) {
        const double y = s * (0.2 + i * 0.12);
        painter.drawLine(QPointF(s * 0.05, y), QPointF(s * 0.1, y));
        painter.drawLine(QPointF(s * 0.1, y), QPointF(s * 0.13, y + s * 0.03));
        painter.drawLine(QPointF(s * 0.95, y + s * 0.02), QPointF(s * 0.9, y + s * 0.02));
    }
    for (int i = 0; i < 4; ++i) {
        const QPointF c(s * (0.22 + i * 0.19), s * 0.06);
        outlined(painter, circle(c, s * 0.022), gradient(QRectF(c - QPointF(s * 0.02, s * 0.02), QSizeF(s * 0.04, s * 0.04)),
                                                          hex("#F3EDE4"), hex("#BDB3A6")),
                 hex("#8B7364"), s * 0.004);
    }

    // The socket frame and its lever.
    const QRectF frame(s * 0.12, s * 0.11, s * 0.76, s * 0.77);
    outlined(painter, roundRect(frame.x(), frame.y(), frame.width(), frame.height(), s * 0.05),
             gradient(frame, hex("#F7F1E8"), hex("#CFC5B8")), hex("#8B7364"), s * 0.008);
    outlined(painter, roundRect(frame.x() + s * 0.035, frame.y() + s * 0.035, frame.width() - s * 0.07, frame.height() - s * 0.07, s * 0.03),
             hex("#3F3A3E"), hex("#8B7364"), s * 0.005);
    QPainterPath lever;
    lever.moveTo(s * 0.9, s * 0.16);
    lever.lineTo(s * 0.9, s * 0.86);
    lever.lineTo(s * 0.86, s * 0.9);
    QPen rod(hex("#B9AFA3"), s * 0.022);
    rod.setCapStyle(Qt::RoundCap);
    rod.setJoinStyle(Qt::RoundJoin);
    painter.strokePath(lever, rod);
    painter.strokePath(lever, QPen(hex("#EFE8DE"), s * 0.008, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

    // The package: a green substrate and the metal lid that the paste goes on.
    const double lidSide = kPasteChip * s;
    // The substrate, contacts, lid and mark are all placed from this centre and lidSide, so the
    // two constants move or resize the package as a whole while the frame stays put.
    const QPointF centre(s / 2, s / 2 - kPasteChipRaise * s);
    const double substrate = lidSide * 1.12;
    const QRectF sub(centre.x() - substrate / 2, centre.y() - substrate / 2, substrate, substrate);
    outlined(painter, roundRect(sub.x(), sub.y(), sub.width(), sub.height(), s * 0.02), gradient(sub, hex("#5DAA78"), hex("#3F7F58")),
             hex("#2F5A40"), s * 0.005);
    // drawRect also strokes with the painter's pen, which is still the trace pen here; without
    // this the contacts would get outlines.
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 14; ++i) {
        // Each contact sits in the middle of its fourteenth: the first at 0.5 / 14, about 0.036,
        // and the last at about 0.964, which leaves equal gaps at both ends.
        const double t = (i + 0.5) / 14.0;
        painter.setBrush(hex("#F2C94C"));
        painter.drawRect(QRectF(sub.x() + t * substrate - s * 0.004, sub.bottom() - s * 0.018, s * 0.008, s * 0.012));
        painter.drawRect(QRectF(sub.x() + t * substrate - s * 0.004, sub.top() + s * 0.006, s * 0.008, s * 0.012));
    }
    QPainterPath corner;
    corner.moveTo(sub.left() + s * 0.012, sub.bottom() - s * 0.012);
    corner.lineTo(sub.left() + s * 0.05, sub.bottom() - s * 0.012);
    corner.lineTo(sub.left() + s * 0.012, sub.bottom() - s * 0.05);
    corner.closeSubpath();
    painter.fillPath(corner, hex("#F2C94C"));

    const QRectF lid(centre.x() - lidSide / 2, centre.y() - lidSide / 2, lidSide, lidSide);
    // Lids differ a little by family: winged lids for the bigger chips.
    QPainterPath lidShape = roundRect(lid.x(), lid.y(), lid.width(), lid.height(), s * (model == 3 ? 0.06 : 0.03));
    // The wings are merged into the lid path before painting, so a single gradient and one
    // unbroken outline cover both.
    if (model == 2 || model == 5)
        lidShape = lidShape.united(roundRect(lid.x() - s * 0.025, lid.y() + lidSide * 0.3, lidSide + s * 0.05, lidSide * 0.4, s * 0.015));
    // The highlight sits up and to the left. The far corner of the lid is about 1.03 lid sides
    // away, within the radius of 1.1, so the darkest stop is almost reached there.
    QRadialGradient metal(lid.topLeft() + QPointF(lidSide * 0.3, lidSide * 0.25), lidSide * 1.1);
    metal.setColorAt(0, hex("#FFFFFF"));
    metal.setColorAt(0.5, lidTint);
    metal.setColorAt(1, Shade::dim(lidTint, 0.82));
    outlined(painter, lidShape, metal, Shade::dim(lidTint, 0.55), s * 0.006);
    // Brushed lines, faint enough to sit under the paste.
    painter.setPen(QPen(QColor(255, 255, 255, 70), s * 0.003));
    for (int i = 1; i < 12; ++i) {
        const double y = lid.y() + lidSide * i / 12.0;
        painter.drawLine(QPointF(lid.x() + s * 0.02, y), QPointF(lid.right() - s * 0.02, y + s * 0.01));
    }
    // The model's mark in the lid's corner.
    const std::array<QColor, 6> marks{hex("#5FA35A"), hex("#5D93D6"), hex("#F07B3F"), hex("#3FB3A8"), hex("#8B6FD6"), hex("#E0607A")};
    const QPointF markAt(lid.right() - lidSide * 0.1, lid.bottom() - lidSide * 0.1);
    const QColor mark = Shade::withAlpha(marks[static_cast<std::size_t>(model)], 0.55);
    switch (model) {
    case 0: painter.fillPath(leaf(markAt + QPointF(-s * 0.02, s * 0.02), s * 0.05, s * 0.018, -0.8), mark); break;
    case 1:
    case 4:
        // Merging the circles first keeps the tint even; filled one by one, the translucent colour
        // would build up where they overlap.
        painter.fillPath(circle(markAt, s * 0.018).united(circle(markAt + QPointF(s * 0.022, s * 0.004), s * 0.014))
                             .united(circle(markAt - QPointF(s * 0.02, -s * 0.006), s * 0.012)),
                         mark);
        if (model == 4)
            painter.fillPath(star(markAt + QPointF(s * 0.028, -s * 0.024), s * 0.014, s * 0.006), mark);
        break;
    case 2: painter.fillPath(circle(markAt, s * 0.022), mark); break;
    case 3: painter.fillPath(heart(markAt, s * 0.016), mark); break;
    default: painter.fillPath(star(markAt, s * 0.025, s * 0.011), mark); break;
    }
}

// Radii and line widths follow the width, while most vertical positions follow the height. Circles
// therefore stay round at a different aspect ratio, but the parts shift against each other.
void paintPrizeMachine(QPainter& painter, QSizeF size)
{
    const double w = size.width();
    const double h = size.height();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor body = Palette::tangerine;
    const double line = w * 0.008;

    // Feet and the body.
    for (double fx : {0.26, 0.66})
        outlined(painter, roundRect(w * fx, h * 0.93, w * 0.08, h * 0.05, w * 0.02), Palette::rust, Shade::line(Palette::rust), line);
    // The body reaches from 0.56 to 0.95 of the height, so it covers the tops of the feet at 0.93
    // and its own top edge later disappears under the collar.
    const QRectF base(w * 0.18, h * 0.56, w * 0.64, h * 0.39);
    outlined(painter, roundRect(base.x(), base.y(), base.width(), base.height(), w * 0.07),
             gradient(base, Shade::lift(body, 0.12), Shade::dim(body, 0.86)), Shade::line(body), line);
    const QRectF panel(base.x() + w * 0.06, base.y() + h * 0.05, base.width() - w * 0.12, h * 0.17);
    outlined(painter, roundRect(panel.x(), panel.y(), panel.width(), panel.height(), w * 0.04), Palette::cream,
             Shade::line(Palette::sand), line * 0.8);
    // The knob and the coin slot.
    const QPointF knob(panel.center().x() - w * 0.08, panel.center().y());
    outlined(painter, circle(knob, w * 0.075), gradient(QRectF(knob - QPointF(w * 0.07, w * 0.07), QSizeF(w * 0.14, w * 0.14)),
                                                       hex("#FFFFFF"), Palette::sand),
             Shade::line(Palette::sand), line);
    QPen handle(Palette::rust, w * 0.03);
    handle.setCapStyle(Qt::RoundCap);
    painter.setPen(handle);
    painter.drawLine(knob + QPointF(-w * 0.045, 0), knob + QPointF(w * 0.045, 0));
    painter.setPen(Qt::NoPen);
    outlined(painter, roundRect(panel.right() - w * 0.11, panel.center().y() - h * 0.045, w * 0.05, h * 0.09, w * 0.02),
             hex("#5B4B57"), Shade::line(Palette::sand), line * 0.6);
    painter.fillPath(star(QPointF(panel.right() - w * 0.085, panel.top() + h * 0.03), w * 0.018, w * 0.008), hex("#FFC94D"));
    // The chute with a capsule waiting in it.
    const QRectF chute(base.center().x() - w * 0.1, base.bottom() - h * 0.14, w * 0.2, h * 0.1);
    outlined(painter, roundRect(chute.x(), chute.y(), chute.width(), chute.height(), w * 0.03), hex("#5B4B57"),
             Shade::line(Palette::rust), line);
    const QPointF waiting(chute.center().x() + w * 0.02, chute.center().y() + h * 0.01);
    // The helper rectangle ends at the middle of the capsule: intersecting with it gives the upper
    // half, and subtracting the same rectangle gives the lower half.
    painter.fillPath(circle(waiting, w * 0.035).intersected(roundRect(waiting.x() - w, waiting.y() - w, 2 * w, w, 0)), hex("#FF9AB5"));
    painter.fillPath(circle(waiting, w * 0.035).subtracted(roundRect(waiting.x() - w, waiting.y() - w, 2 * w, w, 0)), Palette::cream);

    // The glass dome, heaped with two-tone capsules, sits on a collar.
    const QPointF dome(w * 0.5, h * 0.38);
    const double radius = w * 0.295;
    const double collarTop = h * 0.5;
    // The circle is cut flat at 0.53 of the height. The collar, painted later from 0.50 to 0.58,
    // hides that cut.
    const QPainterPath glass = circle(dome, radius).subtracted(roundRect(0, collarTop + h * 0.03, w, h, 0));
    painter.fillPath(glass, QColor(220, 241, 248, 240));
    painter.save();
    // Trims capsules that poke through the rim. The clip has to be lifted before the glass is
    // stroked, or the outer half of its outline would be lost.
    painter.setClipPath(glass);
    const std::array<QColor, 6> shells{hex("#FF9AB5"), hex("#FFD166"), hex("#8ED8C0"), hex("#B8A6F0"), hex("#FF9F6E"), hex("#9CCBF2")};
    const double r = w * 0.058;
    int index = 0;
    for (int row = 0; row < 4; ++row) {
        // Rows stack upwards from the collar. A step of 1.62 radii is less than a diameter, so the
        // rows overlap and look packed.
        const double y = collarTop + h * 0.02 - r * 0.9 - row * r * 1.62;
        const int count = 5 - (row == 3 ? 2 : 0);
        for (int column = 0; column < count; ++column) {
            const double x = w * 0.5 + (column - (count - 1) / 2.0) * r * 1.9 + (row % 2 ? r * 0.45 : -r * 0.2);
            // A fixed formula takes the place of random jitter, so repeated runs give the same
            // heap. The factor runs from -2 to 2; column 0 of row 0 moves up by 0.16 radii.
            const QPointF c(x, y + ((column * 7 + row * 3) % 5 - 2) * r * 0.08);
            // Capsules kept here can still reach 0.4 radii past the rim, where the clip cuts them.
            // Skipped ones do not advance index.
            if (QLineF(c, dome).length() > radius - r * 0.6)
                continue;
            // Five steps in a ring of six equal one step back, so the first row picks 0, 5, 4 and
            // so on, as long as none is skipped.
            const QColor shell = shells[static_cast<std::size_t>((index++ * 5 + row) % 6)];
            const QPainterPath ball = circle(c, r);
            QTransform turn;
            turn.translate(c.x(), c.y());
            // index has already moved on, so the first capsule gets 47 - 45 = 2 degrees and the
            // second 94 % 90 - 45 = -41. The range of -45 to 44 keeps the coloured half mostly on
            // top.
            turn.rotate((index * 47) % 90 - 45);
            // The rectangle is the upper half around the origin; it is rotated there and then
            // moved to c. Its width of four radii covers the ball at each of these angles.
            const QPainterPath half = ball.intersected(turn.map(roundRect(-2 * r, -2 * r, 4 * r, 2 * r, 0)));
            painter.fillPath(ball, Palette::cream);
            painter.fillPath(half, shell);
            painter.strokePath(ball, QPen(Shade::line(shell), line * 0.7));
            painter.fillPath(circle(c + QPointF(-r * 0.35, -r * 0.4), r * 0.2), QColor(255, 255, 255, 170));
        }
    }
    painter.restore();
    painter.strokePath(glass, QPen(Shade::line(hex("#BFD8E0")), line));
    QPainterPath shine;
    shine.moveTo(dome + QPointF(-radius * 0.74, -radius * 0.02));
    shine.quadTo(dome + QPointF(-radius * 0.72, -radius * 0.72), dome + QPointF(-radius * 0.1, -radius * 0.84));
    QPen gleam(QColor(255, 255, 255, 210), w * 0.03);
    gleam.setCapStyle(Qt::RoundCap);
    painter.strokePath(shine, gleam);
    painter.fillPath(circle(dome + QPointF(radius * 0.55, -radius * 0.5), w * 0.018), QColor(255, 255, 255, 200));
    const QRectF collar(w * 0.14, collarTop, w * 0.72, h * 0.08);
    outlined(painter, roundRect(collar.x(), collar.y(), collar.width(), collar.height(), w * 0.04),
             gradient(collar, Shade::lift(Palette::rust, 0.15), Palette::rust), Shade::line(Palette::rust), line);
    for (int i = 0; i < 5; ++i)
        painter.fillPath(circle(QPointF(collar.left() + collar.width() * (0.14 + 0.18 * i), collar.center().y()), w * 0.012),
                         QColor(255, 230, 200, 200));
    // A cap with a star on top.
    outlined(painter, roundRect(w * 0.44, dome.y() - radius - h * 0.03, w * 0.12, h * 0.045, w * 0.02), Palette::rust,
             Shade::line(Palette::rust), line);
    outlined(painter, star(QPointF(w * 0.5, dome.y() - radius - h * 0.035), w * 0.042, w * 0.019), hex("#FFC94D"),
             Shade::line(hex("#FFC94D")), line * 0.7);
}
