/*
 * Checks the figures that Layout derives from a screen size. The height picks a class with its
 * header, drawer and card, and the stage takes the rest. Desk and close-up widths follow from the
 * stage height until the given width caps them.
 */
#include "studio/Layout.h"

#include <gtest/gtest.h>

namespace {

struct Row {
    double height;
    Layout::HeightClass heightClass;
    double header;
    double stage;
    double drawer;
    double card;
};

class LayoutBands : public ::testing::TestWithParam<Row> {};

} // namespace

TEST_P(LayoutBands, FollowTheHeightAlone)
{
    const Row& row = GetParam();
    // Running each height at two widths shows that the width leaves the bands alone and enters
    // through the stage frame, which is inset by 12 at either side.
    for (double width : {420.0, 620.0}) {
        const Layout layout(QSizeF(width, row.height));
        EXPECT_EQ(layout.heightClass(), row.heightClass) << row.height;
        EXPECT_DOUBLE_EQ(layout.headerHeight(), row.header) << row.height;
        EXPECT_NEAR(layout.stageHeight(), row.stage, 1e-9) << row.height;
        EXPECT_NEAR(layout.drawerHeight(), row.drawer, 1e-9) << row.height;
        EXPECT_NEAR(layout.cardHeight(), row.card, 1e-9) << row.height;
        EXPECT_EQ(layout.stageFrame(), QRectF(12, row.header, width - 24, row.stage));
    }
}

// The stage is the height less header and drawer: 556 - 45 - 255 = 256. Rows stand on both sides
// of the borders at 620 and 705. At 300 nothing would remain, so the stage is held at 135.
INSTANTIATE_TEST_SUITE_P(
    Heights, LayoutBands,
    ::testing::Values(Row{556, Layout::HeightClass::compact, 45, 256, 255, 110},
                      Row{619, Layout::HeightClass::compact, 45, 319, 255, 110},
                      Row{619.9, Layout::HeightClass::compact, 45, 319.9, 255, 110},
                      Row{620, Layout::HeightClass::medium, 50, 279, 291, 125},
                      Row{704, Layout::HeightClass::medium, 50, 363, 291, 125},
                      Row{704.9, Layout::HeightClass::medium, 50, 363.9, 291, 125},
                      Row{705, Layout::HeightClass::tall, 58, 323, 324, 126},
                      Row{800, Layout::HeightClass::tall, 58, 800 - 58 - 360.8, 360.8, 162.8},
                      Row{1006, Layout::HeightClass::tall, 58, 564, 384, 186},
                      Row{300, Layout::HeightClass::compact, 45, 135, 255, 110}));

TEST(Layout, DeskAndCloseUpAreCappedByTheWidth)
{
    const Layout smallest(QSizeF(420, 556));
    EXPECT_NEAR(smallest.deskWidth(420), (256 - 14) / 0.9, 1e-9);
    EXPECT_NEAR(smallest.sceneWidth(420), 256 * 1.022, 1e-9);
    EXPECT_DOUBLE_EQ(smallest.deskWidth(200), 190);

    const Layout largest(QSizeF(600, 1006));
    // The width caps the desk at itself less 10 (600 gives 590) and the close-up at itself plus 20
    // (500 gives 520).
    EXPECT_DOUBLE_EQ(largest.deskWidth(600), 590) << "the width binds below 616.7";
    EXPECT_NEAR(largest.deskWidth(700), (564 - 18) / 0.9, 1e-9);
    EXPECT_DOUBLE_EQ(largest.sceneWidth(500), 520);

    const Layout cramped(QSizeF(420, 300));
    EXPECT_NEAR(cramped.deskWidth(1000), (135 - 14) / 0.9, 1e-9);
    EXPECT_NEAR(cramped.sceneWidth(1000), 137.97, 1e-9);
    // 400 - 45 - 255 leaves 100, which is still under the floor of 135, so the desk is as wide as
    // on the 300-high screen.
    EXPECT_NEAR(Layout(QSizeF(420, 400)).deskWidth(1000), (135 - 14) / 0.9, 1e-9);
}
