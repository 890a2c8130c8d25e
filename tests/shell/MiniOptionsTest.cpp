/*
 * Drives the mini desk's options from outside and checks that menus, settings window and panel
 * stay in step with one DesktopController. A test starts a desktop through the fixture, fills a
 * menu or opens the settings window, triggers an entry and then reads the controller, the panel's
 * geometry or the stored values. Titles and check marks in a menu belong to the moment it was
 * filled, so after a change a test fills it again before reading them. The settings window is
 * different: its controls are expected to follow the controller while it stays open.
 */
#include "MiniFixture.h"

#include "shell/DesktopMenu.h"
#include "shell/DesktopSettings.h"
#include "shell/MiniDeskBar.h"
#include "shell/MiniOptions.h"
#include "shell/MiniSettingsWindow.h"
#include "shell/StudioWindow.h"
#include "workbench/WorkbenchProbe.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QMenu>
#include <QWindow>

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::Contains;
using testing::Not;

namespace {

class MiniOptionsMenu : public MiniDeskFixture {
protected:
    // Flattens a menu into its titles, with a dash for each separator, so that a single
    // ElementsAre checks entries, order and grouping together.
    static QStringList titles(const QMenu& menu)
    {
        QStringList list;
        for (QAction* action : menu.actions())
            list << (action->isSeparator() ? QStringLiteral("—") : action->text());
        return list;
    }

    // Returns the first entry with exactly this title. When there is none, ADD_FAILURE marks the
    // test as failed but lets it run on, so the caller gets null.
    static QAction* item(const QMenu& menu, const QString& title)
    {
        for (QAction* action : menu.actions())
            if (action->text() == title)
                return action;
        ADD_FAILURE() << "no item " << title.toStdString();
        return nullptr;
    }

    // Null when the title is not found and also when the entry has no submenu. Tests dereference
    // the result directly, so the title must be one the menu currently shows.
    static QMenu* submenu(const QMenu& menu, const QString& title)
    {
        QAction* found = item(menu, title);
        return found ? found->menu() : nullptr;
    }

    // Chooses an item the way the menu does, then lets it act.
    static void choose(const QMenu& menu, const QString& title)
    {
        if (QAction* found = item(menu, title))
            found->trigger();
        // Effects of an entry may arrive only after trigger() has returned, so the checks that
        // follow choose() depend on this.
        drain();
    }

    void filled(QMenu& menu)
    {
        // Emptied first, so a menu used twice holds only the entries for the present state.
        menu.clear();
        MiniOptions::fill(menu, *m_desktop);
    }

    void setDesk(const std::function<void(Desk&)>& change)
    {
        // The change is made on a copy of the desk; without updateCurrent() it would be lost when
        // the lambda ends.
        WorkbenchProbe::commit(m_desktop->game(), [&](Shelf& shelf) {
            Desk desk = shelf.current();
            change(desk);
            shelf.updateCurrent(desk);
        });
    }

    // Looks the box up by object name. showMiniSettings() must have run before, because neither
    // the window nor the result is checked for null.
    QCheckBox& toggle(const char* name) const
    {
        return *m_desktop->settingsWindow()->findChild<QCheckBox*>(QString::fromLatin1(name));
    }
    // Segments count from 0: 0 stores the small size, 2 the large one, and 1 is the size a fresh
    // layout starts with.
    QAbstractButton& sizeSegment(int index) const
    {
        return *m_desktop->settingsWindow()->findChild<QAbstractButton*>(QStringLiteral("miniSize-%1").arg(index));
    }
};

TEST_F(MiniOptionsMenu, ListsItsItemsInOrder)
{
    launchMini();
    QMenu menu;
    filled(menu);
    // The desk starts at night, so the second title names day, the time that choosing it leads to,
    // not the current one.
    EXPECT_THAT(titles(menu), ElementsAre(QStringLiteral("작업실 열기"), QStringLiteral("시간대 바꾸기 · 포근한 낮"),
                                          QStringLiteral("포모도로 설정"), QStringLiteral("—"), QStringLiteral("위치"),
                                          QStringLiteral("크기"), QStringLiteral("하단 바 숨기기"),
                                          QStringLiteral("애니메이션"), QStringLiteral("클릭 통과")));
    // The corners at the top act on the stored screen. Below the separator each screen has a
    // submenu with the same four corners.
    EXPECT_THAT(titles(*submenu(menu, QStringLiteral("위치"))),
                ElementsAre(QStringLiteral("왼쪽 위"), QStringLiteral("오른쪽 위"), QStringLiteral("왼쪽 아래"),
                            QStringLiteral("오른쪽 아래"), QStringLiteral("—"), QStringLiteral("Main"),
                            QStringLiteral("Side"), QStringLiteral("West")));
    EXPECT_THAT(titles(*submenu(*submenu(menu, QStringLiteral("위치")), QStringLiteral("West"))),
                ElementsAre(QStringLiteral("왼쪽 위"), QStringLiteral("오른쪽 위"), QStringLiteral("왼쪽 아래"),
                            QStringLiteral("오른쪽 아래")));
    EXPECT_THAT(titles(*submenu(menu, QStringLiteral("크기"))),
                ElementsAre(QStringLiteral("작게"), QStringLiteral("보통"), QStringLiteral("크게")));
    EXPECT_TRUE(item(*submenu(menu, QStringLiteral("크기")), QStringLiteral("보통"))->isChecked());

    QMenu single;
    // Handing over the list of screens imitates a machine with one screen, where neither the
    // separator nor the screen entries appear.
    MiniOptions::fill(single, *m_desktop, {QGuiApplication::primaryScreen()});
    EXPECT_EQ(titles(*submenu(single, QStringLiteral("위치"))).size(), 4) << "one screen: the corners alone";
}

// QMenu::clear() removes a submenu's action but does not delete the submenu, so a menu filled many
// times could pile them up. The QPointer turns null once the first submenu is deleted; it is read
// after drain() because that deletion may be deferred.
TEST_F(MiniOptionsMenu, RebuildingLeavesNoSubmenusBehind)
{
    launchMini();
    QMenu menu;
    filled(menu);
    QPointer<QMenu> position = submenu(menu, QStringLiteral("위치"));
    filled(menu);
    drain();
    EXPECT_FALSE(position);
}

// Goes two steps round the cycle: from night to day, then to sunset, with the refilled title
// naming the next time at each step.
TEST_F(MiniOptionsMenu, TheMoodItemTurnsTheDeskToTheTimeItNames)
{
    launchMini();
    QMenu menu;
    filled(menu);
    // Empties the sound log, so that the cup sound found below can only come from the chosen item.
    m_sound.takeCalls();
    choose(menu, QStringLiteral("시간대 바꾸기 · 포근한 낮"));
    EXPECT_EQ(m_desktop->game().currentDesk().mood, Mood::day);
    EXPECT_THAT(m_sound.takeCalls(), Contains(QStringLiteral("play cup 1")));
    filled(menu);
    EXPECT_EQ(titles(menu)[1], QStringLiteral("시간대 바꾸기 · 저녁 노을"));
    choose(menu, QStringLiteral("시간대 바꾸기 · 저녁 노을"));
    filled(menu);
    EXPECT_EQ(titles(menu)[1], QStringLiteral("시간대 바꾸기 · 고요한 밤"));
}

TEST_F(MiniOptionsMenu, WhileThePCPowersOnTheMoodItemDoesNothing)
{
    launchMini();
    // The power has to be off first, so that powerOn() has something to start and leaves the game
    // busy.
    setDesk([](Desk& desk) { desk.powered = false; });
    m_desktop->game().powerOn();
    ASSERT_TRUE(m_desktop->game().busy());
    QMenu menu;
    filled(menu);
    m_sound.takeCalls();
    // The entry keeps its title while the game is busy. Choosing it must change neither the mood
    // nor the sound log.
    choose(menu, QStringLiteral("시간대 바꾸기 · 포근한 낮"));
    EXPECT_EQ(m_desktop->game().currentDesk().mood, Mood::night);
    EXPECT_THAT(m_sound.takeCalls(), Not(Contains(QStringLiteral("play cup 1"))));
}

TEST_F(MiniOptionsMenu, ThePomodoroItemNeedsATimerAndOpensTheFocusPanel)
{
    launchMini();
    // With both timer and clock gone the entry is left out altogether. The clock alone, put back
    // below, is enough to bring it back.
    setDesk([](Desk& desk) {
        desk.setChoice(std::nullopt, Decor::timer);
        desk.setChoice(std::nullopt, Decor::clock);
    });
    QMenu menu;
    filled(menu);
    EXPECT_THAT(titles(menu), Not(Contains(QStringLiteral("포모도로 설정"))));
    setDesk([](Desk& desk) { desk.setChoice(1, Decor::clock); });
    filled(menu);
    // The focus panel is shown by the studio, so this one choice has to leave the mini desk, show
    // the studio and open the panel.
    choose(menu, QStringLiteral("포모도로 설정"));
    EXPECT_FALSE(m_desktop->mini());
    EXPECT_TRUE(m_desktop->studioWindow()->isVisible());
    EXPECT_EQ(m_desktop->game().panel(), Panel::focus);
}

TEST_F(MiniOptionsMenu, CornersMoveWithinTheStoredScreenOrToTheChosenOne)
{
    DesktopController& desktop = launchMini();
    const auto main = displayID(screen("Main"));
    QMenu menu;
    filled(menu);
    choose(*submenu(menu, QStringLiteral("위치")), QStringLiteral("왼쪽 위"));
    // A corner chosen without naming a screen keeps the stored one; the panel stays 12 points from
    // both edges.
    EXPECT_EQ(panel().geometry(), QRect(12, 12, 260, 280));
    EXPECT_EQ(desktop.layout().displayID, main);

    filled(menu);
    QMenu* side = submenu(*submenu(menu, QStringLiteral("위치")), QStringLiteral("Side"));
    choose(*side, QStringLiteral("오른쪽 아래"));
    // The side screen's usable area ends at x 2720 and y 800, so the origin is 2720 - 12 - 260 =
    // 2448 and 800 - 12 - 280 = 508.
    EXPECT_EQ(panel().geometry(), QRect(2448, 508, 260, 280));
    EXPECT_EQ(desktop.layout().displayID, displayID(screen("Side")));
    EXPECT_EQ(storedLayout(), desktop.layout());
}

TEST_F(MiniOptionsMenu, TheSizeRowsResizeAroundTheAnchor)
{
    DesktopController& desktop = launchMini();
    QMenu menu;
    filled(menu);
    choose(*submenu(menu, QStringLiteral("크기")), QStringLiteral("크게"));
    EXPECT_EQ(desktop.layout().size, MiniSize::large);
    // The bottom right corner stays where it was: 1440 - 12 - 340 = 1088 and 875 - 12 - 352 = 511.
    // Growing from the old origin at x 1168 would reach 1508, past the screen's edge.
    EXPECT_EQ(panel().geometry(), QRect(1088, 511, 340, 352));
    EXPECT_EQ(storedLayout()->size, MiniSize::large);
}

TEST_F(MiniOptionsMenu, TheTogglesSwitchTheMiniDesksFields)
{
    DesktopController& desktop = launchMini();
    QMenu menu;
    filled(menu);
    choose(menu, QStringLiteral("하단 바 숨기기"));
    EXPECT_TRUE(desktop.controlsHidden());
    // Hiding the bar takes 46 points off the medium height of 280.
    EXPECT_EQ(panel().height(), 234);
    filled(menu);
    EXPECT_TRUE(item(menu, QStringLiteral("하단 바 숨기기"))->isChecked());
    choose(menu, QStringLiteral("애니메이션"));
    EXPECT_FALSE(desktop.animate());
    // The stored flag means the opposite of animate(): true stands for a still desk.
    EXPECT_EQ(m_defaults.storedBool(QString::fromLatin1(DesktopController::kMiniStillKey)), true);
    choose(menu, QStringLiteral("클릭 통과"));
    EXPECT_TRUE(desktop.passClicks());
    EXPECT_TRUE(panel().windowHandle()->flags() & Qt::WindowTransparentForInput);
}

TEST_F(MiniOptionsMenu, TheBarsEllipsisAndTheTrayMenuOfferTheSameOptions)
{
    launchMini();
    MiniDeskBar& bar = *panel().findChild<MiniDeskBar*>();
    panel().findChild<QAbstractButton*>(QStringLiteral("miniOptions"))->click();
    // The menu may open after click() has returned, so the test waits for it.
    ASSERT_TRUE(settle([&] { return bar.optionsMenu().isVisible(); }));
    QMenu tray;
    DesktopMenu::fill(tray, *m_desktop);
    const QStringList options = titles(bar.optionsMenu());
    // The tray has to begin with exactly the entries of the ellipsis menu. Using options.size()
    // rather than a fixed count lets an option be added without touching this test.
    EXPECT_EQ(titles(tray).mid(0, options.size()), options);
    EXPECT_THAT(titles(tray).mid(options.size()),
                ElementsAre(QStringLiteral("—"), QStringLiteral("미니 책상 설정…"), QStringLiteral("다락별 종료")));
    bar.optionsMenu().close();
}

// A screen reader presses the ellipsis through its accessible action, not the mouse.
TEST_F(MiniOptionsMenu, TheEllipsisPressedByAScreenReaderOpensTheMenu)
{
    launchMini();
    MiniDeskBar& bar = *panel().findChild<MiniDeskBar*>();
    QAccessibleInterface* options =
        QAccessible::queryAccessibleInterface(panel().findChild<QAbstractButton*>(QStringLiteral("miniOptions")));
    ASSERT_TRUE(options && options->actionInterface());
    EXPECT_EQ(options->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
    // doAction() picks the action by its name, which is why the name is checked first.
    options->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(settle([&] { return bar.optionsMenu().isVisible(); }));
    EXPECT_FALSE(titles(bar.optionsMenu()).isEmpty());
    bar.optionsMenu().close();
}

// ---- the settings window ----

TEST_F(MiniOptionsMenu, TheSettingsWindowIsMadeOnceAndCentredOnlyThen)
{
    DesktopController& desktop = make();
    desktop.launch();
    desktop.showMiniSettings();
    MiniSettingsWindow* window = desktop.settingsWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("미니 책상 설정"));
    EXPECT_EQ(window->form().width(), DesktopSettings::kWidth);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    // Centred, give or take the window frame, which is not known before the first show.
    EXPECT_LE((window->geometry().center() - QRect(0, 0, 1440, 875).center()).manhattanLength(), 10);
    // This spot is far from the centred one, so centring the window a second time would show in
    // pos().
    window->move(100, 80);
    window->close();
    desktop.showMiniSettings();
    EXPECT_EQ(desktop.settingsWindow(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->pos(), QPoint(100, 80));
}

TEST_F(MiniOptionsMenu, ClickThroughCanBeSwitchedOnOnlyWhileTheMiniDeskIsInUse)
{
    DesktopController& desktop = make();
    desktop.launch();
    desktop.showMiniSettings();
    // The studio is in use here, so there is no mini desk for clicks to pass through.
    EXPECT_FALSE(toggle("passClicks").isEnabled());
    desktop.showMini();
    EXPECT_FALSE(desktop.settingsWindow()->isVisible()) << "showing the mini desk puts the settings away";
    desktop.showMiniSettings();
    EXPECT_TRUE(toggle("passClicks").isEnabled());
    toggle("passClicks").click();
    EXPECT_TRUE(desktop.passClicks());
    EXPECT_TRUE(panel().windowHandle()->flags() & Qt::WindowTransparentForInput);
}

TEST_F(MiniOptionsMenu, TheSettingsFollowTheMenusAndTheOtherWayRound)
{
    DesktopController& desktop = launchMini();
    desktop.showMiniSettings();
    EXPECT_TRUE(sizeSegment(1).isChecked());
    EXPECT_FALSE(toggle("controlsHidden").isChecked());
    EXPECT_TRUE(toggle("animate").isChecked());
    // Set on the controller directly, so the box can only change if the open window follows the
    // controller.
    desktop.setControlsHidden(true);
    EXPECT_TRUE(toggle("controlsHidden").isChecked());
    toggle("animate").click();
    EXPECT_FALSE(desktop.animate());
    toggle("controlsHidden").click();
    EXPECT_FALSE(desktop.controlsHidden());

    sizeSegment(2).click();
    EXPECT_EQ(panel().geometry(), QRect(1088, 511, 340, 352)) << "resized around its anchor";
    EXPECT_EQ(storedLayout()->size, MiniSize::large);
    // The segments exclude one another: choosing large has to clear medium.
    EXPECT_FALSE(sizeSegment(1).isChecked());
}

// With no panel there is nothing to resize, so the choice goes into the stored layout alone. The
// first showMini() then uses it: 1440 - 12 - 200 = 1228 and 875 - 12 - 226 = 637.
TEST_F(MiniOptionsMenu, ChoosingASizeWithTheStudioInUseOnlyStoresIt)
{
    DesktopController& desktop = make();
    desktop.launch();
    desktop.showMiniSettings();
    sizeSegment(0).click();
    EXPECT_FALSE(desktop.miniPanel());
    EXPECT_EQ(storedLayout()->size, MiniSize::small);
    desktop.showMini();
    EXPECT_EQ(panel().geometry(), QRect(1228, 637, 200, 226));
}

} // namespace
