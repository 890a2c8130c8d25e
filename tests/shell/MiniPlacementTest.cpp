/*
 * Checks where the mini desk's panel lands and what is stored about it. A layout holds a screen
 * number, a size and an anchor that runs from 0 at the left to 1 at the right and from 0 at the
 * bottom to 1 at the top; the panel stays 12 points inside the screen's usable area. Tests that
 * need a certain stored layout write it before launchMini(), since it is read on the way up. The
 * last tests turn to the window flags that let the panel float, pass clicks and leave the focus
 * alone.
 */
#include "MiniFixture.h"

#include <QWindow>

#include <ostream>

namespace {

class MiniPlacement : public MiniDeskFixture {};

TEST_F(MiniPlacement, TheFirstShowTakesTheStudiosScreenAndLaterShowsKeepIt)
{
    DesktopController& desktop = make();
    desktop.launch();
    // x 1700 lies on the side screen, which starts at 1440. The window learns of its new screen
    // through events, hence the wait.
    desktop.studioWindow()->move(1700, 100);
    ASSERT_TRUE(settle([&] { return desktop.studioWindow()->screen() == screen("Side"); }));
    desktop.showMini();
    EXPECT_EQ(desktop.layout().displayID, displayID(screen("Side")));
    EXPECT_EQ(panel().geometry(), QRect(2448, 508, 260, 280)) << "the bottom right corner of the side screen";

    desktop.showStudio();
    desktop.studioWindow()->move(200, 100);
    ASSERT_TRUE(settle([&] { return desktop.studioWindow()->screen() == screen("Main"); }));
    // The studio is on the main screen by now, but a layout that already names a screen wins over
    // the studio's.
    desktop.showMini();
    EXPECT_EQ(desktop.layout().displayID, displayID(screen("Side")));
    EXPECT_EQ(panel().geometry(), QRect(2448, 508, 260, 280));
}

struct CornerCase {
    const char* screen;
    MiniCorner corner;
    QPoint origin;
};

// GoogleTest finds this by argument-dependent lookup and prints it for a failing case, so it has
// to stay in the namespace of CornerCase.
void PrintTo(const CornerCase& c, std::ostream* out) { *out << c.screen << " " << rawValue(c.corner).toStdString(); }

class MiniCorners : public MiniDeskFixture, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(MiniCorners, SendsThePanelToTheCornerOfThatScreenAndStoresIt)
{
    const CornerCase& c = GetParam();
    DesktopController& desktop = launchMini();
    desktop.move(c.corner, screen(c.screen));
    EXPECT_EQ(panel().geometry(), QRect(c.origin, QSize(260, 280)));
    ASSERT_TRUE(storedLayout());
    EXPECT_EQ(storedLayout()->displayID, displayID(screen(c.screen)));
    EXPECT_EQ(storedLayout()->anchor, anchor(c.corner));
}

std::string cornerName(const ::testing::TestParamInfo<CornerCase>& info)
{
    // Indexed by the enum's value, so the order must match MiniCorner. Test names take only
    // letters, digits and underscores, hence plain words.
    static const char* const kCorners[] = {"TopLeft", "TopRight", "BottomLeft", "BottomRight"};
    return info.param.screen + std::string(kCorners[static_cast<int>(info.param.corner)]);
}

// The origins follow from the usable areas: Main is 1440 x 875 at (0, 0), Side 1280 x 800 at
// (1440, 0) and West 1024 x 768 at (-1024, 100). West's bottom right, for example, is 0 - 12 - 260
// = -272 and 868 - 12 - 280 = 576.
INSTANTIATE_TEST_SUITE_P(Screens, MiniCorners,
                         ::testing::Values(CornerCase{"Main", MiniCorner::topLeft, {12, 12}},
                                           CornerCase{"Main", MiniCorner::bottomRight, {1168, 583}},
                                           CornerCase{"Side", MiniCorner::topRight, {2448, 12}},
                                           CornerCase{"Side", MiniCorner::bottomLeft, {1452, 508}},
                                           CornerCase{"West", MiniCorner::topLeft, {-1012, 112}},
                                           CornerCase{"West", MiniCorner::bottomRight, {-272, 576}}),
                         cornerName);

TEST_F(MiniPlacement, AMissingScreenLeavesThePanelOnThePrimaryOneAndKeepsItsNumber)
{
    // No screen has this number. Anchor and size still count: [0,1] is the top left corner, and
    // width 200 comes with height 226.
    storeLayout(R"({"displayID":12345,"anchor":[0,1],"size":200})");
    launchMini();
    EXPECT_EQ(panel().geometry(), QRect(12, 12, 200, 226));
    ASSERT_TRUE(storedLayout());
    EXPECT_EQ(storedLayout()->displayID, 12345u) << "the panel goes back when the screen does";
}

TEST_F(MiniPlacement, AnUnreadableLayoutStartsMediumInTheBottomRightCorner)
{
    // A size of 300 is not accepted, and the whole layout falls with it: the anchor would have
    // meant the top left corner, and the screen number is replaced too.
    storeLayout(R"({"displayID":12345,"anchor":[0,1],"size":300})");
    DesktopController& desktop = launchMini();
    EXPECT_EQ(panel().geometry(), QRect(1168, 583, 260, 280));
    EXPECT_EQ(desktop.layout().displayID, displayID(screen("Main")));
}

TEST_F(MiniPlacement, StoredAnchorsOutOfRangeAreClampedUntilTheNextDrop)
{
    // For placing, x 5 counts as 1 and y -2 as 0, the bottom right corner. The layout in memory
    // keeps the raw values until the position is saved.
    storeLayout(R"({"anchor":[5,-2],"size":260})");
    DesktopController& desktop = launchMini();
    EXPECT_EQ(panel().geometry(), QRect(1168, 583, 260, 280));
    EXPECT_EQ(desktop.layout().anchor, QPointF(5, -2));
    desktop.savePanelPosition();
    EXPECT_EQ(storedLayout()->anchor, QPointF(1, 0));
}

TEST_F(MiniPlacement, HidingTheBarKeepsTheAnchoredEdge)
{
    DesktopController& desktop = launchMini();
    // Anchored at the bottom, the panel gives up height at its top: the top edge goes from 583 to
    // 629 while the bottom stays.
    const int bottom = panel().geometry().bottom();
    desktop.setControlsHidden(true);
    EXPECT_EQ(panel().height(), 234);
    EXPECT_EQ(panel().geometry().bottom(), bottom);
    EXPECT_EQ(m_defaults.storedBool(QString::fromLatin1(DesktopController::kControlsHiddenKey)), true);

    desktop.move(MiniCorner::topLeft, screen("Main"));
    // Anchored at the top this time, so the returning bar has to push the bottom edge down and
    // leave the origin alone.
    desktop.setControlsHidden(false);
    EXPECT_EQ(panel().geometry(), QRect(12, 12, 260, 280));
}

TEST_F(MiniPlacement, ScreenChangesPlaceThePanelAgain)
{
    DesktopController& desktop = launchMini();
    panel().move(700, 300);
    // Two notices in a row must still end in one correct placement, which may come a little later.
    desktop.screensChanged();
    desktop.screensChanged();
    EXPECT_TRUE(settle([&] { return panel().geometry() == QRect(1168, 583, 260, 280); }));
}

TEST_F(MiniPlacement, ClickThroughMakesTheWindowIgnoreInputUntilTheStudioShows)
{
    DesktopController& desktop = launchMini();
    // The same QWindow is read to the end, so switching click-through must not replace it with a
    // new one.
    QWindow* window = panel().windowHandle();
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->flags() & Qt::WindowTransparentForInput);
    desktop.setPassClicks(true);
    EXPECT_TRUE(window->flags() & Qt::WindowTransparentForInput);
    desktop.showStudio();
    EXPECT_FALSE(window->flags() & Qt::WindowTransparentForInput);
}

TEST_F(MiniPlacement, ThePanelFloatsWithoutTakingFocus)
{
    launchMini();
    const Qt::WindowFlags flags = panel().windowFlags();
    EXPECT_TRUE(flags & Qt::FramelessWindowHint);
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(flags & Qt::WindowDoesNotAcceptFocus);
    EXPECT_NE(panel().windowType(), Qt::Tool) << "some window managers hide tool windows of inactive programs";
    EXPECT_TRUE(panel().testAttribute(Qt::WA_ShowWithoutActivating));
}

} // namespace
