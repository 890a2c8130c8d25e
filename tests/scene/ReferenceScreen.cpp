/*
 * Paints the eight monitor scenes one pixel at a time into a frame of 0xRRGGBB values, as a
 * reference for the real painters. The static entry point sets the time on a fresh object, runs
 * one scene method and returns its pixels. Each scene works from back to front with a few clipped
 * helpers, and later strokes overwrite earlier ones, so the order of the calls is part of the
 * picture. Positions follow from the time alone, with no state kept between frames, so any moment
 * can be painted by itself.
 */
#include "ReferenceScreen.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <numbers>

// Compiled with -ffp-contract=off, like the painters it checks.

namespace {

using Colour = std::uint32_t;
constexpr int kWidth = ScreenPixels::kWidth;
constexpr int kHeight = ScreenPixels::kHeight;

// Far beyond any position the painters reach, yet small enough that adding an offset to a
// clamped value cannot overflow.
constexpr double kTruncationLimit = 4611686018427387904.0; // 2^62

// trunc(v), toward zero. Converting an out-of-range double to an integer is undefined, and
// a scene may be asked for any finite time, so the value is clamped first.
std::int64_t truncated(double value)
{
    // A clamp lets NaN through, and converting NaN to an integer is undefined too.
    if (std::isnan(value))
        return 0;
    return static_cast<std::int64_t>(std::clamp(value, -kTruncationLimit, kTruncationLimit));
}

// trunc(v) of a term bounded by a sine or a square root: always a few pixels.
int offset(double value)
{
    // Rounding goes toward zero, so 2.7 gives 2 and -2.7 gives -2. Using floor instead would shift
    // the negative half of every wave by a pixel.
    return static_cast<int>(truncated(value));
}

// a rem b with the sign of a; its magnitude is below b, so it fits an int.
int rem(std::int64_t a, int b)
{
    // For a negative time the result can be negative, as -5 rem 84 is -5. Such a position lies
    // left of where the scene's wrap begins and is clipped when drawn.
    return static_cast<int>(a % b);
}

// The columns of the cloud shape, left to right.
constexpr std::array<int, 16> kMoundHeights{1, 1, 2, 3, 3, 3, 4, 6, 6, 6, 5, 3, 3, 2, 2, 1};

// The hill scenes' colours by variant: four sky bands, sun or moon, cloud body and
// underside, back, middle and front hills, and the flower heads and butterflies.
constexpr std::array<std::array<Colour, 11>, 3> kHillPalettes{{
    {0x55B4EC, 0x71C9F1, 0x9FDAF3, 0xB3E9F6, 0xFFE9A3, 0xFAFDF9, 0xC2DFEB, 0x72B795, 0x559F75, 0x8BC968,
     0xFFED91},
    {0xA685CB, 0xE89ABB, 0xFEAC9F, 0xFFCEA0, 0xFFF6AC, 0xFFE9CD, 0xFFC6AE, 0xC27B9C, 0x9F5C85, 0xDB8191,
     0xFFEFAA},
    {0x252365, 0x343A8C, 0x525EB6, 0x7283DD, 0xFFEBAA, 0xB1B8ED, 0x9394CB, 0x786FB4, 0x414586, 0x6159A9,
     0xFFEFAE},
}};

// Where a cloud starts along its drift, and the row of its underside; the body stands on the rows
// above.
struct HillCloud {
    int offset;
    int base;
};
constexpr std::array<HillCloud, 5> kHillClouds{{{21, 17}, {41, 11}, {8, 27}, {56, 24}, {90, 20}}};

constexpr std::array<int, 13> kSeaweedRoots{2, 6, 9, 13, 17, 28, 36, 52, 67, 69, 73, 77, 82};
constexpr std::array<Colour, 4> kFishColours{0xFF9942, 0xFF7F8E, 0xFFCB53, 0xFF9071};

constexpr std::array<Colour, 6> kPlanetBands{0xFFB687, 0xFF9670, 0xF07477, 0xE96581, 0xB3457B, 0x854080};

} // namespace

// A time that is NaN or infinite paints the picture of time 0.
ScreenPixels::Frame ReferenceScreen::paint(MonitorScene scene, double time)
{
    ReferenceScreen context;
    context.time = std::isfinite(time) ? time : 0;
    switch (scene) {
    case MonitorScene::meadow:
        context.paintHills(0);
        break;
    case MonitorScene::sunset:
        context.paintHills(1);
        break;
    case MonitorScene::starlight:
        context.paintHills(2);
        break;
    case MonitorScene::aquarium:
        context.paintAquarium();
        break;
    case MonitorScene::railway:
        context.paintRailway();
        break;
    case MonitorScene::skyline:
        context.paintSkyline();
        break;
    case MonitorScene::aurora:
        context.paintAurora();
        break;
    case MonitorScene::orbit:
        context.paintOrbit();
        break;
    }
    return context.pixels;
}

// Points outside the frame are dropped, so scenes may draw shapes that hang over an edge.
void ReferenceScreen::set(int x, int y, Colour colour)
{
    if (x < 0 || x >= kWidth || y < 0 || y >= kHeight)
        return;
    pixels[static_cast<std::size_t>(y * kWidth + x)] = colour;
}

// Both ends are included in each direction, and the rectangle is clipped to the frame.
void ReferenceScreen::fill(int left, int right, int top, int bottom, Colour colour)
{
    left = std::max(left, 0);
    right = std::min(right, kWidth - 1);
    top = std::max(top, 0);
    bottom = std::min(bottom, kHeight - 1);
    // A span wholly off one side turns inside out when clipped. The fill must not run then, since
    // a reversed range is undefined; reversed rows need no check, as the loop simply does not
    // start.
    if (left > right)
        return;
    for (int y = top; y <= bottom; ++y) {
        const auto row = pixels.begin() + y * kWidth;
        std::fill(row + left, row + right + 1, colour);
    }
}

// Each row's half width is truncated. With radius 6, the row 5 from the middle has sqrt(11) = 3.3,
// so 3, and is 7 pixels wide; the top and bottom rows are a single pixel. Radius 1 gives a plus
// sign.
void ReferenceScreen::fillDisc(int cx, int cy, int radius, Colour colour)
{
    for (int dy = -radius; dy <= radius; ++dy) {
        const int half = offset(std::sqrt(static_cast<double>(radius * radius - dy * dy)));
        fill(cx - half, cx + half, cy + dy, cy + dy, colour);
    }
}

// Splits the height into equal bands, one per colour from the top, as far as whole rows allow.
// Naming a colour twice makes its band twice as tall.
void ReferenceScreen::fillSky(std::initializer_list<Colour> colours)
{
    const int count = static_cast<int>(colours.size());
    if (count == 0)
        return;
    for (int y = 0; y < kHeight; ++y)
        fill(0, kWidth - 1, y, y, colours.begin()[y * count / kHeight]);
}

// Scatters 49 stars over the given top rows. The places come from whole-number formulas and stay
// put; only the sine moves with time. With seed 0 and 20 rows, star 1 is at x = 38, y = 27 % 20 =
// 7.
void ReferenceScreen::stars(int rows, int seed)
{
    Q_ASSERT(rows > 0);
    if (rows <= 0)
        return;
    const double twinkle = 1.7 * time;
    for (int i = 0; i <= 48; ++i) {
        const int x = (i * (7 * i + 31) + seed) % 83;
        const int y = (3 * i * i + 17 * i + 7) % rows;
        // The term 7.81 * i gives each star its own phase, so they do not blink together.
        const double s = std::sin(7.81 * i + twinkle);
        if (x >= 0 && y <= 47)
            set(x, y, s > -0.1 ? 0xFFF8CE : 0xA59DD7);
        // Every seventh star flares into a small cross near its brightest. The upright goes last
        // and gives the centre its colour.
        if (i % 7 == 0 && s > 0.48) {
            fill(x - 1, x + 1, y, y, 0xFFEB97);
            fill(x, x, y - 1, y + 1, 0xFFF6D7);
        }
    }
}

// A cloud 16 columns wide with its left edge at x. A column of height 6 fills the rows base - 6 to
// base - 1, and the underside fills row base beneath all but the outer columns.
void ReferenceScreen::mound(int x, int base, Colour fillColour, Colour underside)
{
    for (int j = 0; j < static_cast<int>(kMoundHeights.size()); ++j)
        fill(x + j, x + j, base - kMoundHeights[static_cast<std::size_t>(j)], base - 1, fillColour);
    fill(x + 3, x + 13, base, base, underside);
}

// The same landscape in three palettes; variant 2 adds stars, a shooting star and a crescent moon.
void ReferenceScreen::paintHills(int variant)
{
    Q_ASSERT(variant >= 0 && variant <= 2);
    // Q_ASSERT is compiled out of release builds, so the clamp is what keeps the palette index in
    // range there.
    variant = std::clamp(variant, 0, 2);
    const auto& p = kHillPalettes[static_cast<std::size_t>(variant)];
    const double t = time;

    fillSky({p[0], p[1], p[2], p[3], p[3]});

    if (variant == 2) {
        stars(32, 0);
        // The shooting star's head and its tail, which trails up and to the right.
        const int n = rem(truncated(17 * t), 106);
        // Point k of the trail is where the head was k steps earlier: x = 71 - m and y = m / 2 +
        // 4. At n = 31 the head is at (40, 19) and the last tail point at (50, 14). From n = 82
        // all of it is past the left edge, so nothing shows until the wrap at 106.
        for (int k = 0; k <= 10; ++k) {
            const int m = n - k;
            const int x = 71 - n + k;
            if (x >= 0 && x <= 83 && m >= -9 && m <= 87)
                set(x, m / 2 + 4, k <= 3 ? 0xFFF0B5 : 0x9D9CD3);
        }
    }

    fillDisc(61, variant == 1 ? 23 : 13, 6, p[4]);
    if (variant == 2)
        fillDisc(64, 11, 5, p[1]); // cuts the moon down to a crescent

    for (int i = 0; i < static_cast<int>(kHillClouds.size()); ++i) {
        const HillCloud& cloud = kHillClouds[static_cast<std::size_t>(i)];
        const double speed = i % 2 == 0 ? 1.4 : 2.55;
        // Starts run from -17 to 86, which puts the whole cloud outside at both ends, so the jump
        // back is not seen.
        const int x = rem(truncated(speed * t) + cloud.offset, 104) - 17;
        mound(x, cloud.base, p[5], p[6]);
    }

    for (int x = 0; x < kWidth; ++x) {
        // Back, middle and front hills, each filled down to the bottom so that the next covers its
        // foot. The waves move a ridge by at most 5 rows from 29 + 5 * j.
        for (int j = 0; j <= 2; ++j) {
            const double wave = 3.4 * std::sin(2.42 * j + 0.086 * x) + 1.94 * std::sin(3.81 * j + 0.16 * x);
            const int top = offset(wave) + 29 + 5 * j;
            fill(x, x, top, kHeight - 1, p[static_cast<std::size_t>(7 + j)]);
        }
    }

    // Flower j = 4 has x = 57 and h = 2: its stem fills rows 43 to 45 and its head goes on row 44,
    // after the stem so that it stays visible.
    for (int j = 0; j <= 25; ++j) {
        const int x = (5 + 13 * j) % 83;
        const int h = (5 * j + j / 7) % 6;
        if (j % 4 == 0)
            fill(x, x, 41 + h, std::min(43 + h, 47), p[8]);
        set(x, 42 + h, j % 3 == 0 ? p[5] : p[10]);
    }

    const std::int64_t flutter = truncated(2 * t);
    // Four butterflies 21 columns apart share a path of 84, so they stay evenly spaced as they
    // wrap.
    for (int k = 0; k <= 3; ++k) {
        const int x = rem(flutter + 21 * k + 12, 84);
        const int y = 28 + offset(3 * std::sin(1.9 * k + 1.7 * t));
        if (x >= 0)
            set(x, y, p[10]);
    }
}

void ReferenceScreen::paintAquarium()
{
    const double t = time;

    fillSky({0x65DDD4, 0x42BDC4, 0x259DB4, 0x267EA4, 0x315D8D, 0x2E5276});

    const std::int64_t glint = truncated(5 * t);
    for (int x = 0; x < kWidth; ++x) {
        // Eight of every 17 columns are lit, and the pattern slides left as the glint grows.
        if (rem(x + glint, 17) < 8)
            set(x, 3, 0xBCFFED);
        const int top = 43 + offset(2 * std::sin(0.12 * x));
        fill(x, x, top, kHeight - 1, 0xF3C585);
    }

    for (int i = 0; i < static_cast<int>(kSeaweedRoots.size()); ++i) {
        const int root = kSeaweedRoots[static_cast<std::size_t>(i)];
        const Colour stalk = i % 2 == 0 ? 0x4BC5A1 : 0x3B9285;
        // Between 6 and 21: plant 1 gets 7 + 6 = 13, plant 2 gets 14 + 6 = 20.
        const int steps = ((7 * i) & 15) + 6;
        for (int r = 0; r <= steps; ++r) {
            // The phase changes with the height r, so the stalk bends like a wave instead of
            // moving sideways as a whole.
            const int xs = root + offset(1.8 * std::sin(0.33 * r + 0.92 * t + i));
            fill(xs, xs + 1, 42 - r, 43 - r, stalk);
            // A leaf every fifth step. These steps are odd and even by turns, so leaves go right
            // at 1, left at 6, right at 11.
            if (r % 5 == 1) {
                const int xl = r % 2 == 1 ? xs + 1 : xs - 2;
                fill(xl, xl + 2, 41 - r, 42 - r, 0x89DB9C);
            }
        }
        // The stone comes after its plant and hides the foot of the stalk.
        fillDisc(root, 43 + i % 3, 1 + i % 3, i % 2 == 0 ? 0x6B8091 : 0xB48480);
    }

    for (int k = 0; k <= 11; ++k) {
        const int x = 17 + (23 * k % 59) + offset(1.6 * std::sin(k + 2 * t));
        // Bubbles rise at 4, 5, 6 or 7 rows a second, and 11 * k staggers their starts. Bubble 2
        // begins at row 41 - 22 = 19.
        const std::int64_t rise = truncated(((k & 3) | 4) * t) + 11 * k;
        const int y = 41 - rem(rise, 41);
        set(x, y, 0xC1FFFD);
        // Every third bubble becomes a ring of four pixels, with the water showing in the middle.
        if (k % 3 == 0) {
            set(x + 2, y, 0x79DEDA);
            set(x + 1, y - 1, 0xDDFFFF);
            set(x + 1, y + 1, 0x8AECE1);
        }
    }

    const int wag = offset(1.4 * std::sin(5 * t));
    for (int f = 0; f < static_cast<int>(kFishColours.size()); ++f) {
        const Colour body = kFishColours[static_cast<std::size_t>(f)];
        // The path of 112 steps is longer than the frame is wide, so a fish has wholly left one
        // side before it starts again at the other. Each lower fish swims 2 columns a second
        // faster.
        const int m = rem(truncated((2 * f + 6) * t) + 24 * f + 22, 112);
        const bool swimsRight = f % 2 == 0;
        const int cx = swimsRight ? m - 13 : 96 - m;
        // Distances along the body are multiplied by this sign, so one set of numbers draws fish
        // facing either way.
        const int d = swimsRight ? 1 : -1;
        const int cy = 10 + 7 * f + offset(2 * std::sin(2 * f + 1.3 * t));

        // The tail widens from 1 to 7 rows as it leaves the body.
        for (int j = 0; j <= 3; ++j) {
            const int column = cx - (5 + j) * d;
            fill(column, column, cy - j, cy + j, body);
        }
        fill(cx - 8 * d, cx - 8 * d, cy - 2 + wag, cy + 2 + wag, 0xFFDFAD);
        // A long low block and a short tall one together give the body its rounded corners.
        fill(cx - 5, cx + 5, cy - 2, cy + 2, body);
        fill(cx - 3, cx + 3, cy - 3, cy + 3, body);
        fill(cx - 2 * d, cx - 2 * d + 1, cy - 3, cy + 3, 0xFFF2CE);
        fill(cx + 3 * d, cx + 3 * d, cy - 1, cy, 0x373553);
        set(cx + 4 * d, cy, 0x2C3447);
        fill(cx, cx + 1, cy + 1, cy + 1, 0xFF7151);
    }
}

void ReferenceScreen::paintRailway()
{
    const double t = time;

    fillSky({0x6CBDE7, 0x95D6EA, 0xB7E4E7, 0x5DBDD2, 0x3D9EC0, 0x74CDC9});
    fillDisc(20, 10, 6, 0xFFEFAD);

    const std::int64_t drift = truncated(2 * t);
    constexpr std::array<HillCloud, 4> kClouds{{{0, 12}, {29, 18}, {58, 12}, {87, 18}}};
    // All four clouds use one drift and keep their spacing. Starts run from -18 to 89, both wholly
    // out of view.
    for (const HillCloud& cloud : kClouds)
        mound(rem(drift + cloud.offset + 15, 108) - 18, cloud.base, 0xFFF8E3, 0xEFDFDB);

    for (int x = 0; x < kWidth; ++x)
        fill(x, x, 23 + offset(3 * std::sin(0.148 * x)), 28, 0x72A6B5);

    const std::int64_t shimmer = truncated(5 * t);
    for (int k = 0; k <= 22; ++k) {
        const int x = rem(47 * k + shimmer, 84);
        // The product is taken first, so this is 30 + (7 * k) % 12, rows 30 to 41. The bridge
        // deck, painted later, covers the lowest three.
        const int row = 30 + 7 * k % 12;
        fill(x, x + 2, row, row, 0xA4EDF1);
    }

    fill(0, kWidth - 1, 39, 41, 0x79494B);
    for (int p = 0; p <= 5; ++p)
        fill(16 * p, 16 * p + 2, 41, 47, 0x633F52);

    // The wrap of 158 lets the last car leave before the first returns. At 2015.83 s this is 30261
    // rem 158 = 83, so the cars span columns 56 to 74, 36 to 54 and 16 to 34, with one clear
    // column between them.
    const int m = rem(truncated(15 * t) + 24, 158);
    for (int c = 0; c <= 2; ++c) {
        const int d = m - 10 - 20 * c;
        fill(d - 17, d + 1, 30, 37, 0xE35D45);
        fill(d - 16, d - 1, 29, 30, 0xFFEDBB);
        fill(d - 17, d + 1, 31, 31, 0xFFE5BB);
        for (int w = 0; w <= 3; ++w)
            fill(d - 15 + 4 * w, d - 13 + 4 * w, 32, 34, 0x35475D);
        fill(d - 16, d - 2, 38, 38, 0x402E43);
        set(d, 36, 0xFFEE9C);
    }

    for (int b = 0; b <= 24; ++b)
        fillDisc(4 * b, 47, 2 + b % 3, b % 3 == 1 ? 0x68AE68 : 0x36806B);

    // The posts and the wire come after the train, which therefore passes behind them.
    for (const int x : {9, 76}) {
        fill(x, x, 18, 42, 0x534055);
        fill(x - 2, x + 2, 19, 19, 0x534055);
    }
    fill(0, kWidth - 1, 21, 21, 0x645963);
}

void ReferenceScreen::paintSkyline()
{
    const double t = time;

    fillSky({0x242053, 0x342B67, 0x51407E, 0xB06BA0, 0x824889});

    for (int b = 0; b <= 15; ++b) {
        // The remainder goes 0, 17, 16, 15 and so on, so the far roofs climb by one row from each
        // building to the next after the first.
        const int h = 17 * b % 18;
        fill(6 * b - 2, 6 * b + 3, h + 5, 40, b % 2 == 0 ? 0x4C3E7F : 0x605398);
        fill(6 * b, 6 * b, h + 2, h + 4, 0x7D71B4);
    }

    constexpr std::array<Colour, 3> kBuildingColours{0x302346, 0x3C305F, 0x2D3263};
    for (int k = 0; k <= 9; ++k) {
        // Roofs lie between rows 12 and 27. Each tower is 9 columns wide and 9 from the next, so
        // they touch without a gap.
        const int top = ((7 * k) & 15) + 12;
        const int left = 9 * k - 2;
        const int right = 9 * k + 6;
        fill(left, right, top, 39, kBuildingColours[static_cast<std::size_t>(k % 3)]);
        fill(left, right, top, top, 0xE390BE);
        for (int r = 0; r <= 4; ++r) {
            const int row = top + 3 + 4 * r;
            // A window is two rows high, so one starting below row 37 would run into the ground at
            // row 39.
            if (row > 37)
                continue;
            for (int c = 0; c <= 1; ++c) {
                const int n = 3 * k + r + c;
                if (n % 5 == 0)
                    continue; // a dark window
                fill(9 * k + 3 * c, 9 * k + 3 * c + 1, row, row + 1, n % 2 == 0 ? 0xFFCB8A : 0x7CE7E5);
            }
        }
        // The sign is painted after the windows and covers the first column of those on the left.
        if (k % 3 == 0) {
            fill(9 * k - 2, 9 * k, top - 1, top + 7, 0xFF6797);
            fill(9 * k - 1, 9 * k - 1, top, top + 5, 0xFFDFAD);
        }
    }

    fill(0, kWidth - 1, 39, kHeight - 1, 0x382849);

    const std::int64_t drift = truncated(2 * t);
    for (int r = 0; r <= 30; ++r) {
        const int x = rem(19 * r + drift, 84);
        const int row = 40 + ((3 * r) & 7);
        fill(x, x + 2 + (r & 3), row, row, r % 2 == 0 ? 0xAB588E : 0x547DB3);
    }

    // Three kinds of raindrop fall at 18, 25 and 32 rows a second and are 1, 2 and 3 pixels long.
    // Subtracting y / 6 slants the fall one column left every six rows. At time 0 drop 1 has y =
    // 19 and x = (92 + 31 - 3) % 84 = 36.
    for (int c = 0; c <= 67; ++c) {
        const int q = c % 3;
        const int y = rem(truncated((18 + 7 * q) * t) + 19 * c, 48);
        const int x = (92 + 31 * c - y / 6) % 84;
        fill(x, x, y, y + q, q == 0 ? 0x86A5D4 : 0x706FA9);
    }
}

void ReferenceScreen::paintAurora()
{
    const double t = time;

    fillSky({0x182353, 0x1A3563, 0x364E85, 0x645D94, 0x324986, 0x17395C});

    for (int x = 0; x < kWidth; ++x) {
        // The two waves travel in opposite directions, so the curtain changes its shape as well as
        // its place.
        const double a = std::sin(x / 13.0 + 0.6 * t);
        const double b = std::sin(x / 7.0 - 0.4 * t);
        const int c = offset(5 * a + 3 * b) + 14;
        // Four overlapping strokes build the glow, from the dim upper fringe to the bright core;
        // each later one covers part of those before it.
        fill(x, x, c - 8, c, 0x2C668A);
        fill(x, x, c - 4, c + 4, 0x45ADB0);
        fill(x, x, c, c + offset(2 * b) + 2, 0x84EDD5);
        if (x % 4 == 1)
            fill(x, x, c - 1, c + 1, 0xC3FFDB);
        const int h = offset(2 * std::sin(0.25 * x)) + 29;
        fill(x, x, h, 36, 0x192E53);
        if (x % 5 == 1) {
            fill(x, x, h - 3, h, 0x182549);
            // The branches reach one column to the right, where the loop's next step repaints
            // everything from its own ridge down. Only what stands above that ridge can remain.
            fill(x - 1, x + 1, h - 1, h + 1, 0x182549);
        }
        set(x, 36, 0x57A8C0);
    }

    // After the curtain, so the stars shine through it, and limited to the top 20 rows, clear of
    // the hills.
    stars(20, 0);

    // The dashes wrap after 86 columns, so the ones starting at 84 and 85 are unseen.
    const std::int64_t drift = truncated(3 * t);
    for (int r = 0; r <= 31; ++r) {
        const int x = rem(29 * r + drift, 86);
        const int row = 37 + r % 11;
        fill(x, x + 2 + (r & 3), row, row, r % 3 == 0 ? 0x68CEC3 : 0x497DA3);
    }
}

void ReferenceScreen::paintOrbit()
{
    const double t = time;
    constexpr double kPi = std::numbers::pi;

    fillSky({0x241942, 0x291D56, 0x382160, 0x482366, 0x583777, 0x684C9B});
    stars(47, 9);

    fillDisc(69, 9, 4, 0x9BDDE4);
    // A smaller disc set off to one side leaves a light rim on the first and makes it look round.
    fillDisc(71, 10, 3, 0x6499C0);

    // The ring, the planet and the moon all hang from this row, so they bob together by at most
    // one row.
    const int cy = 23 + offset(1.6 * std::sin(0.78 * t));

    // The ring is split at the planet: the back half goes under it, the front half over it.
    for (int i = 0; i <= 99; ++i) {
        const double a = i * kPi / 100;
        const int x = 38 + offset(24 * std::cos(a));
        const int y = cy - offset(6 * std::cos(a) + 5 * std::sin(a));
        fillDisc(x, y, 1, 0xB68ACE);
    }

    // The planet has radius 13, hence 169. Its colours change every five rows from the top, which
    // leaves two rows for the last.
    for (int dy = -13; dy <= 13; ++dy) {
        const int half = offset(std::sqrt(static_cast<double>(169 - dy * dy)));
        const int row = cy + dy;
        fill(38 - half, 38 + half, row, row,
             kPlanetBands[static_cast<std::size_t>(std::min((dy + 13) / 5, 5))]);
        if (dy <= 0)
            fill(38 - half, 39 - half, row, row, 0xFFDAA6);
    }

    // Both halves run from (62, cy - 6) to (14, cy + 6), so the ring closes at its ends.
    for (int i = 0; i <= 100; ++i) {
        const double a = i * kPi / 100;
        const int x = 38 + offset(24 * std::cos(a));
        const int y = cy + offset(6 * std::sin(a) - 6 * std::cos(a));
        fillDisc(x, y, 1, 0xFFD88F);
    }

    // A lap takes about 9 seconds. The moon is drawn last, so it passes in front of the planet and
    // the ring at every point of its path.
    const double moon = 0.7 * t;
    const int mx = 38 + offset(30 * std::cos(moon));
    const int my = cy + offset(15 * std::sin(moon) - 7 * std::cos(moon));
    fillDisc(mx, my, 3, 0xFBF6DE);
    fillDisc(mx + 1, my + 1, 2, 0xABADCD);
}
