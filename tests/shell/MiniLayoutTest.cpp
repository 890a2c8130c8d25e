/*
 * Checks how a MiniLayout turns an anchor, a size and a screen's visible rectangle into a panel
 * frame, how a dropped frame is turned back into an anchor, and how the layout survives its JSON
 * form. The two parameterised suites feed tables of cases through one assertion each, while the
 * plain tests chain frame, setAnchor and json on values built by the small helpers. The expected
 * numbers rest on a 12 pixel inset at the screen edges and on panel sizes that differ by 46 pixels
 * of height with and without the bar. No state is shared between tests.
 */
#include "shell/MiniCorner.h"
#include "shell/MiniLayout.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <ostream>

// Rectangles are in desktop coordinates: y grows downward, while the anchor's y counts up
// from the bottom edge.

namespace {

// Leaves displayID unset, which the JSON test for a layout without a display depends on.
MiniLayout layout(QPointF anchor, MiniSize size = MiniSize::medium)
{
    MiniLayout value;
    value.anchor = anchor;
    value.size = size;
    return value;
}

// Less the inset on both sides this leaves 1416 x 851, so a medium panel with the bar (260 x 280)
// can move by 1156 x 571.
const QRectF kLaptop(0, 0, 1440, 875);

struct FrameCase {
    const char* name;
    QPointF anchor;
    MiniSize size;
    bool controlsHidden;
    QRectF visible;
    QRectF expected;
};

// Googletest finds this overload through the argument's namespace, so a failing case shows its
// name instead of raw bytes.
void PrintTo(const FrameCase& c, std::ostream* out) { *out << c.name; }

class LayoutFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(LayoutFrame, PlacesThePanelInTheFreeSpace)
{
    const FrameCase& c = GetParam();
    EXPECT_EQ(layout(c.anchor, c.size).frame(c.visible, c.controlsHidden), c.expected);
}

// Passes through ordinary range comparisons unclamped, since each comparison with it is false; the
// last frame case covers it.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Bottom right as an example: x = 12 + 1156 = 1168 and y = 875 - 12 - 280 = 583. On the screen to
// the left the offset 2.5 is rounded to 3 before the origin is added, giving -1029 + 12 + 3 =
// -1014; rounding the sum -1014.5 away from zero would give -1015. On the too small screen the
// free space counts as 0, so the panel stays at the bottom left inset (y = 50 + 200 - 12 - 352 =
// -114) and sticks out at the top and right.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutFrame,
    ::testing::Values(
        FrameCase{"bottom right with the bar", {1, 0}, MiniSize::medium, false, kLaptop, {1168, 583, 260, 280}},
        FrameCase{"top left with the bar", {0, 1}, MiniSize::medium, false, kLaptop, {12, 12, 260, 280}},
        FrameCase{"top left without the bar", {0, 1}, MiniSize::medium, true, kLaptop, {12, 12, 260, 234}},
        FrameCase{"bottom left without the bar", {0, 0}, MiniSize::medium, true, kLaptop, {12, 629, 260, 234}},
        FrameCase{"small with the bar", {1, 1}, MiniSize::small, false, kLaptop, {1228, 12, 200, 226}},
        FrameCase{"large without the bar", {0, 0}, MiniSize::large, true, kLaptop, {12, 557, 340, 306}},
        // Free width 5 and free height 5: halves go away from zero, measured from the left
        // and from the bottom.
        FrameCase{"halves round away from zero", {0.5, 0.5}, MiniSize::medium, false, {0, 0, 289, 309},
                  {15, 14, 260, 280}},
        FrameCase{"a screen left of the primary one", {0.5, 0}, MiniSize::medium, false, {-1029, 100, 289, 800},
                  {-1014, 608, 260, 280}},
        FrameCase{"too small a screen keeps the inset corner", {1, 1}, MiniSize::large, false, {100, 50, 300, 200},
                  {112, -114, 340, 352}},
        FrameCase{"anchors beyond the edges are clamped", {4, -3}, MiniSize::medium, false, kLaptop,
                  {1168, 583, 260, 280}},
        FrameCase{"an anchor that is not a number counts as 0", {kNaN, kNaN}, MiniSize::medium, false, kLaptop,
                  {12, 583, 260, 280}}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so the others are replaced.
        // Two names differing only in such characters would collide.
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(MiniLayout, TheCornersAnchorToTheirEdges)
{
    // The origin is not at 0, so a frame that forgot to add it would fail: the right edge gives
    // 1440 + 1280 - 12 - 260 = 2448.
    const QRectF screen(1440, 0, 1280, 800);
    const auto frameAt = [&](MiniCorner corner) { return layout(anchor(corner)).frame(screen, false); };
    EXPECT_EQ(frameAt(MiniCorner::topLeft).topLeft(), QPointF(1452, 12));
    EXPECT_EQ(frameAt(MiniCorner::topRight).topLeft(), QPointF(2448, 12));
    EXPECT_EQ(frameAt(MiniCorner::bottomLeft).topLeft(), QPointF(1452, 508));
    EXPECT_EQ(frameAt(MiniCorner::bottomRight).topLeft(), QPointF(2448, 508));
}

TEST(MiniLayout, ADroppedPanelGivesItsRelativePlace)
{
    // Free space 1156 x 571 for a medium panel with the bar.
    MiniLayout dragged = layout({1, 0});
    dragged.displayID = 7;
    // Puts the panel a quarter of the free width from the left and three quarters of the free
    // height up from the bottom; the division by 4.0 and the fractional y of 154.75 show that
    // setAnchor does not round.
    dragged.setAnchor(QRectF(12 + 1156 / 4.0, 875 - 12 - 280 - 571 * 0.75, 260, 280), false, kLaptop);
    EXPECT_DOUBLE_EQ(dragged.anchor.x(), 0.25);
    EXPECT_DOUBLE_EQ(dragged.anchor.y(), 0.75);
    EXPECT_EQ(dragged.displayID, 7u) << "the screen is not the anchor's business";
    EXPECT_EQ(dragged.size, MiniSize::medium);

    // The same place, relatively, at another size and without the bar.
    MiniLayout resized = dragged;
    resized.size = MiniSize::large;
    // The free space is now 1076 x 545, so the offsets become 269 and 408.75, the latter rounded
    // to 409.
    const QRectF frame = resized.frame(kLaptop, true);
    EXPECT_EQ(frame.x(), 12 + std::round((1416 - 340) * 0.25));
    EXPECT_EQ(875 - 12 - frame.bottom(), std::round((851 - 306) * 0.75));
}

TEST(MiniLayout, DropsOutsideTheFreeSpaceAreClamped)
{
    MiniLayout value = layout({0.5, 0.5});
    value.setAnchor(QRectF(2000, 900, 260, 280), false, kLaptop);
    EXPECT_EQ(value.anchor, QPointF(1, 0)) << "beyond the right and below the bottom";
    value.setAnchor(QRectF(-300, -400, 260, 280), false, kLaptop);
    EXPECT_EQ(value.anchor, QPointF(0, 1));
}

TEST(MiniLayout, NoFreeSpaceStoresTheOrigin)
{
    // A large panel with the bar exceeds the 276 x 176 inside the insets, so there is no distance
    // to divide by; the old anchor is replaced by 0 on both axes rather than kept.
    MiniLayout value = layout({0.5, 0.5}, MiniSize::large);
    value.setAnchor(QRectF(150, 20, 340, 352), false, QRectF(100, 50, 300, 200));
    EXPECT_EQ(value.anchor, QPointF(0, 0));
}

TEST(MiniLayout, HidingTheBarKeepsTheAnchoredEdge)
{
    // With y at 0 the bottom stays at 863 and the height changes at the top, wherever the panel
    // stands horizontally.
    for (const QPointF anchor : {QPointF(1, 0), QPointF(0.3, 0)}) {
        const MiniLayout bottom = layout(anchor);
        EXPECT_EQ(bottom.frame(kLaptop, false).bottom(), bottom.frame(kLaptop, true).bottom());
    }
    const MiniLayout top = layout({0, 1});
    EXPECT_EQ(top.frame(kLaptop, false).top(), top.frame(kLaptop, true).top());
    EXPECT_EQ(top.frame(kLaptop, false).height() - top.frame(kLaptop, true).height(), MiniLayout::kControlsHeight);
}

TEST(MiniLayout, PlacingADroppedFrameAgainGivesThatFrame)
{
    for (const MiniSize size : kAllMiniSizes) {
        for (const bool hidden : {false, true}) {
            MiniLayout value = layout({0, 0}, size);
            const QSizeF panel = value.panelSize(hidden);
            // Whole coordinates matter here, because frame rounds its offsets: that absorbs the
            // division error of the anchor but would also shift a fractional drop. The position
            // lies within the free space for each size, so no clamping interferes.
            const QRectF dropped(QPointF(437, 251), panel);
            value.setAnchor(dropped, hidden, kLaptop);
            EXPECT_EQ(value.frame(kLaptop, hidden), dropped) << rawValue(size) << (hidden ? " hidden" : "");
        }
    }
}

// ---- the stored format ----

TEST(MiniLayoutJson, WritesTheDisplayOnlyWhenThereIsOne)
{
    const QJsonObject plain = QJsonDocument::fromJson(layout({1, 0}).json()).object();
    EXPECT_FALSE(plain.contains(QStringLiteral("displayID")));
    // The size is stored as the panel's width in pixels.
    EXPECT_EQ(plain.value(QStringLiteral("size")).toInt(), 260);
    const QJsonArray anchor = plain.value(QStringLiteral("anchor")).toArray();
    ASSERT_EQ(anchor.size(), 2);
    EXPECT_EQ(anchor[0].toDouble(), 1);
    EXPECT_EQ(anchor[1].toDouble(), 0);

    MiniLayout placed = layout({0.25, 0.75}, MiniSize::large);
    // The largest 32-bit value, too big for a signed int, so it is read back below as a double,
    // which holds it exactly.
    placed.displayID = 4294967295u;
    const QJsonObject stored = QJsonDocument::fromJson(placed.json()).object();
    EXPECT_EQ(stored.value(QStringLiteral("displayID")).toDouble(), 4294967295.0);
    EXPECT_EQ(MiniLayout::fromJson(placed.json()), placed);
}

struct StoredCase {
    const char* json;
    std::optional<MiniLayout> expected;
};

// An empty input gets a visible label, as it would otherwise print as nothing.
void PrintTo(const StoredCase& c, std::ostream* out) { *out << (*c.json ? c.json : "(empty)"); }

class MiniLayoutStored : public ::testing::TestWithParam<StoredCase> {};

TEST_P(MiniLayoutStored, ReadsOnlyAWholeValidValue)
{
    // Comparing optionals covers both outcomes: equal layouts, or nothing on both sides when the
    // input is refused.
    const StoredCase& c = GetParam();
    EXPECT_EQ(MiniLayout::fromJson(QByteArray(c.json)), c.expected) << c.json;
}

MiniLayout stored(std::optional<std::uint32_t> display, QPointF anchor, MiniSize size)
{
    MiniLayout value = layout(anchor, size);
    value.displayID = display;
    return value;
}

// A null displayID equals a missing one, and 340.0 passes as a whole number, while 260.5 and the
// unlisted width 300 are refused. Numbers in quotes are not converted, and 4294967296 is one past
// the 32-bit range. One bad field rejects the whole value instead of falling back to a default,
// and the last case is cut off before its closing brace.
INSTANTIATE_TEST_SUITE_P(
    Cases, MiniLayoutStored,
    ::testing::Values(
        StoredCase{R"({"anchor":[1,0],"size":260})", stored(std::nullopt, {1, 0}, MiniSize::medium)},
        StoredCase{R"({"displayID":null,"anchor":[0.5,0.25],"size":200})",
                   stored(std::nullopt, {0.5, 0.25}, MiniSize::small)},
        StoredCase{R"({"displayID":69733378,"anchor":[0,1],"size":340.0})", stored(69733378u, {0, 1}, MiniSize::large)},
        // Out of range anchors are read as they are; the frame clamps them.
        StoredCase{R"({"anchor":[-2,7.5],"size":260})", stored(std::nullopt, {-2, 7.5}, MiniSize::medium)},
        StoredCase{R"({"anchor":[1,0],"size":300})", std::nullopt},
        StoredCase{R"({"anchor":[1,0],"size":260.5})", std::nullopt},
        StoredCase{R"({"anchor":[1,0],"size":"260"})", std::nullopt},
        StoredCase{R"({"anchor":[1,0],"size":1e300})", std::nullopt},
        StoredCase{R"({"anchor":[1,0]})", std::nullopt},
        StoredCase{R"({"size":260})", std::nullopt},
        StoredCase{R"({"anchor":[1],"size":260})", std::nullopt},
        StoredCase{R"({"anchor":[1,0,0],"size":260})", std::nullopt},
        StoredCase{R"({"anchor":{"x":1,"y":0},"size":260})", std::nullopt},
        StoredCase{R"({"anchor":[1,"0"],"size":260})", std::nullopt},
        StoredCase{R"({"displayID":-1,"anchor":[1,0],"size":260})", std::nullopt},
        StoredCase{R"({"displayID":4294967296,"anchor":[1,0],"size":260})", std::nullopt},
        StoredCase{R"({"displayID":1.5,"anchor":[1,0],"size":260})", std::nullopt},
        StoredCase{R"({"displayID":"1","anchor":[1,0],"size":260})", std::nullopt},
        StoredCase{R"([1,0,260])", std::nullopt}, StoredCase{"", std::nullopt},
        StoredCase{R"({"anchor":[1,0],"size":260)", std::nullopt}));

} // namespace
