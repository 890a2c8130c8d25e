/*
 * Drives a DesktopController through launches, window changes, session events, key presses and
 * quitting, and checks which window is in use and how much visible time is credited. The Desktop
 * fixture supplies fake clocks, preferences and session events, and make() hands them to a new
 * controller, so a test sets its options before that call. Windows are real and report through the
 * event loop, which is why many checks wait in settle(). Credited time is read from the game's
 * prize book or from the saved shelf file. A second make() in one test plays a restart, because
 * the preferences and the data folder stay.
 */
#include "desk/Storage.h"
#include "shell/DesktopController.h"
#include "kit/Decoration.h"
#include "shell/DesktopMenu.h"
#include "shell/StudioWindow.h"
#include "workbench/Feedback.h"
#include "workbench/Workbench.h"

#include "fakes/FakeClock.h"
#include "fakes/FakeNotificationCenter.h"
#include "fakes/FakePreferences.h"
#include "fakes/FakeRandomSource.h"
#include "fakes/FakeScheduler.h"
#include "fakes/FakeSessionEvents.h"
#include "workbench/WorkbenchProbe.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <xcb/xcb.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;

namespace {

// Runs the event loop until the condition holds or a second passes.
bool settle(const std::function<bool()>& condition)
{
    // The condition is tried before each wait of 10 ms, so one that already holds returns without
    // running the event loop.
    for (int i = 0; i < 100 && !condition(); ++i)
        QTest::qWait(10);
    // Asked once more, so that a change during the last wait still counts. Conditions therefore
    // run at least twice and should have no side effects.
    return condition();
}

// Gives each test its own data folder and fakes. They belong to the fixture rather than to the
// controller, so what one controller stored is there for the next one made in the same test.
class Desktop : public ::testing::Test {
protected:
    // Done in the constructor so that the variable is in place before a test body asks Storage for
    // its default file. The last argument replaces the value that an earlier test in the same
    // process left behind.
    Desktop()
    {
        ::setenv("XDG_DATA_HOME", m_folder.path().toLocal8Bit().constData(), 1);
    }

    // Options are copied into the services here: changing m_skipLaunch, m_trayShown or
    // m_studioContent afterwards does not reach a controller already made. The returned reference
    // is good until m_desktop is reset or replaced.
    DesktopController& make()
    {
        DesktopController::Services services;
        services.defaults = &m_defaults;
        services.clock = &m_clock;
        services.session = &m_session;
        services.trayShown = m_trayShown;
        services.skipLaunch = m_skipLaunch;
        services.studioContent = m_studioContent;
        // A factory rather than a finished game, so the controller decides when one is made. It
        // captures the fixture and passes pointers to its fakes, which must outlive the game.
        services.makeGame = [this] {
            return std::make_unique<Workbench>(Storage{Storage::defaultFile()}, Desk::starter(),
                                               Workbench::Services{&m_clock, &m_scheduler, &m_gamePreferences, nullptr,
                                                                   nullptr, &m_notifications, &m_random});
        };
        // The new controller is built before the assignment destroys an old one. Tests that play a
        // restart call m_desktop.reset() first, so that two controllers never exist side by side.
        m_desktop = std::make_unique<DesktopController>(services);
        return *m_desktop;
    }

    static QString shelfPath() { return Storage::defaultFile(); }

    // Hands the studio's current native window a visibility report, as the X server sends
    // it when other windows cover or uncover it.
    static void reportVisibility(DesktopController& desktop, std::uint8_t state)
    {
        // Zeroed first, since just the three fields set below matter to the report.
        xcb_visibility_notify_event_t event{};
        event.response_type = XCB_VISIBILITY_NOTIFY;
        // Looked up at each call, because the studio can get another native window. There must be
        // one at this moment: windowHandle() is null while the studio has none, and is
        // dereferenced here.
        event.window = static_cast<xcb_window_t>(desktop.studioWindow()->windowHandle()->winId());
        event.state = state;
        // Given straight to the filter under the type name that Qt uses for XCB events, so no real
        // covering window is needed.
        desktop.obscuredWindows().nativeEventFilter("xcb_generic_event_t", &event, nullptr);
    }

    // Separators become a dash in the list, so one comparison checks the order of the entries and
    // the grouping too.
    static QStringList titles(QMenu& menu)
    {
        QStringList list;
        for (QAction* action : menu.actions())
            list << (action->isSeparator() ? QStringLiteral("—") : action->text());
        return list;
    }

    QTemporaryDir m_folder;
    FakeClock m_clock;
    // Takes the clock's address, so m_clock has to be declared above it.
    FakeScheduler m_scheduler{&m_clock};
    FakePreferences m_defaults;
    FakePreferences m_gamePreferences;
    FakeNotificationCenter m_notifications;
    FakeRandomSource m_random;
    FakeSessionEvents m_session;
    std::function<bool()> m_trayShown;
    bool m_skipLaunch = false;
    std::function<QWidget*(DesktopController&)> m_studioContent;
    // Declared last and therefore destroyed first, while the fakes it was given pointers to still
    // exist.
    std::unique_ptr<DesktopController> m_desktop;
};

const QString kShowMini = QString::fromLatin1(DesktopController::kShowMiniOnLaunchKey);

// Studio content that notes, on each paint, whether the desktop counted the studio as seen.
class SeenWhenPainted final : public QWidget {
public:
    explicit SeenWhenPainted(DesktopController& desktop) : m_desktop(desktop) {}

    // One entry per paint, in order. After a clear(), front() is the first paint since then.
    std::vector<bool> seen;

protected:
    // Asks at the moment of painting and draws nothing; asking after the event loop has run could
    // hide a late change.
    void paintEvent(QPaintEvent*) override { seen.push_back(m_desktop.visible()); }

private:
    DesktopController& m_desktop;
};

} // namespace

TEST_F(Desktop, AFirstLaunchShowsTheStudio)
{
    DesktopController& desktop = make();
    desktop.launch();
    ASSERT_TRUE(desktop.studioWindow());
    EXPECT_TRUE(desktop.studioWindow()->isVisible());
    EXPECT_EQ(desktop.studioWindow()->windowTitle(), QStringLiteral("다락별"));
    EXPECT_FALSE(desktop.mini());
    // With nothing stored beforehand, false here means the launch wrote the choice down, as a
    // missing value would not compare equal to it.
    EXPECT_EQ(m_defaults.storedBool(kShowMini), false);
    EXPECT_TRUE(m_session.started());
    // The window is shown at once, but being counted as visible may need events from the window
    // system, so this is waited for.
    EXPECT_TRUE(settle([&] { return desktop.visible(); }));
    EXPECT_TRUE(desktop.isTickRunning());
    EXPECT_TRUE(desktop.game().clock().isRunning());
}

TEST_F(Desktop, ALaunchAfterTheMiniDeskShowsItUnlessTheShelfIsUnreadable)
{
    m_defaults.setBool(kShowMini, true);
    DesktopController& desktop = make();
    desktop.launch();
    EXPECT_TRUE(desktop.mini());
    ASSERT_TRUE(desktop.miniPanel());
    EXPECT_TRUE(desktop.miniPanel()->isVisible());
    EXPECT_FALSE(desktop.studioWindow());
    EXPECT_TRUE(m_defaults.data(QString::fromLatin1(DesktopController::kMiniLayoutKey))) << "the layout is stored";

    // Nothing has made sure that the shelf's folder exists yet, and QFile does not create folders.
    // mkpath() also succeeds when the folder is already there.
    QDir().mkpath(QFileInfo(shelfPath()).absolutePath());
    QFile file(shelfPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a shelf");
    file.close();
    // Ends the first run before the second reads the spoilt shelf. The stored switch still asks
    // for the mini desk, so it is the unreadable file that brings up the studio.
    m_desktop.reset();
    DesktopController& again = make();
    again.launch();
    EXPECT_FALSE(again.mini());
    EXPECT_TRUE(again.game().readError());
    EXPECT_TRUE(again.studioWindow() && again.studioWindow()->isVisible());
    // The fallback is stored as well, replacing the true that was set at the start.
    EXPECT_EQ(m_defaults.storedBool(kShowMini), false);
}

// The mini desk's switches as a launch finds them stored, or not at all.
struct StoredSwitches {
    const char* name;
    std::optional<bool> controlsHidden;
    std::optional<bool> still;
};

class DesktopLaunchSwitches : public Desktop, public testing::WithParamInterface<StoredSwitches> {};

TEST_P(DesktopLaunchSwitches, ALaunchFollowsTheStoredSwitchesWithoutWritingThem)
{
    const StoredSwitches& row = GetParam();
    const QString hiddenKey = QString::fromLatin1(DesktopController::kControlsHiddenKey);
    const QString stillKey = QString::fromLatin1(DesktopController::kMiniStillKey);
    if (row.controlsHidden)
        m_defaults.setBool(hiddenKey, *row.controlsHidden);
    if (row.still)
        m_defaults.setBool(stillKey, *row.still);
    // Counted after the rows' values are stored, so the test's own writes are not taken for the
    // launch's.
    const int hiddenWrites = m_defaults.writes(hiddenKey);
    const int stillWrites = m_defaults.writes(stillKey);
    DesktopController& desktop = make();
    std::vector<std::pair<bool, bool>> announced;
    // Connected before launch() so that the first announcement is caught, with both switches read
    // while the signal is being sent.
    QObject::connect(&desktop, &DesktopController::changed, &desktop,
                     [&] { announced.emplace_back(desktop.controlsHidden(), desktop.animate()); });
    desktop.launch();
    EXPECT_EQ(desktop.controlsHidden(), row.controlsHidden.value_or(false));
    // The stored switch says still, the controller says animate, so the value is turned round:
    // stored true gives false, and a missing one gives true.
    EXPECT_EQ(desktop.animate(), !row.still.value_or(false));
    // Listeners hear the switches as stored from the first announcement on.
    ASSERT_FALSE(announced.empty());
    // Fails if the launch announced default values first and put the stored ones right later, even
    // though the final state would be correct.
    EXPECT_EQ(announced.front(), std::make_pair(desktop.controlsHidden(), desktop.animate()));
    EXPECT_EQ(m_defaults.writes(hiddenKey), hiddenWrites);
    EXPECT_EQ(m_defaults.writes(stillKey), stillWrites);
    EXPECT_EQ(m_defaults.storedBool(hiddenKey), row.controlsHidden) << "a missing switch stays missing";
    EXPECT_EQ(m_defaults.storedBool(stillKey), row.still);
}

INSTANTIATE_TEST_SUITE_P(Stored, DesktopLaunchSwitches,
                         testing::Values(StoredSwitches{"none", std::nullopt, std::nullopt},
                                         StoredSwitches{"hiddenAndStill", true, true},
                                         StoredSwitches{"shownAndAnimated", false, false},
                                         StoredSwitches{"hiddenOnly", true, std::nullopt},
                                         StoredSwitches{"stillOnly", std::nullopt, true}),
                         [](const testing::TestParamInfo<StoredSwitches>& info) { return std::string(info.param.name); });

TEST_F(Desktop, TheTestingOptionSkipsTheLaunch)
{
    m_skipLaunch = true;
    // Stored so that an ordinary launch would open the mini desk. Neither window may appear, and
    // no game or session watching may start.
    m_defaults.setBool(kShowMini, true);
    DesktopController& desktop = make();
    desktop.launch();
    EXPECT_FALSE(desktop.studioWindow());
    EXPECT_FALSE(desktop.miniPanel());
    EXPECT_FALSE(desktop.hasGame());
    EXPECT_FALSE(m_session.started());
}

TEST_F(Desktop, TheMiniDeskGivesWayToTheStudioWhileSomethingNeedsIt)
{
    DesktopController& desktop = make();
    desktop.launch();
    // First of two obstacles: an open panel. The second is a write error, set through the probe so
    // that no real save has to fail. Once both are gone, the same showMini() call succeeds.
    desktop.game().setPanel(Panel::settings);
    desktop.showMini();
    EXPECT_FALSE(desktop.mini());
    desktop.game().closePanel();
    WorkbenchProbe::setWriteError(desktop.game(), true);
    desktop.showMini();
    EXPECT_FALSE(desktop.mini());
    // The refused requests must not be remembered as a choice of the mini desk.
    EXPECT_EQ(m_defaults.storedBool(kShowMini), false);
    desktop.game().clearWriteError();
    desktop.showMini();
    EXPECT_TRUE(desktop.mini());
    EXPECT_FALSE(desktop.studioWindow()->isVisible());
    // Switched on so that reopen() has something to undo when it brings the studio back.
    desktop.setPassClicks(true);
    desktop.reopen();
    EXPECT_FALSE(desktop.mini());
    EXPECT_FALSE(desktop.passClicks()) << "the studio never leaves the mini desk ignoring clicks";
    EXPECT_FALSE(desktop.miniPanel()->isVisible());
}

// Follows the credit through overlapping reasons for being out of sight. The clock gives 20
// seconds before sleep, 3600 asleep and 5 after unlocking, so the total goes from 20 to 25. After
// the first wait nothing runs the event loop, so each session event must take effect before its
// call returns.
TEST_F(Desktop, SessionEventsStopAndRestartVisibleTime)
{
    DesktopController& desktop = make();
    desktop.launch();
    ASSERT_TRUE(settle([&] { return desktop.visible(); }));
    m_clock.advance(20);

    m_session.sleep();
    EXPECT_FALSE(desktop.visible());
    EXPECT_FALSE(desktop.isTickRunning());
    EXPECT_EQ(m_session.sleepsAllowed(), 1) << "sleep goes ahead once the credit is in";
    EXPECT_DOUBLE_EQ(desktop.game().shelf().prizeBook().totalTime, 20);
    m_clock.advance(3600); // asleep: not counted

    // Locked before waking, so two reasons overlap: waking may end the sleep but must not clear
    // the lock.
    m_session.lock(true);
    m_session.wake();
    EXPECT_FALSE(desktop.visible()) << "still locked";
    m_session.lock(false);
    EXPECT_TRUE(desktop.visible());
    EXPECT_TRUE(desktop.isTickRunning());
    m_clock.advance(5);
    m_session.activate(false);
    EXPECT_FALSE(desktop.visible());
    // Inactive already. The total below must stay at 20 + 5 = 25.
    m_session.activate(false);
    EXPECT_DOUBLE_EQ(desktop.game().shelf().prizeBook().totalTime, 25) << "a repeated event credits nothing more";
    m_session.activate(true);
    EXPECT_TRUE(desktop.visible());
}

TEST_F(Desktop, HidingTheStudioCreditsAndStopsTheTick)
{
    DesktopController& desktop = make();
    desktop.launch();
    ASSERT_TRUE(settle([&] { return desktop.visible(); }));
    m_clock.advance(7);
    // The close is accepted (a refused close would hold up quitting) and only hides.
    EXPECT_TRUE(desktop.studioWindow()->close());
    // The controller may learn of the hiding through the event loop. The fake clock stands still
    // meanwhile, so the credit is exactly 7 however long the wait takes.
    EXPECT_TRUE(settle([&] { return !desktop.visible(); }));
    EXPECT_FALSE(desktop.isTickRunning());
    EXPECT_DOUBLE_EQ(desktop.game().shelf().prizeBook().totalTime, 7);
    EXPECT_TRUE(QFile::exists(shelfPath())) << "the credit was saved";
}

// The views follow the desktop's word on whether the studio is seen (a studio not seen draws
// nothing), and the window paints what an expose uncovers as soon as the expose reaches it:
// that word is given first, so the studio's first paint, and the first after it comes back,
// is already of a studio in view rather than one still counted as out of sight.
TEST_F(Desktop, AStudioIsCountedAsSeenBeforeItPaintsWhatComesIntoView)
{
    SeenWhenPainted* content = nullptr;
    // Set before make(), which copies it. The assignment inside the return keeps a pointer to the
    // widget for the test while handing it to the controller.
    m_studioContent = [&content](DesktopController& desktop) { return content = new SeenWhenPainted(desktop); };
    DesktopController& desktop = make();
    desktop.launch();
    ASSERT_TRUE(content);
    ASSERT_TRUE(settle([&] { return !content->seen.empty(); }));
    EXPECT_TRUE(content->seen.front()) << "the first paint";
    EXPECT_TRUE(desktop.visible());

    desktop.studioWindow()->hide();
    ASSERT_TRUE(settle([&] { return !desktop.visible(); }));
    // Drops the paints from before the hiding, so that front() below belongs to the return. The
    // same content widget is still in use after hide().
    content->seen.clear();
    desktop.showStudio();
    ASSERT_TRUE(settle([&] { return !content->seen.empty(); }));
    EXPECT_TRUE(content->seen.front()) << "the first paint after coming back";
}

// Without a compositor the X server tells a window when others cover it completely.
TEST_F(Desktop, AStudioTheServerReportsCoveredIsNotVisible)
{
    DesktopController& desktop = make();
    desktop.launch();
    ASSERT_TRUE(settle([&] { return desktop.visible(); }));
    const auto report = [&](std::uint8_t state) { reportVisibility(desktop, state); };
    // Advanced while the studio is in view, so these 4 seconds must be credited when the covering
    // is reported.
    m_clock.advance(4);
    report(XCB_VISIBILITY_FULLY_OBSCURED);
    EXPECT_TRUE(settle([&] { return !desktop.visible(); }));
    EXPECT_FALSE(desktop.isTickRunning());
    EXPECT_DOUBLE_EQ(desktop.game().shelf().prizeBook().totalTime, 4);
    // Partly covered still counts as seen.
    report(XCB_VISIBILITY_PARTIALLY_OBSCURED);
    EXPECT_TRUE(settle([&] { return desktop.visible(); }));
    report(XCB_VISIBILITY_FULLY_OBSCURED);
    EXPECT_TRUE(settle([&] { return !desktop.visible(); }));
    report(XCB_VISIBILITY_UNOBSCURED);
    EXPECT_TRUE(settle([&] { return desktop.visible(); }));
}

// The studio's native window goes while it is put away; the one it gets when shown again
// is followed for coverage like the first.
TEST_F(Desktop, AStudioShownAgainIsFollowedUnderItsNewNativeWindow)
{
    DesktopController& desktop = make();
    desktop.launch();
    ASSERT_TRUE(settle([&] { return desktop.visible(); }));
    const auto report = [&](std::uint8_t state) { reportVisibility(desktop, state); };
    report(XCB_VISIBILITY_FULLY_OBSCURED);
    ASSERT_TRUE(settle([&] { return !desktop.visible(); }));
    EXPECT_TRUE(desktop.studioWindow()->close());
    // Waits until the old native window is gone. Otherwise the later reports could carry its id,
    // and the test would not show that the new window is followed.
    EXPECT_TRUE(settle([&] { return desktop.studioWindow()->windowHandle() == nullptr; }));

    // Covered when it was put away means nothing for the window it comes back in.
    desktop.showStudio();
    EXPECT_TRUE(settle([&] { return desktop.visible(); }));
    // Carries the new window's id. A controller still listening for the old id would ignore it,
    // and the wait below would run out.
    report(XCB_VISIBILITY_FULLY_OBSCURED);
    EXPECT_TRUE(settle([&] { return !desktop.visible(); }));
    report(XCB_VISIBILITY_UNOBSCURED);
    EXPECT_TRUE(settle([&] { return desktop.visible(); }));
}

// With no tray icon to come back by, closing the studio is quitting; with one, or with the
// mini desk in use, it only puts the studio away.
TEST_F(Desktop, ClosingTheStudioQuitsOnlyWithoutATray)
{
    bool trayShown = true;
    // Captures the variable by reference, so the answer can change after make(). The controller
    // has to ask again when the studio is closed for the later steps to pass.
    m_trayShown = [&] { return trayShown; };
    DesktopController& desktop = make();
    int quits = 0;
    QObject::connect(&desktop, &DesktopController::quitRequested, [&] { ++quits; });
    desktop.launch();
    ASSERT_TRUE(settle([&] { return desktop.visible(); }));
    EXPECT_TRUE(desktop.studioWindow()->close());
    EXPECT_EQ(quits, 0);

    trayShown = false;
    desktop.showMini();
    ASSERT_TRUE(settle([&] { return desktop.mini(); }));
    // Called directly, since the studio is already put away while the mini desk is in use and has
    // no close of its own to send.
    desktop.studioClosed();
    EXPECT_EQ(quits, 0) << "the mini desk is still there";

    desktop.showStudio();
    ASSERT_TRUE(settle([&] { return desktop.studioWindow()->isVisible(); }));
    EXPECT_TRUE(desktop.studioWindow()->close());
    // Exactly one request in the whole test: neither the close with a tray nor the one beside the
    // mini desk may have added to the count.
    EXPECT_EQ(quits, 1);
}

// The window commands, pressed as keys on each window that takes the keyboard (the mini
// desk never takes focus, so it has no keys of its own).
enum class CommandWindow { studio, settings };

// Holds no expected result: the test picks its check from the keys, so the same keys must do the
// same thing in both windows.
struct CommandCase {
    const char* name;
    CommandWindow window;
    QKeySequence keys;
};

class WindowCommands : public Desktop, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(WindowCommands, RunFromTheKeyboard)
{
    const CommandCase& c = GetParam();
    DesktopController& desktop = make();
    int quits = 0;
    QObject::connect(&desktop, &DesktopController::quitRequested, [&] { ++quits; });
    desktop.launch();
    ASSERT_TRUE(settle([&] { return desktop.studioWindow() && desktop.studioWindow()->isVisible(); }));
    // The settings window is opened over a visible studio, so both exist and activation decides
    // which one gets the keys.
    if (c.window == CommandWindow::settings)
        desktop.showMiniSettings();
    QWidget* window = c.window == CommandWindow::studio ? static_cast<QWidget*>(desktop.studioWindow())
                                                        : static_cast<QWidget*>(desktop.settingsWindow());
    ASSERT_TRUE(window);
    window->activateWindow();
    // Qt matches window shortcuts against the active window, so a key sent before activation could
    // go unheard.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    // Takes the first combination of the sequence; the rows have one each. A shortcut of several
    // strokes would need a loop here.
    const QKeyCombination key = c.keys[0];
    QTest::keyClick(window, key.key(), key.keyboardModifiers());
    if (c.keys == QKeySequence(Qt::CTRL | Qt::Key_1)) {
        EXPECT_TRUE(settle([&] { return desktop.studioWindow()->isVisible() && !desktop.mini(); }));
    } else if (c.keys == QKeySequence(Qt::CTRL | Qt::Key_2)) {
        EXPECT_TRUE(settle([&] { return desktop.mini(); }));
    } else if (c.keys == QKeySequence(Qt::CTRL | Qt::Key_Comma)) {
        EXPECT_TRUE(settle([&] { return desktop.settingsWindow() && desktop.settingsWindow()->isVisible(); }));
    } else {
        // Any keys not named above end up here and are expected to quit, so a row for another
        // command needs a branch of its own.
        EXPECT_EQ(quits, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, WindowCommands,
    ::testing::Values(CommandCase{"studioShowsStudio", CommandWindow::studio, QKeySequence(Qt::CTRL | Qt::Key_1)},
                      CommandCase{"studioShowsMini", CommandWindow::studio, QKeySequence(Qt::CTRL | Qt::Key_2)},
                      CommandCase{"studioOpensSettings", CommandWindow::studio, QKeySequence(Qt::CTRL | Qt::Key_Comma)},
                      CommandCase{"studioQuits", CommandWindow::studio, QKeySequence(Qt::CTRL | Qt::Key_Q)},
                      CommandCase{"settingsShowsStudio", CommandWindow::settings, QKeySequence(Qt::CTRL | Qt::Key_1)},
                      CommandCase{"settingsShowsMini", CommandWindow::settings, QKeySequence(Qt::CTRL | Qt::Key_2)},
                      CommandCase{"settingsQuits", CommandWindow::settings, QKeySequence(Qt::CTRL | Qt::Key_Q)}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

// ---- the studio's place and what screen readers hear of the windows ----

struct StartCase {
    const char* name;
    QRect available;
    QMargins frame;
    QRect expected;
};

class StudioStart : public ::testing::TestWithParam<StartCase> {};

// A first studio fits its whole frame, title bar included, in the screen's free area.
TEST_P(StudioStart, FitsTheFrameOnTheScreen)
{
    const StartCase& c = GetParam();
    const QRect inside = StudioWindow::startGeometry(c.available, c.frame);
    EXPECT_EQ(inside, c.expected);
    // The second condition lets through a screen too short for the least height. In the tiny row
    // the frame needs 32 + 600 + 4 = 636 points and 600 are free, so it cannot be contained.
    EXPECT_TRUE(c.available.contains(inside.marginsAdded(c.frame)) || inside.height() == 600);
}

// In the tall row 875 - 36 leaves 839, more than the usual 760, so the height stays 760. With its
// frame that is 796, leaving 79 points: 40 go above, and 40 + 32 for the title bar gives 72.
// Across, (1440 - 460) / 2 gives 490.
INSTANTIATE_TEST_SUITE_P(
    Screens, StudioStart,
    ::testing::Values(
        // A 1366 x 768 screen under a 28-point panel: 740 free, 704 inside the frame.
        StartCase{"laptop", QRect(0, 28, 1366, 740), QMargins(4, 32, 4, 4), QRect(453, 60, 460, 704)},
        StartCase{"tall", QRect(0, 0, 1440, 875), QMargins(4, 32, 4, 4), QRect(490, 72, 460, 760)},
        StartCase{"noFrame", QRect(0, 0, 1440, 875), QMargins(), QRect(490, 58, 460, 760)},
        // Shorter than the least height: the least height, from the top.
        StartCase{"tiny", QRect(0, 0, 1024, 600), QMargins(4, 32, 4, 4), QRect(282, 32, 460, 600)}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// A written place comes back unchanged. Text with a number missing, a word that is no number, a
// size that is too small or foreign bytes gives nullopt, so a caller can tell that there is no
// usable place.
TEST(StudioPlace, ReadsOnlyWhatItWrote)
{
    const QRect place(120, 80, 480, 700);
    EXPECT_EQ(StudioWindow::savedGeometry(StudioWindow::geometryData(place)), place);
    EXPECT_EQ(StudioWindow::savedGeometry("studio 1 2 3"), std::nullopt);
    EXPECT_EQ(StudioWindow::savedGeometry("studio 1 2 x 700"), std::nullopt);
    EXPECT_EQ(StudioWindow::savedGeometry("studio 0 0 100 100"), std::nullopt) << "smaller than the studio can be";
    EXPECT_EQ(StudioWindow::savedGeometry(QByteArray::fromHex("01d9d0cb00030000")), std::nullopt);
}

// The place inside the frame is saved and set again, so a restart leaves the studio where
// the user put it, whatever frame the window manager draws around it.
TEST_F(Desktop, ARestartPutsTheStudioBackWhereItWas)
{
    DesktopController& desktop = make();
    desktop.launch();
    ASSERT_TRUE(settle([&] { return desktop.studioWindow() && desktop.studioWindow()->isVisible(); }));
    // Differs from the 460-point starting width, so a second launch that merely computed a fresh
    // place would fail the comparison.
    const QRect place(200, 90, 500, 720);
    desktop.studioWindow()->setGeometry(place);
    // Saved before the reset, because the second controller can learn the place only from what the
    // first one stored.
    desktop.studioWindow()->saveFrame();
    m_desktop.reset();

    DesktopController& again = make();
    again.launch();
    ASSERT_TRUE(settle([&] { return again.studioWindow() && again.studioWindow()->isVisible(); }));
    // geometry() leaves out the window manager's frame, as does the setGeometry() call above, so
    // the two can be compared directly.
    EXPECT_EQ(again.studioWindow()->geometry(), place);
}

TEST_F(Desktop, ScreenReadersHearWindowsByTheirTitles)
{
    DesktopController& desktop = make();
    desktop.launch();
    ASSERT_TRUE(settle([&] { return desktop.studioWindow() && desktop.studioWindow()->isVisible(); }));
    desktop.showMiniSettings();
    // Both windows go through the same checks as plain widgets; the object name in the message
    // tells which one failed.
    for (QWidget* window : {static_cast<QWidget*>(desktop.studioWindow()), static_cast<QWidget*>(desktop.settingsWindow())}) {
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(window);
        ASSERT_TRUE(reader);
        EXPECT_EQ(reader->role(), QAccessible::Window) << window->objectName().toStdString();
        EXPECT_EQ(reader->text(QAccessible::Name), window->windowTitle());
    }
    // The title bar's symbol is a private-use glyph: not read at all.
    for (QLabel* label : desktop.studioWindow()->findChildren<QLabel*>()) {
        // The emptiness test comes first because front() on an empty string is not allowed. Labels
        // with ordinary text are passed over.
        const bool symbol = !label->text().isEmpty() && label->text().front().category() == QChar::Other_PrivateUse;
        if (symbol) {
            EXPECT_TRUE(Decoration::isHiddenFromAccessibility(label));
        }
    }
}

TEST_F(Desktop, QuittingWhileVisibleSavesTheCreditedTime)
{
    DesktopController& desktop = make();
    desktop.launch();
    ASSERT_TRUE(settle([&] { return desktop.visible(); }));
    m_clock.advance(12.5);
    desktop.quit();
    // Reads the file through a Storage of its own, so the 12.5 seconds must have reached the disk
    // by the time quit() returns.
    const auto loaded = Storage{shelfPath()}.load();
    // Stops the test unless a shelf was loaded, since the next line dereferences it.
    ASSERT_EQ(loaded.status, Storage::Loaded::Status::loaded);
    EXPECT_DOUBLE_EQ(loaded.shelf->prizeBook().totalTime, 12.5);
    EXPECT_FALSE(desktop.isTickRunning());
}

// quit() is called without a launch, so it has to cope with no window having been shown and must
// not leave a shelf file behind.
TEST_F(Desktop, QuittingWhileNothingIsVisibleWritesNothing)
{
    DesktopController& desktop = make();
    desktop.quit();
    EXPECT_FALSE(QFile::exists(shelfPath()));
}

TEST_F(Desktop, TheTrayMenuFollowsTheWindowInUse)
{
    DesktopController& desktop = make();
    desktop.launch();
    QMenu menu;
    DesktopMenu::fill(menu, desktop);
    EXPECT_THAT(titles(menu), ElementsAre(QStringLiteral("작업실 열기"), QStringLiteral("미니 책상 띄우기"),
                                          QStringLiteral("—"), QStringLiteral("미니 책상 설정…"),
                                          QStringLiteral("다락별 종료")));
    bool quit = false;
    QObject::connect(&desktop, &DesktopController::quitRequested, [&] { quit = true; });
    // The quit entry sends a request and does not itself end the controller, so the test can go on
    // using the same desktop and menu.
    menu.actions().last()->trigger();
    EXPECT_TRUE(quit);
    // Index 1 is the mini desk's entry in the order checked above. A change to that order has to
    // be followed here.
    menu.actions()[1]->trigger();
    EXPECT_TRUE(desktop.mini());
    // The entries are filled in anew after the switch, as the menu's content depends on which
    // window is in use at that time.
    DesktopMenu::fill(menu, desktop);
    EXPECT_EQ(titles(menu).first(), QStringLiteral("작업실 열기")) << "the mini desk's options come first";
    EXPECT_EQ(titles(menu).last(), QStringLiteral("다락별 종료"));
}
