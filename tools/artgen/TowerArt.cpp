/*
 * Paints the computer tower and the parts that go into it. paintPart picks a painter by part, and
 * model picks colours and details inside it. Each part finds its place from its edges in kSockets
 * and is built from slab, for raised pieces, and flat, for detail on their faces, both in
 * fractions of the window plane that windowPlane turns into pixels. Later shapes cover earlier
 * ones, so each painter goes from the back to the front. Fan openings are sized from the same
 * constants as the fans drawn over them, so the two must change together.
 */
#include "TowerArt.h"

#include "ArtBook.h"
#include "Shade.h"
#include "Shapes.h"

#include "scene/ArtGeometry.h"
#include "scene/Palette.h"

#include <QLinearGradient>
#include <QPainterPathStroker>
#include <QRadialGradient>

#include <array>
#include <cmath>

using namespace ArtGeometry;
using namespace Shapes;
using Shade::hex;

namespace {

// The case as a box in ground units: its side window faces the viewer at y = kPanel.
constexpr double kCaseLeft = 1.33;
constexpr double kCaseRight = 4.32;
constexpr double kPanel = -0.16;
// With kPanel this makes the case 1.66 deep; it is 2.99 wide.
constexpr double kCaseBack = 1.5;
constexpr double kCaseHeight = 3.45;

// Side of the tower square in pixels; every fraction in this file is a fraction of it.
constexpr double kSide = ArtBook::kTowerSide;

// The window plane of the tower square: socket fractions before the shear, to pixels.
QTransform windowPlane() { return {kSide, kSocketShear * kSide, 0, kSide, 0, 0}; }

// A ground-unit depth behind the window plane, as a pixel offset (up and to the right).
QPointF behind(double units)
{
    const double unit = kSide / kTowerUnits;
    return QPointF(kYx, kYy) * (units * unit);
}

// A tower point given in units from the square's centre.
QPointF towerPoint(Point units) { return {kSide / 2 + units.x * kSide / kTowerUnits, kSide / 2 + units.y * kSide / kTowerUnits}; }

// The corners in kOpening are fractions of the picture with the slant already in them, so they are
// only scaled. Sending them through windowPlane would shear them twice.
QPainterPath opening()
{
    QPainterPath path;
    path.moveTo(kOpening[0].x * kSide, kOpening[0].y * kSide);
    for (std::size_t i = 1; i < kOpening.size(); ++i)
        path.lineTo(kOpening[i].x * kSide, kOpening[i].y * kSide);
    path.closeSubpath();
    return path;
}

// A part face in window-plane fractions, raised toward the viewer from the board by depth.
void slab(Iso& iso, const QPainterPath& face, double depth, const QColor& colour, bool outlined = true)
{
    const QPainterPath front = windowPlane().map(face);
    // The front stays where the face was given and the sides reach back from it by depth. A deeper
    // slab therefore shows more side without moving its face, and flat details given in the same
    // fractions still land on it.
    const QPainterPath sides = Iso::sweep(front, behind(depth));
    iso.fill(sides, Shade::dim(colour, 0.78));
    const QRectF b = front.boundingRect();
    iso.shade(front, b.topLeft(), Shade::lift(colour, 0.12), b.bottomRight(), Shade::dim(colour, 0.94));
    // Front and sides are joined before the stroke, so the line runs round the whole piece.
    if (outlined)
        iso.outline(sides.united(front), Shade::line(colour), 1.6);
}

// Paint without thickness or outline, for detail on a face that slab has already drawn.
void flat(Iso& iso, const QPainterPath& face, const QBrush& brush) { iso.fill(windowPlane().map(face), brush); }

// A fan's round opening in the window plane, sized like the fan that code draws there.
QPainterPath fanHole(Point centreUnits, double radiusUnits)
{
    const Point f = towerFraction(centreUnits);
    const double rx = kXx * radiusUnits / kTowerUnits;
    const double ry = kUpright * radiusUnits / kTowerUnits;
    // f is a picture fraction with the slant in it, while windowPlane adds kSocketShear times x to
    // whatever it maps. Taking that amount off first makes the centre land on f again: at x 0.5
    // half the shear is removed here and put back there.
    return ellipse(QPointF(f.x, f.y - kSocketShear * f.x), rx, ry);
}

// ---------------------------------------------------------------------------------------------
// Case

void paintCaseBody(Iso& iso, int model)
{
    // model indexes both tables unchecked and must be 0 to 2.
    const std::array<QColor, 3> shells{hex("#FFF2DC"), hex("#FFC6AE"), hex("#A9E6D0")};
    const std::array<QColor, 3> trims{hex("#F2CF9A"), hex("#F59A8C"), hex("#6FC9AE")};
    const QColor shell = shells[static_cast<std::size_t>(model)];
    const QColor trim = trims[static_cast<std::size_t>(model)];
    const double w = kCaseRight - kCaseLeft;
    const double d = kCaseBack - kPanel;

    // Little feet, then the shell.
    for (double fx : {kCaseLeft + 0.25, kCaseRight - 0.45}) {
        // The feet reach up to z 0.06 and the shell starts at 0.04, so the shell has to come
        // second to cover their tops.
        for (double fy : {kPanel + 0.15, kCaseBack - 0.35})
            iso.box(fx, fy, -0.02, 0.2, 0.2, 0.08, Shade::dim(trim, 0.8), 0.05, false);
    }
    // Starts at 0.04 and is shortened by as much, so that its top lies exactly at kCaseHeight,
    // where the vent grid is mapped.
    iso.box(kCaseLeft, kPanel, 0.04, w, d, kCaseHeight - 0.04, shell, 0.14);

    // The front face: vents and two fan openings where the case fans turn.
    const QTransform front = iso.side(kCaseRight);
    for (int k = 0; k < 2; ++k) {
        // The centre comes from the tower square in pixels, not from the front plane, so that the
        // opening lines up with the fan placed by the same caseFan.
        const QPointF centre = towerPoint(caseFan(k));
        // The fan frame, a rounded square in the front plane, around the opening.
        const double half = kFanGlow * kCaseFanScale + 0.06;
        // Local x runs along the case's depth and local y down its height, so squares and circles
        // drawn around the origin lie flat on the right-hand face.
        QTransform fanPlane(kYx * iso.unit(), kYy * iso.unit(), 0, kUpright * iso.unit(), centre.x(), centre.y());
        const QPainterPath frame = fanPlane.map(roundRect(-half, -half, 2 * half, 2 * half, 0.18));
        iso.fill(frame, Shade::dim(shell, 0.9));
        iso.outline(frame, Shade::line(shell), 1.2);
        const QPainterPath hole = fanPlane.map(circle(QPointF(0, 0), kFanGlow * kCaseFanScale));
        iso.fill(hole, hex("#514154"));
        iso.outline(hole, Shade::dim(trim, 0.8), 1.6);
        for (int corner = 0; corner < 4; ++corner) {
            // corner counts 0 to 3: its remainder by 2 picks the side and its half picks the top
            // or bottom, which gives the four corners.
            const QPointF screw((corner % 2 ? 1 : -1) * (half - 0.1), (corner / 2 ? 1 : -1) * (half - 0.1));
            iso.fill(fanPlane.map(circle(screw, 0.035)), Shade::dim(shell, 0.7));
        }
    }
    if (model == 2) {
        // The mint case has a ribbed front.
        for (int i = 0; i < 5; ++i) {
            QPainterPath rib;
            // The five ribs lie between y -0.04 and 0.16, in the strip of the face nearest the
            // viewer.
            const double y = kPanel + 0.12 + i * 0.05;
            rib.moveTo(y, 0.3);
            rib.lineTo(y, kCaseHeight - 0.3);
            iso.outline(front.map(rib), Shade::withAlpha(Shade::dim(shell, 0.75), 0.7), 1.4);
        }
    } else {
        // Six slots at a pitch of 0.42, the last ending at z 2.67.
        for (int i = 0; i < 6; ++i) {
            const QPainterPath slot = front.map(roundRect(kPanel + 0.12, 0.35 + i * 0.42, 0.1, 0.22, 0.05));
            iso.fill(slot, Shade::dim(shell, 0.78));
        }
    }

    // The top: a vent grid and the power button that the light sits in.
    const QTransform top = iso.ground(kCaseHeight);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 9; ++column) {
            // The grid covers x 1.83 to 3.59 and y 0.29 to 0.95, which leaves a margin on every
            // side of the top.
            const QPointF at(kCaseLeft + 0.5 + column * 0.22, kPanel + 0.45 + row * 0.22);
            QPainterPath vent = model == 1 ? heart(at, 0.06) : circle(at, 0.045);
            iso.fill(top.map(vent), Shade::dim(shell, 0.8));
        }
    }
    const QPointF light = towerPoint(kPowerLight);
    const double u = iso.unit();
    QPainterPath button;
    // The vertical radius works out at about 0.097 units against 0.13 across, so the round button
    // looks tilted with the top it sits on.
    button.addEllipse(light, 0.13 * u, 0.13 * u * 0.4226 / 0.9063 * 1.6);
    iso.fill(button, Shade::dim(trim, 0.85));
    iso.outline(button, Shade::line(trim), 1.2);
    QPainterPath socket;
    // One tenth larger than kPowerLightGlow, which leaves a thin dark ring round the light.
    socket.addEllipse(light, kXx * kPowerLightGlow * u * 1.1, kUpright * kPowerLightGlow * u * 1.1);
    iso.fill(socket, hex("#514154"));

    // The side panel: a trim frame round the window and the dark inside of the case.
    const QPainterPath window = opening();
    QPainterPathStroker rim;
    rim.setWidth(0.07 * u);
    rim.setJoinStyle(Qt::RoundJoin);
    // The stroke is centred on the window's edge and the dark fill that follows covers its inner
    // half, so 0.035 units of trim remain visible outside.
    iso.fill(rim.createStroke(window), trim);
    const QRectF wb = window.boundingRect();
    QLinearGradient inside(wb.topLeft(), wb.bottomRight());
    inside.setColorAt(0, hex("#6A5866"));
    inside.setColorAt(1, hex("#43374A"));
    iso.fill(window, inside);
    // Grommets along the right of the board area and a shroud line at the bottom.
    for (int i = 0; i < 3; ++i)
        flat(iso, roundRect(0.585, 0.22 + i * 0.09, 0.018, 0.05, 0.009), hex("#362C3B"));
    flat(iso, roundRect(0.19, 0.455, 0.41, 0.012, 0.006), QColor(255, 255, 255, 24));
    iso.outline(window, Shade::line(trim), 1.4);
    // A little badge on the side panel under the window.
    const QPointF badge = iso.at(kCaseLeft + 0.35, kPanel - 0.001, 0.24);
    if (model == 0)
        iso.fill(star(badge, 0.07 * u, 0.032 * u), trim);
    else if (model == 1)
        iso.fill(heart(badge, 0.06 * u), trim);
    else
        iso.fill(leaf(badge + QPointF(-0.05 * u, 0.03 * u), 0.14 * u, 0.05 * u, -0.6), trim);
}

// ---------------------------------------------------------------------------------------------
// Power supply

void paintPower(Iso& iso, int model)
{
    // model must be 0 to 2. It also sets how many bars the label shows and how the cables are
    // drawn.
    const std::array<QColor, 3> bodies{hex("#FFE08C"), hex("#C5A6F0"), hex("#9EE0F0")};
    const QColor body = bodies[static_cast<std::size_t>(model)];
    const Edges e = kSockets[static_cast<std::size_t>(buildPosition(Part::power))];
    // The body is inset by 0.008 at the sides and 0.012 above and below, and the width and height
    // lose twice that. All later detail is placed from this body and not from the socket, so it
    // follows any change here.
    const double x = e.left + 0.008;
    const double y = e.top + 0.012;
    const double w = e.right - e.left - 0.016;
    const double h = e.bottom - e.top - 0.024;
    slab(iso, roundRect(x, y, w, h, 0.016), 0.3, body);
    // A vent panel on the left, a label on the right.
    for (int row = 0; row < 5; ++row) {
        // Odd rows shift by 0.014, half the column pitch, which staggers the holes.
        for (int column = 0; column < 6; ++column)
            flat(iso, circle(QPointF(x + 0.035 + column * 0.028 + (row % 2) * 0.014, y + 0.04 + row * 0.034), 0.009),
                 Shade::dim(body, 0.62));
    }
    const QPainterPath label = roundRect(x + w * 0.52, y + h * 0.2, w * 0.4, h * 0.55, 0.012);
    flat(iso, label, Palette::cream);
    // A zigzag given as offsets from c, with y downward: the first point is its top and the fourth
    // its bottom.
    QPainterPath bolt;
    const QPointF c(x + w * 0.6, y + h * 0.47);
    bolt.moveTo(c + QPointF(0.012, -0.05));
    bolt.lineTo(c + QPointF(-0.014, 0.006));
    bolt.lineTo(c + QPointF(0.004, 0.006));
    bolt.lineTo(c + QPointF(-0.01, 0.05));
    bolt.lineTo(c + QPointF(0.02, -0.008));
    bolt.lineTo(c + QPointF(0.002, -0.008));
    bolt.closeSubpath();
    flat(iso, bolt, hex("#FF9A4D"));
    // Draws one bar for model 0 and three for model 2. The third ends at 0.64 of the height, still
    // inside the label, which ends at 0.75.
    for (int i = 0; i <= model; ++i)
        flat(iso, roundRect(x + w * 0.7, y + h * (0.32 + i * 0.13), w * 0.17, h * 0.06, 0.005), Shade::dim(body, 0.75));
    // Cables leave the box: a bundle for the simple one, neat ports for the modular ones.
    if (model == 0) {
        for (int i = 0; i < 3; ++i) {
            QPainterPath cable;
            cable.moveTo(x + w * 0.18 + i * 0.018, y);
            // Each cable starts on the box's top edge and climbs 0.09, shifted a little from its
            // neighbour so that the three stay apart.
            cable.cubicTo(x + w * 0.18 + i * 0.018, y - 0.06, x + w * 0.5 + i * 0.02, y - 0.02, x + w * 0.62 + i * 0.02, y - 0.09);
            QPainterPathStroker stroker;
            stroker.setWidth(0.012);
            // The stroke becomes an outline before it is mapped, so the cable's thickness slants
            // with the window plane too.
            const QPainterPath mapped = windowPlane().map(stroker.createStroke(cable));
            iso.shape(mapped, hex("#5B4B57"), 1.0);
        }
    } else {
        // Three ports for model 1 and four for model 2.
        for (int i = 0; i < 2 + model; ++i)
            flat(iso, roundRect(x + 0.035 + i * 0.045, y + h - 0.05, 0.032, 0.024, 0.005), hex("#4A3C48"));
    }
}

// ---------------------------------------------------------------------------------------------
// Mainboard

void paintBoard(Iso& iso, int model)
{
    // Both tables, and the marks on the chipset further down, are indexed by model, which must be
    // 0 to 2.
    const std::array<QColor, 3> boards{hex("#5F9E73"), hex("#EFA3B6"), hex("#79C9C5")};
    const std::array<QColor, 3> sinks{hex("#D8C7A0"), hex("#FFF0F2"), hex("#B9A6EE")};
    const QColor pcb = boards[static_cast<std::size_t>(model)];
    const QColor sink = sinks[static_cast<std::size_t>(model)];
    const Edges e = kSockets[static_cast<std::size_t>(buildPosition(Part::board))];
    const QPainterPath face = roundRect(e.left, e.top, e.right - e.left, e.bottom - e.top, 0.01);
    // This model fades between two colours, which slab cannot do with its single one, so the same
    // steps are written out here with the same depth of 0.05.
    if (model == 2) {
        const QPainterPath front = windowPlane().map(face);
        iso.fill(Iso::sweep(front, behind(0.05)), Shade::dim(pcb, 0.75));
        const QRectF b = front.boundingRect();
        iso.shade(front, b.topLeft(), hex("#7FD1C8"), b.bottomRight(), hex("#A99BE8"));
        iso.outline(front, Shade::line(pcb), 1.4);
    } else {
        slab(iso, face, 0.05, pcb);
    }
    // Traces.
    for (int i = 0; i < 7; ++i) {
        QPainterPath trace;
        // Each trace drops 0.03 at its end while the next one starts 0.04 lower, so they never
        // meet. The remainder by 3 varies their length.
        const double ty = e.top + 0.06 + i * 0.04;
        trace.moveTo(e.left + 0.01, ty);
        trace.lineTo(e.left + 0.05 + (i % 3) * 0.02, ty);
        trace.lineTo(e.left + 0.08 + (i % 3) * 0.02, ty + 0.03);
        iso.outline(windowPlane().map(trace), Shade::withAlpha(Shade::lift(pcb, 0.35), 0.5), 1.1);
    }
    // Power delivery heatsinks along the top and the left of the socket.
    slab(iso, roundRect(e.left + 0.015, e.top + 0.012, 0.1, 0.05, 0.01), 0.12, sink);
    slab(iso, roundRect(e.left + 0.015, e.top + 0.07, 0.045, 0.1, 0.01), 0.12, sink);
    // The processor socket: a pale frame with a dark pin field.
    const Edges cpu = kSockets[static_cast<std::size_t>(buildPosition(Part::cpu))];
    flat(iso, roundRect(cpu.left, cpu.top + 0.005, cpu.right - cpu.left, cpu.bottom - cpu.top - 0.005, 0.01), hex("#E9E1D4"));
    // Inset by 0.02 from the pale frame on all four sides; the top offset and the height include
    // the 0.005 by which the frame itself is lowered.
    flat(iso, roundRect(cpu.left + 0.02, cpu.top + 0.025, cpu.right - cpu.left - 0.04, cpu.bottom - cpu.top - 0.045, 0.006),
         hex("#C9A15A"));
    // Memory slots.
    const Edges memory = kSockets[static_cast<std::size_t>(buildPosition(Part::memory))];
    // The slots must stay under the sticks of paintMemory, which uses its own offsets: there a
    // stick covers 0.01 to 0.052 from the socket's left edge and this slot 0.02 to 0.034. The
    // second pair is 0.06 to 0.102 and 0.068 to 0.082.
    for (int i = 0; i < 2; ++i)
        flat(iso, roundRect(memory.left + 0.02 + i * 0.048, memory.top + 0.005, 0.014, memory.bottom - memory.top - 0.01, 0.005),
             Shade::dim(pcb, 0.55));
    // The graphics slot and the drive slot.
    flat(iso, roundRect(e.left + 0.02, 0.475, 0.3, 0.014, 0.005), Shade::dim(pcb, 0.5));
    // The heights of both slots, 0.475 and 0.385, are fixed fractions, so they do not follow
    // kSockets when the sockets of the card or the drive move.
    flat(iso, roundRect(0.29, 0.385, 0.27, 0.008, 0.004), Shade::lift(pcb, 0.3));
    // The chipset heatsink with the board's own mark.
    const QPainterPath chip = roundRect(e.right - 0.1, e.bottom - 0.075, 0.085, 0.06, 0.012);
    slab(iso, chip, 0.08, sink);
    // The exact centre of the chip's face above; moving or resizing the chip means working this
    // out again.
    const QPointF mark(e.right - 0.0575, e.bottom - 0.045);
    // All three marks are built and one is used. The order is leaf, heart, star, the reverse of
    // the badges on the case.
    const std::array<QPainterPath, 3> marks{leaf(mark + QPointF(-0.02, 0.01), 0.045, 0.014, -0.5),
                                            heart(mark, 0.016), star(mark, 0.02, 0.009)};
    flat(iso, marks[static_cast<std::size_t>(model)], Shade::dim(sink, 0.6));
    // Mounting screws.
    for (const QPointF& screw : {QPointF(e.left + 0.012, e.bottom - 0.015), QPointF(e.right - 0.012, e.top + 0.015),
                                 QPointF(e.left + 0.14, e.bottom - 0.015)})
        flat(iso, circle(screw, 0.006), hex("#E9E1D4"));
}

// ---------------------------------------------------------------------------------------------
// Processor

QPainterPath emblem(int model, QPointF c, double s)
{
    // c is the middle and s the scale, in window-plane fractions. The pieces are united into one
    // path, so that a single fill in one colour shows no overlaps or seams.
    switch (model) {
    case 0: return leaf(c + QPointF(-0.3 * s, 0.3 * s), s, 0.35 * s, -0.8).united(leaf(c + QPointF(-0.3 * s, 0.3 * s), 0.8 * s, 0.3 * s, -2.3));
    // Models 1 and 4 share the cloud of three circles over a flat base; 4 adds a star at its upper
    // right.
    case 1:
    case 4: {
        QPainterPath cloud = circle(c + QPointF(-0.25 * s, 0.05 * s), 0.28 * s)
                                 .united(circle(c + QPointF(0.1 * s, -0.08 * s), 0.36 * s))
                                 .united(circle(c + QPointF(0.4 * s, 0.08 * s), 0.24 * s))
                                 .united(roundRect(c.x() - 0.5 * s, c.y() + 0.02 * s, 1.1 * s, 0.3 * s, 0.14 * s));
        if (model == 4)
            cloud = cloud.united(star(c + QPointF(0.45 * s, -0.42 * s), 0.22 * s, 0.1 * s));
        return cloud;
    }
    case 2: {
        QPainterPath sun = circle(c, 0.3 * s);
        for (int i = 0; i < 8; ++i) {
            // Eight dots at steps of 45 degrees, half of s from the centre, clear of the disc with
            // its radius of 0.3.
            const double a = i * kPi / 4;
            sun = sun.united(circle(c + QPointF(std::cos(a), std::sin(a)) * (0.5 * s), 0.08 * s));
        }
        return sun;
    }
    case 3: {
        QPainterPath drop;
        // From the tip at the top down one side to the base and back up the mirrored side.
        drop.moveTo(c + QPointF(0, -0.55 * s));
        drop.cubicTo(c + QPointF(0.45 * s, 0), c + QPointF(0.4 * s, 0.45 * s), c + QPointF(0, 0.45 * s));
        drop.cubicTo(c + QPointF(-0.4 * s, 0.45 * s), c + QPointF(-0.45 * s, 0), c + QPointF(0, -0.55 * s));
        return drop;
    }
    default: {
        // The box ends at the height of the circle's centre, 0.2 of s below c, so only the upper
        // half of the disc is left. The bar below starts at 0.24, which leaves a narrow gap like a
        // horizon. Model 5 and any other value end up here.
        QPainterPath dawn = circle(c + QPointF(0, 0.2 * s), 0.38 * s).intersected(roundRect(c.x() - s, c.y() - s, 2 * s, 1.2 * s, 0));
        dawn = dawn.united(roundRect(c.x() - 0.6 * s, c.y() + 0.24 * s, 1.2 * s, 0.08 * s, 0.04 * s));
        return dawn;
    }
    }
}

// Lid tints, paired by index with the emblem colours in kChipMarks; both need an entry for each
// processor model, 0 to 5.
const std::array<QColor, 6> kChipTints{hex("#CDE8B8"), hex("#CFE3F7"), hex("#FFD2A8"), hex("#C8F0EC"), hex("#D8CCF5"), hex("#FFD0D8")};
const std::array<QColor, 6> kChipMarks{hex("#5FA35A"), hex("#5D93D6"), hex("#F07B3F"), hex("#3FB3A8"), hex("#8B6FD6"), hex("#E0607A")};

void paintCpu(Iso& iso, int model)
{
    const Edges e = kSockets[static_cast<std::size_t>(buildPosition(Part::cpu))];
    const double inset = 0.012;
    // The green substrate, then the metal lid tinted by the model.
    slab(iso, roundRect(e.left + inset, e.top + inset, e.right - e.left - 2 * inset, e.bottom - e.top - 2 * inset, 0.008), 0.04,
         hex("#4E9A6A"));
    // The lid sits 0.01 further in than the substrate, which leaves a green rim round it.
    const double lidInset = 0.022;
    const QPainterPath lid = roundRect(e.left + lidInset, e.top + lidInset, e.right - e.left - 2 * lidInset,
                                       e.bottom - e.top - 2 * lidInset, 0.014);
    const QPainterPath front = windowPlane().map(lid);
    // slab shades with two stops of one colour; the lid needs a third, white at its start, so its
    // sides and front are painted separately here.
    iso.fill(Iso::sweep(front, behind(0.05)), Shade::dim(kChipTints[static_cast<std::size_t>(model)], 0.7));
    const QRectF b = front.boundingRect();
    QLinearGradient metal(b.topLeft(), b.bottomRight());
    metal.setColorAt(0, hex("#FFFFFF"));
    metal.setColorAt(0.45, kChipTints[static_cast<std::size_t>(model)]);
    metal.setColorAt(1, Shade::dim(kChipTints[static_cast<std::size_t>(model)], 0.85));
    iso.fill(front, metal);
    iso.outline(front, Shade::line(kChipTints[static_cast<std::size_t>(model)]), 1.3);
    // Raised by 0.008 from the true centre to make room for the small bar under the emblem.
    const QPointF c((e.left + e.right) / 2, (e.top + e.bottom) / 2 - 0.008);
    flat(iso, emblem(model, c, 0.032), kChipMarks[static_cast<std::size_t>(model)]);
    flat(iso, roundRect(c.x() - 0.03, c.y() + 0.03, 0.06, 0.008, 0.004), Shade::withAlpha(kChipMarks[static_cast<std::size_t>(model)], 0.6));
    // The gold corner mark.
    QPainterPath corner;
    // The triangle reaches 0.032 in from the socket's edge, past the start of the lid at 0.022, so
    // it has to be painted after the lid.
    corner.moveTo(e.left + inset + 0.004, e.bottom - inset - 0.004);
    corner.lineTo(e.left + inset + 0.02, e.bottom - inset - 0.004);
    corner.lineTo(e.left + inset + 0.004, e.bottom - inset - 0.02);
    corner.closeSubpath();
    flat(iso, corner, hex("#F2C94C"));
}

// ---------------------------------------------------------------------------------------------
// Memory

void paintMemory(Iso& iso, int model)
{
    // model must be 0 to 5. Models 3 and up get a fixed pale light strip, the others a lighter
    // tone of their own spreader.
    const std::array<QColor, 6> spreaders{hex("#FFE27A"), hex("#F28CB1"), hex("#6FB6E8"), hex("#9CCB7A"), hex("#C3A6F0"), hex("#B07E5E")};
    const QColor spreader = spreaders[static_cast<std::size_t>(model)];
    const Edges e = kSockets[static_cast<std::size_t>(buildPosition(Part::memory))];
    const double height = e.bottom - e.top - 0.01;
    for (int i = 0; i < 2; ++i) {
        // Keep this pitch and offset in step with the memory slots that paintBoard draws
        // underneath.
        const double x = e.left + 0.01 + i * 0.05;
        const QPainterPath stick = roundRect(x, e.top + 0.006, 0.042, height, 0.008);
        slab(iso, stick, 0.12, spreader);
        // A notch of light along the top, chips down the middle, gold contacts at the foot.
        flat(iso, roundRect(x + 0.004, e.top + 0.012, 0.034, 0.02, 0.006),
             model >= 3 ? hex("#FFF6C8") : Shade::lift(spreader, 0.45));
        // Four chips at a pitch of 0.035, the last ending 0.177 below the socket's top.
        for (int c = 0; c < 4; ++c)
            flat(iso, roundRect(x + 0.01, e.top + 0.05 + c * 0.035, 0.022, 0.022, 0.004), Shade::dim(spreader, 0.72));
        flat(iso, roundRect(x + 0.006, e.bottom - 0.02, 0.03, 0.01, 0.002), hex("#F2C94C"));
        // The heart is painted after the chips because it lies over the lowest one.
        if (model == 1 || model == 4)
            flat(iso, heart(QPointF(x + 0.021, e.top + 0.16), 0.009), QColor(255, 255, 255, 200));
    }
}

// ---------------------------------------------------------------------------------------------
// Drive

void paintSsd(Iso& iso, int model)
{
    // model must be 0 to 5. Models 4 and 5 have branches of their own below; the rest share the
    // plain label.
    const std::array<QColor, 6> labels{hex("#8CCF7A"), hex("#B6A2EE"), hex("#F08A5D"), hex("#BFE6F7"), hex("#9FD8E8"), hex("#3C3F7A")};
    const QColor label = labels[static_cast<std::size_t>(model)];
    const Edges e = kSockets[static_cast<std::size_t>(buildPosition(Part::ssd))];
    const double x = e.left + 0.012;
    const double w = e.right - e.left - 0.024;
    const double y = e.top + 0.022;
    const double h = e.bottom - e.top - 0.044;
    if (model == 4) {
        // The fast drive wears a finned heatsink.
        slab(iso, roundRect(x, y - 0.008, w, h + 0.016, 0.01), 0.12, hex("#D9D3E8"));
        // Nine fins, the last ending 0.254 from the drive's left edge. The label is painted over
        // the middle ones.
        for (int i = 0; i < 9; ++i)
            flat(iso, roundRect(x + 0.02 + i * 0.028, y + 0.002, 0.01, h - 0.004, 0.004), hex("#B3A8D6"));
        flat(iso, roundRect(x + w * 0.35, y + h * 0.2, w * 0.3, h * 0.6, 0.006), label);
        // The heatsink covers the whole stick, so the bare board, its contacts and its screw are
        // left out.
        return;
    }
    slab(iso, roundRect(x, y, w, h, 0.006), 0.03, hex("#3F6E55"));
    // The label runs from 8% to 80% of the length, which keeps both ends free for the contacts and
    // the screw.
    flat(iso, roundRect(x + w * 0.08, y + 0.004, w * 0.72, h - 0.008, 0.006), label);
    if (model == 5) {
        // Even stars sit at 0.35 of the height and odd ones at 0.65, which makes a zigzag along
        // the label.
        for (int i = 0; i < 6; ++i)
            flat(iso, star(QPointF(x + w * (0.14 + 0.11 * i), y + h * (0.35 + 0.3 * (i % 2))), 0.008, 0.0035), hex("#FFF1B5"));
    } else {
        flat(iso, roundRect(x + w * 0.14, y + h * 0.3, w * 0.3, h * 0.14, 0.004), QColor(255, 255, 255, 190));
        flat(iso, roundRect(x + w * 0.14, y + h * 0.56, w * 0.2, h * 0.12, 0.004), QColor(255, 255, 255, 140));
        const QPointF mark(x + w * 0.66, y + h / 2);
        const std::array<QPainterPath, 5> marks{leaf(mark + QPointF(-0.008, 0.008), 0.024, 0.009, -0.8), circle(mark, 0.011),
                                                leaf(mark + QPointF(-0.01, 0.01), 0.026, 0.012, -0.8), star(mark, 0.013, 0.006),
                                                circle(mark, 0.01)};
        // model is 0 to 3 here, since 4 has returned and 5 took the other branch.
        flat(iso, marks[static_cast<std::size_t>(model)], Shade::dim(label, 0.6));
    }
    flat(iso, roundRect(x + w - 0.02, y + 0.006, 0.012, h - 0.012, 0.003), hex("#F2C94C"));
    flat(iso, circle(QPointF(x + 0.008, y + h / 2), 0.006), hex("#E9E1D4"));
}

// ---------------------------------------------------------------------------------------------
// Graphics card

void paintGpu(Iso& iso, int model)
{
    const std::array<QColor, 6> shrouds{hex("#FF9FA2"), hex("#5B5790"), hex("#72D2C6"), hex("#D3EAF6"), hex("#E3A6EA"), hex("#FFC36E")};
    const QColor shroud = shrouds[static_cast<std::size_t>(model)];
    const Edges e = kSockets[static_cast<std::size_t>(buildPosition(Part::gpu))];
    // The fan count sets the card's length below, and the plug and the badge hang on its right
    // end, so they move along with it.
    const int fans = cardFanCount(model);
    // Longer cards for more fans; every card starts at the slot bracket on the left.
    const double right = fans == 1 ? 0.42 : fans == 2 ? 0.53 : e.right - 0.005;
    const double top = e.top + 0.018;
    // A fixed fraction, not taken from the socket: the card's lower edge stays put if the socket
    // changes.
    const double bottom = 0.592;
    // The bracket on the left, then the backplate edge, then the shroud.
    slab(iso, roundRect(e.left - 0.004, top - 0.012, 0.02, bottom - top + 0.02, 0.004), 0.3, hex("#E9E1D4"));
    // Its left edge overlaps the bracket, so it comes second; the bracket is deeper, 0.3 against
    // 0.22.
    slab(iso, roundRect(e.left + 0.012, top, right - e.left - 0.012, bottom - top, 0.022), 0.22, shroud);
    // A light stripe along the top edge.
    flat(iso, roundRect(e.left + 0.03, top + 0.012, right - e.left - 0.06, 0.012, 0.006), Shade::lift(shroud, 0.45));
    for (int k = 0; k < fans; ++k) {
        // The ring is 0.03 units wider than the opening painted over it, so only a thin band of it
        // shows. The opening itself matches the size of the fan.
        const QPainterPath ring = fanHole(cardFan(k), kFanGlow * kCardFanScale + 0.03);
        flat(iso, ring, Shade::dim(shroud, 0.78));
        flat(iso, fanHole(cardFan(k), kFanGlow * kCardFanScale), hex("#514154"));
    }
    // The power plug on top and a little badge at the end.
    const double plugX = right - 0.06;
    // Rises 0.018 above the shroud and overlaps it by 0.002, so no gap shows between them.
    slab(iso, roundRect(plugX, top - 0.018, 0.04, 0.02, 0.004), 0.1, hex("#4A3C48"));
    const QPointF badge(right - 0.03, bottom - 0.035);
    flat(iso, star(badge, 0.014, 0.006), model == 1 ? hex("#FFE08A") : Shade::dim(shroud, 0.55));
}

// ---------------------------------------------------------------------------------------------
// CPU cooler

void paintFan(Iso& iso, int model)
{
    const Point centre = towerFraction(kCoolerFan);
    // Takes the slant out of the fan's centre, as fanHole does, so that c can be used for shapes
    // that go through flat and slab.
    const QPointF c(centre.x, centre.y - kSocketShear * centre.x);
    if (model == kLiquidCooler) {
        // Two soft tubes rise from the pump to the radiator above the window.
        for (int i = 0; i < 2; ++i) {
            QPainterPath tube;
            // The tubes start inside the pump block, which reaches 0.085 from c and is painted
            // after them, so their flat lower ends are hidden.
            tube.moveTo(c + QPointF(0.04 + i * 0.03, -0.03));
            tube.cubicTo(c + QPointF(0.1 + i * 0.03, -0.06), c + QPointF(0.14 + i * 0.02, -0.1), c + QPointF(0.16 + i * 0.03, -0.2));
            QPainterPathStroker stroker;
            stroker.setWidth(0.022);
            stroker.setCapStyle(Qt::FlatCap);
            const QPainterPath mapped = windowPlane().map(stroker.createStroke(tube));
            iso.shape(mapped, hex("#FFE3EC"), 1.2);
        }
        const double half = 0.085;
        slab(iso, roundRect(c.x() - half, c.y() - half, 2 * half, 2 * half, 0.03), 0.22, hex("#FFB3CF"));
        // A pink ring 0.06 units wide round the dark centre, which has the size of kPumpGlow; the
        // faint heart goes on last.
        flat(iso, fanHole(kCoolerFan, kPumpGlow + 0.06), hex("#F58DB3"));
        flat(iso, fanHole(kCoolerFan, kPumpGlow), hex("#5E3D58"));
        flat(iso, heart(c + QPointF(0.0, 0.0), 0.022), QColor(255, 255, 255, 60));
        return;
    }
    // Only model 2 gets the dark finish with a bright accent. Any other model that is not the
    // liquid cooler gets the cream one, so no value can run past a table here.
    const bool neon = model == 2;
    const QColor fin = neon ? hex("#5B5A7C") : hex("#E8E0D6");
    const QColor frame = neon ? hex("#3F3E5E") : hex("#FFF3E0");
    const QColor accent = neon ? hex("#57F7EC") : hex("#FFAA63");
    const Edges e = kSockets[static_cast<std::size_t>(buildPosition(Part::fan))];
    // Heat pipes over the top, the fin stack behind the fan, then the fan's frame.
    for (int i = 0; i < 3; ++i) {
        QPainterPath pipe;
        // The pipes start just below the fan's centre, where the frame painted later covers them,
        // and show only above it.
        pipe.moveTo(c.x() - 0.04 + i * 0.03, c.y() + 0.02);
        pipe.lineTo(c.x() - 0.04 + i * 0.03, e.top + 0.004);
        QPainterPathStroker stroker;
        stroker.setWidth(0.012);
        stroker.setCapStyle(Qt::RoundCap);
        iso.shape(windowPlane().map(stroker.createStroke(pipe)), hex("#E79A5B"), 1.0);
    }
    // The stack starts right of the fan's centre and runs to the socket's edge. The frame, painted
    // after it, hides its left part.
    const double finLeft = c.x() + 0.05;
    const double finRight = e.right - 0.004;
    const double finTop = e.top + 0.012;
    const double finBottom = e.bottom - 0.012;
    slab(iso, roundRect(finLeft, finTop, finRight - finLeft, finBottom - finTop, 0.01), 0.45, fin);
    for (int i = 0; i < 8; ++i) {
        // Seven equal gaps place eight fins, the first 0.012 below the stack's top and the last
        // 0.012 above its bottom.
        const double fy = finTop + 0.012 + i * (finBottom - finTop - 0.024) / 7;
        flat(iso, roundRect(finLeft + 0.006, fy - 0.003, finRight - finLeft - 0.012, 0.006, 0.003), Shade::dim(fin, 0.8));
    }
    // The fan's size is in tower units, so it is divided by kTowerUnits to become a fraction;
    // 0.012 is the margin of the frame round it.
    const double half = kFanGlow * kCoolerFanScale / kTowerUnits + 0.012;
    slab(iso, roundRect(c.x() - half * 1.05, c.y() - half * 1.05, 2.1 * half, 2.1 * half, 0.02), 0.2, frame);
    // The accent is a full disc 0.04 units larger than the dark opening that follows, which leaves
    // a coloured ring.
    flat(iso, fanHole(kCoolerFan, kFanGlow * kCoolerFanScale + 0.04), accent);
    flat(iso, fanHole(kCoolerFan, kFanGlow * kCoolerFanScale), hex("#514154"));
    for (int corner = 0; corner < 4; ++corner) {
        const QPointF screw(c.x() + (corner % 2 ? 1 : -1) * half * 0.82, c.y() + (corner / 2 ? 1 : -1) * half * 0.82);
        flat(iso, circle(screw, 0.006), Shade::dim(frame, 0.7));
    }
    if (neon)
        flat(iso, roundRect(finLeft + 0.004, finTop - 0.004, finRight - finLeft - 0.008, 0.008, 0.004), accent);
}

} // namespace

// Gives the same picture as paintPart with Part::chassis.
void paintCase(Iso& iso, int model) { paintCaseBody(iso, model); }

// model counts within the given part, and the painters index their tables with it unchecked: 0 to
// 2 for the case, power supply and mainboard, 0 to 5 for the processor, memory, drive and graphics
// card. A part without a case here paints nothing.
void paintPart(Iso& iso, Part part, int model)
{
    switch (part) {
    case Part::chassis: paintCaseBody(iso, model); break;
    case Part::power: paintPower(iso, model); break;
    case Part::board: paintBoard(iso, model); break;
    case Part::cpu: paintCpu(iso, model); break;
    case Part::memory: paintMemory(iso, model); break;
    case Part::ssd: paintSsd(iso, model); break;
    case Part::gpu: paintGpu(iso, model); break;
    case Part::fan: paintFan(iso, model); break;
    }
}
