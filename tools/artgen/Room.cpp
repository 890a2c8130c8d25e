/*
 * Paints the empty room a desk stands in: the desk slab, a patch of light, two cut-away walls and
 * the window with its view. paintBase starts with the desk and lets later shapes cover earlier
 * ones, so the order of its calls decides what appears in front. It calls paintLightPatch between
 * the desk and the walls, and paintView before the window frame goes on. The Iso passed along
 * carries the painter, the mood and a glowing switch, which each helper turns on for its own light
 * and turns off again before it returns.
 */
#include "Room.h"

#include "Shade.h"

#include "scene/Palette.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

using namespace Room;
using Shade::hex;

namespace {

// The colours of the view for one mood. skyOf fills the fields by position, so their order must
// match its lists.
struct Sky {
    QColor top;
    QColor bottom;
    QColor hills;
    QColor farHills;
};

Sky skyOf(Mood mood)
{
    switch (mood) {
    case Mood::day: return {hex("#8FD3F2"), hex("#E4F5F4"), hex("#8CC98A"), hex("#B9DDB0")};
    case Mood::sunset: return {hex("#B57FC4"), hex("#FFC08A"), hex("#B4657E"), hex("#D68D8C")};
    case Mood::night: return {hex("#23265C"), hex("#5B4F8C"), hex("#2F2C5E"), hex("#413D78")};
    }
    // Reached only for a value outside the three moods, and then gives four invalid colours.
    return {};
}

// The view through the window: sky, a sun or moon, clouds or stars, and two rows of hills.
void paintView(Iso& iso, const QPainterPath& glass)
{
    const Mood mood = iso.mood();
    const Sky sky = skyOf(mood);
    // The colours below are already picked for the mood, and all of them are painted with the
    // glowing switch on.
    iso.setGlowing(true);
    const QRectF bounds = glass.boundingRect();
    iso.shade(glass, bounds.topLeft(), sky.top, bounds.bottomLeft(), sky.bottom);
    QPainter& p = iso.painter();
    // setClipPath replaces the painter's current clip, so save and restore bracket it. Without the
    // clip the hills, which run 0.2 past the window at both ends, would spill over the wall.
    p.save();
    p.setClipPath(glass);
    if (mood == Mood::night) {
        // Each star is its y along the wall, its z and its radius. A square whose corner radius is
        // half its side comes out as a circle lying in the wall's plane.
        const double stars[][3] = {{-1.0, 3.9, 0.05}, {-0.3, 3.5, 0.035}, {0.5, 4.0, 0.045}, {0.85, 3.2, 0.03},
                                   {-0.8, 2.9, 0.03}, {0.1, 3.05, 0.04},  {-1.15, 3.4, 0.03}, {0.65, 3.65, 0.03}};
        for (const auto& star : stars) {
            const QPainterPath dot = iso.sideRect(star[0] - star[2], star[1] - star[2], 2 * star[2], 2 * star[2], kLeft,
                                                  star[2]);
            iso.fill(dot, hex("#FFF4C8"));
        }
        // The moon and the sun are circles on the picture itself, placed at a projected wall
        // point, so they stay round while the stars and clouds slant with the wall.
        const QPointF moon = iso.at(kLeft, 0.45, 3.7);
        QPainterPath disc;
        disc.addEllipse(moon, iso.unit() * 0.3, iso.unit() * 0.3);
        QRadialGradient halo(moon, iso.unit() * 0.9);
        halo.setColorAt(0, Shade::withAlpha(hex("#FFF1C0"), 0.45));
        halo.setColorAt(1, Shade::withAlpha(hex("#FFF1C0"), 0));
        // The halo can fill the whole glass because its gradient reaches alpha 0 at 0.9 units and
        // stays clear beyond that. The disc goes on top of it.
        iso.fill(glass, halo);
        iso.fill(disc, hex("#FFF1C0"));
        // The crescent is not cut out: a smaller disc in the sky's colour covers the upper right
        // of the moon. The 0.25 mix matches the sky gradient at that height, since the moon at z
        // 3.7 is 0.6 below the top of a window 2.6 high, about 0.23 of the way down.
        QPainterPath bite;
        bite.addEllipse(moon + QPointF(iso.unit() * 0.13, -iso.unit() * 0.07), iso.unit() * 0.25, iso.unit() * 0.25);
        iso.fill(bite, Shade::mix(sky.top, sky.bottom, 0.25));
    } else {
        const bool sunset = mood == Mood::sunset;
        // The evening sun sits low enough for the hills, painted later, to hide its lower part:
        // its centre is at z 2.35 and the far crest at that spot is about 2.22.
        const QPointF sun = iso.at(kLeft, sunset ? -0.35 : 0.55, sunset ? 2.35 : 3.75);
        const double radius = iso.unit() * (sunset ? 0.42 : 0.3);
        QRadialGradient glow(sun, radius * 3.2);
        glow.setColorAt(0, Shade::withAlpha(hex(sunset ? "#FFE2A0" : "#FFFBE0"), 0.8));
        glow.setColorAt(1, Shade::withAlpha(hex("#FFF6D8"), 0));
        iso.fill(glass, glow);
        QPainterPath disc;
        disc.addEllipse(sun, radius, radius);
        iso.fill(disc, hex(sunset ? "#FFE7A6" : "#FFF6CF"));
        const QColor cloud = sunset ? hex("#FFD9C4") : hex("#FFFFFF");
        // Each puff is its y, its z and its radius, stretched 1.3 times along the wall. The first
        // three overlap into one cloud and the last three into a second, lower one.
        const double puffs[][3] = {{-0.75, 3.55, 0.22}, {-0.45, 3.62, 0.28}, {-0.15, 3.52, 0.2}, {0.35, 2.95, 0.16},
                                   {0.6, 3.02, 0.22},  {0.85, 2.94, 0.15}};
        for (const auto& puff : puffs) {
            const QPainterPath ball =
                iso.side(kLeft).map([&] {
                    QPainterPath path;
                    path.addEllipse(QPointF(puff[0], puff[1]), puff[2] * 1.3, puff[2]);
                    return path;
                }());
            iso.fill(ball, Shade::withAlpha(cloud, 0.92));
        }
    }
    // Far and near hills, each a soft wave along the wall.
    for (int row = 0; row < 2; ++row) {
        QPainterPath hills;
        // The far row comes first so that the near row overlaps it.
        const double base = row == 0 ? 2.45 : 2.1;
        const double height = row == 0 ? 0.28 : 0.36;
        hills.moveTo(kWindowFront - 0.2, kWindowBottom - 0.1);
        for (int i = 0; i <= 40; ++i) {
            const double y = kWindowFront - 0.2 + (kWindowBack - kWindowFront + 0.4) * i / 40.0;
            // The two sine weights add up to 1, so a crest stays within its height of the base:
            // 2.17 to 2.73 for the far row and 1.74 to 2.46 for the near one. Both stay above the
            // window's bottom at 1.7, so no sky shows under the hills. The row terms shift the
            // phase, which keeps the two crests from running in parallel.
            const double z = base + height * std::sin(2.2 * y + row * 1.7) * 0.6 + height * std::sin(4.1 * y + row) * 0.4;
            hills.lineTo(y, z);
        }
        hills.lineTo(kWindowBack + 0.2, kWindowBottom - 0.1);
        hills.closeSubpath();
        iso.fill(iso.side(kLeft).map(hills), row == 0 ? sky.farHills : sky.hills);
    }
    p.restore();
    iso.setGlowing(false);
}

// Sun or moon light falling through the window: a soft patch of light.
void paintLightPatch(Iso& iso)
{
    const Mood mood = iso.mood();
    iso.setGlowing(true);
    QPainterPath patch;
    QColor colour;
    if (mood == Mood::sunset) {
        // Low evening sun reaches across onto the back wall.
        const double x0 = kLeft + 1.2;
        patch = iso.wallRect(x0, 1.2, 2.6, 2.2, kBack);
        patch = iso.wall(kBack).map([&] {
            QPainterPath path;
            path.moveTo(x0, 0.9);
            path.lineTo(x0 + 2.0, 0.55);
            path.lineTo(x0 + 3.0, 2.85);
            path.lineTo(x0 + 1.0, 3.2);
            path.closeSubpath();
            return path;
        }());
        colour = Shade::withAlpha(hex("#FFB36B"), 0.3);
    } else {
        patch = iso.ground(0).map([] {
            QPainterPath path;
            // A slanted patch on the desk top, 1.9 deep at both ends. It starts 0.25 from the left
            // wall and drifts 0.55 toward the back over its length, as light from a window on the
            // left would.
            path.moveTo(kLeft + 0.25, -0.9);
            path.lineTo(kLeft + 0.25, 1.0);
            path.lineTo(kLeft + 3.3, 1.55);
            path.lineTo(kLeft + 3.3, -0.35);
            path.closeSubpath();
            return path;
        }());
        colour = mood == Mood::day ? Shade::withAlpha(hex("#FFF8DE"), 0.32) : Shade::withAlpha(hex("#A9B4FF"), 0.16);
    }
    iso.soft(patch, colour, 0.35 * iso.unit());
    iso.setGlowing(false);
}

} // namespace

// In the calls below x grows to the right, y toward the back wall and z upward, with the desk
// surface at z 0. wallRect takes x, z, width, height and the y of its plane; sideRect takes y, z,
// depth, height and the x of its plane; groundRect takes x, y, width, depth and the z of its
// plane.
void Room::paintBase(Iso& iso)
{
    const QColor wallBack = hex("#F7E4CC");
    const QColor wallLeft = hex("#EDD3B6");
    const QColor cap = hex("#FFF7EC");
    const QColor cut = hex("#DDBC9C");
    const QColor wood = hex("#D9A676");
    const QColor woodFront = hex("#B67E55");
    const QColor woodSide = hex("#9B6744");
    const QColor skirting = hex("#FFF3E2");

    // The desk top slab: its front and right faces, then its top.
    const QPainterPath front = iso.wallRect(kLeft - kWall, -kSlab, kRight - kLeft + kWall, kSlab, kFront);
    const QPainterPath right = iso.sideRect(kFront, -kSlab, kBack + kWall - kFront, kSlab, kRight);
    iso.shade(front, iso.at(kLeft, kFront, 0), Shade::lift(woodFront, 0.06), iso.at(kRight, kFront, 0),
              Shade::dim(woodFront, 0.94));
    iso.fill(right, woodSide);
    // A cream lip along the top edge reads as the rounded edge of the board.
    iso.fill(iso.wallRect(kLeft - kWall, -0.07, kRight - kLeft + kWall, 0.07, kFront), hex("#E8BD8E"));
    iso.fill(iso.sideRect(kFront, -0.07, kBack + kWall - kFront, 0.07, kRight), hex("#C9976C"));
    const QPainterPath top = iso.groundRect(kLeft - kWall, kFront, kRight - kLeft + kWall, kBack + kWall - kFront, 0);
    iso.shade(top, iso.at(kLeft, kBack, 0), Shade::lift(wood, 0.1), iso.at(kRight, kFront, 0), Shade::dim(wood, 0.96));
    // Planks run along the desk.
    for (int i = 1; i < 5; ++i) {
        // Four seams make five planks of 0.92 each, the first seam at y -1.68.
        const double y = kFront + (kBack - kFront) * i / 5.0;
        QPainterPath seam;
        seam.moveTo(iso.at(kLeft, y, 0));
        seam.lineTo(iso.at(kRight, y, 0));
        iso.outline(seam, Shade::withAlpha(Shade::dim(wood, 0.8), 0.45), 1.2);
    }
    // A few knots of grain in each plank.
    for (int i = 0; i < 14; ++i) {
        // The positions come from arithmetic on i, so each run paints the same grain. Three steps
        // of 2.71 nearly equal the 8.1 range, so the strokes start near x -4.0, -1.3 and 1.4, and
        // the furthest ends at about 2.46, well inside the right edge. The row i % 5 picks the
        // plank.
        const double gx = kLeft + 0.5 + std::fmod(i * 2.71, kRight - kLeft - 1.0);
        const double gy = kFront + (kBack - kFront) * ((i % 5) + 0.5) / 5.0 + 0.08 * std::sin(i * 1.7);
        QPainterPath grain;
        grain.moveTo(iso.at(gx, gy, 0));
        grain.cubicTo(iso.at(gx + 0.3, gy + 0.1, 0), iso.at(gx + 0.6, gy - 0.1, 0), iso.at(gx + 0.95, gy, 0));
        iso.outline(grain, Shade::withAlpha(Shade::dim(wood, 0.85), 0.35), 1.0);
    }
    // The faces are joined first so that the stroke follows their common outline and not the edge
    // between them.
    iso.outline(front.united(right), Shade::line(woodFront), 1.4);
    paintLightPatch(iso);

    // The back wall: its face, the cut top and the cut end on the right.
    const QPainterPath backFace = iso.wallRect(kLeft, 0, kRight - kLeft, kHeight, kBack);
    iso.shade(backFace, iso.at(kLeft, kBack, kHeight), Shade::dim(wallBack, 0.96), iso.at(kRight, kBack, 0),
              Shade::lift(wallBack, 0.12));
    iso.fill(iso.groundRect(kLeft - kWall, kBack, kRight - kLeft + kWall, kWall, kHeight), cap);
    iso.fill(iso.sideRect(kBack, 0, kWall, kHeight, kRight), cut);
    // Repaints the slab under the wall's end, which stops the lighter lip where the wall begins.
    // The left wall does the same at its front end.
    iso.fill(iso.sideRect(kBack, -kSlab, kWall, kSlab, kRight), woodSide);

    // The left wall: its face toward the room, the cut top and the cut front end.
    const QPainterPath leftFace = iso.sideRect(kFront, 0, kBack - kFront, kHeight, kLeft);
    iso.shade(leftFace, iso.at(kLeft, kFront, kHeight), Shade::lift(wallLeft, 0.05), iso.at(kLeft, kBack, 0),
              Shade::dim(wallLeft, 0.9));
    // This cap ends at kBack because the back wall's cap already covers the corner.
    iso.fill(iso.groundRect(kLeft - kWall, kFront, kWall, kBack - kFront, kHeight), cap);
    iso.fill(iso.wallRect(kLeft - kWall, 0, kWall, kHeight, kFront), cut);
    iso.fill(iso.wallRect(kLeft - kWall, -kSlab, kWall, kSlab, kFront), woodFront);
    // The corner where the two walls meet is a little darker.
    QLinearGradient corner(iso.at(kLeft, kBack, 2), iso.at(kLeft + 0.9, kBack, 2));
    corner.setColorAt(0, QColor(80, 51, 42, 30));
    corner.setColorAt(1, QColor(80, 51, 42, 0));
    iso.fill(backFace, corner);

    // Light fades a little toward the top of the room.
    QLinearGradient dusk(iso.at(0, kBack, kHeight), iso.at(0, kBack, kHeight * 0.45));
    dusk.setColorAt(0, QColor(80, 51, 42, 22));
    dusk.setColorAt(1, QColor(80, 51, 42, 0));
    iso.fill(backFace, dusk);
    // The gradient is fixed on the picture, measured on the back wall from z 5.6 down to 2.52, so
    // the left wall darkens by its height on the picture and not by its own z.
    iso.fill(leftFace, dusk);

    // Skirting boards where the walls meet the desk.
    iso.panel(kLeft, 0, kRight - kLeft, kSkirting, kBack, 0.05, skirting, 0.0, false);
    iso.sidePanel(kFront, 0, kBack - kFront, kSkirting, kLeft, 0.05, skirting, 0.0, false);

    // The window: the view, its frame with a cross bar, and the sill ledge.
    const QPainterPath glass =
        iso.sideRect(kWindowFront, kWindowBottom, kWindowBack - kWindowFront, kWindowTop - kWindowBottom, kLeft);
    paintView(iso, glass);
    const QColor frame = Palette::cream;
    const double f = kWindowFrame;
    QPainterPath frameShape = iso.sideRect(kWindowFront - f, kWindowBottom - f, kWindowBack - kWindowFront + 2 * f,
                                           kWindowTop - kWindowBottom + 2 * f, kLeft + 0.02, 0.05);
    // The glass is cut out before the bars are added; the other way round, the cut would remove
    // the bars as well.
    frameShape = frameShape.subtracted(glass);
    const double midY = (kWindowFront + kWindowBack) / 2;
    const double midZ = (kWindowBottom + kWindowTop) / 2 + 0.15;
    frameShape = frameShape.united(iso.sideRect(midY - 0.055, kWindowBottom, 0.11, kWindowTop - kWindowBottom, kLeft + 0.02));
    frameShape = frameShape.united(iso.sideRect(kWindowFront, midZ - 0.055, kWindowBack - kWindowFront, 0.11, kLeft + 0.02));
    // The window's depth shows as a shaded reveal inside the frame on the top and back edges.
    iso.fill(iso.sideRect(kWindowFront, kWindowTop - 0.09, kWindowBack - kWindowFront, 0.09, kLeft),
             Shade::withAlpha(Palette::ink, 0.16));
    iso.fill(iso.sideRect(kWindowBack - 0.07, kWindowBottom, 0.07, kWindowTop - kWindowBottom, kLeft),
             Shade::withAlpha(Palette::ink, 0.12));
    // Painted after the reveal, so the shading darkens the view but not the frame or its bars.
    iso.fill(frameShape, frame);
    iso.outline(frameShape, Shade::line(hex("#E9D6BD")), 1.1);
    // The sill ledge.
    iso.box(kLeft - 0.02, kWindowFront - 0.28, kSillTop - 0.14, kSillDepth, kWindowBack - kWindowFront + 0.56, 0.14,
            Palette::cream, 0.03);
    // Glass sheen.
    iso.setGlowing(true);
    QPainterPath sheen = iso.side(kLeft).map([&] {
        QPainterPath path;
        path.moveTo(kWindowFront + 0.15, kWindowTop - 0.1);
        path.lineTo(kWindowFront + 0.45, kWindowTop - 0.1);
        path.lineTo(kWindowFront + 0.05, kWindowTop - 0.75);
        path.lineTo(kWindowFront + 0.05, kWindowTop - 0.35);
        path.closeSubpath();
        return path;
    }());
    // The streak is weaker at night, about 10% white against 27%, as it would stand out more on
    // the dark sky.
    iso.fill(sheen, QColor(255, 255, 255, iso.mood() == Mood::night ? 26 : 70));
    iso.setGlowing(false);
}
