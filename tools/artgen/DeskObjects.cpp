/*
 * Paints the objects that stand on the desk, each in three variants. paintDeskObject() picks the
 * painter for a slot, which chooses colours and details by variant and draws on the Iso in an
 * order where later shapes cover earlier ones, so moving a block changes what hides what. Two
 * kinds of coordinates mix: solids, ground and wall shapes take scene units, with y growing away
 * from the viewer and z upwards, while offsets added to an iso.at() point are pixels, scaled by
 * iso.unit(), with y growing downwards. Where a painter indexes a colour array, variant must be 0,
 * 1 or 2.
 */
#include "DeskObjects.h"

#include "Shade.h"
#include "Shapes.h"

#include "scene/ArtGeometry.h"
#include "scene/Palette.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <array>
#include <cmath>

using namespace ArtGeometry;
using Shade::hex;
using namespace Shapes;

namespace {

// A closed lid. A quadratic curve reaches half its control point's offset, so the middle hangs
// 0.45 * size below centre.
void sleepyEye(Iso& iso, QPointF centre, double size, const QColor& ink)
{
    QPainterPath lid;
    lid.moveTo(centre + QPointF(-size, 0));
    lid.quadTo(centre + QPointF(0, size * 0.9), centre + QPointF(size, 0));
    iso.outline(lid, ink, 2.2);
}

void dotEye(Iso& iso, QPointF centre, double size)
{
    iso.fill(circle(centre, size), Palette::ink);
    iso.fill(circle(centre + QPointF(-size * 0.35, -size * 0.35), size * 0.38), QColor(255, 255, 255, 230));
}

// Each measure derives from size, the last argument included, so cheeks keep their proportions at
// any scale.
void blush(Iso& iso, QPointF centre, double size)
{
    iso.soft(ellipse(centre, size, size * 0.6), Shade::withAlpha(hex("#FF8E8E"), 0.55), size * 0.35);
}

// ---------------------------------------------------------------------------------------------
// Monitor

void paintScreen(Iso& iso, int variant)
{
    const std::array<QColor, 3> bezels{hex("#FFF0D9"), hex("#FFC6CB"), hex("#CDB8EE")};
    const std::array<QColor, 3> accents{hex("#F0C486"), hex("#F28C9E"), hex("#9A82D6")};
    const QColor bezel = bezels[static_cast<std::size_t>(variant)];
    const QColor accent = accents[static_cast<std::size_t>(variant)];

    // Two slim feet with posts that carry the screen above the books.
    for (const Rect& foot : kScreenFeet) {
        // The post is 0.12 wide, so starting 0.06 left of the foot's middle centres it. The foot
        // is painted after it and covers its lower end; the screen, painted later still, covers
        // whatever it overlaps further up.
        iso.box(foot.x + foot.width / 2 - 0.06, foot.y + foot.height * 0.45, 0, 0.12, 0.12, 1.25, Shade::dim(bezel, 0.92),
                0.05);
        iso.box(foot.x, foot.y, 0, foot.width, foot.height, 0.06, Shade::dim(bezel, 0.95), 0.07);
    }

    // plane maps the screen's own coordinates, measured from kScreenOrigin with y downwards, onto
    // the canvas. The front runs from -1.88 to 1.88 across and from -1.17 to 1.32 down, so it
    // reaches further below the origin than above it, which makes room for the chin.
    const QTransform plane = iso.face(kScreenOrigin.x, kScreenOrigin.y);
    const QPainterPath front = plane.map(roundRect(-1.88, -1.17, 3.76, 2.49, 0.16));
    // The case is 0.24 units thick along the ground's y axis, here turned into pixels. Sweeping
    // the front along that line gives the outline of the whole case; painting the front over it
    // leaves just the side edges showing.
    const QPointF depth = QPointF(kYx, kYy) * (0.24 * iso.unit());
    const QPainterPath body = Iso::sweep(front, depth);
    iso.fill(body, Shade::dim(bezel, 0.8));
    iso.outline(body, Shade::line(bezel), 1.4);
    const QRectF fb = front.boundingRect();
    iso.shade(front, fb.topLeft(), Shade::lift(bezel, 0.25), fb.bottomRight(), Shade::dim(bezel, 0.95));
    iso.outline(front, Shade::line(bezel), 1.4);

    // The glass, dark while the screen is off, with a soft reflection.
    const QPainterPath glass = plane.map(roundRect(kScreenGlass.x, kScreenGlass.y, kScreenGlass.width, kScreenGlass.height, 0.04));
    const QRectF gb = glass.boundingRect();
    iso.shade(glass, gb.topLeft(), hex("#4A3F5E"), gb.bottomRight(), hex("#2C2538"));
    QPainterPath sheen;
    sheen.moveTo(-1.6, -1.03);
    sheen.lineTo(-0.75, -1.03);
    sheen.lineTo(-1.745, 0.3);
    sheen.lineTo(-1.745, -0.6);
    sheen.closeSubpath();
    // Clipping to the glass keeps the slanted reflection off the bezel.
    iso.fill(plane.map(sheen).intersected(glass), QColor(255, 255, 255, 30));
    iso.outline(glass, Shade::dim(bezel, 0.7), 1.6);

    // The power light sits in a small ring at the chin's right; the chin carries an emblem.
    const QPointF light(1.7359, 1.1693);
    // The ring stays on the case: 1.7359 + 0.075 is about 1.811, short of the side at 1.88, and
    // 1.1693 + 0.075 is about 1.244, short of the bottom at 1.32. The light is smaller and goes on
    // second, so the ring shows around it.
    iso.fill(plane.map(circle(light, 0.075)), Shade::dim(bezel, 0.72));
    iso.fill(plane.map(circle(light, 0.05)), hex("#5C5266"));
    // The emblem is built in the screen's coordinates and mapped at the end, so it follows the
    // slant of the face. For variant 2 a smaller disc is cut out of the upper right of a larger
    // one, which leaves a crescent.
    QPainterPath emblem;
    if (variant == 0)
        emblem = star(QPointF(0, 1.17), 0.1, 0.045);
    else if (variant == 1)
        emblem = heart(QPointF(0, 1.17), 0.085);
    else
        emblem = circle(QPointF(0, 1.17), 0.085).subtracted(circle(QPointF(0.05, 1.13), 0.075));
    iso.fill(plane.map(emblem), accent);
}

// ---------------------------------------------------------------------------------------------
// Keyboard

void paintKeys(Iso& iso, int variant)
{
    const std::array<QColor, 3> bodies{hex("#A9D39A"), hex("#FFB3BE"), hex("#C8B6EE")};
    const std::array<QColor, 3> caps{hex("#F5FBEA"), hex("#FFF6F0"), hex("#FBF8FF")};
    const std::array<QColor, 3> accents{hex("#7FBF73"), hex("#F27D8F"), hex("#9C84DA")};
    const QColor body = bodies[static_cast<std::size_t>(variant)];
    const QColor cap = caps[static_cast<std::size_t>(variant)];
    const QColor accent = accents[static_cast<std::size_t>(variant)];

    // The board is as long as the pad of eight notes that the desk lays over it, so each
    // drawn column is the note it plays.
    constexpr double kX = -2.4;
    constexpr double kY = -1.6;
    constexpr double kW = 3.28;
    constexpr double kD = 1.05;
    const double bodyHeight = variant == 2 ? 0.09 : 0.13;
    iso.box(kX, kY, 0, kW, kD, bodyHeight, body, 0.16);

    // Eight columns, one per note from the left; the front row holds the space bar.
    constexpr int kColumns = 8;
    // The side margins total 0.08, so the pitch is (3.28 - 0.08) / 8 = 0.4. The last column ends
    // at 0.84, leaving 0.04 before the board's end at 0.88. Changing kW or kColumns here alone
    // would part the drawn keys from the notes they play.
    const double pitchX = (kW - 0.08) / kColumns;
    const double pitchY = (kD - 0.16) / 3;
    // Keys stand on the board's top, so they follow the thinner board of variant 2.
    const double z = bodyHeight;
    // Row 0 is nearest the viewer. Painting from row 2 forwards lets a nearer cap cover the foot
    // of the one behind it.
    for (int row = 2; row >= 0; --row) {
        const double y = kY + 0.08 + row * pitchY;
        for (int column = 0; column < kColumns; ++column) {
            // Columns 2 to 5 of the front row share one bar, drawn when column 2 comes up and
            // skipped for the other three. With a pitch of 0.4 it is 4 * 0.4 - 0.06 = 1.54 wide.
            if (row == 0 && column >= 2 && column <= 5) {
                if (column == 2) {
                    const double x = kX + 0.04 + 2 * pitchX + 0.03;
                    iso.box(x, y + 0.03, z, 4 * pitchX - 0.06, pitchY - 0.06, variant == 2 ? 0.03 : 0.07, cap, 0.05);
                }
                continue;
            }
            const double x = kX + 0.04 + column * pitchX;
            // The accent goes to both ends of the front row and to one key in the back row.
            const bool coloured = (row == 0 && (column == 0 || column == 7)) || (row == 2 && column == 3);
            const QColor colour = coloured ? accent : cap;
            if (variant == 0) {
                // Round caps take their size from pitchY, the smaller pitch at about 0.297 against
                // 0.4. A radius of 0.42 makes them 0.84 of that pitch across, so neighbouring rows
                // do not touch.
                iso.cylinder(x + pitchX / 2, y + pitchY / 2, z, pitchY * 0.42, 0.07, colour);
            } else if (variant == 1) {
                iso.box(x + 0.035, y + 0.035, z, pitchX - 0.07, pitchY - 0.07, 0.1, colour, 0.05);
            } else {
                iso.box(x + 0.03, y + 0.03, z, pitchX - 0.06, pitchY - 0.06, 0.03, colour, 0.04);
            }
        }
    }
    // The light lies 0.001 above the board's top, on the strip behind the back row of keys.
    if (variant == 2) {
        // The lavender board has a little indicator light over its keys.
        iso.fill(iso.groundEllipse(kX + kW - 0.2, kY + kD - 0.06, 0.035, 0.035, bodyHeight + 0.001), hex("#FFE9A8"));
    }
}

// ---------------------------------------------------------------------------------------------
// Mouse

void paintMouse(Iso& iso, int variant)
{
    const std::array<QColor, 3> shells{hex("#BDE38E"), hex("#FFC4A3"), hex("#A7A3EE")};
    const QColor shell = shells[static_cast<std::size_t>(variant)];
    constexpr double kX = 1.2;
    constexpr double kY = -1.54;
    constexpr double kW = 0.49;
    constexpr double kD = 0.76;
    iso.box(kX, kY, 0, kW, kD, 0.17, shell, 0.24);
    // A dome on top reads as the rounded back of the mouse.
    const QPainterPath dome = iso.groundEllipse(kX + kW / 2, kY + kD * 0.48, kW * 0.42, kD * 0.4, 0.23);
    const QRectF db = dome.boundingRect();
    iso.shade(dome, db.topLeft(), Shade::lift(shell, 0.35), db.bottomRight(), Shade::lift(shell, 0.05));
    // The line between the buttons drops from 0.2 to 0.17, the height of the body, so it follows
    // the back down to the far edge.
    QPainterPath split;
    split.moveTo(iso.at(kX + kW / 2, kY + kD * 0.62, 0.2));
    split.lineTo(iso.at(kX + kW / 2, kY + kD - 0.03, 0.17));
    iso.outline(split, Shade::line(shell), 1.2);
    iso.fill(iso.groundEllipse(kX + kW / 2, kY + kD * 0.72, 0.045, 0.07, 0.205), Shade::dim(shell, 0.7));

    // The ornament grows from the far end of the mouse. Offsets from here on are pixels, so a
    // negative y goes up the canvas.
    const QPointF tail = iso.at(kX + kW / 2, kY + kD - 0.02, 0.2);
    const double u = iso.unit();
    if (variant == 0) {
        QPainterPath stem;
        stem.moveTo(tail);
        stem.quadTo(tail + QPointF(0.02 * u, -0.12 * u), tail + QPointF(0.06 * u, -0.16 * u));
        iso.outline(stem, hex("#7A5238"), 2.6);
        const QPainterPath green = leaf(tail + QPointF(0.05 * u, -0.12 * u), 0.2 * u, 0.07 * u, -0.5);
        iso.shape(green, hex("#7CC36A"));
    } else if (variant == 1) {
        iso.soft(iso.groundEllipse(kX + kW * 0.62, kY + kD * 0.4, 0.12, 0.16, 0.22),
                 Shade::withAlpha(hex("#FF8F7A"), 0.5), 0.05 * u);
        iso.shape(leaf(tail, 0.2 * u, 0.07 * u, -2.4), hex("#86C46F"));
    } else {
        const QPainterPath crown = star(tail + QPointF(0, -0.04 * u), 0.08 * u, 0.04 * u);
        iso.shape(crown, hex("#6E67C9"));
    }
}

// ---------------------------------------------------------------------------------------------
// Desk mat

void paintMat(Iso& iso, int variant)
{
    const std::array<QColor, 3> felts{hex("#B5CDA0"), hex("#F3B4B2"), hex("#C7B5E6")};
    const QColor felt = felts[static_cast<std::size_t>(variant)];
    // contactShadow() must give a shape for the mat, since its result is dereferenced directly.
    // Using that rectangle keeps the mat over its shadow if the shadow is moved.
    const GroundShape shape = *contactShadow(Decor::mat);
    const Rect r = shape.rect;
    // An inset of 0.04 on each side takes 0.08 off both dimensions. The felt is 0.04 thick, so the
    // border and motif lie at 0.041, just above it.
    iso.box(r.x + 0.04, r.y + 0.04, 0, r.width - 0.08, r.height - 0.08, 0.04, felt, 0.2);
    // A stitched border.
    const QPainterPath stitch = iso.groundRect(r.x + 0.16, r.y + 0.16, r.width - 0.32, r.height - 0.32, 0.041, 0.14);
    // The dashed stroke goes straight to the QPainter, so its colour and width are passed through
    // iso.tone() and iso.px() here.
    QPen pen(iso.tone(Shade::lift(felt, 0.55)), iso.px(1.8));
    // Qt measures dashes in pen widths, and a round cap adds half a width at either end. The
    // pattern therefore shows dashes of 4 widths with gaps of 1.4.
    pen.setDashPattern({3.0, 2.4});
    pen.setCapStyle(Qt::RoundCap);
    QPainter& p = iso.painter();
    p.setRenderHint(QPainter::Antialiasing);
    p.strokePath(stitch, pen);
    // A small embroidered motif in the front right corner.
    const QPointF corner = iso.at(r.x + r.width - 0.45, r.y + 0.42, 0.041);
    const double u = iso.unit();
    // The leaves are drawn in canvas pixels around corner. The heart and star are built in ground
    // units and mapped through iso.ground(), so they lie flat on the felt; that is why their sizes
    // are not multiplied by u.
    if (variant == 0) {
        iso.shape(leaf(corner + QPointF(-0.06 * u, 0.02 * u), 0.24 * u, 0.07 * u, -0.9), hex("#7FAE6B"), 1.0);
        iso.shape(leaf(corner + QPointF(-0.06 * u, 0.02 * u), 0.2 * u, 0.06 * u, -2.1), hex("#8DBB76"), 1.0);
    } else if (variant == 1) {
        iso.shape(iso.ground(0.041).map(heart(QPointF(r.x + r.width - 0.45, r.y + 0.42), 0.16)), hex("#EE8B95"), 1.0);
    } else {
        iso.shape(iso.ground(0.041).map(star(QPointF(r.x + r.width - 0.45, r.y + 0.42), 0.19, 0.085)), hex("#FFE28A"), 1.0);
    }
}

// ---------------------------------------------------------------------------------------------
// Desk friend

void paintKitty(Iso& iso, QPointF c, double u)
{
    // c is the middle of the pet's ground shadow and u the pixels in one unit, both from
    // paintPet(). The order is body, stripes, tail, ears, face and paws, each covering the joint
    // with what came before.
    const QColor fur = hex("#FFD9A8");
    const QColor stripe = hex("#F2A765");
    // Curled up asleep: a loaf of a body, the tail wrapped round the front, head on the right.
    const QPainterPath body = ellipse(c + QPointF(-0.12 * u, -0.36 * u), 0.62 * u, 0.38 * u);
    iso.plush(body, fur);
    // The bands start at x -0.45, -0.23 and -0.01. The last comes close to the head's left edge at
    // 0.3 - 0.34 = -0.04; the head is painted later and covers what it overlaps.
    for (int i = 0; i < 3; ++i) {
        QPainterPath band;
        const double x = -0.45 + i * 0.22;
        band.moveTo(c + QPointF(x * u, -0.7 * u));
        band.quadTo(c + QPointF((x - 0.06) * u, -0.52 * u), c + QPointF((x + 0.02) * u, -0.38 * u));
        iso.outline(band, Shade::withAlpha(stripe, 0.8), 3.2);
    }
    QPainterPath tail;
    tail.moveTo(c + QPointF(-0.7 * u, -0.25 * u));
    tail.cubicTo(c + QPointF(-0.75 * u, -0.02 * u), c + QPointF(-0.2 * u, 0.03 * u), c + QPointF(0.15 * u, -0.08 * u));
    // The tail is an open curve, so the stroker first turns it into a closed shape 0.16 units
    // thick with rounded ends, which can then be filled like the other parts.
    QPainterPathStroker stroker;
    stroker.setWidth(0.16 * u);
    stroker.setCapStyle(Qt::RoundCap);
    const QPainterPath tailShape = stroker.createStroke(tail);
    iso.plush(tailShape, Shade::dim(fur, 0.97));
    const QPointF head = c + QPointF(0.3 * u, -0.55 * u);
    // side mirrors the ear about the head's middle. The two lower corners of both the ear and its
    // pink inside fall within the face's 0.34 by 0.28 ellipse, so the face painted afterwards
    // hides the seam.
    for (int side : {-1, 1}) {
        QPainterPath ear;
        ear.moveTo(head + QPointF(side * 0.3 * u, -0.1 * u));
        ear.lineTo(head + QPointF(side * 0.26 * u, -0.42 * u));
        ear.lineTo(head + QPointF(side * 0.05 * u, -0.26 * u));
        ear.closeSubpath();
        iso.plush(ear, fur);
        QPainterPath inner;
        inner.moveTo(head + QPointF(side * 0.24 * u, -0.17 * u));
        inner.lineTo(head + QPointF(side * 0.235 * u, -0.33 * u));
        inner.lineTo(head + QPointF(side * 0.12 * u, -0.24 * u));
        inner.closeSubpath();
        iso.fill(inner, hex("#FFB2A8"));
    }
    const QPainterPath face = ellipse(head, 0.34 * u, 0.28 * u);
    iso.plush(face, fur);
    // An open path, so it is stroked as a V on the forehead with its point downwards.
    QPainterPath mark;
    mark.moveTo(head + QPointF(-0.06 * u, -0.27 * u));
    mark.lineTo(head + QPointF(0, -0.16 * u));
    mark.lineTo(head + QPointF(0.06 * u, -0.27 * u));
    iso.outline(mark, stripe, 2.4);
    sleepyEye(iso, head + QPointF(-0.14 * u, -0.01 * u), 0.07 * u, Palette::ink);
    sleepyEye(iso, head + QPointF(0.14 * u, -0.01 * u), 0.07 * u, Palette::ink);
    blush(iso, head + QPointF(-0.21 * u, 0.1 * u), 0.06 * u);
    blush(iso, head + QPointF(0.21 * u, 0.1 * u), 0.06 * u);
    iso.fill(heart(head + QPointF(0, 0.07 * u), 0.035 * u), hex("#F28B8B"));
    // Front paws tucked under the chin.
    iso.plush(ellipse(head + QPointF(-0.12 * u, 0.27 * u), 0.11 * u, 0.07 * u), Shade::lift(fur, 0.2));
    iso.plush(ellipse(head + QPointF(0.12 * u, 0.27 * u), 0.11 * u, 0.07 * u), Shade::lift(fur, 0.2));
}

void paintBunny(Iso& iso, QPointF c, double u)
{
    const QColor fur = hex("#FFF9F4");
    const QColor pink = hex("#FFB9C4");
    const QPointF head = c + QPointF(0.08 * u, -0.72 * u);
    // Tall ears first, one tipped over, behind the head.
    const QPainterPath earLeft = leaf(head + QPointF(-0.12 * u, -0.18 * u), 0.62 * u, 0.13 * u, -1.85);
    const QPainterPath earRight = leaf(head + QPointF(0.12 * u, -0.2 * u), 0.55 * u, 0.13 * u, -0.95);
    // The ears start inside the face's ellipse, at 0.12 to either side and 0.18 or 0.2 up, so the
    // face painted later hides their roots.
    iso.plush(earLeft, fur);
    iso.plush(earRight, fur);
    // The pink repeats each ear's angle but starts 0.06 higher and is shorter and narrower, which
    // leaves a rim of fur around it. Change an ear's angle and its pink has to follow.
    iso.fill(leaf(head + QPointF(-0.12 * u, -0.24 * u), 0.46 * u, 0.06 * u, -1.85), pink);
    iso.fill(leaf(head + QPointF(0.12 * u, -0.26 * u), 0.4 * u, 0.06 * u, -0.95), pink);
    const QPainterPath body = ellipse(c + QPointF(-0.05 * u, -0.33 * u), 0.5 * u, 0.36 * u);
    iso.plush(body, fur);
    // The tail is centred on -0.55, the body's left edge (-0.05 - 0.5), so about half of it sticks
    // out.
    iso.plush(circle(c + QPointF(-0.55 * u, -0.25 * u), 0.13 * u), Shade::lift(fur, 0.3));
    const QPainterPath face = ellipse(head, 0.33 * u, 0.28 * u);
    iso.plush(face, fur);
    dotEye(iso, head + QPointF(-0.13 * u, -0.02 * u), 0.045 * u);
    dotEye(iso, head + QPointF(0.13 * u, -0.02 * u), 0.045 * u);
    blush(iso, head + QPointF(-0.2 * u, 0.09 * u), 0.06 * u);
    blush(iso, head + QPointF(0.2 * u, 0.09 * u), 0.06 * u);
    iso.fill(ellipse(head + QPointF(0, 0.06 * u), 0.03 * u, 0.022 * u), hex("#F08A9A"));
    // Two curves meet at (0, 0.09), just under the nose, whose lower edge is at 0.06 + 0.022 =
    // 0.082. One open path lets a single stroke draw both halves of the mouth.
    QPainterPath mouth;
    mouth.moveTo(head + QPointF(-0.04 * u, 0.11 * u));
    mouth.quadTo(head + QPointF(0, 0.14 * u), head + QPointF(0, 0.09 * u));
    mouth.quadTo(head + QPointF(0, 0.14 * u), head + QPointF(0.04 * u, 0.11 * u));
    iso.outline(mouth, Palette::ink, 1.4);
    iso.plush(ellipse(c + QPointF(-0.15 * u, -0.06 * u), 0.12 * u, 0.07 * u), Shade::lift(fur, 0.2));
    iso.plush(ellipse(c + QPointF(0.15 * u, -0.06 * u), 0.12 * u, 0.07 * u), Shade::lift(fur, 0.2));
}

void paintChick(Iso& iso, QPointF c, double u)
{
    const QColor down = hex("#FFE27A");
    // The centre is as far above the ground as the body's vertical radius, 0.42, so the ball just
    // touches the ground at c. The two numbers have to change together.
    const QPointF centre = c + QPointF(0, -0.42 * u);
    // Little feet first, then one round ball of a chick.
    for (int side : {-1, 1}) {
        QPainterPath foot;
        const QPointF base = c + QPointF(side * 0.15 * u, -0.04 * u);
        // The second moveTo starts a separate line in the same path: first the toes, then a short
        // leg whose upper end the body will cover.
        foot.moveTo(base + QPointF(-0.08 * u, 0));
        foot.lineTo(base + QPointF(0.08 * u, 0));
        foot.moveTo(base);
        foot.lineTo(base + QPointF(0, -0.1 * u));
        iso.outline(foot, hex("#F2994A"), 3.0);
    }
    const QPainterPath body = ellipse(centre, 0.44 * u, 0.42 * u);
    iso.plush(body, down);
    // Both hairs start 0.4 or 0.41 above the centre, just inside the body's top at 0.42, so no gap
    // shows at the roots.
    QPainterPath tuft;
    tuft.moveTo(centre + QPointF(-0.04 * u, -0.4 * u));
    tuft.quadTo(centre + QPointF(-0.1 * u, -0.6 * u), centre + QPointF(0.02 * u, -0.58 * u));
    tuft.moveTo(centre + QPointF(0.03 * u, -0.41 * u));
    tuft.quadTo(centre + QPointF(0.08 * u, -0.58 * u), centre + QPointF(0.16 * u, -0.52 * u));
    iso.outline(tuft, hex("#E7B640"), 2.6);
    // The wings' angles are in radians and add up to about pi (2.3 + 0.85 = 3.15), which makes
    // them mirror images.
    iso.plush(leaf(centre + QPointF(-0.3 * u, 0.02 * u), 0.26 * u, 0.1 * u, 2.3), Shade::dim(down, 0.95));
    iso.plush(leaf(centre + QPointF(0.3 * u, 0.02 * u), 0.26 * u, 0.1 * u, 0.85), Shade::dim(down, 0.95));
    dotEye(iso, centre + QPointF(-0.14 * u, -0.1 * u), 0.05 * u);
    dotEye(iso, centre + QPointF(0.14 * u, -0.1 * u), 0.05 * u);
    blush(iso, centre + QPointF(-0.23 * u, 0.03 * u), 0.065 * u);
    blush(iso, centre + QPointF(0.23 * u, 0.03 * u), 0.065 * u);
    QPainterPath beak;
    beak.moveTo(centre + QPointF(-0.07 * u, -0.03 * u));
    beak.lineTo(centre + QPointF(0.07 * u, -0.03 * u));
    beak.lineTo(centre + QPointF(0, 0.06 * u));
    beak.closeSubpath();
    iso.shape(beak, hex("#FF9F43"), 1.0);
}

void paintPet(Iso& iso, int variant)
{
    // The pet needs a shape from contactShadow(). Its figure stands on the middle of that
    // rectangle at height 0, so it moves along with the shadow.
    const Rect r = contactShadow(Decor::pet)->rect;
    const QPointF c = iso.at(r.x + r.width / 2, r.y + r.height / 2, 0);
    const double u = iso.unit();
    // Variants other than 0 and 1 get the chick.
    if (variant == 0)
        paintKitty(iso, c, u);
    else if (variant == 1)
        paintBunny(iso, c, u);
    else
        paintChick(iso, c, u);
}

// ---------------------------------------------------------------------------------------------
// Mug

void paintMug(Iso& iso, int variant)
{
    constexpr double kX = 3.24;
    constexpr double kY = -1.805;
    constexpr double kR = 0.4;
    constexpr double kH = 0.74;
    const std::array<QColor, 3> bodies{hex("#FFF3E2"), hex("#BFDDB0"), hex("#FFC2CC")};
    const std::array<QColor, 3> drinks{hex("#8E5B3F"), hex("#A9CB86"), hex("#F7A9B8")};
    const QColor body = bodies[static_cast<std::size_t>(variant)];
    const QColor drink = drinks[static_cast<std::size_t>(variant)];
    const double u = iso.unit();

    // The handle on the right, drawn first so the cup hides where it joins.
    const QPointF joint = iso.at(kX + kR * 0.95, kY - 0.15, kH * 0.5);
    // Stroking the ellipse gives a ring 0.085 units thick with an open middle, so what lies behind
    // the handle shows through it.
    QPainterPath handle;
    handle.addEllipse(joint + QPointF(0.06 * u, 0), 0.2 * u, 0.24 * u);
    QPainterPathStroker stroker;
    stroker.setWidth(0.085 * u);
    const QPainterPath ring = stroker.createStroke(handle);
    iso.fill(ring, Shade::dim(body, 0.9));
    iso.outline(ring, Shade::line(body), 1.3);

    iso.cylinder(kX, kY, 0, kR, kH, body);
    // The band is cut from three swept ellipses: the one at height 0.44 carried downwards, less
    // the one at 0.54 carried upwards, kept within the cup's outline. The subtraction shapes the
    // curved upper edge, and the intersection stops the colour at the cup's sides.
    if (variant == 0) {
        // A rust band around the cocoa mug.
        const QPainterPath band = Iso::sweep(iso.groundEllipse(kX, kY, kR, kR, 0.44), QPointF(0, 0.1 * u))
                                      .subtracted(Iso::sweep(iso.groundEllipse(kX, kY, kR, kR, 0.54), QPointF(0, -0.3 * u)))
                                      .intersected(Iso::sweep(iso.groundEllipse(kX, kY, kR, kR, kH), QPointF(0, kH * 0.9063 * u)));
        iso.fill(band, Shade::withAlpha(Palette::rust, 0.85));
    } else if (variant == 2) {
        // Each pair is a sideways offset from the cup's axis and a height. All dots share one
        // depth, 0.9 of the radius towards the viewer, so they keep to the front of the cup.
        for (const auto& dot : std::array<std::array<double, 2>, 5>{{{-0.2, 0.2}, {0.05, 0.45}, {0.22, 0.18}, {-0.05, 0.16}, {0.28, 0.5}}}) {
            const QPointF at = iso.at(kX + dot[0], kY - kR * 0.9, dot[1]);
            iso.fill(circle(at, 0.035 * u), QColor(255, 255, 255, 220));
        }
    } else {
        const QPainterPath leafMark = leaf(iso.at(kX - 0.05, kY - kR, 0.3), 0.22 * u, 0.07 * u, -0.6);
        iso.fill(leafMark, hex("#7FB36B"));
    }
    // Rim, then the drink a little below it.
    iso.fill(iso.groundEllipse(kX, kY, kR * 0.86, kR * 0.86, kH), Shade::dim(body, 0.78));
    // The drink is slightly narrower than the dark opening (0.84 against 0.86) and 0.04 lower,
    // which moves it down the canvas. A strip of the inner wall stays visible along the far side.
    const QPainterPath surface = iso.groundEllipse(kX, kY, kR * 0.84, kR * 0.84, kH - 0.04);
    const QRectF sb = surface.boundingRect();
    iso.shade(surface, sb.topLeft(), Shade::lift(drink, 0.15), sb.bottomRight(), Shade::dim(drink, 0.92));
    if (variant == 0) {
        iso.soft(iso.groundEllipse(kX - 0.08, kY + 0.05, 0.2, 0.14, kH - 0.04), QColor(255, 235, 210, 110), 0.05 * u);
    } else if (variant == 1) {
        // The pieces look half sunk: their base at kH - 0.06 is 0.02 below the drink's surface,
        // and a height of 0.07 puts their top 0.05 above it. Taking off 0.07 centres each 0.14 box
        // on its offset.
        for (const auto& m : std::array<std::array<double, 2>, 3>{{{-0.12, 0.06}, {0.1, 0.1}, {0.0, -0.12}}}) {
            iso.box(kX + m[0] - 0.07, kY + m[1] - 0.07, kH - 0.06, 0.14, 0.14, 0.07, hex("#FFFDF8"), 0.04);
        }
    } else {
        // The heart lies flat, 0.001 above the drink at kH - 0.04, so its height must change along
        // with the drink's.
        iso.fill(iso.ground(kH - 0.039).map(heart(QPointF(kX, kY), 0.16)), QColor(255, 250, 248, 235));
    }
}

// ---------------------------------------------------------------------------------------------
// Potted plant

void paintPlant(Iso& iso, int variant)
{
    constexpr double kX = 4.04;
    constexpr double kY = -1.06;
    const double u = iso.unit();
    const QColor pot = variant == 1 ? hex("#F5E9D8") : hex("#E09A6E");
    iso.cylinder(kX, kY, 0, 0.22, 0.28, pot);
    // The rim starts at 0.26, inside the 0.28 high pot, so no gap can show. It ends at 0.26 + 0.08
    // = 0.34, the height at which the soil is laid and the stem begins.
    iso.cylinder(kX, kY, 0.26, 0.25, 0.08, Shade::lift(pot, 0.1));
    iso.fill(iso.groundEllipse(kX, kY, 0.2, 0.2, 0.34), hex("#6E4A35"));
    const QPointF soil = iso.at(kX, kY, 0.34);
    const QColor green = hex("#7DC36B");
    if (variant == 0) {
        QPainterPath stem;
        stem.moveTo(soil);
        stem.quadTo(soil + QPointF(0.02 * u, -0.18 * u), soil + QPointF(0, -0.34 * u));
        iso.outline(stem, hex("#5E9E52"), 3.4);
        // The two upper leaves start 0.32 above the soil, a little under the stem's end at 0.34,
        // and are painted over the joint.
        iso.shape(leaf(soil + QPointF(0, -0.32 * u), 0.32 * u, 0.15 * u, -2.55), green);
        iso.shape(leaf(soil + QPointF(0, -0.32 * u), 0.34 * u, 0.16 * u, -0.55), Shade::lift(green, 0.1));
        iso.shape(leaf(soil + QPointF(0, -0.16 * u), 0.22 * u, 0.1 * u, -2.9), Shade::dim(green, 0.95));
    } else {
        const QPointF flower = soil + QPointF(0.03 * u, -0.72 * u);
        QPainterPath stem;
        stem.moveTo(soil);
        // The first control point pulls to the left of the soil and the second to the right of the
        // flower, which gives the stem a slight S. It ends at the flower's centre, where the
        // blossom covers it.
        stem.cubicTo(soil + QPointF(-0.04 * u, -0.3 * u), flower + QPointF(0.04 * u, 0.3 * u), flower);
        iso.outline(stem, hex("#5E9E52"), 3.0);
        iso.shape(leaf(soil + QPointF(0, -0.04 * u), 0.3 * u, 0.08 * u, -2.7), green);
        iso.shape(leaf(soil + QPointF(0, -0.04 * u), 0.32 * u, 0.08 * u, -0.4), Shade::lift(green, 0.08));
        if (variant == 1) {
            // A dandelion: a puff of yellow petals round a darker heart.
            for (int i = 0; i < 14; ++i) {
                // The petals share one root and differ by 2 * pi / 14, about 0.449 radians. The
                // disc painted after the loop covers the point where they meet.
                const double a = i * 2 * kPi / 14;
                iso.shape(leaf(flower, 0.2 * u, 0.045 * u, a), hex("#FFD84A"), 1.0);
            }
            iso.fill(circle(flower, 0.09 * u), hex("#F4B731"));
        } else {
            // A poppy: four wide petals and a dark centre.
            for (int i = 0; i < 4; ++i) {
                // Quarter turns plus 0.4 radians, about 23 degrees, so the petals do not line up
                // with the canvas edges. Their centres are 0.1 from the middle and their radii
                // 0.15 and 0.13, so they overlap and leave no hole there.
                const double a = i * kPi / 2 + 0.4;
                const QPointF petal = flower + QPointF(std::cos(a), std::sin(a)) * (0.1 * u);
                iso.plush(ellipse(petal, 0.15 * u, 0.13 * u), hex("#FF6B4A"), 1.1);
            }
            iso.fill(circle(flower, 0.07 * u), hex("#4A3038"));
            // Six light dots, 60 degrees apart, sit right on the edge of the 0.07 dark centre.
            for (int i = 0; i < 6; ++i) {
                const double a = i * kPi / 3;
                iso.fill(circle(flower + QPointF(std::cos(a), std::sin(a)) * (0.07 * u), 0.018 * u), hex("#FFE08A"));
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Speaker

void paintSpeaker(Iso& iso, int variant)
{
    const std::array<QColor, 3> shells{hex("#FFF0D6"), hex("#FF9F8A"), hex("#A7E3CC")};
    const std::array<QColor, 3> cones{hex("#9B7B68"), hex("#C9553B"), hex("#4F9A86")};
    const QColor shell = shells[static_cast<std::size_t>(variant)];
    const QColor cone = cones[static_cast<std::size_t>(variant)];
    // The speaker also needs a shape from contactShadow(); the box is inset by 0.03 on each side,
    // so its width and depth are 0.06 less than the rectangle's.
    const Rect r = contactShadow(Decor::speaker)->rect;
    const double x = r.x + 0.03;
    const double y = r.y + 0.03;
    const double w = r.width - 0.06;
    iso.box(x, y, 0, w, r.height - 0.06, 0.98, shell, 0.08);
    const double cx = x + w / 2;
    // The front wall is at y, and a smaller y is nearer the viewer. Each layer of the cone is set
    // 0.001 further out than the one it covers, in the order in which they are painted.
    const QPainterPath woofer = iso.wallEllipse(cx, 0.34, 0.21, 0.21, y - 0.001);
    iso.fill(woofer, Shade::dim(cone, 0.9));
    iso.fill(iso.wallEllipse(cx, 0.34, 0.15, 0.15, y - 0.002), cone);
    iso.fill(iso.wallEllipse(cx - 0.02, 0.37, 0.055, 0.055, y - 0.003), Shade::lift(cone, 0.3));
    iso.outline(woofer, Shade::line(shell), 1.1);
    const QPainterPath tweeter = iso.wallEllipse(cx, 0.76, 0.09, 0.09, y - 0.001);
    iso.fill(tweeter, Shade::dim(cone, 0.9));
    iso.fill(iso.wallEllipse(cx - 0.01, 0.77, 0.04, 0.04, y - 0.002), Shade::lift(cone, 0.35));
    // Glowing is a state held by the Iso, so it is switched off again straight after the little
    // light; left on, it would still be set for whatever is drawn next.
    iso.setGlowing(true);
    iso.fill(iso.wallEllipse(x + w - 0.09, 0.08, 0.025, 0.025, y - 0.002), hex("#FFD27A"));
    iso.setGlowing(false);
}

// ---------------------------------------------------------------------------------------------
// Books under the monitor

void book(Iso& iso, double x, double y, double z, double w, double d, double h, const QColor& cover)
{
    // A closed book lying flat: the cover all round, the page block showing on the front
    // and right edges, the spine on the left.
    constexpr double kBoard = 0.03;
    // The cover is drawn as a full box and the paper then goes over its front and right faces.
    // What stays uncovered reads as the boards, 0.03 above and below, and as the spine, 0.05 on
    // the left. h must be more than 0.06 to leave any paper; the thinnest book here, 0.15, leaves
    // 0.09.
    iso.box(x, y, z, w, d, h, cover, 0.025);
    const QColor paper = hex("#FFF8EC");
    const QPainterPath front = iso.wallRect(x + 0.05, z + kBoard, w - 0.05, h - 2 * kBoard, y - 0.002);
    iso.fill(front, paper);
    const QPainterPath side = iso.sideRect(y + 0.03, z + kBoard, d - 0.06, h - 2 * kBoard, x + w + 0.002);
    iso.fill(side, Shade::dim(paper, 0.92));
    for (int i = 1; i < 3; ++i) {
        // The lines divide the paper into thirds: a book 0.2 high standing at 0 gets them at about
        // 0.077 and 0.123.
        const double lz = z + kBoard + (h - 2 * kBoard) * i / 3;
        QPainterPath line;
        // Each line follows the front, turns at the right corner and runs back along the side, so
        // the sheets seem to go through the block.
        line.moveTo(iso.at(x + 0.07, y - 0.002, lz));
        line.lineTo(iso.at(x + w + 0.002, y - 0.002, lz));
        line.lineTo(iso.at(x + w + 0.002, y + d - 0.05, lz));
        iso.outline(line, QColor(190, 160, 130, 110), 0.8);
    }
    // Joining both faces first puts one line round the whole page block instead of a separate
    // outline round each face.
    iso.outline(front.united(side), Shade::withAlpha(Shade::line(cover), 0.6), 0.9);
}

void paintBooks(Iso& iso, int variant)
{
    const std::array<std::array<QColor, 3>, 3> covers{{
        {hex("#F0A35E"), hex("#FFE3A3"), hex("#C9806A")},
        {hex("#7FB6E8"), hex("#F5F0E6"), hex("#4F77B8")},
        {hex("#8CC27A"), hex("#E9D7A8"), hex("#5E9A6A")},
    }};
    const auto& c = covers[static_cast<std::size_t>(variant)];
    // Each book's z is the sum of the heights below it: 0, then 0.2, then 0.2 + 0.17 = 0.37, with
    // the top of the pile at 0.52. A change to a height means moving the books above it and the
    // objects on top as well. They are painted from the bottom up, so each covers the one it lies
    // on.
    book(iso, -2.6, 0.46, 0, 1.0, 0.74, 0.2, c[0]);
    book(iso, -2.52, 0.5, 0.2, 0.9, 0.66, 0.17, c[1]);
    book(iso, -2.44, 0.55, 0.37, 0.78, 0.58, 0.15, c[2]);
    const double u = iso.unit();
    if (variant == 0) {
        // A pencil on the diary.
        iso.box(-2.3, 0.64, 0.52, 0.48, 0.06, 0.05, hex("#FFCF5A"), 0.02);
        // The tip begins where the shaft ends, at -2.3 + 0.48 = -1.82. It spans the shaft's height
        // there, 0.52 to 0.57, and narrows to a point halfway up, at 0.545.
        QPainterPath tip;
        tip.moveTo(iso.at(-1.82, 0.64, 0.52));
        tip.lineTo(iso.at(-1.7, 0.67, 0.545));
        tip.lineTo(iso.at(-1.82, 0.64, 0.57));
        tip.closeSubpath();
        iso.shape(tip, hex("#F2D2AE"), 1.0);
    } else if (variant == 1) {
        // A paper plane on the travel notes.
        QPainterPath plane;
        // Both wings share the nose at (-1.95, 0.72, 0.53) and the raised corner at (-2.22, 0.72,
        // 0.6), so they join without a gap. The wing nearer the viewer, reaching to y 0.64, is
        // painted second in a darker tint.
        plane.moveTo(iso.at(-1.95, 0.72, 0.53));
        plane.lineTo(iso.at(-2.35, 0.9, 0.53));
        plane.lineTo(iso.at(-2.22, 0.72, 0.6));
        plane.closeSubpath();
        iso.shape(plane, hex("#FFFFFF"), 1.0);
        QPainterPath fold;
        fold.moveTo(iso.at(-1.95, 0.72, 0.53));
        fold.lineTo(iso.at(-2.3, 0.64, 0.53));
        fold.lineTo(iso.at(-2.22, 0.72, 0.6));
        fold.closeSubpath();
        iso.shape(fold, hex("#E6EEF7"), 1.0);
    } else {
        // A leaf bookmark peeking out of the field guide.
        const QPointF out = iso.at(-1.68, 0.62, 0.47);
        // The leaf starts 0.02 inside the top book's right edge, which is at -2.44 + 0.78 = -1.66.
        // Its height of 0.47 lies between that book's bottom at 0.37 and top at 0.52, so it comes
        // out from among the pages.
        iso.shape(leaf(out, 0.26 * u, 0.08 * u, -0.3), hex("#7FC36B"), 1.0);
    }
}

// ---------------------------------------------------------------------------------------------
// Desk timer

void paintTimer(Iso& iso, int variant)
{
    const std::array<QColor, 3> shells{hex("#FFE08C"), hex("#A9E6D2"), hex("#FFA8C2")};
    const QColor shell = shells[static_cast<std::size_t>(variant)];
    constexpr double kX = 0.14;
    constexpr double kY = 0.0;
    constexpr double kW = 1.04;
    constexpr double kD = 0.34;
    constexpr double kH = 0.64;
    const double u = iso.unit();

    // The ornaments are painted before the case, which then covers the lower parts that reach into
    // it.
    if (variant == 0) {
        // Butter alarm: two bells and a hammer on top.
        iso.box(kX + kW / 2 - 0.03, kY + kD / 2 - 0.03, kH, 0.06, 0.06, 0.12, hex("#D9A94F"), 0.02);
        for (double bx : {kX + 0.22, kX + kW - 0.22}) {
            const QPointF top = iso.at(bx, kY + kD / 2, kH + 0.02);
            QPainterPath bell;
            bell.moveTo(top + QPointF(-0.17 * u, 0.02 * u));
            // A cubic curve rises three quarters of the way to its control points, so the bell's
            // top is 0.16 above the point it hangs on, not 0.22.
            bell.cubicTo(top + QPointF(-0.17 * u, -0.22 * u), top + QPointF(0.17 * u, -0.22 * u), top + QPointF(0.17 * u, 0.02 * u));
            bell.closeSubpath();
            iso.plush(bell, hex("#F7C85A"), 1.3);
        }
        iso.ball(kX + kW / 2, kY + kD / 2, kH + 0.18, 0.05, hex("#F7C85A"));
    } else if (variant == 1) {
        // Mint bear: round ears on the top corners.
        for (double bx : {kX + 0.2, kX + kW - 0.2}) {
            const QPointF at = iso.at(bx, kY + kD / 2, kH + 0.02);
            iso.plush(circle(at, 0.14 * u), shell, 1.3);
            iso.fill(circle(at + QPointF(0, 0.01 * u), 0.07 * u), hex("#E6FFF6"));
        }
    } else {
        // Berry jelly: a raspberry on top.
        const QPointF at = iso.at(kX + kW * 0.6, kY + kD / 2, kH + 0.1);
        // Seven beads stand on a ring that is flattened from 0.07 to 0.05 vertically. The lighter
        // bead in the middle follows, covering the place where they meet.
        for (int i = 0; i < 7; ++i) {
            const double a = i * 2 * kPi / 7;
            iso.plush(circle(at + QPointF(std::cos(a) * 0.07 * u, std::sin(a) * 0.05 * u), 0.06 * u), hex("#E84A6F"), 1.0);
        }
        iso.plush(circle(at, 0.06 * u), hex("#F25C7E"), 1.0);
        iso.shape(leaf(at + QPointF(0, -0.08 * u), 0.16 * u, 0.05 * u, -2.4), hex("#7CC36A"), 1.0);
        iso.shape(leaf(at + QPointF(0, -0.08 * u), 0.16 * u, 0.05 * u, -0.7), hex("#7CC36A"), 1.0);
    }
    iso.box(kX, kY, 0, kW, kD, kH, shell, variant == 2 ? 0.16 : 0.1);
    if (variant == 2) {
        // Jelly catches the light.
        iso.soft(iso.wallRect(kX + 0.12, kH - 0.16, 0.3, 0.08, kY - 0.001, 0.04), QColor(255, 255, 255, 150), 0.03 * u);
    }
    // The display that the face's digits light up.
    const QTransform plane = iso.face(kTimerFace.origin.x, kTimerFace.origin.y);
    // The screen is sized from the digit grid: half the columns or rows, plus a margin of 0.07 or
    // 0.06. It is symmetrical about the face's origin, so a change to kTimerFace resizes the
    // screen, bezel and buttons together.
    const double halfW = kFaceColumns * kTimerFace.cellWidth / 2 + 0.07;
    const double halfH = kFaceRows * kTimerFace.rowHeight / 2 + 0.06;
    const QPainterPath bezel = plane.map(roundRect(-halfW - 0.04, -halfH - 0.04, 2 * halfW + 0.08, 2 * halfH + 0.08, 0.09));
    iso.fill(bezel, Shade::dim(shell, 0.86));
    const QPainterPath screen = plane.map(roundRect(-halfW, -halfH, 2 * halfW, 2 * halfH, 0.06));
    const QRectF b = screen.boundingRect();
    iso.shade(screen, b.topLeft(), hex("#4A3A4C"), b.bottomRight(), hex("#302633"));
    iso.outline(screen, Shade::line(shell), 1.1);
    // Two little buttons under the display.
    for (double bx : {-0.2, 0.2}) {
        // The buttons start 0.07 below the screen's edge. The bezel takes up 0.04 of that, leaving
        // 0.03 of the case between them.
        iso.fill(plane.map(roundRect(bx - 0.07, halfH + 0.07, 0.14, 0.05, 0.025)), Shade::dim(shell, 0.8));
    }
    // In the scene images the display stays dark. drawDecor() sets the card flag when it draws the
    // card from the same callback, and only then is a fixed reading of 25 * 60 = 1500 painted in
    // the variant's colour.
    if (iso.isCard()) {
        const std::array<QColor, 3> digits{hex("#FFDB8A"), hex("#9EFFE5"), hex("#FFAECC")};
        iso.fill(plane.map(faceDigits(25 * 60, kTimerFace.cellWidth, kTimerFace.rowHeight)),
                 digits[static_cast<std::size_t>(variant)]);
    }
}

} // namespace

// Slots without a case draw nothing and leave the canvas as it was. The painters keep no state of
// their own between calls, so one slot and variant can be drawn repeatedly, once for each mood and
// again as a card, with just the Iso differing.
void paintDeskObject(Iso& iso, Decor slot, int variant)
{
    switch (slot) {
    case Decor::screen: paintScreen(iso, variant); break;
    case Decor::keys: paintKeys(iso, variant); break;
    case Decor::mouse: paintMouse(iso, variant); break;
    case Decor::mat: paintMat(iso, variant); break;
    case Decor::pet: paintPet(iso, variant); break;
    case Decor::mug: paintMug(iso, variant); break;
    case Decor::plant: paintPlant(iso, variant); break;
    case Decor::speaker: paintSpeaker(iso, variant); break;
    case Decor::books: paintBooks(iso, variant); break;
    case Decor::timer: paintTimer(iso, variant); break;
    default: break;
    }
}
