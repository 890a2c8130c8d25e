/*
 * Runs a DesktopController on a real LogindSessionEvents, with fakes answering on the bus. SetUp
 * claims the fake services' names, builds the events and then the desktop, and waits until the
 * desk is up. Each test then moves the fake clock, sends a signal or property change over the bus
 * and waits for the desktop to follow. Messages travel through the event loop, so the tests check
 * state after waitUntil, not straight after sending. Time comes from FakeClock, so the credited
 * seconds are exact however long the waits take.
 */
#include "desk/Storage.h"
#include "platform/LogindSessionEvents.h"
#include "shell/DesktopController.h"
#include "workbench/Workbench.h"

#include "fakes/FakeClock.h"
#include "fakes/FakeNotificationCenter.h"
#include "fakes/FakePreferences.h"
#include "fakes/FakeRandomSource.h"
#include "fakes/FakeScheduler.h"
#include "platform/EventLoopWait.h"
#include "platform/FakeBusService.h"
#include "platform/FakeLogind.h"

#include <QDBusConnection>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The shell and the real session events together, with logind and the screen saver faked on
// a private bus (this program runs under dbus-run-session): sleep, lock and a switch of the
// user's session stop the tick and credit the visible time, and their ends restart it.

namespace {

const QString kSaver = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kSessionId = QStringLiteral("c7");

class DesktopOnTheBus : public ::testing::Test {
protected:
    // The order matters: the data folder is set before makeGame can ask for the default file, and
    // the fakes own their names and have their answers ready before the session events are built
    // and can ask them anything.
    void SetUp() override
    {
        ::setenv("XDG_DATA_HOME", m_folder.path().toLocal8Bit().constData(), 1);
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
        ASSERT_TRUE(m_bus.own(FakeLogind::kService));
        ASSERT_TRUE(m_bus.own(kSaver));
        m_logind.addSession(kSessionId, true);
        m_logind.setProcessSession(kSessionId);
        FakeBusObject& saver = m_bus.object(kSaverPath);
        saver.answer(kSaver, QStringLiteral("GetActive"),
                     [](const QDBusMessage& call) { return call.createReply(false); });

        // The private bus serves as both connections. On a real system logind sits on the system
        // bus and the screen saver on the session bus.
        m_events = std::make_unique<LogindSessionEvents>(QDBusConnection::sessionBus(), QDBusConnection::sessionBus(),
                                                         kSessionId);
        DesktopController::Services services;
        services.defaults = &m_defaults;
        services.clock = &m_clock;
        services.session = m_events.get();
        services.makeGame = [this] {
            return std::make_unique<Workbench>(Storage{Storage::defaultFile()}, Desk::starter(),
                                               Workbench::Services{&m_clock, &m_scheduler, &m_gamePreferences, nullptr,
                                                                   nullptr, &m_notifications, &m_random});
        };
        m_desktop = std::make_unique<DesktopController>(services);
        m_desktop->launch();
        // The delay has to be held before a test starts. Otherwise the sleep test could see
        // delaysHeld() at 0 because none was taken yet, not because it was released.
        ASSERT_TRUE(waitUntil([&] { return m_desktop->visible() && m_events->holdsSleepDelay(); }));
    }

    void setScreenSaver(bool active)
    {
        m_bus.object(kSaverPath).emitSignal(kSaver, QStringLiteral("ActiveChanged"), {active});
    }

    double credited() { return m_desktop->game().shelf().prizeBook().totalTime; }

    QTemporaryDir m_folder;
    FakeBusService m_bus;
    FakeLogind m_logind{m_bus};
    FakeClock m_clock;
    FakeScheduler m_scheduler{&m_clock};
    FakePreferences m_defaults;
    FakePreferences m_gamePreferences;
    FakeNotificationCenter m_notifications;
    FakeRandomSource m_random;
    // Members are destroyed in reverse order, so the desktop goes first, then the events it points
    // to, and the bus, clock and preferences last.
    std::unique_ptr<LogindSessionEvents> m_events;
    std::unique_ptr<DesktopController> m_desktop;
};

} // namespace

TEST_F(DesktopOnTheBus, SleepCreditsBeforeTheSystemGoesAndWakeRestarts)
{
    m_clock.advance(30);
    m_logind.prepareForSleep(true);
    ASSERT_TRUE(waitUntil([&] { return !m_desktop->visible(); }));
    EXPECT_FALSE(m_desktop->isTickRunning());
    EXPECT_DOUBLE_EQ(credited(), 30);
    EXPECT_TRUE(waitUntil([&] { return m_logind.delaysHeld() == 0; })) << "the sleep may go ahead";

    // The ten minutes pass between the two sleep signals, so the total has to stay at 30 and not
    // become 630.
    m_clock.advance(600);
    m_logind.prepareForSleep(false);
    ASSERT_TRUE(waitUntil([&] { return m_desktop->visible(); }));
    EXPECT_TRUE(m_desktop->isTickRunning());
    EXPECT_DOUBLE_EQ(credited(), 30) << "asleep earns nothing";
}

TEST_F(DesktopOnTheBus, ALockedScreenStopsTheTick)
{
    m_clock.advance(5);
    setScreenSaver(true);
    ASSERT_TRUE(waitUntil([&] { return !m_desktop->visible(); }));
    EXPECT_FALSE(m_desktop->isTickRunning());
    EXPECT_DOUBLE_EQ(credited(), 5);
    setScreenSaver(false);
    EXPECT_TRUE(waitUntil([&] { return m_desktop->visible() && m_desktop->isTickRunning(); }));
}

TEST_F(DesktopOnTheBus, SwitchingToAnotherSessionStopsTheTick)
{
    m_clock.advance(8);
    // Here logind reports the session's Active property turning false. No sleep signal and no
    // screen saver are involved, so this covers a third way to stop.
    m_logind.session(kSessionId).changeProperty(FakeLogind::kSession, QStringLiteral("Active"), false);
    ASSERT_TRUE(waitUntil([&] { return !m_desktop->visible(); }));
    EXPECT_DOUBLE_EQ(credited(), 8);
    m_logind.session(kSessionId).changeProperty(FakeLogind::kSession, QStringLiteral("Active"), true);
    EXPECT_TRUE(waitUntil([&] { return m_desktop->visible(); }));
}
