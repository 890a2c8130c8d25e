#include "scene/ScreenPixels.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <numbers>

// This file is compiled with -ffp-contract=off: a fused multiply-add rounds once where the
// scene arithmetic rounds twice, and a pixel that lands on the other side of a truncation
// would make the same scene differ between builds.

namespace {

using Colour = std::uint32_t;
using Frame = ScreenPixels::Frame;

constexpr int kWidth = ScreenPixels::kWidth;
constexpr int kHeight = ScreenPixels::kHeight;

// Far beyond any position the painters reach, yet small enough that adding an offset to a
// clamped value cannot overflow.
constexpr double kTruncationLimit = 4611686018427387904.0; // 2^62

// trunc(v), toward zero. Converting an out-of-range double to an integer is undefined, and
// a scene may be asked for any finite time, so the value is clamped first.
std::int64_t truncated(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<std::int64_t>(std::clamp(value, -kTruncationLimit, kTruncationLimit));
}

// trunc(v) of a term bounded by a sine or a square root: always a few pixels.
int offset(double value)
{
    return static_cast<int>(truncated(value));
}

// a rem b with the sign of a; its magnitude is below b, so it fits an int.
int rem(std::int64_t a, int b)
{
    return static_cast<int>(a % b);
}

// The moving layers truncate or compare hundreds of sines per frame. Nearly always the
// sine lies far from the value where the result would change, and a cheaper sine that is
// close to it gives the same result; only near such a value does the exact one decide.

// Beyond this angle the cheaper sine's reduction to a quarter turn would lose precision;
// the scenes' own times keep every angle far below it.
constexpr double kCloseSineLimit = 65536;

// How far from a step a close value must lie to stand for the exact one. The close sine is
// within 1e-11 of the true sine, and the exact one within 2e-16 of it, so the scaled and
// summed terms here differ by less than 1e-9; the margin leaves a hundred times that.
constexpr double kStepMargin = 1e-7;

// sin(angle) to within 1e-11 for |angle| <= kCloseSineLimit: the angle less its nearest
// quarter turn, then a polynomial of that remainder. Not rounded like std::sin.
double closeSine(double angle)
{
    // pi / 2 split in two parts, the first short enough that a count of quarter turns up to
    // the limit times it is exact.
    constexpr double kQuarterHigh = 1.57079632673412561417e+00;
    constexpr double kQuarterLow = 6.07710050650619224932e-11;
    const double turns = angle * (2 / std::numbers::pi);
    const int quarter = static_cast<int>(turns + (turns < 0 ? -0.5 : 0.5));
    const double r = (angle - quarter * kQuarterHigh) - quarter * kQuarterLow;
    const double r2 = r * r;
    double value;
    if ((quarter & 1) == 0) {
        value = r * (1 + r2 * (-1.0 / 6 + r2 * (1.0 / 120 + r2 * (-1.0 / 5040 + r2 * (1.0 / 362880 +
                    r2 * (-1.0 / 39916800 + r2 * (1.0 / 6227020800)))))));
    } else {
        value = 1 + r2 * (-1.0 / 2 + r2 * (1.0 / 24 + r2 * (-1.0 / 720 + r2 * (1.0 / 40320 +
                r2 * (-1.0 / 3628800 + r2 * (1.0 / 479001600))))));
    }
    return (quarter & 2) == 0 ? value : -value;
}

// Whether trunc(value) is the same for every number within the margin of the value: the
// steps of trunc lie at the whole numbers other than 0.
bool clearOfSteps(double value)
{
    const double whole = static_cast<double>(static_cast<std::int64_t>(value));
    const double fraction = std::fabs(value - whole);
    return (whole == 0 || fraction > kStepMargin) && 1 - fraction > kStepMargin;
}

// Sets the close sine of the angle; false, leaving it, when the angle is beyond its reach.
bool closeSineOf(double angle, double& sine)
{
    if (!(std::fabs(angle) <= kCloseSineLimit))
        return false;
    sine = closeSine(angle);
    return true;
}

// trunc(scale * sin(angle)), exactly as that expression gives it; the scale is a few
// pixels at most.
int scaledSine(double scale, double angle)
{
    double sine = 0;
    if (closeSineOf(angle, sine)) {
        const double value = scale * sine;
        if (clearOfSteps(value))
            return static_cast<int>(value);
    }
    return offset(scale * std::sin(angle));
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

struct HillCloud {
    int offset;
    int base;
};
constexpr std::array<HillCloud, 5> kHillClouds{{{21, 17}, {41, 11}, {8, 27}, {56, 24}, {90, 20}}};

constexpr std::array<int, 13> kSeaweedRoots{2, 6, 9, 13, 17, 28, 36, 52, 67, 69, 73, 77, 82};
constexpr std::array<Colour, 4> kFishColours{0xFF9942, 0xFF7F8E, 0xFFCB53, 0xFF9071};

constexpr std::array<Colour, 6> kPlanetBands{0xFFB687, 0xFF9670, 0xF07477, 0xE96581, 0xB3457B, 0x854080};

// The orbit scene's planet bobs between these rows; each has its own still picture.
constexpr int kOrbitHighest = 22;
constexpr int kOrbitLowest = 24;

// The planet's centre row at a time.
int orbitCentre(double time)
{
    return 23 + scaledSine(1.6, 0.78 * time);
}

// For every pixel of a scene, the number of the last still layer that paints it; 0 where
// none does.
using Cover = std::array<std::uint8_t, kWidth * kHeight>;

// What stays the same in every frame of a scene: the picture its still layers paint, in
// order, and which of them painted each pixel last.
struct Backdrop {
    Frame picture{};
    Cover cover{};
    // The number of the last still layer; what a later layer paints always shows.
    int lastStill = 0;
};

// Paints a scene as a sequence of layers, each one either still (the same at every time)
// or moving. Only the moving layers cost anything per frame: a frame starts as the picture
// of the still layers, and each moving layer then paints, in order, only the pixels that
// no later still layer paints over. The still layers are painted once per scene.
class Canvas {
public:
    // Paints straight into the frame, as the primitives of a bare context do.
    Canvas(Frame& frame, double time)
        : m_frame(frame)
        , m_time(time)
    {
    }

    // Paints only the still layers, into the backdrop's picture and cover.
    explicit Canvas(Backdrop& backdrop)
        : m_frame(backdrop.picture)
        , m_pass(Pass::still)
        , m_record(&backdrop)
    {
    }

    // Paints only the moving layers, over a frame that holds the backdrop's picture.
    Canvas(Frame& frame, const Backdrop& backdrop, double time)
        : m_frame(frame)
        , m_time(time)
        , m_pass(Pass::moving)
        , m_cover(&backdrop.cover)
        , m_lastStill(backdrop.lastStill)
    {
    }

    // The planet's row matters to the orbit scene only, whose still layers follow it.
    void paintScene(MonitorScene scene, int planetRow);

    void set(int x, int y, Colour colour);
    void fill(int left, int right, int top, int bottom, Colour colour);
    void fillDisc(int cx, int cy, int radius, Colour colour);
    void fillSky(std::initializer_list<Colour> colours);
    void stars(int rows, int seed);
    void mound(int x, int base, Colour fillColour, Colour underside);
    // Paints column x from the top row down with the colours in turn, clipped to the frame.
    template <std::size_t count>
    void paintColumn(int x, int top, const std::array<Colour, count>& colours);

private:
    enum class Pass { every, still, moving };

    // Starts the next layer, and tells whether this pass paints it.
    bool still();
    bool moving();

    // Paints a rectangle that lies inside the frame, as far as the layer shows there.
    void fillClipped(int left, int right, int top, int bottom, Colour colour);

    void paintHills(int variant);
    void paintAquarium();
    void paintRailway();
    void paintSkyline();
    void paintAurora();
    void paintOrbit(int cy);

    Frame& m_frame;
    double m_time = 0;
    Pass m_pass = Pass::every;
    Backdrop* m_record = nullptr;
    const Cover* m_cover = nullptr;
    int m_lastStill = 0;
    int m_layer = 0;
    // Whether every pixel of the current layer shows: no still layer comes after it.
    bool m_showsWhole = true;
};

bool Canvas::still()
{
    ++m_layer;
    if (m_pass == Pass::still) {
        Q_ASSERT(m_layer <= 255);
        m_record->lastStill = m_layer;
    }
    return m_pass != Pass::moving;
}

bool Canvas::moving()
{
    ++m_layer;
    m_showsWhole = m_layer > m_lastStill;
    return m_pass != Pass::still;
}

void Canvas::set(int x, int y, Colour colour)
{
    if (x < 0 || x >= kWidth || y < 0 || y >= kHeight)
        return;
    fillClipped(x, x, y, y, colour);
}

void Canvas::fill(int left, int right, int top, int bottom, Colour colour)
{
    left = std::max(left, 0);
    right = std::min(right, kWidth - 1);
    top = std::max(top, 0);
    bottom = std::min(bottom, kHeight - 1);
    if (left > right || top > bottom)
        return;
    fillClipped(left, right, top, bottom, colour);
}

void Canvas::fillClipped(int left, int right, int top, int bottom, Colour colour)
{
    const int width = right - left + 1;
    const int first = top * kWidth + left;
    Colour* row = m_frame.data() + first;
    const int layer = m_layer;
    if (!m_showsWhole) {
        const std::uint8_t* cover = m_cover->data() + first;
        const int rows = bottom - top + 1;
        if (width == 1) {
            // Most moving shapes are drawn column by column.
            for (int y = 0; y < rows; ++y) {
                if (cover[y * kWidth] < layer)
                    row[y * kWidth] = colour;
            }
            return;
        }
        for (int y = 0; y < rows; ++y, row += kWidth, cover += kWidth) {
            for (int i = 0; i < width; ++i) {
                if (cover[i] < layer)
                    row[i] = colour;
            }
        }
        return;
    }
    for (int y = top; y <= bottom; ++y, row += kWidth)
        std::fill(row, row + width, colour);
    if (m_pass == Pass::still) {
        std::uint8_t* cover = m_record->cover.data() + first;
        for (int y = top; y <= bottom; ++y, cover += kWidth)
            std::fill(cover, cover + width, static_cast<std::uint8_t>(layer));
    }
}

template <std::size_t count>
void Canvas::paintColumn(int x, int top, const std::array<Colour, count>& colours)
{
    if (x < 0 || x >= kWidth)
        return;
    const int first = std::max(top, 0);
    const int end = std::min(top + static_cast<int>(count), kHeight);
    if (m_pass != Pass::moving) {
        for (int y = first; y < end; ++y)
            fillClipped(x, x, y, y, colours[static_cast<std::size_t>(y - top)]);
        return;
    }
    Colour* const pixels = m_frame.data();
    const std::uint8_t* const cover = m_cover->data();
    for (int y = first; y < end; ++y) {
        const int index = y * kWidth + x;
        if (m_showsWhole || cover[index] < m_layer)
            pixels[index] = colours[static_cast<std::size_t>(y - top)];
    }
}

void Canvas::fillDisc(int cx, int cy, int radius, Colour colour)
{
    for (int dy = -radius; dy <= radius; ++dy) {
        const int half = offset(std::sqrt(static_cast<double>(radius * radius - dy * dy)));
        fill(cx - half, cx + half, cy + dy, cy + dy, colour);
    }
}

void Canvas::fillSky(std::initializer_list<Colour> colours)
{
    const int count = static_cast<int>(colours.size());
    if (count == 0)
        return;
    for (int y = 0; y < kHeight; ++y)
        fill(0, kWidth - 1, y, y, colours.begin()[y * count / kHeight]);
}

void Canvas::stars(int rows, int seed)
{
    Q_ASSERT(rows > 0);
    if (rows <= 0)
        return;
    const double twinkle = 1.7 * m_time;
    for (int i = 0; i <= 48; ++i) {
        const int x = (i * (7 * i + 31) + seed) % 83;
        const int y = (3 * i * i + 17 * i + 7) % rows;
        // Only the side of -0.1 and of 0.48 the sine lies on matters.
        const double angle = 7.81 * i + twinkle;
        double s = 0;
        if (!closeSineOf(angle, s) || std::fabs(s + 0.1) <= kStepMargin || std::fabs(s - 0.48) <= kStepMargin)
            s = std::sin(angle);
        if (x >= 0 && y <= 47)
            set(x, y, s > -0.1 ? 0xFFF8CE : 0xA59DD7);
        if (i % 7 == 0 && s > 0.48) {
            fill(x - 1, x + 1, y, y, 0xFFEB97);
            fill(x, x, y - 1, y + 1, 0xFFF6D7);
        }
    }
}

void Canvas::mound(int x, int base, Colour fillColour, Colour underside)
{
    for (int j = 0; j < static_cast<int>(kMoundHeights.size()); ++j)
        fill(x + j, x + j, base - kMoundHeights[static_cast<std::size_t>(j)], base - 1, fillColour);
    fill(x + 3, x + 13, base, base, underside);
}

void Canvas::paintScene(MonitorScene scene, int planetRow)
{
    switch (scene) {
    case MonitorScene::meadow:
        paintHills(0);
        break;
    case MonitorScene::sunset:
        paintHills(1);
        break;
    case MonitorScene::starlight:
        paintHills(2);
        break;
    case MonitorScene::aquarium:
        paintAquarium();
        break;
    case MonitorScene::railway:
        paintRailway();
        break;
    case MonitorScene::skyline:
        paintSkyline();
        break;
    case MonitorScene::aurora:
        paintAurora();
        break;
    case MonitorScene::orbit:
        paintOrbit(planetRow);
        break;
    }
}

void Canvas::paintHills(int variant)
{
    Q_ASSERT(variant >= 0 && variant <= 2);
    variant = std::clamp(variant, 0, 2);
    const auto& p = kHillPalettes[static_cast<std::size_t>(variant)];
    const double t = m_time;

    if (still())
        fillSky({p[0], p[1], p[2], p[3], p[3]});

    if (variant == 2 && moving()) {
        stars(32, 0);
        // The shooting star's head and its tail, which trails up and to the right.
        const int n = rem(truncated(17 * t), 106);
        for (int k = 0; k <= 10; ++k) {
            const int m = n - k;
            const int x = 71 - n + k;
            if (x >= 0 && x <= 83 && m >= -9 && m <= 87)
                set(x, m / 2 + 4, k <= 3 ? 0xFFF0B5 : 0x9D9CD3);
        }
    }

    if (still()) {
        fillDisc(61, variant == 1 ? 23 : 13, 6, p[4]);
        if (variant == 2)
            fillDisc(64, 11, 5, p[1]); // cuts the moon down to a crescent
    }

    if (moving()) {
        for (int i = 0; i < static_cast<int>(kHillClouds.size()); ++i) {
            const HillCloud& cloud = kHillClouds[static_cast<std::size_t>(i)];
            const double speed = i % 2 == 0 ? 1.4 : 2.55;
            const int x = rem(truncated(speed * t) + cloud.offset, 104) - 17;
            mound(x, cloud.base, p[5], p[6]);
        }
    }

    if (still()) {
        for (int x = 0; x < kWidth; ++x) {
            for (int j = 0; j <= 2; ++j) {
                const double wave =
                    3.4 * std::sin(2.42 * j + 0.086 * x) + 1.94 * std::sin(3.81 * j + 0.16 * x);
                const int top = offset(wave) + 29 + 5 * j;
                fill(x, x, top, kHeight - 1, p[static_cast<std::size_t>(7 + j)]);
            }
        }

        for (int j = 0; j <= 25; ++j) {
            const int x = (5 + 13 * j) % 83;
            const int h = (5 * j + j / 7) % 6;
            if (j % 4 == 0)
                fill(x, x, 41 + h, std::min(43 + h, 47), p[8]);
            set(x, 42 + h, j % 3 == 0 ? p[5] : p[10]);
        }
    }

    if (moving()) {
        const std::int64_t flutter = truncated(2 * t);
        for (int k = 0; k <= 3; ++k) {
            const int x = rem(flutter + 21 * k + 12, 84);
            const int y = 28 + scaledSine(3, 1.9 * k + 1.7 * t);
            if (x >= 0)
                set(x, y, p[10]);
        }
    }
}

void Canvas::paintAquarium()
{
    const double t = m_time;

    if (still())
        fillSky({0x65DDD4, 0x42BDC4, 0x259DB4, 0x267EA4, 0x315D8D, 0x2E5276});

    // The glints on row 3 and the sand below row 40 never meet, so the glints can go as
    // one layer before all the sand.
    if (moving()) {
        const std::int64_t glint = truncated(5 * t);
        for (int x = 0; x < kWidth; ++x) {
            if (rem(x + glint, 17) < 8)
                set(x, 3, 0xBCFFED);
        }
    }
    if (still()) {
        for (int x = 0; x < kWidth; ++x) {
            const int top = 43 + offset(2 * std::sin(0.12 * x));
            fill(x, x, top, kHeight - 1, 0xF3C585);
        }
    }

    // Each stone goes over its own weed's foot and under the weeds that follow.
    for (int i = 0; i < static_cast<int>(kSeaweedRoots.size()); ++i) {
        const int root = kSeaweedRoots[static_cast<std::size_t>(i)];
        if (moving()) {
            const Colour stalk = i % 2 == 0 ? 0x4BC5A1 : 0x3B9285;
            const int steps = ((7 * i) & 15) + 6;
            for (int r = 0; r <= steps; ++r) {
                const int xs = root + scaledSine(1.8, 0.33 * r + 0.92 * t + i);
                fill(xs, xs + 1, 42 - r, 43 - r, stalk);
                if (r % 5 == 1) {
                    const int xl = r % 2 == 1 ? xs + 1 : xs - 2;
                    fill(xl, xl + 2, 41 - r, 42 - r, 0x89DB9C);
                }
            }
        }
        if (still())
            fillDisc(root, 43 + i % 3, 1 + i % 3, i % 2 == 0 ? 0x6B8091 : 0xB48480);
    }

    if (!moving())
        return;

    for (int k = 0; k <= 11; ++k) {
        const int x = 17 + (23 * k % 59) + scaledSine(1.6, k + 2 * t);
        const std::int64_t rise = truncated(((k & 3) | 4) * t) + 11 * k;
        const int y = 41 - rem(rise, 41);
        set(x, y, 0xC1FFFD);
        if (k % 3 == 0) {
            set(x + 2, y, 0x79DEDA);
            set(x + 1, y - 1, 0xDDFFFF);
            set(x + 1, y + 1, 0x8AECE1);
        }
    }

    const int wag = scaledSine(1.4, 5 * t);
    for (int f = 0; f < static_cast<int>(kFishColours.size()); ++f) {
        const Colour body = kFishColours[static_cast<std::size_t>(f)];
        const int m = rem(truncated((2 * f + 6) * t) + 24 * f + 22, 112);
        const bool swimsRight = f % 2 == 0;
        const int cx = swimsRight ? m - 13 : 96 - m;
        const int d = swimsRight ? 1 : -1;
        const int cy = 10 + 7 * f + scaledSine(2, 2 * f + 1.3 * t);

        for (int j = 0; j <= 3; ++j) {
            const int column = cx - (5 + j) * d;
            fill(column, column, cy - j, cy + j, body);
        }
        fill(cx - 8 * d, cx - 8 * d, cy - 2 + wag, cy + 2 + wag, 0xFFDFAD);
        fill(cx - 5, cx + 5, cy - 2, cy + 2, body);
        fill(cx - 3, cx + 3, cy - 3, cy + 3, body);
        fill(cx - 2 * d, cx - 2 * d + 1, cy - 3, cy + 3, 0xFFF2CE);
        fill(cx + 3 * d, cx + 3 * d, cy - 1, cy, 0x373553);
        set(cx + 4 * d, cy, 0x2C3447);
        fill(cx, cx + 1, cy + 1, cy + 1, 0xFF7151);
    }
}

void Canvas::paintRailway()
{
    const double t = m_time;

    if (still()) {
        fillSky({0x6CBDE7, 0x95D6EA, 0xB7E4E7, 0x5DBDD2, 0x3D9EC0, 0x74CDC9});
        fillDisc(20, 10, 6, 0xFFEFAD);
    }

    if (moving()) {
        const std::int64_t drift = truncated(2 * t);
        constexpr std::array<HillCloud, 4> kClouds{{{0, 12}, {29, 18}, {58, 12}, {87, 18}}};
        for (const HillCloud& cloud : kClouds)
            mound(rem(drift + cloud.offset + 15, 108) - 18, cloud.base, 0xFFF8E3, 0xEFDFDB);
    }

    if (still()) {
        for (int x = 0; x < kWidth; ++x)
            fill(x, x, 23 + offset(3 * std::sin(0.148 * x)), 28, 0x72A6B5);
    }

    if (moving()) {
        const std::int64_t shimmer = truncated(5 * t);
        for (int k = 0; k <= 22; ++k) {
            const int x = rem(47 * k + shimmer, 84);
            const int row = 30 + 7 * k % 12;
            fill(x, x + 2, row, row, 0xA4EDF1);
        }
    }

    if (still()) {
        fill(0, kWidth - 1, 39, 41, 0x79494B);
        for (int p = 0; p <= 5; ++p)
            fill(16 * p, 16 * p + 2, 41, 47, 0x633F52);
    }

    if (moving()) {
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
    }

    if (still()) {
        for (int b = 0; b <= 24; ++b)
            fillDisc(4 * b, 47, 2 + b % 3, b % 3 == 1 ? 0x68AE68 : 0x36806B);

        for (const int x : {9, 76}) {
            fill(x, x, 18, 42, 0x534055);
            fill(x - 2, x + 2, 19, 19, 0x534055);
        }
        fill(0, kWidth - 1, 21, 21, 0x645963);
    }
}

void Canvas::paintSkyline()
{
    const double t = m_time;

    if (still()) {
        fillSky({0x242053, 0x342B67, 0x51407E, 0xB06BA0, 0x824889});

        for (int b = 0; b <= 15; ++b) {
            const int h = 17 * b % 18;
            fill(6 * b - 2, 6 * b + 3, h + 5, 40, b % 2 == 0 ? 0x4C3E7F : 0x605398);
            fill(6 * b, 6 * b, h + 2, h + 4, 0x7D71B4);
        }

        constexpr std::array<Colour, 3> kBuildingColours{0x302346, 0x3C305F, 0x2D3263};
        for (int k = 0; k <= 9; ++k) {
            const int top = ((7 * k) & 15) + 12;
            const int left = 9 * k - 2;
            const int right = 9 * k + 6;
            fill(left, right, top, 39, kBuildingColours[static_cast<std::size_t>(k % 3)]);
            fill(left, right, top, top, 0xE390BE);
            for (int r = 0; r <= 4; ++r) {
                const int row = top + 3 + 4 * r;
                if (row > 37)
                    continue;
                for (int c = 0; c <= 1; ++c) {
                    const int n = 3 * k + r + c;
                    if (n % 5 == 0)
                        continue; // a dark window
                    fill(9 * k + 3 * c, 9 * k + 3 * c + 1, row, row + 1, n % 2 == 0 ? 0xFFCB8A : 0x7CE7E5);
                }
            }
            if (k % 3 == 0) {
                fill(9 * k - 2, 9 * k, top - 1, top + 7, 0xFF6797);
                fill(9 * k - 1, 9 * k - 1, top, top + 5, 0xFFDFAD);
            }
        }

        fill(0, kWidth - 1, 39, kHeight - 1, 0x382849);
    }

    if (!moving())
        return;

    const std::int64_t drift = truncated(2 * t);
    for (int r = 0; r <= 30; ++r) {
        const int x = rem(19 * r + drift, 84);
        const int row = 40 + ((3 * r) & 7);
        fill(x, x + 2 + (r & 3), row, row, r % 2 == 0 ? 0xAB588E : 0x547DB3);
    }

    for (int c = 0; c <= 67; ++c) {
        const int q = c % 3;
        const int y = rem(truncated((18 + 7 * q) * t) + 19 * c, 48);
        const int x = (92 + 31 * c - y / 6) % 84;
        fill(x, x, y, y + q, q == 0 ? 0x86A5D4 : 0x706FA9);
    }
}

void Canvas::paintAurora()
{
    const double t = m_time;

    if (still())
        fillSky({0x182353, 0x1A3563, 0x364E85, 0x645D94, 0x324986, 0x17395C});

    // Column by column the light goes under the column's fir and shore, but over what the
    // previous fir's arm left in this column.
    for (int x = 0; x < kWidth; ++x) {
        if (moving()) {
            const double angleA = x / 13.0 + 0.6 * t;
            const double angleB = x / 7.0 - 0.4 * t;
            double a = 0;
            double b = 0;
            int c = 0;
            int depth = 0;
            if (closeSineOf(angleA, a) && closeSineOf(angleB, b) && clearOfSteps(5 * a + 3 * b) &&
                clearOfSteps(2 * b)) {
                c = static_cast<int>(5 * a + 3 * b) + 14;
                depth = static_cast<int>(2 * b);
            } else {
                a = std::sin(angleA);
                b = std::sin(angleB);
                c = offset(5 * a + 3 * b) + 14;
                depth = offset(2 * b);
            }
            // The bands overlap, so they are painted into a strip of the rows c - 8..c + 4
            // first, and the frame takes each of those pixels once. The bright band ends
            // between rows c and c + 4, as the depth is a truncated double sine.
            Q_ASSERT(depth >= -2 && depth <= 2);
            std::array<Colour, 13> strip;
            const auto stripRow = [&](int row) { return strip.begin() + (row - (c - 8)); };
            std::fill(stripRow(c - 8), stripRow(c + 1), 0x2C668A);
            std::fill(stripRow(c - 4), stripRow(c + 5), 0x45ADB0);
            std::fill(stripRow(c), stripRow(c + depth + 3), 0x84EDD5);
            if (x % 4 == 1)
                std::fill(stripRow(c - 1), stripRow(c + 2), 0xC3FFDB);
            paintColumn(x, c - 8, strip);
        }
        if (still()) {
            const int h = offset(2 * std::sin(0.25 * x)) + 29;
            fill(x, x, h, 36, 0x192E53);
            if (x % 5 == 1) {
                fill(x, x, h - 3, h, 0x182549);
                fill(x - 1, x + 1, h - 1, h + 1, 0x182549);
            }
            set(x, 36, 0x57A8C0);
        }
    }

    if (!moving())
        return;

    stars(20, 0);

    // The dashes wrap after 86 columns, so the ones starting at 84 and 85 are unseen.
    const std::int64_t drift = truncated(3 * t);
    for (int r = 0; r <= 31; ++r) {
        const int x = rem(29 * r + drift, 86);
        const int row = 37 + r % 11;
        fill(x, x + 2 + (r & 3), row, row, r % 3 == 0 ? 0x68CEC3 : 0x497DA3);
    }
}

void Canvas::paintOrbit(int cy)
{
    const double t = m_time;
    constexpr double kPi = std::numbers::pi;

    if (still())
        fillSky({0x241942, 0x291D56, 0x382160, 0x482366, 0x583777, 0x684C9B});

    if (moving())
        stars(47, 9);

    if (still()) {
        fillDisc(69, 9, 4, 0x9BDDE4);
        fillDisc(71, 10, 3, 0x6499C0);

        // The ring is split at the planet: the back half goes under it, the front half over it.
        for (int i = 0; i <= 99; ++i) {
            const double a = i * kPi / 100;
            const int x = 38 + offset(24 * std::cos(a));
            const int y = cy - offset(6 * std::cos(a) + 5 * std::sin(a));
            fillDisc(x, y, 1, 0xB68ACE);
        }

        for (int dy = -13; dy <= 13; ++dy) {
            const int half = offset(std::sqrt(static_cast<double>(169 - dy * dy)));
            const int row = cy + dy;
            fill(38 - half, 38 + half, row, row,
                 kPlanetBands[static_cast<std::size_t>(std::min((dy + 13) / 5, 5))]);
            if (dy <= 0)
                fill(38 - half, 39 - half, row, row, 0xFFDAA6);
        }

        for (int i = 0; i <= 100; ++i) {
            const double a = i * kPi / 100;
            const int x = 38 + offset(24 * std::cos(a));
            const int y = cy + offset(6 * std::sin(a) - 6 * std::cos(a));
            fillDisc(x, y, 1, 0xFFD88F);
        }
    }

    if (moving()) {
        const double moon = 0.7 * t;
        const int mx = 38 + offset(30 * std::cos(moon));
        const int my = cy + offset(15 * std::sin(moon) - 7 * std::cos(moon));
        fillDisc(mx, my, 3, 0xFBF6DE);
        fillDisc(mx + 1, my + 1, 2, 0xABADCD);
    }
}

// Paints a backdrop once, on first use, whichever thread asks first.
template <MonitorScene scene, int planetRow = 0>
const Backdrop& keptBackdrop()
{
    static const Backdrop backdrop = [] {
        Backdrop made;
        Canvas(made).paintScene(scene, planetRow);
        return made;
    }();
    return backdrop;
}

const Backdrop& backdropOf(MonitorScene scene, int planetRow)
{
    switch (scene) {
    case MonitorScene::meadow:
        return keptBackdrop<MonitorScene::meadow>();
    case MonitorScene::sunset:
        return keptBackdrop<MonitorScene::sunset>();
    case MonitorScene::starlight:
        return keptBackdrop<MonitorScene::starlight>();
    case MonitorScene::aquarium:
        return keptBackdrop<MonitorScene::aquarium>();
    case MonitorScene::railway:
        return keptBackdrop<MonitorScene::railway>();
    case MonitorScene::skyline:
        return keptBackdrop<MonitorScene::skyline>();
    case MonitorScene::aurora:
        return keptBackdrop<MonitorScene::aurora>();
    case MonitorScene::orbit:
        break;
    }
    static_assert(kOrbitLowest - kOrbitHighest == 2);
    Q_ASSERT(planetRow >= kOrbitHighest && planetRow <= kOrbitLowest);
    if (planetRow <= kOrbitHighest)
        return keptBackdrop<MonitorScene::orbit, kOrbitHighest>();
    if (planetRow >= kOrbitLowest)
        return keptBackdrop<MonitorScene::orbit, kOrbitLowest>();
    return keptBackdrop<MonitorScene::orbit, kOrbitHighest + 1>();
}

} // namespace

ScreenPixels::Frame ScreenPixels::paint(MonitorScene scene, double time)
{
    Frame frame; // every word is painted
    paint(scene, time, frame);
    return frame;
}

void ScreenPixels::paint(MonitorScene scene, double time, Frame& frame)
{
    const double t = std::isfinite(time) ? time : 0;
    const int planetRow = scene == MonitorScene::orbit ? orbitCentre(t) : 0;
    const Backdrop& backdrop = backdropOf(scene, planetRow);
    frame = backdrop.picture;
    Canvas(frame, backdrop, t).paintScene(scene, planetRow);
}

QImage ScreenPixels::image(const Frame& frame)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    // Qt expects the ignored byte of an RGB32 pixel to be 0xFF; the frame's top byte is
    // meaningless, so it is replaced rather than copied. Qt pads rows to whole 32-bit words
    // only, so the rows of 32-bit pixels follow each other without a gap and are converted
    // as one run; the new image's memory is never the frame's.
    Q_ASSERT(image.bytesPerLine() == kWidth * static_cast<qsizetype>(sizeof(QRgb)));
    QRgb* const words = reinterpret_cast<QRgb*>(image.bits());
#pragma GCC ivdep
    for (std::size_t i = 0; i < frame.size(); ++i)
        words[i] = 0xFF000000u | (frame[i] & 0x00FFFFFFu);
    return image;
}

double ScreenPixels::sceneTime(Date date)
{
    if (!std::isfinite(date.sinceReference))
        return 0;
    const double t = std::fmod(date.sinceReference, kScenePeriod);
    if (t >= 0)
        return t;
    // A tiny negative remainder rounds up to the period itself, which is the next time 0.
    const double wrapped = t + kScenePeriod;
    return wrapped < kScenePeriod ? wrapped : 0;
}

void ScreenPixels::set(int x, int y, Colour colour) { Canvas(pixels, time).set(x, y, colour); }

void ScreenPixels::fill(int left, int right, int top, int bottom, Colour colour)
{
    Canvas(pixels, time).fill(left, right, top, bottom, colour);
}

void ScreenPixels::fillDisc(int cx, int cy, int radius, Colour colour)
{
    Canvas(pixels, time).fillDisc(cx, cy, radius, colour);
}

void ScreenPixels::fillSky(std::initializer_list<Colour> colours) { Canvas(pixels, time).fillSky(colours); }

void ScreenPixels::stars(int rows, int seed) { Canvas(pixels, time).stars(rows, seed); }

void ScreenPixels::mound(int x, int base, Colour fillColour, Colour underside)
{
    Canvas(pixels, time).mound(x, base, fillColour, underside);
}
