/*
 * Sends clicks to a small icon button and reads back its rendered pixels. The click cases run as a
 * parameterised suite over points in one fixed frame, while the drawing test measures alpha
 * through widgetPicture() and coverage(), first at rest and then held down. Each test builds its
 * own button, so no state carries over.
 */
#include "kit/PlainSymbolButton.h"

#include "WidgetPicture.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr QSize kFrame(28, 32);

struct ClickCase {
    const char* name;
    QPoint at;
};

class PlainSymbolButtonClick : public testing::TestWithParam<ClickCase> {};

// A bar's icons are small: the frame around the glyph, up to its corners, takes the click.
TEST_P(PlainSymbolButtonClick, TheWholeFrameTakesTheClick)
{
    PlainSymbolButton button(u"eye.slash", 15, kFrame);
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, GetParam().at);
    EXPECT_EQ(clicked.count(), 1);
}

// Pixels in the 28 by 32 frame run from (0, 0) to (27, 31), so the two corner cases are the
// outermost ones that can still hit.
INSTANTIATE_TEST_SUITE_P(Points, PlainSymbolButtonClick,
                         testing::Values(ClickCase{"Centre", {14, 16}}, ClickCase{"TopLeftCorner", {0, 0}},
                                         ClickCase{"BottomRightCorner", {27, 31}},
                                         ClickCase{"BesideTheGlyph", {1, 16}}),
                         [](const testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

TEST(PlainSymbolButton, DrawsTheSymbolCentredInItsFrameAndDimsItWhileHeldDown)
{
    PlainSymbolButton button(u"pip.exit", 15, kFrame);
    EXPECT_EQ(button.size(), kFrame);

    const Coverage up = coverage(widgetPicture(button));
    ASSERT_FALSE(up.box.isEmpty());
    EXPECT_EQ(up.strongest, 255);
    EXPECT_NEAR(QRectF(up.box).center().x(), kFrame.width() / 2.0, 1.5);
    EXPECT_NEAR(QRectF(up.box).center().y(), kFrame.height() / 2.0, 1.5);

    button.setDown(true);
    const Coverage down = coverage(widgetPicture(button));
    EXPECT_GT(down.strongest, 0);
    // The extra 1 leaves room for rounding when the opacity becomes an 8-bit alpha.
    EXPECT_LE(down.strongest, static_cast<int>(PlainSymbolButton::kPressedOpacity * 255) + 1);
}

} // namespace
