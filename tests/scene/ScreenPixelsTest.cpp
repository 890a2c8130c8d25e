/*
 * Tests the monitor's pixel painting from its smallest steps upward. Tables of listed pixels pin
 * the drawing primitives and chosen details of the scenes, then whole frames are compared with the
 * plainly painted ReferenceScreen and with stored images. Further tests cover the conversion of a
 * frame to a QImage, painting at extreme and non-finite times, and the mapping of a date to scene
 * time. Frames are compared as words of the form 0x00RRGGBB, and the helpers here turn a mismatch
 * into a position and two colours.
 */
#include "scene/ScreenPixels.h"

#include "GoldenFrame.h"
#include "ReferenceScreen.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

// A test name for a time: "t2015_83", "minus0_5", "t1e_300", "nan", "minusInf".
std::string timeName(const testing::TestParamInfo<double>& info)
{
    const double t = info.param;
    if (std::isnan(t))
        return "nan";
    if (std::isinf(t))
        return t > 0 ? "inf" : "minusInf";
    // GoogleTest takes only letters, digits and underscores in a name, so the sign is spelled out
    // and the other marks are replaced: 1e300 prints as 1e+300 and becomes t1e_300. With %g only
    // six digits remain, so 3599.999 is named t3600.
    char text[64];
    std::snprintf(text, sizeof text, "%g", std::fabs(t));
    std::string name = t < 0 ? "minus" : "t";
    for (const char* c = text; *c; ++c)
        name += (*c == '.' || *c == '+' || *c == '-') ? '_' : *c;
    return name;
}

} // namespace


namespace {

using Colour = std::uint32_t;

// The tables below write the edges as plain numbers, with 83 as the last column and 47 as the last
// row, so they have to be revised if the frame's size changes.
constexpr int kWidth = ScreenPixels::kWidth;
constexpr int kHeight = ScreenPixels::kHeight;

struct Pixel {
    int x;
    int y;
    Colour colour;
};

// Failing rows are reported by their name rather than as raw bytes.
template <typename Row>
    requires requires(const Row& row) { row.name; }
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the row
// types. The constraint keeps it away from types without a name.
void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name;
}

// Frames are stored row by row, so (83, 47) is word 47 * 84 + 83 = 4031, the last one. Nothing
// checks the range here; callers must pass a position inside the frame.
Colour at(const ScreenPixels::Frame& frame, int x, int y)
{
    return frame[static_cast<std::size_t>(y * kWidth + x)];
}

std::string describe(const Pixel& pixel)
{
    char text[40];
    std::snprintf(text, sizeof text, "(%d, %d) #%06X", pixel.x, pixel.y, pixel.colour);
    return text;
}

// A listed colour of 0 demands that the pixel is still black, which is how the tables mark the
// outside of a shape. A mismatch does not stop the loop, so one run reports every wrong pixel.
void expectPixels(const ScreenPixels::Frame& frame, const std::vector<Pixel>& pixels)
{
    for (const Pixel& pixel : pixels) {
        char actual[12];
        std::snprintf(actual, sizeof actual, "#%06X", at(frame, pixel.x, pixel.y));
        EXPECT_EQ(at(frame, pixel.x, pixel.y), pixel.colour) << describe(pixel) << " is " << actual;
    }
}

// Colours for the primitives; any distinct non-black words do.
constexpr Colour kA = 0x112233;
constexpr Colour kB = 0x445566;
constexpr Colour kC = 0x778899;
constexpr Colour kD = 0xAABBCC;
constexpr Colour kE = 0xDDEEFF;
constexpr Colour kF = 0x102030;

struct PrimitiveCase {
    const char* name;
    // Receives a context that no other row has drawn on.
    std::function<void(ScreenPixels&)> draw;
    std::vector<Pixel> pixels;
    // Every pixel not listed stays black.
    bool onlyThese;
};

class PrimitiveTest : public testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, WritesExactlyTheListedPixels)
{
    const PrimitiveCase& row = GetParam();
    ScreenPixels context;
    row.draw(context);
    expectPixels(context.pixels, row.pixels);
    if (!row.onlyThese)
        return;
    // The second pass looks for stray writes: each pixel missing from the list must still hold the
    // black of a new frame.
    std::vector<bool> listed(context.pixels.size(), false);
    for (const Pixel& pixel : row.pixels)
        listed[static_cast<std::size_t>(pixel.y * kWidth + pixel.x)] = true;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (!listed[static_cast<std::size_t>(y * kWidth + x)]) {
                EXPECT_EQ(at(context.pixels, x, y), 0u) << "(" << x << ", " << y << ")";
            }
        }
    }
}

// Fill includes both ends: columns -5 to 1 and rows 46 to 60 leave four pixels after clipping.
// Discs keep offsets with dx² + dy² up to the squared radius, so radius 6 has single tips because
// 1 + 36 exceeds 36. Five bands do not divide 48 rows evenly; they are 10, 10, 9, 10 and 9 rows
// high, which agrees with y * 5 / 48: row 28 gives 2 and row 29 gives 3. A mound is 16 columns
// wide, with its underside from column 3 to 13 on the base row.
INSTANTIATE_TEST_SUITE_P(
    Table, PrimitiveTest,
    testing::Values(
        PrimitiveCase{"NewFrameIsBlack", [](ScreenPixels&) {}, {}, true},
        PrimitiveCase{"SetOutsideTheFrameWritesNothing",
                      [](ScreenPixels& c) {
                          // Each call steps just past one edge. Checking only the word's index
                          // would not do: (84, 0) has index 84, which is the first pixel of row 1.
                          c.set(-1, 0, kA);
                          c.set(84, 0, kA);
                          c.set(0, -1, kA);
                          c.set(0, 48, kA);
                      },
                      {},
                      true},
        PrimitiveCase{"SetReachesTheLastPixel", [](ScreenPixels& c) { c.set(83, 47, kA); }, {{83, 47, kA}},
                      true},
        PrimitiveCase{"FillIsInclusiveAndClipped", [](ScreenPixels& c) { c.fill(-5, 1, 46, 60, kA); },
                      {{0, 46, kA}, {1, 46, kA}, {0, 47, kA}, {1, 47, kA}}, true},
        PrimitiveCase{"DiscOfRadiusOneInTheCorner", [](ScreenPixels& c) { c.fillDisc(0, 0, 1, kA); },
                      {{0, 0, kA}, {1, 0, kA}, {0, 1, kA}}, true},
        PrimitiveCase{"DiscOfRadiusOneIsAPlusSign", [](ScreenPixels& c) { c.fillDisc(10, 10, 1, kA); },
                      {{10, 9, kA}, {9, 10, kA}, {10, 10, kA}, {11, 10, kA}, {10, 11, kA}}, true},
        PrimitiveCase{"DiscOfRadiusSixIsThirteenAcrossWithSingleTips",
                      [](ScreenPixels& c) { c.fillDisc(20, 20, 6, kA); },
                      {{20, 14, kA}, {19, 14, 0}, {21, 14, 0}, {20, 13, 0},
                       {20, 26, kA}, {19, 26, 0}, {21, 26, 0}, {20, 27, 0},
                       {14, 20, kA}, {14, 19, 0}, {14, 21, 0}, {13, 20, 0},
                       {26, 20, kA}, {26, 19, 0}, {26, 21, 0}, {27, 20, 0}},
                      false},
        PrimitiveCase{"FiveSkyBands", [](ScreenPixels& c) { c.fillSky({kA, kB, kC, kD, kE}); },
                      {{0, 0, kA}, {83, 9, kA}, {0, 10, kB}, {83, 19, kB}, {0, 20, kC}, {83, 28, kC},
                       {0, 29, kD}, {83, 38, kD}, {0, 39, kE}, {83, 47, kE}},
                      false},
        PrimitiveCase{"SixSkyBandsOfEightRows", [](ScreenPixels& c) { c.fillSky({kA, kB, kC, kD, kE, kF}); },
                      {{0, 7, kA}, {83, 8, kB}, {0, 15, kB}, {83, 16, kC}, {0, 23, kC}, {83, 24, kD},
                       {0, 31, kD}, {83, 32, kE}, {0, 39, kE}, {83, 40, kF}, {0, 47, kF}},
                      false},
        PrimitiveCase{"CloudLeftOfTheFrameDrawsNothing", [](ScreenPixels& c) { c.mound(-17, 20, kA, kB); },
                      {}, true},
        PrimitiveCase{"CloudAtTheRightEdgeKeepsItsFirstFourColumns",
                      [](ScreenPixels& c) { c.mound(80, 20, kA, kB); },
                      {{80, 19, kA}, {81, 19, kA}, {82, 18, kA}, {82, 19, kA}, {83, 17, kA}, {83, 18, kA},
                       {83, 19, kA}, {83, 20, kB}},
                      true},
        PrimitiveCase{"CloudHasAFlatBottomAndADarkerMiddleStrip",
                      [](ScreenPixels& c) { c.mound(0, 10, kA, kB); },
                      {{0, 9, kA}, {0, 8, 0}, {7, 4, kA}, {7, 3, 0}, {9, 4, kA}, {10, 5, kA}, {10, 4, 0},
                       {15, 9, kA}, {15, 8, 0}, {16, 9, 0}, {2, 10, 0}, {3, 10, kB}, {13, 10, kB},
                       {14, 10, 0}},
                      false}),
    [](const testing::TestParamInfo<PrimitiveCase>& info) { return std::string(info.param.name); });

// A few telling pixels of one scene at one time, written as literal colours and so independent of
// the reference painter.
struct SceneExample {
    const char* name;
    MonitorScene scene;
    double time;
    std::vector<Pixel> pixels;
};

class SceneExampleTest : public testing::TestWithParam<SceneExample> {};

TEST_P(SceneExampleTest, PaintsTheListedPixels)
{
    const SceneExample& row = GetParam();
    expectPixels(ScreenPixels::paint(row.scene, row.time), row.pixels);
}

// Several rows pair a pixel of a shape with the background right beside it, such as cloud at (4,
// 16) and sky at (3, 16), so a shift by a single column or row fails. Where shapes overlap, the
// listed colour also fixes the painting order, as with the pole in front of the train.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneExampleTest,
    testing::Values(
        SceneExample{"MeadowTopLeftIsTheFirstSkyBand", MonitorScene::meadow, 0, {{0, 0, 0x55B4EC}}},
        // Each cloud's first column has height 1, on the row above its base; the column to
        // its left is sky.
        SceneExample{"MeadowCloudsStartAtTheirOffsetsAtTimeZero",
                     MonitorScene::meadow,
                     0,
                     {{4, 16, 0xFAFDF9}, {3, 16, 0x71C9F1}, {24, 10, 0xFAFDF9}, {23, 10, 0x71C9F1},
                      {39, 23, 0xFAFDF9}, {38, 23, 0x9FDAF3}, {73, 19, 0xFAFDF9}, {72, 19, 0x71C9F1},
                      // The cloud at -9 shows its last column at 6 and its underside up to 4.
                      {6, 26, 0xFAFDF9}, {7, 26, 0x9FDAF3}, {4, 27, 0xC2DFEB}, {5, 27, 0x9FDAF3}}},
        // trunc(1.4 * -1) = -1, and (-1 + 21) rem 104 - 17 = 3.
        SceneExample{"MeadowCloudDriftsBackBeforeTimeZero",
                     MonitorScene::meadow,
                     -1,
                     {{3, 16, 0xFAFDF9}, {2, 16, 0x71C9F1}}},
        // (-28 + 21) rem 104 = -7 keeps the sign, so the cloud is at -24, off the left edge,
        // and not at 80 as a floored remainder would put it.
        SceneExample{"NegativeRemainderKeepsItsSign", MonitorScene::meadow, -20, {{80, 16, 0x71C9F1}}},
        SceneExample{"MeadowButterfliesAtTimeZero",
                     MonitorScene::meadow,
                     0,
                     {{12, 28, 0xFFED91}, {33, 30, 0xFFED91}, {54, 27, 0xFFED91}, {75, 27, 0xFFED91}}},
        SceneExample{"MeadowSunIsHigh", MonitorScene::meadow, 0, {{61, 7, 0xFFE9A3}, {61, 6, 0x55B4EC}}},
        SceneExample{"SunsetSunIsLow", MonitorScene::sunset, 0, {{61, 17, 0xFFF6AC}, {61, 16, 0xE89ABB}}},
        SceneExample{"StarlightShootingStarAtTimeZero",
                     MonitorScene::starlight,
                     0,
                     {{71, 4, 0xFFF0B5}, {72, 4, 0xFFF0B5}, {73, 3, 0xFFF0B5}, {74, 3, 0xFFF0B5},
                      {75, 2, 0x9D9CD3}, {76, 2, 0x9D9CD3}, {77, 1, 0x9D9CD3}, {78, 1, 0x9D9CD3},
                      {79, 0, 0x9D9CD3}, {80, 0, 0x9D9CD3}}},
        SceneExample{"StarlightMoonCutReachesIntoTheTopBand", MonitorScene::starlight, 0,
                     {{64, 6, 0x343A8C}}},
        SceneExample{"AquariumFishZeroFacesRight",
                     MonitorScene::aquarium,
                     0,
                     {{7, 7, 0xFFF2CE}, {8, 13, 0xFFF2CE}, {12, 9, 0x373553}, {12, 10, 0x373553},
                      {13, 10, 0x2C3447}, {1, 8, 0xFFDFAD}, {1, 12, 0xFFDFAD}, {9, 11, 0xFF7151},
                      {10, 11, 0xFF7151}, {9, 10, 0xFF9942}}},
        SceneExample{"AquariumFishOneFacesLeftWithItsCheekOnTheSameSide",
                     MonitorScene::aquarium,
                     0,
                     {{52, 15, 0xFFF2CE}, {53, 19, 0xFFF2CE}, {47, 17, 0x373553}, {47, 18, 0x373553},
                      {46, 18, 0x2C3447}, {50, 19, 0xFF7151}, {51, 19, 0xFF7151}, {50, 18, 0xFF7F8E}}},
        // Car 0 spans columns -3..15; cars 1 and 2 are still left of the frame.
        SceneExample{"RailwayFrontCarEntersAtTimeZero",
                     MonitorScene::railway,
                     0,
                     {{0, 35, 0xE35D45}, {15, 35, 0xE35D45}, {16, 35, 0x3D9EC0}, {14, 36, 0xFFEE9C},
                      {15, 31, 0xFFE5BB}, {13, 29, 0xFFEDBB}, {14, 29, 0x5DBDD2},
                      // The pole is painted over the train.
                      {9, 33, 0x534055}}},
        SceneExample{"SkylineFirstNeonSignShowsOnlyColumnZero",
                     MonitorScene::skyline,
                     0,
                     {{0, 10, 0x4C3E7F}, {0, 11, 0xFF6797}, {0, 15, 0xFF6797}, {0, 19, 0xFF6797},
                      {1, 12, 0xE390BE}}},
        // Window n = 0 of building 0 is dark; its neighbour n = 1 is lit (odd: cyan).
        SceneExample{"SkylineWindowsNumberedByFiveStayDark",
                     MonitorScene::skyline,
                     0,
                     {{1, 15, 0x302346}, {1, 16, 0x302346}, {3, 15, 0x7CE7E5}, {4, 16, 0x7CE7E5}}},
        // At time 0 the ring's back half would cross (38, 18) and its front half (38, 29).
        SceneExample{"OrbitRingPassesBehindTheTopAndInFrontOfTheBottom",
                     MonitorScene::orbit,
                     0,
                     {{38, 18, 0xFF9670}, {38, 29, 0xFFD88F}}}),
    [](const testing::TestParamInfo<SceneExample>& info) { return std::string(info.param.name); });

struct SurfaceDashes {
    const char* name;
    double time;
    // Row 3 from column 0: '#' a glint, '.' the top water band.
    const char* row;
};

class AquariumSurfaceTest : public testing::TestWithParam<SurfaceDashes> {};

// The row is turned into text so that a failure shows both dash patterns one above the other.
TEST_P(AquariumSurfaceTest, GlintsRunEightOnNineOff)
{
    const SurfaceDashes& dashes = GetParam();
    const ScreenPixels::Frame frame = ScreenPixels::paint(MonitorScene::aquarium, dashes.time);
    std::string actual;
    for (int x = 0; x < kWidth; ++x) {
        const Colour colour = at(frame, x, 3);
        // Any colour other than the two expected ones becomes a question mark, which no expected
        // row contains.
        actual += colour == 0xBCFFED ? '#' : colour == 0x65DDD4 ? '.' : '?';
    }
    EXPECT_EQ(actual, dashes.row);
}

// The rows fit the rule that column x glints while (x + 5 * time) rem 17 is below 8. At time 1
// columns 0 to 2 give 5, 6 and 7 and glint, and column 3 gives 8 and does not. At time -1 columns
// 0 to 4 give -5 to -1, which joins them to the dash in columns 5 to 12 as a run of 13.
INSTANTIATE_TEST_SUITE_P(
    Table, AquariumSurfaceTest,
    testing::Values(
        SurfaceDashes{"AtTimeZero", 0,
                      "########.........########.........########.........########.........########........"},
        SurfaceDashes{"MoveLeftFiveColumnsPerSecond", 1,
                      "###.........########.........########.........########.........########.........####"},
        // Before time 0 the remainders are negative, which counts as the lit part of a dash.
        SurfaceDashes{"BeforeTimeZeroNegativeRemaindersGlint", -1,
                      "#############.........########.........########.........########.........########..."}
    ),
    [](const testing::TestParamInfo<SurfaceDashes>& info) { return std::string(info.param.name); });

// The parameter is the scene time; the shore and the trees must look the same at every one of
// them.
class AuroraShoreTest : public testing::TestWithParam<double> {};

TEST_P(AuroraShoreTest, ShorelineRunsAcrossTheWholeWidth)
{
    const ScreenPixels::Frame frame = ScreenPixels::paint(MonitorScene::aurora, GetParam());
    for (int x = 0; x < kWidth; ++x)
        EXPECT_EQ(at(frame, x, 36), 0x57A8C0u) << x;
}

TEST_P(AuroraShoreTest, EveryFifthColumnHasAFirTree)
{
    const ScreenPixels::Frame frame = ScreenPixels::paint(MonitorScene::aurora, GetParam());
    // The whole column is counted, so a pixel in the fir colour anywhere in the sky or water would
    // upset the sum. Columns with remainder 0 or 2 lie beside a trunk, where the arms reach, and
    // are left unchecked.
    for (int x = 0; x < kWidth; ++x) {
        int fir = 0;
        for (int y = 0; y < kHeight; ++y)
            fir += at(frame, x, y) == 0x182549u ? 1 : 0;
        // The trunk is four rows plus the lowest row of the cross; the cross's arms reach
        // only the neighbouring columns.
        if (x % 5 == 1) {
            EXPECT_EQ(fir, 5) << x;
        } else if (x % 5 == 3 || x % 5 == 4) {
            EXPECT_EQ(fir, 0) << x;
        }
    }
}

// One instantiation runs both shore tests at each of the three times.
INSTANTIATE_TEST_SUITE_P(Times, AuroraShoreTest, testing::Values(0.0, 2015.83, -7.3), timeName);

// Where two frames first differ, as "(x, y) #RRGGBB instead of #RRGGBB"; nothing when they
// are equal.
std::optional<std::string> firstDifference(const ScreenPixels::Frame& painted, const ScreenPixels::Frame& expected)
{
    // The search goes row by row from the top left. Whole words are compared, top byte included,
    // and %06X sets only a least width, so a word such as 0xAB000001 is printed with all eight
    // digits.
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (at(painted, x, y) == at(expected, x, y))
                continue;
            char text[64];
            std::snprintf(text, sizeof text, "(%d, %d) #%06X instead of #%06X", x, y, at(painted, x, y),
                          at(expected, x, y));
            return text;
        }
    }
    return std::nullopt;
}

struct SceneAtTime {
    MonitorScene scene;
    double time;
};

// SceneAtTime has no name member, so the template above does not apply and the row is described by
// its scene and time.
void PrintTo(const SceneAtTime& row, std::ostream* out)
{
    *out << qPrintable(rawValue(row.scene)) << " at " << row.time;
}

// Whole seconds and the fractions of a face's frames, the last frames of the period, the
// period itself and the time after it, times before zero, and times so large that every
// moving term is clamped.
std::vector<SceneAtTime> everySceneAtSpreadTimes()
{
    const double times[] = {0.0, 0.125, 0.375, 0.5, 0.875, 1.0, 2.6, 7.3, 59.99, 61.25, 333.3, 1234.5, 2015.83,
                            3000.01, 3599.0, 3599.875, 3599.999, 3600.0, 3600.125, 7201.5, -0.125, -0.5, -17.75,
                            -3599.9, 1e6 + 0.375, 1e9, -1e12, 1e300, -1e300,
                            std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
    std::vector<SceneAtTime> rows;
    // Every scene is paired with every time, so a time added to the list costs one more frame per
    // scene in both tests that use these rows.
    for (MonitorScene scene : kAllMonitorScenes) {
        for (double time : times)
            rows.push_back({scene, time});
    }
    return rows;
}

class ReferenceFrameTest : public testing::TestWithParam<SceneAtTime> {};

TEST_P(ReferenceFrameTest, EqualsTheFramePaintedLayerByLayer)
{
    const SceneAtTime& row = GetParam();
    const ScreenPixels::Frame painted = ScreenPixels::paint(row.scene, row.time);
    const std::optional<std::string> difference =
        firstDifference(painted, ReferenceScreen::paint(row.scene, row.time));
    // The streamed part is evaluated only when the check fails, so the empty optional of two equal
    // frames is never dereferenced.
    EXPECT_FALSE(difference) << *difference;
}

INSTANTIATE_TEST_SUITE_P(
    Times, ReferenceFrameTest, testing::ValuesIn(everySceneAtSpreadTimes()),
    [](const testing::TestParamInfo<SceneAtTime>& info) {
        const double time = info.param.time;
        std::string name = rawValue(info.param.scene).toStdString() + "_";
        // Only NaN and the infinities go through timeName. Its six digits would name both 3599.999
        // and 3600 t3600, and GoogleTest requires the names within a suite to be unique.
        if (!std::isfinite(time))
            return name + timeName(testing::TestParamInfo<double>(time, info.index));
        // Enough digits to tell 3599.999 from 3600.
        char text[64];
        std::snprintf(text, sizeof text, "%.10g", std::fabs(time));
        name += time < 0 ? "minus" : "t";
        for (const char* c = text; *c; ++c)
            name += (*c == '.' || *c == '+' || *c == '-') ? '_' : *c;
        return name;
    });

TEST_P(ReferenceFrameTest, PaintedOverAKeptFrameLeavesNothingOfIt)
{
    const SceneAtTime& row = GetParam();
    ScreenPixels::Frame kept;
    // The filler has a top byte that no colour of a scene carries, so a pixel left unpainted, or
    // mixed with what was there, cannot pass for a painted one.
    kept.fill(0xAB000001);
    ScreenPixels::paint(row.scene, row.time, kept);
    const std::optional<std::string> difference = firstDifference(kept, ReferenceScreen::paint(row.scene, row.time));
    EXPECT_FALSE(difference) << *difference;
}

class ReferenceSweepTest : public testing::TestWithParam<MonitorScene> {};

// Every frame a face shows in the first and last two minutes of the period, and frames at
// scattered times in between, so each moving shape is seen entering, leaving and wrapping,
// and each truncated wave is seen on both sides of its steps.
TEST_P(ReferenceSweepTest, EveryFrameOfAStretchEqualsTheFramePaintedLayerByLayer)
{
    const MonitorScene scene = GetParam();
    std::vector<double> times;
    // Eight frames a second for 120 seconds make 960 steps at each end, from 0 to 119.875 and from
    // kScenePeriod - 120 to kScenePeriod - 0.125. Eighths are exact in binary, so no rounding
    // error builds up.
    for (int frame = 0; frame < 8 * 120; ++frame) {
        times.push_back(frame / 8.0);
        times.push_back(ScreenPixels::kScenePeriod - 120 + frame / 8.0);
    }
    // The seed is fixed, so the scattered times do not change from run to run.
    std::mt19937 random(20261227);
    std::uniform_real_distribution<double> anywhere(0, ScreenPixels::kScenePeriod);
    for (int k = 0; k < 1500; ++k)
        times.push_back(anywhere(random));

    for (const double time : times) {
        const std::optional<std::string> difference =
            firstDifference(ScreenPixels::paint(scene, time), ReferenceScreen::paint(scene, time));
        // The sweep stops at the first differing frame. One wrong layer would otherwise be
        // reported for up to 3420 frames.
        if (difference) {
            ADD_FAILURE() << "at time " << time << ": " << *difference;
            return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, ReferenceSweepTest, testing::ValuesIn(kAllMonitorScenes),
                         [](const testing::TestParamInfo<MonitorScene>& info) {
                             return rawValue(info.param).toStdString();
                         });

class GoldenFrameTest : public testing::TestWithParam<GoldenFrame> {};

TEST_P(GoldenFrameTest, MatchesTheFrozenPicturePixelForPixel)
{
    const GoldenFrame& golden = GetParam();
    const QString path = QStringLiteral(HEARTHNOOK_GOLDEN_DIR "/") + golden.fileName();
    // Converting to RGB32 makes pixel() return opaque words on both sides of the comparison. A
    // file that could not be loaded gives a null image, which stays null through the conversion
    // and is caught by the next check.
    const QImage stored = QImage(path).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(stored.isNull()) << qPrintable(path);
    // Checked before the loop, because pixel() must not be asked for a position outside the stored
    // image.
    ASSERT_EQ(stored.size(), QSize(kWidth, kHeight));

    const QImage painted = ScreenPixels::image(ScreenPixels::paint(golden.scene, golden.time));
    int differences = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (painted.pixel(x, y) == stored.pixel(x, y))
                continue;
            // The counter is raised for every differing pixel, but only the first is described;
            // the total appears in the final check.
            if (differences++ == 0) {
                ADD_FAILURE() << "first difference at (" << x << ", " << y << "): painted " << std::hex
                              << painted.pixel(x, y) << ", stored " << stored.pixel(x, y);
            }
        }
    }
    EXPECT_EQ(differences, 0);
}

INSTANTIATE_TEST_SUITE_P(Frames, GoldenFrameTest, testing::ValuesIn(GoldenFrame::all()),
                         [](const testing::TestParamInfo<GoldenFrame>& info) {
                             // Drops the last four characters of the file name, then replaces the
                             // marks that a test name may not contain.
                             std::string name = info.param.fileName().chopped(4).toStdString();
                             for (char& c : name) {
                                 if (c == '-' || c == '.')
                                     c = '_';
                             }
                             return name;
                         });

// The colour 0x55B4EC lies in memory as EC, B4, 55, 00, which holds on a little-endian machine.
// Reading it through QImage must give the same colour back as red 55, green B4 and blue EC.
TEST(ScreenPixelsImageTest, ReadsEachWordAsBlueGreenRedInMemory)
{
    const ScreenPixels::Frame frame = ScreenPixels::paint(MonitorScene::meadow, 0);
    unsigned char word[4];
    std::memcpy(word, frame.data(), sizeof word);
    EXPECT_EQ(word[0], 0xEC);
    EXPECT_EQ(word[1], 0xB4);
    EXPECT_EQ(word[2], 0x55);
    EXPECT_EQ(word[3], 0x00);

    const QImage image = ScreenPixels::image(frame);
    EXPECT_EQ(image.size(), QSize(kWidth, kHeight));
    EXPECT_FALSE(image.hasAlphaChannel());
    EXPECT_EQ(image.pixel(0, 0), qRgb(0x55, 0xB4, 0xEC));
}

TEST(ScreenPixelsImageTest, IgnoresTheTopByteAndKeepsEveryPixelOpaque)
{
    ScreenPixels context;
    // The filler's top byte AB must not come through as alpha: 0xAB123456 has to read as
    // 0xFF123456, and a word with top byte 00 has to be just as opaque.
    context.pixels.fill(0xAB123456);
    context.set(83, 47, 0x00FEDCBA);
    const QImage image = ScreenPixels::image(context.pixels);
    EXPECT_EQ(image.pixel(0, 0), 0xFF123456u);
    EXPECT_EQ(image.pixel(83, 47), 0xFFFEDCBAu);
    EXPECT_EQ(image.convertToFormat(QImage::Format_ARGB32).pixel(5, 5) >> 24, 0xFFu);
}

// Two different colours at (1, 0) and (0, 1) tell rows from columns; an image with the two swapped
// would exchange them.
TEST(ScreenPixelsImageTest, KeepsTheFramesRowOrder)
{
    ScreenPixels context;
    context.set(1, 0, 0x010203);
    context.set(0, 1, 0x040506);
    const QImage image = ScreenPixels::image(context.pixels);
    EXPECT_EQ(image.pixel(1, 0), qRgb(1, 2, 3));
    EXPECT_EQ(image.pixel(0, 1), qRgb(4, 5, 6));
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
}

// The other scenes are painted in between at another time, so anything kept from them would show
// when the first frame is asked for again.
TEST(ScreenPixelsTest, SameSceneAndTimeGiveTheSameFrameWhateverCameBefore)
{
    const ScreenPixels::Frame first = ScreenPixels::paint(MonitorScene::orbit, 812.375);
    for (MonitorScene scene : kAllMonitorScenes)
        (void)ScreenPixels::paint(scene, 99.5);
    EXPECT_EQ(ScreenPixels::paint(MonitorScene::orbit, 812.375), first);
}

class AnyTimeTest : public testing::TestWithParam<double> {};

TEST_P(AnyTimeTest, EverySceneCoversTheWholeFrame)
{
    for (MonitorScene scene : kAllMonitorScenes) {
        const ScreenPixels::Frame frame = ScreenPixels::paint(scene, GetParam());
        // Black is the colour of a new frame, so a zero word means a pixel that no layer covered.
        // The second count keeps the words in the form 0x00RRGGBB, which the comparisons of whole
        // words rely on.
        int black = 0;
        int withTopByte = 0;
        for (Colour word : frame) {
            black += word == 0 ? 1 : 0;
            withTopByte += (word >> 24) != 0 ? 1 : 0;
        }
        EXPECT_EQ(black, 0) << qPrintable(rawValue(scene));
        EXPECT_EQ(withTopByte, 0) << qPrintable(rawValue(scene));
    }
}

// The list runs from the smallest positive double to the largest of either sign, where a moving
// term turned into an integer without a limit would overflow.
INSTANTIATE_TEST_SUITE_P(Times, AnyTimeTest,
                         testing::Values(0.0, 3599.999, -0.5, -3599.9, 1e9, -1e12, 1e300, -1e300,
                                         std::numeric_limits<double>::max(),
                                         std::numeric_limits<double>::lowest(),
                                         std::numeric_limits<double>::denorm_min()),
                         timeName);

// NaN and both infinities have no place in a scene's course, so each must give the same frame as
// time 0 in every scene.
class NonFiniteTimeTest : public testing::TestWithParam<double> {};

TEST_P(NonFiniteTimeTest, PaintsTheStillFrame)
{
    for (MonitorScene scene : kAllMonitorScenes)
        EXPECT_EQ(ScreenPixels::paint(scene, GetParam()), ScreenPixels::paint(scene, 0))
            << qPrintable(rawValue(scene));
}

INSTANTIATE_TEST_SUITE_P(Times, NonFiniteTimeTest,
                         testing::Values(std::numeric_limits<double>::quiet_NaN(),
                                         std::numeric_limits<double>::infinity(),
                                         -std::numeric_limits<double>::infinity()),
                         timeName);

struct SceneTimeCase {
    const char* name;
    double sinceReference;
    double expected;
};

class SceneTimeTest : public testing::TestWithParam<SceneTimeCase> {};

TEST_P(SceneTimeTest, IsTheSecondsIntoTheHour)
{
    // Compared exactly rather than within a tolerance: the fractions in the table are halves and
    // quarters, which a double holds without rounding.
    EXPECT_EQ(ScreenPixels::sceneTime(Date{GetParam().sinceReference}), GetParam().expected);
}

// The result stays at or above 0 and below 3600: 7199.25 gives 3599.25, and -1 gives 3600 - 1 =
// 3599. The case of -1e-20 is the delicate one, since adding 3600 to it rounds to exactly 3600 in
// a double, which has to come out as 0. NaN and infinity also give 0.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneTimeTest,
    testing::Values(SceneTimeCase{"TheReferenceDate", 0, 0},
                    SceneTimeCase{"KeepsTheFraction", 1.5, 1.5},
                    SceneTimeCase{"FullHourStartsOver", 3600, 0},
                    SceneTimeCase{"LastInstantOfTheHour", 7199.25, 3599.25},
                    SceneTimeCase{"AYearLater", 31536012.25, 12.25},
                    // 2023-11-14 22:13:20.5 UTC: 13 minutes 20.5 seconds into the hour.
                    SceneTimeCase{"MinutesAndSecondsOfTheUtcHour",
                                  Date::fromUnix(1700000000.5).sinceReference, 800.5},
                    SceneTimeCase{"BeforeTheReferenceCountsBackFromTheHour", -1, 3599},
                    SceneTimeCase{"AWholeHourBeforeTheReference", -3600, 0},
                    SceneTimeCase{"TinyNegativeWrapsToZeroNotTheFullPeriod", -1e-20, 0},
                    SceneTimeCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), 0},
                    SceneTimeCase{"Infinity", std::numeric_limits<double>::infinity(), 0}),
    [](const testing::TestParamInfo<SceneTimeCase>& info) { return std::string(info.param.name); });

} // namespace
