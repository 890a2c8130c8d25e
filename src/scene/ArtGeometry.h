#pragma once

#include "desk/Decor.h"

#include <array>
#include <cmath>
#include <optional>

// The desk drawing's shared geometry: the camera that the art is drawn with, and every
// place where code draws over the art (monitor glass, clock faces, fans, bulbs, steam).
// The art generator and the scene both read these, so the two cannot drift apart.
//
// Scene fractions are of the scene's width W and height H (W : H = 10 : 9); ground and
// plane values are in units u = W / kSceneUnits. Tower values are of the tower square's
// side S, in units S / kTowerUnits.
namespace ArtGeometry {

struct Point {
    double x;
    double y;
};

struct Rect {
    double x;
    double y;
    double width;
    double height;
};

struct Edges {
    double left;
    double top;
    double right;
    double bottom;
};

inline constexpr double kSceneAspect = 10.0 / 9.0;
inline constexpr double kSceneUnits = 10.9;

// The camera: a view turned 30 degrees and looking down 25 degrees. A ground point (x, y)
// at height z lands kXx x + kYx y units right of the scene centre and
// kXy x + kYy y + kZy z + kDeskLevel units below it; the desk top is at z = 0.
inline constexpr double kXx = 0.8660254;
inline constexpr double kXy = 0.2113091;
inline constexpr double kYx = 0.5;
inline constexpr double kYy = -0.3659982;
inline constexpr double kZy = -0.9063078;
inline constexpr double kDeskLevel = 1.9938771;

// Offset of a ground point from the scene centre, in units.
constexpr Point project(double x, double y, double z)
{
    return {kXx * x + kYx * y, kXy * x + kYy * y + kZy * z + kDeskLevel};
}

// Upright faces parallel to the back wall use the plane map
// (x, y) -> (kXx x + origin.x, kXy x + kUpright y + origin.y) units from the centre,
// with the plane's y pointing down.
inline constexpr double kUpright = 0.9063078;

// The monitor's glass: the 84 x 48 scene picture is stretched over this plane rectangle.
inline constexpr Point kScreenOrigin{-0.6472163972, -0.46305764799999966};
inline constexpr Rect kScreenGlass{-1.745, -1.0335, 3.49, 2.067};
// The monitor's power light, a disc in the plane at its own origin.
inline constexpr Point kScreenLightOrigin{0.8561152399999999, 0.9635064924000002};
inline constexpr double kScreenLightRadius = 0.046;

// Digital faces are 17 columns by 5 rows of cells centred on the face origin.
inline constexpr int kFaceColumns = 17;
inline constexpr int kFaceRows = 5;

struct DigitalFace {
    Point origin;
    double cellWidth;
    double rowHeight;
};

inline constexpr DigitalFace kTimerFace{{0.5423447132, 1.8159019472}, 0.0488235294117647, 0.0526};
// Wall clock variant 0 and variant 2 are digital, variant 1 is analog.
inline constexpr DigitalFace kClockFace0{{0.5 * 1.53 + 0.06408587959999999,
                                          -0.3659982 * 1.53 + 0.0156368734 - 2.0002213146},
                                         0.036176470588235296, 0.056999999999999995};
inline constexpr DigitalFace kClockFace2{{0.5 * 1.604 + 0.06408587959999999,
                                          -0.3659982 * 1.604 + 0.0156368734 - 2.0183474705999993},
                                         0.045294117647058825, 0.056999999999999995};
inline constexpr Point kClockDialOrigin{0.9235858796, -2.7551193638};
inline constexpr double kClockHourHand = 0.172;
inline constexpr double kClockMinuteHand = 0.29;
inline constexpr double kClockHandWidth = 0.049;
inline constexpr double kClockCentreDot = 0.049;
inline constexpr double kClockArcRadius = 0.351;
inline constexpr double kClockArcWidth = 0.059;

// The PC tower: a square of side kTowerSide x W centred at kTowerCentre.
inline constexpr double kTowerSide = 0.42660550458715596;
inline constexpr Point kTowerCentre{0.75228, 0.5841};
inline constexpr double kTowerUnits = 4.65;

// The case's side window, as fractions of the tower square; parts are clipped to it.
inline constexpr std::array<Point, 4> kOpening{{{0.177, 0.236}, {0.615, 0.343}, {0.615, 0.855}, {0.177, 0.748}}};

// Part sockets by build position, before the window plane's shear y += kSocketShear x.
inline constexpr double kSocketShear = 0.244;
inline constexpr double kSocketCorner = 0.018;
inline constexpr std::array<Edges, 8> kSockets{{
    {0.177, 0.193, 0.615, 0.705}, // case
    {0.183, 0.459, 0.61, 0.699},  // power
    {0.239, 0.195, 0.61, 0.522},  // board
    {0.356, 0.196, 0.501, 0.342}, // cpu
    {0.495, 0.197, 0.611, 0.397}, // memory
    {0.281, 0.346, 0.569, 0.429}, // ssd
    {0.191, 0.369, 0.61, 0.554},  // gpu
    {0.281, 0.196, 0.502, 0.416}, // fan
}};

// Fans, in tower units from the square's centre. Each fan is drawn in its own frame:
// a disc of radius kFanGlow (the glow), a ring of kFanRing, blades and a hub, scaled.
inline constexpr double kFanGlow = 1.02;
inline constexpr double kFanRing = 0.886;

// The two case fans sit on the front face, a plane (x, y) -> (kYx x, kYy x + kUpright y).
inline constexpr std::array<double, 2> kCaseFanRise{1.191, 2.377};
inline constexpr double kCaseFanX = 1.3648560304;
inline constexpr double kCaseFanY = 0.3330231416;
inline constexpr double kCaseFanRiseBase = 1.68;
inline constexpr double kCaseFanScale = 0.574;

constexpr Point caseFan(int index)
{
    return {kCaseFanX, kCaseFanY - kUpright * (kCaseFanRise[static_cast<std::size_t>(index)] - kCaseFanRiseBase)};
}

// The CPU cooler's fan (air coolers) or pump light (the liquid cooler, model 1).
inline constexpr Point kCoolerFan{-0.6193672202, -0.4425463713};
inline constexpr double kCoolerFanScale = 0.407;
inline constexpr double kPumpGlow = 0.37;
inline constexpr double kPumpCore = 0.19;
inline constexpr int kLiquidCooler = 1;

// The graphics card has (model mod 3) + 1 fans in a row.
inline constexpr double kCardFanScale = 0.267;

constexpr int cardFanCount(int model) { return model % 3 + 1; }

constexpr Point cardFan(int index)
{
    const double p = 0.632 * index - 0.878;
    return {0.8660254 * p - 0.35, 0.2113091 * p + 0.25619874 + 0.326270808};
}

// The case's power light on the front face.
inline constexpr Point kPowerLight{1.1940202448, -1.4748387092};
inline constexpr double kPowerLightGlow = 0.077;
inline constexpr double kPowerLightCore = 0.041;

// A point in tower units from the square's centre, as a fraction of the square.
constexpr Point towerFraction(Point units) { return {0.5 + units.x / kTowerUnits, 0.5 + units.y / kTowerUnits}; }

// The garland's ten bulbs by style (its variant), in units from the scene centre.
inline constexpr int kBulbCount = 10;
inline constexpr std::array<double, 3> kBulbDepth{1.917, 1.888, 1.888};
inline constexpr std::array<double, 3> kBulbDrop{0.203, 0.233, 0.251};
inline constexpr double kBulbRadius = 0.49;
inline constexpr double kPi = 3.14159265358979323846;

inline Point garlandBulb(int style, int index)
{
    const double n = 1 + 4 * index;
    const double along = 0.21 * n - 4.23;
    const double sag = std::abs(std::sin(n * kPi / 20));
    const double b = kBulbDepth[static_cast<std::size_t>(style)];
    const double gy = (5.34 - 0.285 * sag - kBulbDrop[static_cast<std::size_t>(style)] - 2.2) * -0.9063078;
    return {0.8660254 * along + 0.5 * b, 0.2113091 * along - 0.3659982 * b + gy};
}

// Ambience, as scene fractions: where the mug's steam rises and the sleep letters start.
inline constexpr Point kSteam{0.674, 0.754};
inline constexpr Point kSleepLetters{0.191, 0.546};

// The keyboard and mouse stand this much higher (of W) on a mat.
inline constexpr double kMatLift = 0.008314750458715596;

// Contact shadows on the desk top, in ground units: a rounded rectangle, or a circle
// when round; wall slots have none.
struct GroundShape {
    Rect rect;
    double corner;
    bool round;
};

inline constexpr GroundShape kTowerShadow{{1.325, -0.16, 2.95, 1.62}, 0.08, false};

constexpr std::optional<GroundShape> contactShadow(Decor slot)
{
    switch (slot) {
    case Decor::screen: return GroundShape{{-3.018, 0.55, 3.8, 0.86}, 0.08, false};
    case Decor::keys: return GroundShape{{-2.287, -1.655, 3.05, 1.17}, 0.08, false};
    case Decor::mouse: return GroundShape{{1.173, -1.562, 0.54, 0.81}, 0.22, false};
    case Decor::mat: return GroundShape{{-2.673, -2.093, 4.8, 2.03}, 0.08, false};
    case Decor::pet: return GroundShape{{-4.197, -1.961, 1.48, 1.39}, 0.08, false};
    case Decor::mug: return GroundShape{{3.24 - 0.6, -1.805 - 0.6, 1.2, 1.2}, 0, true};
    case Decor::plant: return GroundShape{{4.04 - 0.27, -1.06 - 0.27, 0.54, 0.54}, 0, true};
    case Decor::speaker: return GroundShape{{-3.8, 0.69, 0.62, 0.6}, 0.08, false};
    case Decor::books: return GroundShape{{-2.63, 0.42, 1.06, 0.82}, 0.08, false};
    case Decor::timer: return GroundShape{{0.104, -0.009, 1.108, 0.37}, 0.08, false};
    default: return std::nullopt;
    }
}

// The monitor's two feet, which carry the darker core of its shadow.
inline constexpr std::array<Rect, 2> kScreenFeet{{{-2.941, 0.59, 0.18, 0.85}, {0.529, 0.59, 0.18, 0.85}}};

// The thermal-paste panel lays the chip surface, this fraction of the socket picture's
// side, over the picture's centre, raised by kPasteChipRaise of the side.
inline constexpr double kPasteChip = 0.61;
inline constexpr double kPasteChipRaise = 0.005;

} // namespace ArtGeometry
