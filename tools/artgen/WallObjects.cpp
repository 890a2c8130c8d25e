/*
 * Paints the objects on the room's back and left walls and at its window, and supplies separate
 * card pictures for three of them. paintWallObject picks a painter by slot. That painter works in
 * room units, maps its paths through a wall or side plane, and layers them back to front, so the
 * order of calls decides what covers what. The variant, 0 to 2, selects colours and often quite
 * different drawings. Light sources are bracketed by setGlowing(true) and setGlowing(false), and
 * clock readings appear only when isCard() is set. wallCard returns a closure that paints later,
 * or an empty Picture for slots without a card of their own.
 */
#include "WallObjects.h"

#include "Room.h"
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
using namespace Room;
using namespace Shapes;
using Shade::hex;

namespace {

// Turns a centre line into a closed outline that can be filled. The width counts in whatever space
// the path is already in: paintDrapes strokes a mapped path and scales the width by unit(), while
// paintClock strokes in face units first and maps the result.
QPainterPath stroke(const QPainterPath& path, double width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path);
}

// ---------------------------------------------------------------------------------------------
// Curtains at the window

void curtain(Iso& iso, double y0, double y1, bool front, const QColor& cloth, int variant)
{
    // Points on this plane are (y, z) pairs: y runs along the left wall and z runs up. It lies
    // 0.09 in front of the wall, just behind the rod at 0.1.
    const QTransform plane = iso.side(kLeft + 0.09);
    constexpr double kTop = kWindowTop + 0.3;
    constexpr double kBottom = kWindowBottom - 0.35;
    const double tie = kWindowBottom + 0.95;
    // Gathered at a tie: full at the rod, pinched at the tie, flared below.
    const double inner = front ? y1 : y0;
    // Outer is the edge beside the window and inner the edge towards its middle. inner - outer is
    // positive for the front curtain and negative for the back one, so offsets written as a share
    // of it mirror themselves.
    const double outer = front ? y0 : y1;
    // The tie gathers the cloth to 32% of its width. The front curtain runs from kWindowFront -
    // 0.55 to + 0.25, a width of 0.8, so the pinch falls at -0.55 + 0.256 = kWindowFront - 0.294.
    const double pinch = outer + (inner - outer) * 0.32;
    QPainterPath shape;
    shape.moveTo(outer, kTop);
    shape.lineTo(inner, kTop);
    // The last control point sits straight above the tie, so the edge arrives there vertically.
    // The next curve leaves almost vertically too, which keeps the gather from showing a sharp
    // kink.
    shape.cubicTo(inner, kTop - 1.0, pinch, tie + 0.6, pinch, tie);
    // The flare stops 20% short of the inner edge, so the hem is 80% as wide as the top. The hem
    // of variant 0 ends at the same share and has to change with it.
    shape.cubicTo(pinch + (inner - outer) * 0.05, tie - 0.4, inner - (inner - outer) * 0.25, kBottom + 0.25,
                  inner - (inner - outer) * 0.2, kBottom);
    shape.lineTo(outer, kBottom - 0.05);
    shape.closeSubpath();
    const QPainterPath mapped = plane.map(shape);
    const QRectF b = mapped.boundingRect();
    // The gradient runs only left to right across the mapped bounds, so the folds stay upright in
    // the picture. Nine stops alternate light and dark, starting and ending light.
    QLinearGradient folds(b.left(), 0, b.right(), 0);
    for (int i = 0; i <= 8; ++i)
        folds.setColorAt(i / 8.0, i % 2 == 0 ? Shade::lift(cloth, 0.12) : Shade::dim(cloth, 0.9));
    iso.fill(mapped, folds);
    iso.outline(mapped, Shade::line(cloth), 1.3);
    if (variant == 2) {
        // Embroidered stars.
        for (int i = 0; i < 7; ++i) {
            // A fixed scatter, the same on every run: (i * 37) % 10 gives 0, 7, 4, 1, 8, 5, 2, so
            // no two stars share a column. For i = 1 the star sits at 0.2 + 0.55 * 0.7 = 0.585 of
            // the width.
            const double y = outer + (inner - outer) * (0.2 + 0.55 * ((i * 37) % 10) / 10.0);
            const double z = kTop - 0.3 - i * 0.42;
            // Stars step down by 0.42 from the rod, and one that would land on or below the bottom
            // edge is dropped.
            if (z < kBottom + 0.1)
                continue;
            // From the tie upwards the cloth narrows, so a star keeps only 60% of its distance
            // from the outer edge: 0.585 of the width becomes 0.351. Below the tie the flare has
            // room for the full distance.
            const double yy = z < tie ? y : outer + (y - outer) * 0.6;
            iso.fill(plane.map(star(QPointF(yy, z), 0.09, 0.04)), hex("#FFF1B5"));
        }
    } else if (variant == 0) {
        // A cream hem.
        QPainterPath hem;
        hem.moveTo(outer, kBottom + 0.08);
        hem.lineTo(inner - (inner - outer) * 0.2, kBottom + 0.1);
        iso.outline(plane.map(hem), Palette::cream, 4.0);
    }
    // The tie, a ribbon for the herb curtains.
    const QPointF knot = plane.map(QPointF(pinch, tie));
    // The knot is already a picture point, so the bow and ring around it need their room sizes
    // multiplied by u.
    const double u = iso.unit();
    if (variant == 1) {
        iso.plush(leaf(knot, 0.22 * u, 0.09 * u, front ? -2.6 : -0.5), hex("#FFB7C5"), 1.0);
        iso.plush(leaf(knot, 0.22 * u, 0.09 * u, front ? 2.4 : 0.7), hex("#FFB7C5"), 1.0);
        iso.plush(circle(knot, 0.05 * u), hex("#FF9AAE"), 1.0);
    } else {
        iso.plush(ellipse(knot, 0.1 * u, 0.06 * u), variant == 0 ? Palette::cream : hex("#FFE9A8"), 1.0);
    }
}

// Paints the rod first, then the two curtains, and the valance last so that it hides the rod and
// the gathered tops. The variant must be 0 to 2, because it indexes the cloth colours without a
// check.
void paintDrapes(Iso& iso, int variant)
{
    const std::array<QColor, 3> cloths{hex("#FFB26E"), hex("#B8D8A6"), hex("#BBA5E6")};
    const QColor cloth = cloths[static_cast<std::size_t>(variant)];
    // The rod with round finials.
    const QTransform plane = iso.side(kLeft + 0.1);
    // The rod hangs 0.06 above the curtains' top edge at kWindowTop + 0.3. The valance reaches
    // from above the rod to below that edge, so raising one of the three means moving the others.
    const double rodZ = kWindowTop + 0.36;
    QPainterPath rod;
    // The overhangs are staggered: curtains 0.55, valance 0.58, rod 0.62, finial centres 0.66.
    // That leaves the rod ends and their balls showing beyond the cloth.
    rod.moveTo(kWindowFront - 0.62, rodZ);
    rod.lineTo(kWindowBack + 0.62, rodZ);
    iso.fill(stroke(plane.map(rod), 0.07 * iso.unit()), hex("#B98A63"));
    for (double y : {kWindowFront - 0.66, kWindowBack + 0.66})
        iso.ball(kLeft + 0.1, y, rodZ, 0.08, hex("#D9A676"));
    // Both curtains are 0.8 wide and reach 0.25 into the window opening. The flag tells curtain()
    // which of its two edges faces the middle.
    curtain(iso, kWindowFront - 0.55, kWindowFront + 0.25, true, cloth, variant);
    curtain(iso, kWindowBack - 0.25, kWindowBack + 0.55, false, cloth, variant);
    // A little valance across the top.
    QPainterPath valance;
    valance.moveTo(kWindowFront - 0.58, rodZ + 0.08);
    valance.lineTo(kWindowBack + 0.58, rodZ + 0.08);
    const int scallops = 6;
    // The 1.16 is the 0.58 overhang counted at both ends, so six scallops fill the valance
    // exactly.
    const double step = (kWindowBack - kWindowFront + 1.16) / scallops;
    valance.lineTo(kWindowBack + 0.58, rodZ - 0.2);
    // The outline has just come down at the back end, so the scallops run backwards to the front,
    // where closing the path draws the short upright edge. The control point lies 0.22 below the
    // ends, and a quadratic curve reaches half of that, so a scallop hangs 0.11.
    for (int i = scallops; i > 0; --i) {
        const double a = kWindowFront - 0.58 + i * step;
        valance.quadTo(a - step / 2, rodZ - 0.42, a - step, rodZ - 0.2);
    }
    valance.closeSubpath();
    const QPainterPath v = plane.map(valance);
    iso.shade(v, v.boundingRect().topLeft(), Shade::lift(cloth, 0.15), v.boundingRect().bottomLeft(), Shade::dim(cloth, 0.92));
    iso.outline(v, Shade::line(cloth), 1.2);
}

// ---------------------------------------------------------------------------------------------
// Things on the window sill

void paintSill(Iso& iso, int variant)
{
    // Things are placed on the sill by their base: x is a fixed distance from the wall, z is the
    // top of the sill, and the branches choose their own y along the window.
    const double x = kLeft + 0.17;
    const double z = kSillTop;
    // Points from iso.at are in picture space, where lengths need this factor and y grows
    // downwards. That is why offsets that go up are negative.
    const double u = iso.unit();
    if (variant == 0) {
        // Daisies in a small cream pot.
        const double y = -0.35;
        iso.cylinder(x, y, z, 0.13, 0.2, hex("#F7D8B5"));
        // The 0.2 matches the height of the pot, so stems and leaves start at its rim. Change both
        // together.
        const QPointF soil = iso.at(x, y, z + 0.2);
        const std::array<QPointF, 3> heads{soil + QPointF(-0.1 * u, -0.42 * u), soil + QPointF(0.09 * u, -0.5 * u),
                                           soil + QPointF(0.02 * u, -0.3 * u)};
        // The stems get a loop of their own before any petals, so that no stem crosses a flower
        // head.
        for (const QPointF& head : heads) {
            QPainterPath stem;
            stem.moveTo(soil);
            stem.quadTo((soil + head) / 2 + QPointF(0.02 * u, 0), head);
            iso.outline(stem, hex("#6FAE5E"), 2.2);
        }
        iso.shape(leaf(soil, 0.18 * u, 0.06 * u, -2.5), hex("#7DC36B"), 1.0);
        iso.shape(leaf(soil, 0.18 * u, 0.06 * u, -0.6), hex("#7DC36B"), 1.0);
        // Eight petals at steps of kPi / 4 make a full turn. The yellow centre is painted after
        // them to cover the point where they meet.
        for (const QPointF& head : heads) {
            for (int i = 0; i < 8; ++i)
                iso.shape(leaf(head, 0.09 * u, 0.03 * u, i * kPi / 4), hex("#FFFFFF"), 0.8);
            iso.fill(circle(head, 0.035 * u), hex("#FFCC3D"));
        }
    } else if (variant == 1) {
        // Two cactus friends in a terracotta pot.
        const double y = -0.25;
        iso.cylinder(x, y - 0.1, z, 0.14, 0.18, hex("#E09A6E"));
        iso.cylinder(x, y + 0.25, z, 0.11, 0.15, hex("#F5E9D8"));
        // The two rim points repeat the pot heights, 0.18 and 0.15, from the cylinders above.
        const QPointF a = iso.at(x, y - 0.1, z + 0.18);
        const QPointF b = iso.at(x, y + 0.25, z + 0.15);
        // Trunk and arm are united into one path so that the outline runs round the whole cactus
        // without seams. The trunk is 0.44 tall but starts 0.42 above the rim, which sinks its
        // foot 0.02 into the pot.
        const QPainterPath tall = roundRect(a.x() - 0.09 * u, a.y() - 0.42 * u, 0.18 * u, 0.44 * u, 0.09 * u)
                                      .united(roundRect(a.x() + 0.04 * u, a.y() - 0.3 * u, 0.13 * u, 0.08 * u, 0.04 * u))
                                      .united(roundRect(a.x() + 0.1 * u, a.y() - 0.38 * u, 0.07 * u, 0.14 * u, 0.035 * u));
        iso.plush(tall, hex("#7FC47E"), 1.2);
        const QPainterPath round = ellipse(b + QPointF(0, -0.12 * u), 0.12 * u, 0.13 * u);
        iso.plush(round, hex("#95D28A"), 1.2);
        iso.fill(circle(b + QPointF(0, -0.26 * u), 0.035 * u), hex("#FF8FA8"));
        for (const QPointF& dot : {a + QPointF(-0.03 * u, -0.3 * u), a + QPointF(0.02 * u, -0.18 * u),
                                   b + QPointF(-0.05 * u, -0.12 * u), b + QPointF(0.05 * u, -0.08 * u)})
            iso.fill(circle(dot, 0.012 * u), QColor(255, 255, 255, 200));
    } else {
        // A little ceramic house whose window glows in the evening.
        const double y = -0.4;
        iso.box(x - 0.14, y, z, 0.28, 0.42, 0.3, hex("#FFF3E4"), 0.03);
        QPainterPath roof;
        // One polygon covers the front triangle and the right-hand slope, with eaves 0.04 wider
        // than the walls. The ridge is at 0.52 and the gable painted over it peaks at 0.49, so a
        // rim of roof stays visible.
        roof.moveTo(iso.at(x - 0.18, y - 0.03, z + 0.3));
        roof.lineTo(iso.at(x, y - 0.03, z + 0.52));
        roof.lineTo(iso.at(x, y + 0.47, z + 0.52));
        roof.lineTo(iso.at(x + 0.18, y + 0.47, z + 0.3));
        roof.lineTo(iso.at(x + 0.18, y - 0.03, z + 0.3));
        roof.closeSubpath();
        iso.shape(roof, hex("#E8795A"), 1.2);
        QPainterPath gable;
        gable.moveTo(iso.at(x - 0.14, y, z + 0.3));
        gable.lineTo(iso.at(x, y, z + 0.49));
        gable.lineTo(iso.at(x + 0.14, y, z + 0.3));
        gable.closeSubpath();
        iso.shape(gable, hex("#FFF3E4"), 1.0);
        iso.box(x + 0.02, y + 0.26, z + 0.4, 0.07, 0.07, 0.18, hex("#C9806A"), 0.01);
        // Only the window and its halo belong between the glowing calls. The door is painted after
        // the flag is cleared so that it does not count as light.
        iso.setGlowing(true);
        const QColor lamp = iso.mood() == Mood::day ? hex("#FFE7A8") : hex("#FFD36B");
        // Smaller y is nearer the viewer, so y - 0.001 puts the pane a hair in front of the wall
        // it shares.
        iso.fill(iso.wallRect(x - 0.05, z + 0.1, 0.1, 0.12, y - 0.001, 0.02), lamp);
        if (iso.mood() != Mood::day) {
            // The halo is centred on the pane, which starts at z + 0.1 and is 0.12 high: 0.1 +
            // 0.06 = 0.16.
            const QPointF glow = iso.at(x, y - 0.01, z + 0.16);
            QRadialGradient halo(glow, 0.28 * u);
            // The halo is stronger at night, 0.55, than in the other moods that are not day, 0.35.
            // It fades to the same colour with zero alpha exactly at the circle's radius, so no
            // edge shows.
            halo.setColorAt(0, Shade::withAlpha(lamp, iso.mood() == Mood::night ? 0.55 : 0.35));
            halo.setColorAt(1, Shade::withAlpha(lamp, 0));
            iso.fill(circle(glow, 0.28 * u), halo);
        }
        iso.setGlowing(false);
        iso.fill(iso.wallRect(x - 0.1, z, 0.08, 0.14, y - 0.001, 0.02), hex("#9C6A47"));
    }
}

// ---------------------------------------------------------------------------------------------
// Memo board

void paintMemo(Iso& iso, int variant)
{
    constexpr double kX = -4.38;
    constexpr double kW = 0.72;
    constexpr double kZ = 0.98;
    constexpr double kH = 1.6;
    // This plane lies 0.06 in front of the wall, the same depth as the cork panel, so points given
    // as (x, z) fall on the board's face.
    const QTransform plane = iso.wall(kBack - 0.06);
    if (variant == 0) {
        // Cork board with pinned notes.
        iso.panel(kX, kZ, kW, kH, kBack, 0.06, hex("#C99467"), 0.04);
        // The cork is inset by 0.06 all round, leaving the frame visible. It lies 0.001 in front
        // of the panel face so that the layers have a clear order.
        const QPainterPath cork = iso.wallRect(kX + 0.06, kZ + 0.06, kW - 0.12, kH - 0.12, kBack - 0.061, 0.02);
        iso.fill(cork, hex("#E2B07F"));
        // The flecks look random but repeat exactly. For i = 3, 111 % 100 = 11 and 183 % 100 = 83,
        // giving kX + 0.157 and kZ + 1.262. As 37 and 100 share no factor, the 40 flecks never
        // repeat a column.
        for (int i = 0; i < 40; ++i) {
            const double px = kX + 0.1 + (i * 37 % 100) / 100.0 * (kW - 0.2);
            const double pz = kZ + 0.1 + (i * 61 % 100) / 100.0 * (kH - 0.2);
            iso.fill(plane.map(circle(QPointF(px, pz), 0.012)), hex("#C98E5E"));
        }
        // Each row holds x, z, width and height. The positions are absolute wall coordinates, not
        // offsets from kX and kZ, so moving the board means moving these as well.
        const std::array<std::array<double, 4>, 3> notes{{{-4.28, 1.95, 0.3, 0.3}, {-3.93, 1.55, 0.26, 0.34}, {-4.22, 1.2, 0.36, 0.26}}};
        const std::array<QColor, 3> papers{hex("#FFF0CE"), hex("#CDEBD5"), hex("#FFD5DC")};
        for (std::size_t i = 0; i < notes.size(); ++i) {
            const auto& n = notes[i];
            const QPainterPath note = plane.map(roundRect(n[0], n[1], n[2], n[3], 0.01));
            iso.shape(note, papers[i], 1.0);
            // Two writing lines, measured down from the top edge because z grows upwards. The
            // first note tops out at 1.95 + 0.3 = 2.25, so its lines lie at 2.16 and 2.07.
            for (int l = 1; l < 3; ++l) {
                QPainterPath line;
                line.moveTo(n[0] + 0.05, n[1] + n[3] - l * 0.09);
                line.lineTo(n[0] + n[2] - 0.06, n[1] + n[3] - l * 0.09);
                iso.outline(plane.map(line), QColor(144, 104, 83, 110), 1.0);
            }
            // Only the centre of the pin is mapped to the wall. The head is a circle in picture
            // space, so it stays round instead of slanting with the board.
            const QPointF pin = plane.map(QPointF(n[0] + n[2] / 2, n[1] + n[3] - 0.03));
            iso.plush(circle(pin, 0.035 * iso.unit()), std::array<QColor, 3>{Palette::rust, hex("#5AAE8C"), hex("#7D6BD6")}[i], 1.0);
        }
    } else if (variant == 1) {
        // A hanging calendar with a circled day.
        QPainterPath string;
        // The string ends at kZ + kH - 0.05, the top edge of the sheet, and rises to a nail 0.17
        // higher. It is painted before the sheet, which then covers the ends.
        string.moveTo(plane.map(QPointF(kX + 0.12, kZ + kH - 0.05)));
        string.lineTo(plane.map(QPointF(kX + kW / 2, kZ + kH + 0.12)));
        string.lineTo(plane.map(QPointF(kX + kW - 0.12, kZ + kH - 0.05)));
        iso.outline(string, hex("#9C6A47"), 1.4);
        iso.fill(plane.map(circle(QPointF(kX + kW / 2, kZ + kH + 0.12), 0.03)), hex("#9C6A47"));
        iso.panel(kX, kZ, kW, kH - 0.05, kBack, 0.03, hex("#FFFDF6"), 0.03);
        // The coloured header is flush with the top of the sheet: -0.42 + 0.37 = -0.05. Depths
        // 0.03, 0.031 and 0.032 stack sheet, header and label.
        iso.fill(iso.wallRect(kX, kZ + kH - 0.42, kW, 0.37, kBack - 0.031, 0.03), hex("#F28C6E"));
        iso.fill(iso.wallRect(kX + 0.1, kZ + kH - 0.25, 0.2, 0.06, kBack - 0.032), Palette::cream);
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 5; ++column) {
                // Cells are 0.08 wide at a pitch of 0.13, so the last of the five columns ends at
                // 0.1 + 0.52 + 0.08 = 0.70, just inside the 0.72 sheet.
                const double cx = kX + 0.1 + column * 0.13;
                const double cz = kZ + kH - 0.6 - row * 0.2;
                const bool weekend = column == 4;
                iso.fill(plane.map(roundRect(cx, cz, 0.08, 0.09, 0.015)),
                         weekend ? hex("#FFC7B6") : hex("#EADBC8"));
            }
        }
        QPainterPath ring;
        // Rings the cell at column 2, row 2. This repeats the grid formula above plus half a cell,
        // giving kX + 0.4 and kZ + 0.645, so a new pitch or origin has to be entered here too.
        ring.addEllipse(QPointF(kX + 0.1 + 2 * 0.13 + 0.04, kZ + kH - 0.6 - 2 * 0.2 + 0.045), 0.085, 0.085);
        iso.outline(plane.map(ring), Palette::rust, 1.8);
        iso.outline(iso.wallRect(kX, kZ, kW, kH - 0.05, kBack - 0.03, 0.03), Shade::line(hex("#EFE3D2")), 1.2);
    } else {
        // A record sleeve with its record, hung as a picture.
        iso.panel(kX, kZ + 0.2, kW, kW * 1.05, kBack, 0.04, hex("#7FB0C8"), 0.02);
        // The record is shifted 0.12 to the right so that it slips out of the sleeve. Its centre
        // lies at kX + 0.48 while the sleeve ends at kX + 0.432, which leaves the spindle hole in
        // view.
        const QPointF centre(kX + kW / 2 + 0.12, kZ + 0.2 + kW * 0.525);
        const QPainterPath disc = plane.map(circle(centre, kW * 0.44));
        const QRectF b = disc.boundingRect();
        QRadialGradient vinyl(b.center(), b.width() / 2);
        vinyl.setColorAt(0, hex("#4C3F52"));
        vinyl.setColorAt(0.7, hex("#3A3040"));
        vinyl.setColorAt(1, hex("#2E2634"));
        iso.fill(disc, vinyl);
        for (double r : {0.2, 0.26, 0.32})
            iso.outline(plane.map(circle(centre, r)), QColor(255, 255, 255, 28), 0.9);
        iso.fill(plane.map(circle(centre, kW * 0.16)), hex("#FFB26E"));
        iso.fill(plane.map(circle(centre, 0.025)), hex("#3A3040"));
        // The sleeve covers the left part; a stripe and a tiny heart on it.
        const QPainterPath sleeve = iso.wallRect(kX, kZ + 0.2, kW * 0.6, kW * 1.05, kBack - 0.045, 0.02);
        iso.shade(sleeve, sleeve.boundingRect().topLeft(), hex("#F7D77E"), sleeve.boundingRect().bottomRight(), hex("#F2B35F"));
        iso.outline(sleeve, Shade::line(hex("#F2B35F")), 1.1);
        iso.fill(iso.wallRect(kX, kZ + 0.5, kW * 0.6, 0.08, kBack - 0.046), hex("#FF8E6B"));
        iso.fill(plane.map(heart(QPointF(kX + 0.2, kZ + 0.85), 0.07)), hex("#FF6F79"));
    }
}

// ---------------------------------------------------------------------------------------------
// Wall shelf

void paintShelf(Iso& iso, int variant)
{
    constexpr double kX = -2.4;
    constexpr double kW = 1.84;
    constexpr double kZ = 3.52;
    constexpr double kDepth = 0.42;
    // y is the front edge of the shelf. Small objects stand at y + kDepth / 2, halfway between
    // that edge and the wall.
    const double y = kBack - kDepth;
    const double u = iso.unit();
    if (variant == 2) {
        // Jade drawers: a low cabinet of two drawers with little brass handles.
        const QColor jade = hex("#8FD1B8");
        // The cabinet reaches from kZ - 0.34 to kZ + 0.08. Its top is therefore the height at
        // which the vase below is placed.
        iso.box(kX, y, kZ - 0.34, kW, kDepth, 0.42, jade, 0.05);
        for (int i = 0; i < 2; ++i) {
            // The pitch is (1.84 - 0.08) / 2 = 0.88 and a drawer front is 0.8 wide, so the gaps at
            // the left, middle and right are all 0.08.
            const double dx = kX + 0.08 + i * (kW - 0.08) / 2;
            const QPainterPath front = iso.wallRect(dx, kZ - 0.28, (kW - 0.24) / 2, 0.3, y - 0.001, 0.04);
            iso.shade(front, front.boundingRect().topLeft(), Shade::lift(jade, 0.2), front.boundingRect().bottomRight(), jade);
            iso.outline(front, Shade::line(jade), 1.1);
            // The handle sits at the centre of its drawer: half the front's width across, and half
            // its 0.3 height above kZ - 0.28.
            iso.ball(dx + (kW - 0.24) / 4, y - 0.02, kZ - 0.13, 0.04, hex("#E9C46A"));
        }
        iso.cylinder(kX + kW - 0.3, y + kDepth / 2, kZ + 0.08, 0.1, 0.22, hex("#FFF3E2"));
        iso.shape(leaf(iso.at(kX + kW - 0.3, y + kDepth / 2, kZ + 0.3), 0.2 * u, 0.07 * u, -2.0), hex("#7DC36B"), 1.0);
        iso.shape(leaf(iso.at(kX + kW - 0.3, y + kDepth / 2, kZ + 0.3), 0.22 * u, 0.07 * u, -1.0), hex("#8ACB72"), 1.0);
        // The cabinet replaces the plank altogether, so this variant must leave before the
        // brackets and board are painted.
        return;
    }
    const QColor wood = variant == 0 ? hex("#EBCB9E") : hex("#FFF6EA");
    // Brackets under the plank.
    for (double bx : {kX + 0.3, kX + kW - 0.3}) {
        QPainterPath bracket;
        // The bracket is a flat plate at one x: along the underside of the plank, then a curve
        // back to the wall 0.32 lower. Brackets come before the plank so that the plank covers
        // their upper edge.
        bracket.moveTo(iso.at(bx, kBack, kZ));
        bracket.lineTo(iso.at(bx, y + 0.06, kZ));
        bracket.quadTo(iso.at(bx, kBack - 0.06, kZ - 0.05), iso.at(bx, kBack, kZ - 0.32));
        bracket.closeSubpath();
        iso.shape(bracket, Shade::dim(wood, 0.85), 1.1);
    }
    // The plank is 0.09 thick, which is why everything standing on it starts at kZ + 0.09.
    iso.box(kX, y, kZ, kW, kDepth, 0.09, wood, 0.03);
    if (variant == 0) {
        // Birch grain along the front edge.
        for (int i = 0; i < 3; ++i) {
            QPainterPath grain;
            // The grain lines lie at 0.02, 0.045 and 0.07, inside the 0.09 edge. They start
            // further right and end further left as i grows, so the upper ones are shorter.
            const double gz = kZ + 0.02 + i * 0.025;
            grain.moveTo(iso.at(kX + 0.1 + i * 0.3, y - 0.001, gz));
            grain.cubicTo(iso.at(kX + 0.6, y - 0.001, gz + 0.02), iso.at(kX + 1.0, y - 0.001, gz - 0.02),
                          iso.at(kX + kW - 0.2 - i * 0.2, y - 0.001, gz));
            iso.outline(grain, QColor(160, 110, 70, 120), 1.0);
        }
        // A jar of buttons and a small round cactus.
        iso.cylinder(kX + 0.4, y + kDepth / 2, kZ + 0.09, 0.12, 0.24, QColor(210, 235, 240, 200));
        // The buttons go over the jar, three in the lower row and two above. For i = 4, column 1
        // and row 1 give kX + 0.41 and kZ + 0.21.
        for (int i = 0; i < 5; ++i)
            iso.fill(circle(iso.at(kX + 0.36 + (i % 3) * 0.05, y + kDepth / 2 - 0.1, kZ + 0.14 + (i / 3) * 0.07), 0.025 * u),
                     std::array<QColor, 3>{hex("#FF8E6B"), hex("#FFD166"), hex("#7FC8A9")}[static_cast<std::size_t>(i % 3)]);
        iso.cylinder(kX + 1.3, y + kDepth / 2, kZ + 0.09, 0.11, 0.13, hex("#E09A6E"));
        iso.plush(ellipse(iso.at(kX + 1.3, y + kDepth / 2, kZ + 0.3), 0.1 * u, 0.1 * u), hex("#8ACB72"), 1.0);
    } else {
        // Whipped cream: a wavy trim and a candle.
        QPainterPath trim;
        // The trim starts at the plank's lower edge, hangs in nine waves and closes back along
        // that edge. The ends are computed from i instead of being summed, so the last wave meets
        // the end of the plank.
        trim.moveTo(iso.at(kX, y - 0.002, kZ));
        const int waves = 9;
        for (int i = 0; i < waves; ++i) {
            const double a = kX + kW * i / waves;
            const double b = kX + kW * (i + 1) / waves;
            trim.quadTo(iso.at((a + b) / 2, y - 0.002, kZ - 0.14), iso.at(b, y - 0.002, kZ));
        }
        trim.closeSubpath();
        iso.shape(trim, hex("#FFFDF8"), 1.0);
        // The heights build on one another: the candle ends at 0.09 + 0.26 = 0.35, the wick runs
        // from there to 0.4, and the flame starts at 0.4.
        iso.cylinder(kX + 0.45, y + kDepth / 2, kZ + 0.09, 0.1, 0.26, hex("#FFC2CC"));
        QPainterPath wick;
        wick.moveTo(iso.at(kX + 0.45, y + kDepth / 2, kZ + 0.35));
        wick.lineTo(iso.at(kX + 0.45, y + kDepth / 2, kZ + 0.4));
        iso.outline(wick, Palette::ink, 1.4);
        // The flag covers the flame alone. It has to be cleared before the cup is painted.
        iso.setGlowing(true);
        iso.fill(leaf(iso.at(kX + 0.45, y + kDepth / 2, kZ + 0.4), 0.13 * u, 0.045 * u, -kPi / 2), hex("#FFC65C"));
        iso.setGlowing(false);
        iso.cylinder(kX + 1.25, y + kDepth / 2, kZ + 0.09, 0.14, 0.1, hex("#FFF3E2"));
        iso.cylinder(kX + 1.25, y + kDepth / 2, kZ + 0.19, 0.1, 0.12, hex("#FFF3E2"));
    }
}

// ---------------------------------------------------------------------------------------------
// Bookcase on the wall

void paintLibrary(Iso& iso, int variant)
{
    constexpr double kX = 2.05;
    constexpr double kW = 1.75;
    constexpr double kZ = 3.78;
    constexpr double kH = 0.66;
    constexpr double kDepth = 0.34;
    const double y = kBack - kDepth;
    const QColor wood = hex("#D9A676");
    const std::array<std::array<QColor, 4>, 3> spines{{
        {hex("#FF8E6B"), hex("#FFD166"), hex("#7FC8A9"), hex("#9AA8F0")},
        {hex("#5DA9E9"), hex("#A8E0F0"), hex("#FFFFFF"), hex("#3F7CB8")},
        {hex("#E07A3F"), hex("#F2B84B"), hex("#A0522D"), hex("#C9A46A")},
    }};
    // The back board and the sides, then books, then the front rail.
    iso.fill(iso.wallRect(kX, kZ, kW, kH, kBack - 0.001), Shade::dim(wood, 0.72));
    // The bottom board is 0.06 thick, so the books stand at kZ + 0.06. Sides and top board follow
    // after the books and cover the ends of the row.
    iso.box(kX, y, kZ, kW, kDepth, 0.06, wood, 0.02);
    double bx = kX + 0.1;
    int i = 0;
    // Adds books until fewer than 0.22 units remain. With the widths below, nine fit: the last one
    // starts at kX + 1.485 and ends at kX + 1.605, clear of the side board at kX + 1.69.
    while (bx < kX + kW - 0.22) {
        // Width and height cycle with different periods, 5 and 4, so the row looks uneven yet
        // repeats exactly. For i = 2, 14 % 5 = 4 gives a width of 0.18 and 22 % 4 = 2 a height of
        // 0.48. The tallest, 0.53, still ends below the top board.
        const double w = 0.1 + ((i * 7) % 5) * 0.02;
        const double h = 0.38 + ((i * 11) % 4) * 0.05;
        const QColor colour = spines[static_cast<std::size_t>(variant)][static_cast<std::size_t>(i % 4)];
        if (i == 6) {
            // One book leans on its neighbour.
            QPainterPath leaning;
            // The leaning book is a flat, slanted shape whose foot is 0.12 wide and whose top has
            // moved 0.14 to the right. It reaches 0.26 across, so the row advances by 0.3 to keep
            // the next book clear of it.
            leaning.moveTo(iso.at(bx, y + 0.06, kZ + 0.06));
            leaning.lineTo(iso.at(bx + 0.12, y + 0.06, kZ + 0.06));
            leaning.lineTo(iso.at(bx + 0.26, y + 0.06, kZ + 0.06 + h * 0.9));
            leaning.lineTo(iso.at(bx + 0.14, y + 0.06, kZ + 0.06 + h * 0.95));
            leaning.closeSubpath();
            iso.shape(leaning, colour, 1.0);
            bx += 0.3;
        } else {
            iso.box(bx, y + 0.06, kZ + 0.06, w, kDepth - 0.1, h, colour, 0.01);
            // A pale title band 62% of the way up the spine, 0.001 in front of the book's face.
            iso.fill(iso.wallRect(bx + 0.02, kZ + 0.06 + h * 0.62, w - 0.04, 0.04, y + 0.059), QColor(255, 255, 255, 150));
            bx += w + 0.015;
        }
        ++i;
    }
    for (double sx : {kX, kX + kW - 0.06})
        iso.box(sx, y, kZ, 0.06, kDepth, kH, wood, 0.015);
    iso.box(kX, y, kZ + kH - 0.05, kW, kDepth, 0.05, Shade::lift(wood, 0.1), 0.015);
}

// ---------------------------------------------------------------------------------------------
// Picture frame

void paintFrame(Iso& iso, int variant)
{
    constexpr double kX = -2.22;
    constexpr double kW = 1.28;
    constexpr double kZ = 4.05;
    constexpr double kH = 1.0;
    const std::array<QColor, 3> frames{hex("#FFFBF2"), hex("#D9A676"), hex("#8F7AC8")};
    const QColor frame = frames[static_cast<std::size_t>(variant)];
    iso.panel(kX, kZ, kW, kH, kBack, 0.07, frame, 0.04);
    // The frame is 0.07 deep, and the picture lies 0.001 in front of its face.
    const double d = kBack - 0.071;
    const QTransform plane = iso.wall(d);
    QPainterPath canvas;
    // The canvas leaves a border of 0.12 on all sides, so the visible picture measures 1.04 by
    // 0.76.
    canvas.addRect(QRectF(kX + 0.12, kZ + 0.12, kW - 0.24, kH - 0.24));
    const QPainterPath picture = plane.map(canvas);
    const QRectF pb = picture.boundingRect();
    QPainter& p = iso.painter();
    // The clip lets hills and mountains start at the frame's outer corner, kX and kZ, and still
    // end cleanly at the canvas edge. Intersecting keeps a clip that was already set, and
    // restore() brings it back.
    p.save();
    p.setClipPath(picture, Qt::IntersectClip);
    if (variant == 0) {
        iso.shade(picture, pb.topLeft(), hex("#BFE6F5"), pb.bottomLeft(), hex("#FFF3D6"));
        iso.fill(plane.map(circle(QPointF(kX + kW - 0.35, kZ + kH - 0.32), 0.1)), hex("#FFE39A"));
        // Row 0 is the far hill, painted first, lighter and 0.12 higher. The extra row * 2 shifts
        // the sine so that the two crests do not line up. The far crest moves between kZ + 0.26
        // and kZ + 0.5.
        for (int row = 0; row < 2; ++row) {
            QPainterPath hill;
            hill.moveTo(kX, kZ);
            for (int i = 0; i <= 20; ++i) {
                const double x = kX + kW * i / 20.0;
                hill.lineTo(x, kZ + 0.38 - row * 0.12 + 0.12 * std::sin(6 * (x - kX) + row * 2));
            }
            hill.lineTo(kX + kW, kZ);
            hill.closeSubpath();
            iso.fill(plane.map(hill), row == 0 ? hex("#A6D98F") : hex("#7DBF6B"));
        }
        for (int i = 0; i < 6; ++i)
            iso.fill(plane.map(circle(QPointF(kX + 0.25 + i * 0.15, kZ + 0.2 + (i % 2) * 0.05), 0.02)),
                     i % 2 ? hex("#FFFFFF") : hex("#FFB7C5"));
    } else if (variant == 1) {
        iso.shade(picture, pb.topLeft(), hex("#FFE9C7"), pb.bottomLeft(), hex("#F5D3A6"));
        // The table ends at kZ + 0.34 and the bottom of the apple is at kZ + 0.26, so the fruit
        // stands on the table and not against the background.
        iso.fill(plane.map(roundRect(kX + 0.12, kZ + 0.12, kW - 0.24, 0.22, 0)), hex("#D9A676"));
        const QPointF apple(kX + kW / 2, kZ + 0.46);
        const QPainterPath body = plane.map(ellipse(apple, 0.22, 0.2));
        iso.plush(body, hex("#E8474A"), 1.2);
        QPainterPath stem;
        // The apple is 0.2 tall from its centre and the stem starts at 0.17, slightly inside it,
        // so no gap shows between them.
        stem.moveTo(plane.map(apple + QPointF(0, 0.17)));
        stem.lineTo(plane.map(apple + QPointF(0.03, 0.3)));
        iso.outline(stem, hex("#7A5238"), 2.2);
        iso.shape(leaf(plane.map(apple + QPointF(0.03, 0.26)), 0.14 * iso.unit(), 0.05 * iso.unit(), -0.3), hex("#7DC36B"), 1.0);
        iso.fill(plane.map(ellipse(apple + QPointF(-0.08, 0.06), 0.04, 0.06)), QColor(255, 255, 255, 140));
    } else {
        iso.shade(picture, pb.topLeft(), hex("#2D2F6B"), pb.bottomLeft(), hex("#6F5E9E"));
        iso.fill(plane.map(circle(QPointF(kX + 0.38, kZ + kH - 0.3), 0.1)), hex("#FFF1C0"));
        for (int i = 0; i < 5; ++i)
            iso.fill(plane.map(circle(QPointF(kX + 0.55 + i * 0.12, kZ + kH - 0.2 - (i % 2) * 0.1), 0.012)), hex("#FFF4C8"));
        QPainterPath mountain;
        mountain.moveTo(kX, kZ);
        mountain.lineTo(kX + 0.25, kZ + 0.35);
        mountain.lineTo(kX + 0.55, kZ + 0.62);
        mountain.lineTo(kX + 0.8, kZ + 0.4);
        mountain.lineTo(kX + 0.95, kZ + 0.5);
        mountain.lineTo(kX + kW, kZ + 0.25);
        mountain.lineTo(kX + kW, kZ);
        mountain.closeSubpath();
        iso.fill(plane.map(mountain), hex("#4B4A8A"));
        QPainterPath snow;
        // The snow's outer corners lie on the two slopes beside the peak. On the left slope, x =
        // 0.45 gives 0.35 + 0.2 * 0.9 = 0.53. Moving the peak means moving these points as well.
        snow.moveTo(kX + 0.45, kZ + 0.53);
        snow.lineTo(kX + 0.55, kZ + 0.62);
        snow.lineTo(kX + 0.66, kZ + 0.52);
        snow.lineTo(kX + 0.56, kZ + 0.55);
        snow.closeSubpath();
        iso.fill(plane.map(snow), hex("#E6E2FF"));
    }
    // The clip has to go before the outline is drawn, or the outer half of the line would be cut
    // off.
    p.restore();
    iso.outline(picture, Shade::dim(frame, 0.7), 1.1);
}

// ---------------------------------------------------------------------------------------------
// Wall clock

void paintClock(Iso& iso, int variant)
{
    const double u = iso.unit();
    if (variant == 1) {
        // The forest clock: a round wooden dial under a leafy roof; code draws the hands.
        const QTransform plane = iso.face(kClockDialOrigin.x, kClockDialOrigin.y);
        const QPainterPath rim = plane.map(circle(QPointF(0, 0), 0.52));
        // Sweeping the rim along this vector gives the clock its thickness, 0.14 room units deep.
        // The sweep is painted first and the front face then covers most of it.
        const QPointF depth = QPointF(kYx, kYy) * (0.14 * u);
        iso.fill(Iso::sweep(rim, depth), hex("#A8764F"));
        iso.plush(rim, hex("#C98F62"), 1.3);
        const QPainterPath dial = plane.map(circle(QPointF(0, 0), 0.42));
        iso.fill(dial, hex("#FFF8EA"));
        iso.outline(dial, hex("#B98A63"), 1.0);
        for (int i = 0; i < 12; ++i) {
            // Angles start at the top and run clockwise because x uses sin and y uses -cos: i = 0
            // is (0, -1) and i = 3 is (1, 0). The quarter marks begin further in, at 0.32, and are
            // thicker.
            const double a = i * kPi / 6;
            const double r0 = i % 3 == 0 ? 0.32 : 0.35;
            QPainterPath tick;
            tick.moveTo(std::sin(a) * r0, -std::cos(a) * r0);
            tick.lineTo(std::sin(a) * 0.39, -std::cos(a) * 0.39);
            iso.outline(plane.map(tick), hex("#8B7364"), i % 3 == 0 ? 2.0 : 1.2);
        }
        for (int i = 0; i < 5; ++i) {
            // The leaves spread from -2.4 to -1.0 radians. With y pointing down, -1.57 is the top,
            // so they cover the upper left and pass just beyond the middle.
            const double a = -2.4 + i * 0.35;
            iso.shape(leaf(plane.map(QPointF(std::cos(a) * 0.5, std::sin(a) * 0.5)), 0.2 * u, 0.07 * u, a - 0.3),
                      i % 2 ? hex("#7DC36B") : hex("#95D28A"), 1.0);
        }
        iso.plush(circle(plane.map(QPointF(0.42, -0.42)), 0.07 * u), hex("#FF8E6B"), 1.0);
        // The hands go only on the card. In the scene the dial has to stay empty, or painted hands
        // would show beneath the moving ones.
        if (iso.isCard()) {
            // Ten past ten, as clocks in pictures show.
            QPainterPath hands;
            hands.moveTo(0, 0);
            // -kPi / 3 is 60 degrees left of the top, the mark for ten. The minute hand at +kPi /
            // 3 points at the mark for two, which is ten minutes.
            hands.lineTo(std::sin(-kPi / 3) * kClockHourHand, -std::cos(-kPi / 3) * kClockHourHand);
            hands.moveTo(0, 0);
            hands.lineTo(std::sin(kPi / 3) * kClockMinuteHand, -std::cos(kPi / 3) * kClockMinuteHand);
            iso.fill(plane.map(stroke(hands, kClockHandWidth)), hex("#5D3840"));
            iso.fill(plane.map(circle(QPointF(0, 0), kClockCentreDot)), hex("#FF9500"));
        }
        return;
    }
    const DigitalFace& face = variant == 0 ? kClockFace0 : kClockFace2;
    const QTransform plane = iso.face(face.origin.x, face.origin.y);
    // Half the size of the digit grid plus a small margin. The display is centred on the face
    // origin, so it grows with the cell size and the digits stay in the middle.
    const double halfW = kFaceColumns * face.cellWidth / 2 + 0.07;
    const double halfH = kFaceRows * face.rowHeight / 2 + 0.06;
    const QPointF depth = QPointF(kYx, kYy) * (0.14 * u);
    if (variant == 0) {
        // The tangerine alarm: a round orange fruit with a leaf and a cream display.
        const QPainterPath fruit = plane.map(ellipse(QPointF(0, 0.02), 0.56, 0.5));
        iso.fill(Iso::sweep(fruit, depth), hex("#E0783A"));
        iso.plush(fruit, hex("#FF9A4D"), 1.3);
        for (int i = 0; i < 14; ++i) {
            // The x and y radii take thirds that are one step apart: for i = 2, x uses the full
            // 0.45 and y a third of 0.4. No dimple gets both at full size, which keeps them inside
            // the 0.56 by 0.5 fruit.
            const QPointF dimple = plane.map(QPointF(std::cos(i * 0.9) * 0.45 * (i % 3 + 1) / 3, 0.02 + std::sin(i * 1.3) * 0.4 * ((i + 1) % 3 + 1) / 3));
            iso.fill(circle(dimple, 0.012 * u), QColor(255, 220, 180, 120));
        }
        // The fruit's upper edge is at 0.02 - 0.5 = -0.48, so the stem starts 0.01 inside it.
        const QPointF top = plane.map(QPointF(0, -0.47));
        QPainterPath stem;
        stem.moveTo(top);
        stem.lineTo(top + QPointF(0.02 * u, -0.08 * u));
        iso.outline(stem, hex("#7A5238"), 2.6);
        iso.shape(leaf(top + QPointF(0.02 * u, -0.06 * u), 0.26 * u, 0.09 * u, -0.35), hex("#7DC36B"), 1.1);
        const QPainterPath display = plane.map(roundRect(-halfW, -halfH, 2 * halfW, 2 * halfH, 0.07));
        iso.shade(display, display.boundingRect().topLeft(), hex("#FFFBEA"), display.boundingRect().bottomRight(), hex("#F6E6C8"));
        iso.outline(display, hex("#C8662E"), 1.3);
        for (int side : {-1, 1}) {
            const QPointF foot = plane.map(QPointF(side * 0.28, 0.5));
            iso.plush(ellipse(foot, 0.06 * u, 0.04 * u), hex("#E0783A"), 1.0);
        }
    } else {
        // The digital clock: a dark rounded panel with a pink rim.
        const QPainterPath panel = plane.map(roundRect(-halfW - 0.1, -halfH - 0.1, 2 * halfW + 0.2, 2 * halfH + 0.2, 0.14));
        iso.fill(Iso::sweep(panel, depth), hex("#D977B5"));
        iso.plush(panel, hex("#F49AC9"), 1.3);
        const QPainterPath display = plane.map(roundRect(-halfW, -halfH, 2 * halfW, 2 * halfH, 0.08));
        iso.shade(display, display.boundingRect().topLeft(), hex("#45324F"), display.boundingRect().bottomRight(), hex("#2B2133"));
        iso.fill(plane.map(circle(QPointF(halfW + 0.05, halfH + 0.04), 0.025)), hex("#FFE08A"));
    }
    // The time is passed in minutes: 9 * 60 + 41 = 581, shown as 9:41. Away from the card the
    // display stays blank, ready for the running time.
    if (iso.isCard())
        iso.fill(plane.map(faceDigits(9 * 60 + 41, face.cellWidth, face.rowHeight)), variant == 0 ? hex("#5D3840") : hex("#FFCBF7"));
}

// ---------------------------------------------------------------------------------------------
// Hanging plants

void hangingPot(Iso& iso, QPointF hook, QPointF pot, int variant, double trail, bool mirrored)
{
    // hook and pot are picture points, while trail is a length in room units. The variant indexes
    // the pot colours and must be 0 to 2.
    const double u = iso.unit();
    const QColor potColour = std::array<QColor, 3>{hex("#F5E9D8"), hex("#FFC9C2"), hex("#D8CCF0")}[static_cast<std::size_t>(variant)];
    // Three cords fan out from the hook to 0.17 left, the middle and 0.17 right, within the bowl's
    // half width of 0.22.
    for (int i = -1; i <= 1; ++i) {
        QPainterPath rope;
        rope.moveTo(hook);
        rope.lineTo(pot + QPointF(i * 0.17 * u, -0.04 * u));
        iso.outline(rope, hex("#B98A63"), 1.2);
    }
    iso.fill(circle(hook, 0.03 * u), hex("#9C6A47"));
    const QColor vine = variant == 2 ? hex("#6FA860") : hex("#6DB45E");
    const double sign = mirrored ? -1 : 1;
    // Trailing strands with leaves, then the bowl over their tops.
    for (int strand = 0; strand < 3; ++strand) {
        const QPointF start = pot + QPointF((strand - 1) * 0.12 * u, 0.02 * u);
        // The strands grow longer from left to right: a trail of 0.75 gives 0.4875, 0.6375 and
        // 0.7875.
        const double length = trail * (0.65 + 0.2 * strand);
        QPainterPath path;
        path.moveTo(start);
        const QPointF end = start + QPointF(sign * (0.05 + 0.04 * strand) * u, length * u);
        // The control points lean to opposite sides of the ends, which gives a loose S shape. sign
        // flips the whole sway for a mirrored plant.
        path.cubicTo(start + QPointF(sign * 0.12 * u, length * 0.3 * u), end + QPointF(-sign * 0.1 * u, -length * 0.3 * u), end);
        iso.outline(path, vine, 1.8);
        const int leaves = 5;
        for (int l = 1; l <= leaves; ++l) {
            // Dividing by 5.5 keeps t between 0.18 and 0.91, so leaves appear neither on the rim
            // nor on the very tip. pointAtPercent expects a value from 0 to 1.
            const double t = l / static_cast<double>(leaves + 0.5);
            const QPointF at = path.pointAtPercent(t);
            const double angle = (l % 2 ? 0.4 : 2.7) + 0.2 * strand;
            // Variant 2 replaces the second and fourth leaf with a hanging blossom of four dots
            // whose radius shrinks from 0.045 to 0.021.
            if (variant == 2 && l % 2 == 0) {
                for (int b = 0; b < 4; ++b)
                    iso.fill(circle(at + QPointF(0, b * 0.04 * u), (0.045 - b * 0.008) * u), b % 2 ? hex("#B69AE8") : hex("#C9B3F2"));
            } else {
                iso.shape(leaf(at, 0.12 * u, 0.05 * u, angle), l % 2 ? vine : Shade::lift(vine, 0.1), 0.9);
            }
            if (variant == 1 && l % 2 == 1)
                iso.fill(star(at + QPointF(0.03 * u, 0.02 * u), 0.045 * u, 0.022 * u), hex("#FF8FB4"));
        }
    }
    QPainterPath bowl;
    bowl.moveTo(pot + QPointF(-0.22 * u, 0));
    bowl.cubicTo(pot + QPointF(-0.2 * u, 0.24 * u), pot + QPointF(0.2 * u, 0.24 * u), pot + QPointF(0.22 * u, 0));
    bowl.closeSubpath();
    iso.plush(bowl, potColour, 1.2);
    // The dark ellipse over the bowl's straight top edge reads as its opening. It has to follow
    // the bowl and come before the two leaves that grow out of it.
    iso.fill(ellipse(pot, 0.22 * u, 0.05 * u), Shade::dim(potColour, 0.8));
    iso.shape(leaf(pot + QPointF(-0.04 * u, -0.01 * u), 0.14 * u, 0.06 * u, -2.2), vine, 0.9);
    iso.shape(leaf(pot + QPointF(0.04 * u, -0.01 * u), 0.16 * u, 0.06 * u, -0.9), Shade::lift(vine, 0.1), 0.9);
    if (variant == 1)
        iso.fill(star(pot + QPointF(0.1 * u, -0.04 * u), 0.06 * u, 0.03 * u), hex("#FF8FB4"));
}

// Hook and pot share their first coordinate, so the pots hang straight down. The second plant is
// shorter and mirrored, so the pair does not look like copies.
void paintIvy(Iso& iso, int variant)
{
    hangingPot(iso, iso.scene(0.284, 0.095), iso.scene(0.284, 0.155), variant, 0.75, false);
    hangingPot(iso, iso.scene(0.652, 0.205), iso.scene(0.652, 0.262), variant, 0.55, true);
}

// ---------------------------------------------------------------------------------------------
// String lights

QPointF bulbAt(Iso& iso, int style, int index)
{
    // The bulb offset is in room units from the scene point (0.5, 0.5). The wire and the bulbs
    // both take positions from here, so they cannot drift apart.
    const Point b = garlandBulb(style, index);
    return iso.scene(0.5, 0.5) + QPointF(b.x, b.y) * iso.unit();
}

// centre is the middle of the glass. The socket reaches from 0.2 to 0.11 above it and is painted
// first, so the glass overlaps its lower end. size scales all parts together.
void bulbShape(Iso& iso, int style, QPointF centre, double size)
{
    const double u = iso.unit() * size;
    iso.fill(roundRect(centre.x() - 0.045 * u, centre.y() - 0.2 * u, 0.09 * u, 0.09 * u, 0.02 * u), hex("#8B7364"));
    if (style == 0) {
        const QPainterPath glass = ellipse(centre, 0.1 * u, 0.13 * u);
        iso.fill(glass, hex("#FFE6A6"));
        iso.outline(glass, hex("#E0A84A"), 1.0);
        iso.fill(ellipse(centre + QPointF(-0.03 * u, -0.04 * u), 0.025 * u, 0.04 * u), QColor(255, 255, 255, 200));
    } else if (style == 1) {
        const QPainterPath glass = star(centre + QPointF(0, 0.01 * u), 0.16 * u, 0.075 * u);
        iso.fill(glass, hex("#FFF3A6"));
        iso.outline(glass, hex("#E5C24A"), 1.0);
    } else {
        const QPainterPath glass = heart(centre + QPointF(0, 0.01 * u), 0.13 * u);
        iso.fill(glass, hex("#FF9AA6"));
        iso.outline(glass, hex("#E0606E"), 1.0);
        iso.fill(ellipse(centre + QPointF(-0.05 * u, -0.02 * u), 0.02 * u, 0.03 * u), QColor(255, 255, 255, 190));
    }
}

void paintGarland(Iso& iso, int variant)
{
    const double u = iso.unit();
    std::array<QPointF, kBulbCount> bulbs;
    // The wire passes 0.16 above the bulb centres, which lies inside the sockets. They are painted
    // later and hide the joint.
    for (int i = 0; i < kBulbCount; ++i)
        bulbs[static_cast<std::size_t>(i)] = bulbAt(iso, variant, i) + QPointF(0, -0.16 * u);
    // The wire runs from a hook on the left through every socket to a hook on the right.
    const QPointF left = bulbs.front() + QPointF(-0.5 * u, -0.3 * u);
    const QPointF right = bulbs.back() + QPointF(0.45 * u, -0.2 * u);
    QPainterPath wire;
    wire.moveTo(left);
    QPointF previous = left;
    for (const QPointF& bulb : bulbs) {
        // The control point is 0.06 below the midpoint, so the wire sags by half of that, 0.03,
        // between neighbours.
        const QPointF mid = (previous + bulb) / 2 + QPointF(0, 0.06 * u);
        wire.quadTo(mid, bulb);
        previous = bulb;
    }
    wire.quadTo((previous + right) / 2 + QPointF(0, 0.06 * u), right);
    iso.outline(wire, hex("#6B5248"), 1.6);
    for (const QPointF& hook : {left, right})
        iso.plush(circle(hook, 0.045 * u), Palette::cream, 1.0);
    // The wire and hooks are already done and stay outside the glow. The flag covers the bulbs,
    // including their sockets.
    iso.setGlowing(true);
    for (int i = 0; i < kBulbCount; ++i)
        bulbShape(iso, variant, bulbAt(iso, variant, i), 1.0);
    iso.setGlowing(false);
}

// ---------------------------------------------------------------------------------------------
// Wallpaper

void pattern(Iso& iso, const QTransform& plane, const QPainterPath& area, double across, double up, int variant)
{
    // The area, across and up are in the plane's own units, with across counted from 0 and heights
    // from the floor. Motifs may run past the edges because the clip trims them, and restore() at
    // the end removes it again.
    QPainter& p = iso.painter();
    p.save();
    p.setClipPath(plane.map(area), Qt::IntersectClip);
    const std::array<QColor, 3> grounds{hex("#FFDDBF"), hex("#D7F0DF"), hex("#D3C7F0")};
    iso.fill(plane.map(area), grounds[static_cast<std::size_t>(variant)]);
    if (variant == 0) {
        for (double x = -0.2; x < across; x += 0.42) {
            for (double z = kSkirting; z < kHeight + 0.4; z += 0.42) {
                // Every other row moves half a step, 0.21. Rounding gives a whole row number
                // although z starts at kSkirting: 3.1 becomes 3 and shifts, 4.1 becomes 4 and does
                // not.
                const double off = std::fmod(std::round(z / 0.42), 2.0) * 0.21;
                QPainterPath diamond;
                const QPointF c(x + off, z);
                diamond.moveTo(c + QPointF(0, 0.07));
                diamond.lineTo(c + QPointF(0.05, 0));
                diamond.lineTo(c + QPointF(0, -0.07));
                diamond.lineTo(c + QPointF(-0.05, 0));
                diamond.closeSubpath();
                iso.fill(plane.map(diamond), hex("#FFF6EC"));
                iso.fill(plane.map(circle(c + QPointF(0.21, 0.21), 0.025)), hex("#F7B98E"));
            }
        }
    } else if (variant == 1) {
        for (double x = -0.2; x < across; x += 0.5) {
            // The pattern repeats every 0.5: a 0.2 stripe, a gap of 0.1, a 0.04 line and a gap of
            // 0.16. The stripes start 0.1 too low and are cut by the clip.
            iso.fill(plane.map(roundRect(x, kSkirting - 0.1, 0.2, kHeight + 0.2, 0)), hex("#BFE5CC"));
            iso.fill(plane.map(roundRect(x + 0.3, kSkirting - 0.1, 0.04, kHeight + 0.2, 0)), hex("#F4FBF5"));
        }
    } else {
        // The count follows the area, so differently sized walls get the same density. The 3.2 by
        // 3.2 call from the card gives 22.528, cut to 22 motifs.
        for (int i = 0; i < static_cast<int>(across * up * 2.2); ++i) {
            // Multiples of these fractions wrapped to the wall's size spread evenly without
            // forming rows, and they repeat on every run. i = 1 lands at 0.618 of the width and
            // 0.243 of the height.
            const double x = std::fmod(i * 0.618034 * across, across);
            const double z = kSkirting + std::fmod(i * 0.414213 * up * 3.0, up);
            if (i % 3 == 0)
                iso.fill(plane.map(star(QPointF(x, z), 0.08, 0.035)), hex("#FFF6D8"));
            else
                iso.fill(plane.map(circle(QPointF(x, z), 0.022)), hex("#FFFFFF"));
        }
    }
    p.restore();
}

void paintPaper(Iso& iso, int variant)
{
    const double top = kHeight;
    QPainterPath backArea;
    backArea.addRect(QRectF(0, kSkirting, kRight - kLeft, top - kSkirting));
    QTransform shifted = iso.wall(kBack - 0.002);
    // pattern() counts from 0, so the plane is moved to the wall's left end and the area keeps
    // starting at 0. The left wall does the same with kFront.
    shifted.translate(kLeft, 0);
    pattern(iso, shifted, backArea, kRight - kLeft, top - kSkirting, variant);
    // The left wall, with the window and its frame left clear.
    QPainterPath leftArea;
    leftArea.addRect(QRectF(0, kSkirting, kBack - kFront, top - kSkirting));
    const double f = kWindowFrame + 0.02;
    QPainterPath window;
    // Subtracting kFront puts the opening in the same shifted coordinates. It starts 0.16 below
    // the sill top and ends at kWindowTop + f, past the frame.
    window.addRect(QRectF(kWindowFront - f - kFront, kSillTop - 0.16, kWindowBack - kWindowFront + 2 * f, kWindowTop - kSillTop + 0.16 + f));
    QPainterPath sill;
    sill.addRect(QRectF(kWindowFront - 0.3 - kFront, kSillTop - 0.2, kWindowBack - kWindowFront + 0.6, 0.22));
    // The sill is wider than the window, so it needs its own cut. With both removed, the clip in
    // pattern() stops the paper from covering them.
    leftArea = leftArea.subtracted(window).subtracted(sill);
    QTransform side = iso.side(kLeft + 0.002);
    side.translate(kFront, 0);
    pattern(iso, side, leftArea, kBack - kFront, top - kSkirting, variant);
    // A darker corner keeps the two walls apart.
    QLinearGradient corner(iso.at(kLeft, kBack, 2), iso.at(kLeft + 0.9, kBack, 2));
    // The shade starts at about 10% opacity in the corner and is gone 0.9 units along the back
    // wall. A linear gradient keeps its last colour beyond its end, so the rest of the wall is
    // unchanged.
    corner.setColorAt(0, QColor(80, 51, 42, 26));
    corner.setColorAt(1, QColor(80, 51, 42, 0));
    iso.fill(shifted.map(backArea), corner);
}

// The wallpaper's card: a curled swatch of the pattern.
ArtBook::Picture paperCard(int variant)
{
    // The variant is captured by value, because the closure runs after this function has returned.
    return [variant](QPainter& painter, QSizeF size) {
        QImage swatch(size.toSize(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it has to be cleared before painting.
        swatch.fill(Qt::transparent);
        {
            // The inner block ends this painter before the swatch is drawn onto the card. An image
            // should not be read while a painter is still active on it.
            QPainter sp(&swatch);
            sp.setRenderHint(QPainter::Antialiasing);
            // A flat plane so the pattern shows square-on.
            Iso flat(sp, size.width() / 3.0, QPointF(0, 0), Mood::day);
            // Maps three pattern units to the card's width and turns z upwards. On a 300 by 300
            // card the scale is 100, so z = kSkirting lands at y = 300 and kSkirting + 3 at y = 0.
            const QTransform plane(size.width() / 3.0, 0, 0, -size.width() / 3.0, 0, size.height() + kSkirting * size.width() / 3.0);
            QPainterPath area;
            area.addRect(QRectF(0, kSkirting, 3.0, 3.0));
            pattern(flat, plane, area, 3.2, 3.2, variant);
        }
        const QRectF card(size.width() * 0.1, size.height() * 0.08, size.width() * 0.8, size.height() * 0.84);
        QPainterPath shape;
        shape.addRoundedRect(card, size.width() * 0.06, size.width() * 0.06);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.save();
        painter.setClipPath(shape);
        painter.drawImage(QPointF(0, 0), swatch);
        // The lower corner curls up.
        QLinearGradient sheen(card.topLeft(), card.bottomRight());
        sheen.setColorAt(0, QColor(255, 255, 255, 70));
        sheen.setColorAt(0.6, QColor(255, 255, 255, 0));
        sheen.setColorAt(1, QColor(80, 51, 42, 40));
        painter.fillRect(card, sheen);
        painter.restore();
        QPainterPath curl;
        // The curl covers the lower right corner, from 22% up the right side to 26% along the
        // bottom.
        curl.moveTo(card.right(), card.bottom() - card.height() * 0.22);
        curl.quadTo(card.right() - card.width() * 0.05, card.bottom() - card.height() * 0.05, card.right() - card.width() * 0.26, card.bottom());
        curl.lineTo(card.right(), card.bottom());
        curl.closeSubpath();
        painter.fillPath(curl, QColor("#FFFBF2"));
        painter.setPen(QPen(Shade::line(QColor("#E8D8C4")), 2));
        // Cutting the curl out of the border keeps the card's rounded corner from being drawn
        // across the turned-up paper.
        painter.drawPath(shape.subtracted(curl));
        painter.drawPath(curl);
    };
}

// The garland's card: the string with lit bulbs, since the glow is code's in the scene.
ArtBook::Picture garlandCard(int variant)
{
    return [variant](QPainter& painter, QSizeF size) {
        // The card is 3.4 units wide. Bulbs and wire are placed as shares of the card, while u
        // sets the sizes of the bulbs, the glow and the sag.
        Iso iso(painter, size.width() / 3.4, QPointF(size.width() * 0.08, size.height() * 0.35), Mood::day);
        const double u = iso.unit();
        std::array<QPointF, 5> bulbs;
        for (int i = 0; i < 5; ++i) {
            const double t = i / 4.0;
            // The bulbs follow half a sine wave, so the string hangs deepest in the middle: 0.36
            // of the height at both ends and 0.56 at t = 0.5.
            bulbs[static_cast<std::size_t>(i)] = QPointF(size.width() * (0.14 + 0.72 * t), size.height() * (0.36 + 0.2 * std::sin(t * kPi)));
        }
        QPainterPath wire;
        wire.moveTo(size.width() * 0.04, size.height() * 0.22);
        QPointF previous(size.width() * 0.04, size.height() * 0.22);
        for (const QPointF& b : bulbs) {
            wire.quadTo((previous + b) / 2 + QPointF(0, 0.1 * u), b + QPointF(0, -0.17 * u));
            // The next piece of wire must start from the socket point, 0.17 above the bulb, where
            // the last one ended. Using the bulb centre would put the sag in the wrong place.
            previous = b + QPointF(0, -0.17 * u);
        }
        wire.quadTo(previous + QPointF(0.2 * u, 0), QPointF(size.width() * 0.96, size.height() * 0.22));
        iso.outline(wire, hex("#6B5248"), 2.0);
        const std::array<QColor, 3> colours{hex("#FFB744"), hex("#FFE775"), hex("#FF757E")};
        for (const QPointF& b : bulbs) {
            // The glow goes under its own bulb. Neighbours are 0.18 of the width, or 0.612 * u,
            // apart, so a radius of 0.45 * u ends before the centre of the bulb already painted.
            QRadialGradient glow(b, 0.45 * u);
            glow.setColorAt(0, Shade::withAlpha(colours[static_cast<std::size_t>(variant)], 0.6));
            glow.setColorAt(1, Shade::withAlpha(colours[static_cast<std::size_t>(variant)], 0));
            iso.fill(circle(b, 0.45 * u), glow);
            bulbShape(iso, variant, b, 1.0);
        }
    };
}

} // namespace

// The entry point for painting a wall slot in the scene. The variant goes on unchecked and several
// painters use it as an array index, so callers must pass 0 to 2.
void paintWallObject(Iso& iso, Decor slot, int variant)
{
    switch (slot) {
    case Decor::drapes: paintDrapes(iso, variant); break;
    case Decor::sill: paintSill(iso, variant); break;
    case Decor::garland: paintGarland(iso, variant); break;
    case Decor::shelf: paintShelf(iso, variant); break;
    case Decor::library: paintLibrary(iso, variant); break;
    case Decor::ivy: paintIvy(iso, variant); break;
    case Decor::frame: paintFrame(iso, variant); break;
    case Decor::clock: paintClock(iso, variant); break;
    case Decor::memo: paintMemo(iso, variant); break;
    case Decor::paper: paintPaper(iso, variant); break;
    // Slots that do not belong to the walls draw nothing, so any Decor value may be passed.
    default: break;
    }
}

// The hanging plants' card: one pot, large, instead of the pair far apart.
ArtBook::Picture ivyCard(int variant)
{
    return [variant](QPainter& painter, QSizeF size) {
        // One room unit is 80% of the card's width. On a square card the longest strand, 0.62 *
        // 1.05 units, ends at about 0.88 of the height, so the plant fits.
        Iso iso(painter, size.width() * 0.8, QPointF(0, 0), Mood::day);
        iso.setCard(true);
        const QPointF hook(size.width() / 2, size.height() * 0.04);
        hangingPot(iso, hook, hook + QPointF(0, size.height() * 0.3), variant, 0.62, false);
    };
}

// Returns a special card for the slots whose scene drawing does not suit a small picture: two pots
// far apart, whole walls, or a string across the room. Other slots yield an empty Picture, which
// the caller must check for before calling it.
ArtBook::Picture wallCard(Decor slot, int variant)
{
    if (slot == Decor::ivy)
        return ivyCard(variant);
    if (slot == Decor::paper)
        return paperCard(variant);
    if (slot == Decor::garland)
        return garlandCard(variant);
    return {};
}
