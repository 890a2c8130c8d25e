/*
 * Runs the desktop with a real GameView in its studio window and checks what only shows when the
 * two work together: sheets, the palette, an active scene and a window that goes away and comes
 * back. make() builds a controller whose studio content is the game screen, and the controller's
 * changed signal tells that screen whether its scene should be active. Tests then change the desk
 * with setDesk() or switch between studio and mini desk, and read the window or m_view. make() has
 * to come first, since both setDesk() and m_view depend on it.
 */
#include "MiniFixture.h"

#include "scene/Palette.h"
#include "shell/MiniOptions.h"
#include "shell/StudioWindow.h"
#include "studio/GameView.h"
#include "studio/PanelContent.h"
#include "workbench/WorkbenchProbe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMenu>

namespace {

// The desktop with the real game screen in its studio, wired the way the program wires it.
class StudioWindowTest : public MiniDeskFixture {
protected:
    // The fixture's desktop, with a studio content of its own.
    DesktopController& make()
    {
        // Starts from the fixture's services and replaces the studio content alone.
        DesktopController::Services services = desktopServices();
        services.studioContent = [this](DesktopController& desktop) {
            auto* view = new GameView(ViewServices{&desktop.game(), &m_clock, m_frames.get(), &m_random, nullptr, &m_art});
            const auto follow = [view, &desktop] { view->setSceneActive(StudioWindow::isSceneActive(desktop)); };
            // The view is the context of the connection, so the connection ends with the view and
            // follow never runs on a deleted one.
            QObject::connect(&desktop, &DesktopController::changed, view, follow);
            // The signal reports later changes only, so the state at the start has to be set by
            // hand.
            follow();
            m_view = view;
            return view;
        };
        m_desktop = std::make_unique<DesktopController>(services);
        return *m_desktop;
    }

    // Commits to the game of m_desktop, so make() must have run. As the lambda works on a copy,
    // the change takes hold through updateCurrent().
    void setDesk(const std::function<void(Desk&)>& change)
    {
        WorkbenchProbe::commit(m_desktop->game(), [&](Shelf& shelf) {
            Desk desk = shelf.current();
            change(desk);
            shelf.updateCurrent(desk);
        });
    }

    static QString pictureFolder()
    {
        // The macro must expand to a plain string literal, as QStringLiteral needs one. mkpath()
        // creates parent folders too and accepts a folder that already exists.
        const QString folder = QStringLiteral(HEARTHNOOK_STUDIO_PICTURES);
        QDir().mkpath(folder);
        return folder;
    }

    // Becomes null by itself when the view is deleted, so a test can tell a living game screen
    // from one that is gone.
    QPointer<GameView> m_view;
};

TEST_F(StudioWindowTest, ThePomodoroItemOfTheMiniDeskOpensTheFocusSheetWhichEscCloses)
{
    // Written before make(), so that launch() already finds it and starts with the mini desk.
    m_defaults.setBool(QString::fromLatin1(DesktopController::kShowMiniOnLaunchKey), true);
    DesktopController& desktop = make();
    desktop.launch();
    ASSERT_TRUE(desktop.mini());
    // A desk without timer or clock has no Pomodoro entry, so one of them is put there first.
    setDesk([](Desk& desk) { desk.setChoice(1, Decor::clock); });

    QMenu menu;
    MiniOptions::fill(menu, desktop);
    QAction* pomodoro = nullptr;
    for (QAction* action : menu.actions())
        if (action->text() == QStringLiteral("포모도로 설정"))
            pomodoro = action;
    ASSERT_NE(pomodoro, nullptr);
    pomodoro->trigger();
    drain();

    EXPECT_FALSE(desktop.mini());
    ASSERT_NE(desktop.studioWindow(), nullptr);
    EXPECT_TRUE(desktop.studioWindow()->isVisible());
    ASSERT_TRUE(m_view);
    PanelContent* sheet = m_view->panelContent();
    ASSERT_NE(sheet, nullptr) << "the studio draws the focus panel's sheet";
    EXPECT_EQ(sheet->panel(), Panel::focus);
    EXPECT_TRUE(sheet->isVisible());

    // While the sheet is open the mini desk cannot be shown.
    desktop.showMini();
    EXPECT_FALSE(desktop.mini());

    // Sent straight to the sheet, so the result does not depend on which window has the keyboard
    // focus.
    QTest::keyClick(sheet, Qt::Key_Escape);
    EXPECT_EQ(desktop.game().panel(), std::nullopt);
    // The same call had no effect while the sheet was open; that it works here shows the sheet was
    // what held the studio.
    desktop.showMini();
    EXPECT_TRUE(desktop.mini()) << "nothing holds the studio any more";
    EXPECT_TRUE(settle([&] { return !desktop.studioWindow()->isVisible(); }));
}

TEST_F(StudioWindowTest, TheStudioTurnsDarkAtNightOnly)
{
    DesktopController& desktop = make();
    desktop.showStudio();
    StudioWindow& studio = *desktop.studioWindow();
    ASSERT_EQ(desktop.game().currentDesk().mood, Mood::night) << "the starter desk";
    EXPECT_TRUE(studio.isDark()) << "dark from the start";

    setDesk([](Desk& desk) { desk.mood = Mood::sunset; });
    EXPECT_FALSE(studio.isDark());
    // Taken at sunset and compared with day at the end: the two light moods share one window
    // colour, and a night in between must not alter it.
    const QColor dayWindow = studio.palette().color(QPalette::Window);
    // lightness() runs from 0 to 255. The wide gap between 150 here and 100 for night keeps the
    // test from resting on exact shades.
    EXPECT_GT(dayWindow.lightness(), 150);
    setDesk([](Desk& desk) { desk.mood = Mood::day; });
    EXPECT_FALSE(studio.isDark());
    setDesk([](Desk& desk) { desk.mood = Mood::night; });
    EXPECT_TRUE(studio.isDark());
    EXPECT_LT(studio.palette().color(QPalette::Window).lightness(), 100);
    EXPECT_EQ(studio.palette().color(QPalette::WindowText), Palette::cream);

    // Qt hands a parent's palette down to its children, so the sheet needs its own to keep ink
    // text while the window's text is cream.
    desktop.game().setPanel(Panel::settings);
    ASSERT_NE(m_view->panelContent(), nullptr);
    EXPECT_EQ(m_view->panelContent()->palette().color(QPalette::WindowText), Palette::ink)
        << "the sheet stays light at night";
    desktop.game().closePanel();

    setDesk([](Desk& desk) { desk.mood = Mood::day; });
    EXPECT_FALSE(studio.isDark());
    EXPECT_EQ(studio.palette().color(QPalette::Window), dayWindow);
}

TEST_F(StudioWindowTest, TheTitleBarsShowMiniButtonIsNamedAndHinted)
{
    DesktopController& desktop = make();
    desktop.showStudio();
    auto* showMini = desktop.studioWindow()->findChild<QAbstractButton*>(QStringLiteral("showMini"));
    ASSERT_NE(showMini, nullptr);
    EXPECT_EQ(showMini->accessibleName(), QStringLiteral("미니 책상 띄우기"));
    EXPECT_EQ(showMini->accessibleDescription(), QStringLiteral("다른 앱 위에 책상과 타이머를 띄워요 (Ctrl+2)"));
    // The tooltip and the screen reader's description have to be one text, shortcut included.
    EXPECT_EQ(showMini->toolTip(), showMini->accessibleDescription());
    EXPECT_EQ(showMini->height(), 30);
}

TEST_F(StudioWindowTest, TheSceneIsActiveOnlyWhileTheStudioIsInUseAndSeen)
{
    DesktopController& desktop = make();
    desktop.showStudio();
    ASSERT_TRUE(m_view);
    EXPECT_TRUE(settle([&] { return desktop.visible(); }));
    EXPECT_TRUE(m_view->isSceneActive());

    desktop.showMini();
    ASSERT_TRUE(desktop.mini());
    // Read without waiting: the scene must have stopped by the time showMini() returns.
    EXPECT_FALSE(m_view->isSceneActive());
    desktop.showStudio();
    EXPECT_TRUE(settle([&] { return desktop.visible(); }));
    EXPECT_TRUE(m_view->isSceneActive());
}

// A studio put away gives back its native window and the shared image behind it; shown
// again, by the tray or after the mini desk, it is the same studio, drawn the same.
TEST_F(StudioWindowTest, AStudioPutAwayLetsGoOfItsNativeWindowAndComesBackAsItWas)
{
    DesktopController& desktop = make();
    desktop.showStudio();
    StudioWindow& studio = *desktop.studioWindow();
    studio.resize(460, 700);
    ASSERT_TRUE(settle([&] { return desktop.visible(); }));
    const QPointer<GameView> view = m_view;
    ASSERT_TRUE(view);
    const QRect place = studio.geometry();
    // Both rounds below compare with this one picture, so a difference that builds up from round
    // to round would show as well.
    const QImage before = studio.grab().toImage();

    // The first round closes the window itself, the second puts it away by showing the mini desk.
    for (const bool byMini : {false, true}) {
        SCOPED_TRACE(byMini ? "after the mini desk" : "after closing");
        if (byMini) {
            desktop.showMini();
            ASSERT_TRUE(desktop.mini());
        } else {
            EXPECT_TRUE(studio.close());
            EXPECT_TRUE(settle([&] { return !desktop.visible(); }));
        }
        // A null windowHandle() means the native window is gone while the StudioWindow object
        // lives on, which is why the reference stays valid.
        EXPECT_TRUE(settle([&] { return studio.windowHandle() == nullptr; }));

        desktop.showStudio();
        ASSERT_TRUE(settle([&] { return desktop.visible() && !desktop.mini(); }));
        ASSERT_NE(studio.windowHandle(), nullptr);
        EXPECT_EQ(desktop.studioWindow(), &studio);
        EXPECT_EQ(m_view, view) << "the game screen is the one made first";
        EXPECT_EQ(studio.geometry(), place);
        // Images are compared pixel by pixel, so a scene that had moved on in the meantime would
        // fail here.
        EXPECT_EQ(studio.grab().toImage(), before);
    }
}

// The name serves twice: in the test's name and in the file name of its picture.
struct WindowPicture {
    const char* name;
    int height;
    Mood mood;
};

class StudioPictureTest : public StudioWindowTest, public ::testing::WithParamInterface<WindowPicture> {};

// Only the height of the game screen and the saving are checked. How the window looks is left to
// whoever opens the picture.
TEST_P(StudioPictureTest, TheStudioWindowWithItsTitleBarAndGameScreen)
{
    const WindowPicture picture = GetParam();
    DesktopController& desktop = make();
    // Works before the studio is shown, because make() has already created the game.
    setDesk([&](Desk& desk) { desk.mood = picture.mood; });
    desktop.showStudio();
    StudioWindow& studio = *desktop.studioWindow();
    studio.resize(460, picture.height);
    // Lets the resize reach the game screen before its height is read; a window of 600 has to
    // leave it 556.
    QApplication::processEvents();
    ASSERT_TRUE(m_view);
    EXPECT_EQ(m_view->height(), picture.height - 44) << "the title bar takes 44 points";
    EXPECT_TRUE(studio.grab().save(pictureFolder() + QStringLiteral("/studio-%1.png").arg(QLatin1String(picture.name))));
}

INSTANTIATE_TEST_SUITE_P(Heights, StudioPictureTest,
                         ::testing::Values(WindowPicture{"600", 600, Mood::day}, WindowPicture{"650", 650, Mood::sunset},
                                           WindowPicture{"800", 800, Mood::day}, WindowPicture{"night", 760, Mood::night}),
                         [](const ::testing::TestParamInfo<WindowPicture>& info) {
                             // Gives names such as at600 and atnight.
                             return std::string("at") + info.param.name;
                         });

} // namespace
