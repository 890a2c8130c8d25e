/*
 * Checks the notification center against a fake server over a private bus, then the focus notices
 * on top of that center. Test, center and server live on the same thread, so calls and signals get
 * through only while the event loop runs, which waitFor and runFor see to. A test that expects
 * something waits for it; one that expects nothing runs on past the moment it would have come.
 * Tests that leave out startServer() cover the failing paths.
 */
#include "platform/FreedesktopNotifications.h"

#include "FakeNotificationServer.h"
#include "fakes/FakeClock.h"
#include "fakes/FakePreferences.h"
#include "workbench/FocusNotices.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

// These tests run under dbus-run-session on a private bus on which nothing else offers
// notifications (see session-bus.conf).

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Runs the event loop until the condition holds or the time is up.
bool waitFor(const std::function<bool()>& condition, int milliseconds = 5000)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is checked before the time, so one that already holds succeeds at once without
    // running the loop.
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}

// Runs the event loop for a while, for checking that nothing happens.
void runFor(int milliseconds)
{
    waitFor([] { return false; }, milliseconds);
}

NotificationRequest request(const QString& identifier, double delaySeconds, const QString& title = QStringLiteral("제목"))
{
    return NotificationRequest{identifier, title, QStringLiteral("본문"), delaySeconds};
}

// Each test gets a fresh server and center. The server is connected from the start but has no name
// on the bus, so a test decides with startServer() whether the service exists.
class FreedesktopNotificationsTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()); }

    void startServer() { ASSERT_TRUE(m_server.start()); }

    // Turns the callback into a return value. It stays empty if no answer comes within waitFor's
    // five seconds, and an empty value equals none of the expected ones.
    std::optional<Authorization> authorize(NotificationCenter& center)
    {
        std::optional<Authorization> answer;
        center.requestAuthorization([&](Authorization value) { answer = value; });
        waitFor([&] { return answer.has_value(); });
        return answer;
    }

    FakeNotificationServer m_server;
    FreedesktopNotifications m_center{QStringLiteral("다락별"), QDBusConnection::sessionBus()};
};

TEST_F(FreedesktopNotificationsTest, isGrantedWhenTheServiceAnswers)
{
    startServer();
    EXPECT_EQ(authorize(m_center), Authorization::granted);
}

TEST_F(FreedesktopNotificationsTest, failsWithoutAServiceOrABus)
{
    EXPECT_EQ(authorize(m_center), Authorization::failed);
    // The first center had a working bus with no service on it. This one gets a connection name
    // that was never opened, so it is not connected at all.
    FreedesktopNotifications withoutBus(QStringLiteral("다락별"), QDBusConnection(QStringLiteral("no-such-bus")));
    EXPECT_EQ(authorize(withoutBus), Authorization::failed);
}

TEST_F(FreedesktopNotificationsTest, showsARequestWhenItFallsDueWithTheDefaultSound)
{
    startServer();
    m_center.add(request(QStringLiteral("focus.A"), 0.3), {});
    // 100 ms is well short of the 300 ms delay, so the request must still be pending and unseen by
    // the server.
    runFor(100);
    EXPECT_THAT(m_server.notices(), IsEmpty());
    EXPECT_THAT(m_center.pendingIdentifiers(), ElementsAre("focus.A"));

    ASSERT_TRUE(waitFor([&] { return !m_server.notices().empty(); }));
    const FakeNotificationServer::Notice& notice = m_server.notices().front();
    EXPECT_EQ(notice.appName, QStringLiteral("다락별"));
    EXPECT_EQ(notice.summary, QStringLiteral("제목"));
    EXPECT_EQ(notice.body, QStringLiteral("본문"));
    EXPECT_EQ(notice.replacesId, 0u);
    // In the notification protocol -1 leaves the display time to the server, while 0 would keep
    // the notice up until it is closed.
    EXPECT_EQ(notice.expireTimeout, -1);
    EXPECT_EQ(notice.hints.value(QStringLiteral("sound-name")).toString(), QStringLiteral("message-new-instant"));
    // The program's icon, by its installed name and its desktop entry.
    EXPECT_EQ(notice.appIcon, QStringLiteral("hearthnook"));
    EXPECT_EQ(notice.hints.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("hearthnook"));
    EXPECT_THAT(m_center.pendingIdentifiers(), IsEmpty());
}

TEST_F(FreedesktopNotificationsTest, addingWithTheSameIdentifierReplacesThePendingRequest)
{
    startServer();
    m_center.add(request(QStringLiteral("focus.A"), 0.2, QStringLiteral("처음")), {});
    m_center.add(request(QStringLiteral("focus.A"), 0.6, QStringLiteral("다시")), {});
    // By 400 ms the first request, due at 200 ms, would have been shown had it survived; its
    // replacement is due at 600 ms. The 200 ms run after the first notice gives a stray second one
    // time to turn up.
    runFor(400);
    EXPECT_THAT(m_server.notices(), IsEmpty());
    ASSERT_TRUE(waitFor([&] { return !m_server.notices().empty(); }));
    runFor(200);
    ASSERT_EQ(m_server.notices().size(), 1u);
    EXPECT_EQ(m_server.notices().front().summary, QStringLiteral("다시"));
}

TEST_F(FreedesktopNotificationsTest, removingCancelsOnlyTheNamedRequests)
{
    startServer();
    m_center.add(request(QStringLiteral("focus.A"), 0.2, QStringLiteral("A")), {});
    m_center.add(request(QStringLiteral("focus.B"), 0.2, QStringLiteral("B")), {});
    // The unknown identifier checks that a name without a pending request is passed over and does
    // not disturb the removal of the others.
    m_center.remove({QStringLiteral("focus.A"), QStringLiteral("focus.unknown")});
    ASSERT_TRUE(waitFor([&] { return !m_server.notices().empty(); }));
    // Both requests were due at 200 ms, so if A had survived it would arrive within this extra
    // time.
    runFor(300);
    ASSERT_EQ(m_server.notices().size(), 1u);
    EXPECT_EQ(m_server.notices().front().summary, QStringLiteral("B"));
}

TEST_F(FreedesktopNotificationsTest, aShownNoticeStaysAfterItsRequestIsRemovedAndTheNextOneReplacesIt)
{
    startServer();
    m_center.add(request(QStringLiteral("focus.A"), 0.05), {});
    ASSERT_TRUE(waitFor([&] { return m_server.notices().size() == 1; }));
    const uint first = m_server.notices().front().id;
    // The server records the notice before its reply is delivered. This gives the reply time to
    // bring the id back to the center, which needs it to replace the notice later.
    runFor(100);

    m_center.remove({QStringLiteral("focus.A")});
    m_center.add(request(QStringLiteral("focus.A"), 0.05), {});
    ASSERT_TRUE(waitFor([&] { return m_server.notices().size() == 2; }));
    EXPECT_EQ(m_server.notices().back().replacesId, first);
    EXPECT_THAT(m_server.closed(), IsEmpty());
}

TEST_F(FreedesktopNotificationsTest, aNoticeTheUserDismissedIsNotReplaced)
{
    startServer();
    m_center.add(request(QStringLiteral("focus.A"), 0.05), {});
    ASSERT_TRUE(waitFor([&] { return m_server.notices().size() == 1; }));
    runFor(100);
    m_server.dismiss(m_server.notices().front().id);
    // Lets the closing signal reach the center before the next request; until then the center
    // would still take the notice for one it can replace.
    runFor(100);

    m_center.add(request(QStringLiteral("focus.A"), 0.05), {});
    ASSERT_TRUE(waitFor([&] { return m_server.notices().size() == 2; }));
    EXPECT_EQ(m_server.notices().back().replacesId, 0u);
}

TEST_F(FreedesktopNotificationsTest, aDelayLongerThanATimerHoldsWaitsForIt)
{
    startServer();
    // 40 days are 3,456,000,000 ms, more than the 2,147,483,647 a signed 32-bit timer interval can
    // hold. A delay that overflowed could fall due at once, which the 300 ms run would show.
    m_center.add(request(QStringLiteral("focus.A"), 40.0 * 24 * 3600), {});
    runFor(300);
    EXPECT_THAT(m_server.notices(), IsEmpty());
    EXPECT_THAT(m_center.pendingIdentifiers(), ElementsAre("focus.A"));
}

// The server is never started, so the request falls due with nobody to take it and the callback
// given to add() has to run.
TEST_F(FreedesktopNotificationsTest, aNoticeThatCannotBeShownReportsAFailure)
{
    bool failed = false;
    m_center.add(request(QStringLiteral("focus.A"), 0.05), [&] { failed = true; });
    EXPECT_TRUE(waitFor([&] { return failed; }));
}

// The focus notices over the bus: phases start, pause, resume, reset, lose their desk, and
// the user switches notices off.
class FocusNoticesOverTheBusTest : public FreedesktopNotificationsTest {
protected:
    // The end is taken from the fake clock, so a phase of 0.2 seconds ends 200 ms after whatever
    // that clock says now.
    Desk deskEndingIn(double seconds, FocusMode mode)
    {
        Desk desk;
        desk.id = QUuid::createUuid();
        desk.decor[QStringLiteral("timer")] = 0;
        FocusSession session;
        session.mode = mode;
        session.end = m_clock.now().addingSeconds(seconds);
        desk.focus = session;
        return desk;
    }

    // Moves the shelf to its next state, as the commit pipeline would.
    void commit(const std::function<void(Shelf&)>& change)
    {
        // A copy, because sync compares the shelf before and after the change and the change is
        // made in place.
        const Shelf before = m_shelf;
        change(m_shelf);
        m_notices.sync(before, m_shelf);
    }

    std::size_t shown() const { return m_server.notices().size(); }

    // Starts at the real time in whole seconds.
    FakeClock m_clock{Date::fromUnix(static_cast<double>(QDateTime::currentSecsSinceEpoch()))};
    FakePreferences m_defaults;
    // Holds pointers to the preferences and the center, so it is declared after the preferences
    // and clock it is built from; the center comes from the base class and exists earlier still.
    FocusNotices m_notices{true, &m_defaults, &m_center, m_clock};
    Shelf m_shelf;
};

TEST_F(FocusNoticesOverTheBusTest, onlyPhasesStillRunningAtTheirEndAreShown)
{
    startServer();
    m_notices.setAllowed(true, [this] { return m_shelf; });
    // Permission is asked for over the bus, so the answer arrives only after the event loop has
    // run. The shelf is still empty at this point.
    ASSERT_TRUE(waitFor([&] { return !m_notices.isRequesting(); }));
    ASSERT_TRUE(m_notices.isAllowed());

    // Four phases start, each due a second from now; three of them stop before their end.
    commit([&](Shelf& shelf) {
        shelf.desks = {deskEndingIn(0.2, FocusMode::work), deskEndingIn(0.2, FocusMode::rest),
                       deskEndingIn(0.2, FocusMode::longRest), deskEndingIn(0.2, FocusMode::work)};
    });
    // Desk 0 keeps running, desk 1 is paused with 30 held, desk 2 loses its focus session and desk
    // 3 is erased. Erasing the last desk leaves the other indexes as they were. Only desk 0 may
    // lead to a notice.
    commit([](Shelf& shelf) {
        shelf.desks[1].focus->end.reset();
        shelf.desks[1].focus->held = 30;
        shelf.desks[2].focus.reset();
        shelf.desks.erase(shelf.desks.begin() + 3);
    });
    ASSERT_TRUE(waitFor([&] { return shown() == 1; }));
    // Goes well past the 0.2 seconds of the stopped phases, so a request that was not cancelled
    // would raise the count above 1.
    runFor(500);
    ASSERT_EQ(shown(), 1u);
    EXPECT_EQ(m_server.notices()[0].summary, QStringLiteral("집중 시간이 끝났어요"));
    EXPECT_EQ(m_server.notices()[0].body, QStringLiteral("수고했어요. 잠시 쉬어 갈까요?"));

    // The paused rest resumes and is shown at its new end.
    commit([&](Shelf& shelf) {
        // Desk 0 no longer has an end, so the next notice can come only from desk 1, now running
        // for another 1.2 seconds.
        shelf.desks[0].focus->end.reset();
        shelf.desks[0].focus->held = 0;
        shelf.desks[1].focus->held.reset();
        shelf.desks[1].focus->end = m_clock.now().addingSeconds(1.2);
    });
    ASSERT_TRUE(waitFor([&] { return shown() == 2; }));
    EXPECT_EQ(m_server.notices()[1].summary, QStringLiteral("휴식 시간이 끝났어요"));
    EXPECT_EQ(m_server.notices()[1].body, QStringLiteral("다음 집중을 시작할 수 있어요."));

    // Switching off drops a request that is still pending; what was shown stays.
    commit([&](Shelf& shelf) { shelf.desks[0].focus->end = m_clock.now().addingSeconds(0.2); });
    m_notices.setAllowed(false, [this] { return m_shelf; });
    EXPECT_FALSE(m_notices.isAllowed());
    // Outlasts the 0.2 seconds of the request just made, so a count still at 2 shows that it was
    // dropped and not merely late.
    runFor(1500);
    EXPECT_EQ(shown(), 2u);
    EXPECT_THAT(m_server.closed(), IsEmpty());
    EXPECT_THAT(m_center.pendingIdentifiers(), IsEmpty());
}

// Without a service there is nobody to refuse, so the outcome must be a failure and not a denial.
TEST_F(FocusNoticesOverTheBusTest, switchingOnWithoutANotificationServiceFails)
{
    m_notices.setAllowed(true, [this] { return m_shelf; });
    ASSERT_TRUE(waitFor([&] { return !m_notices.isRequesting(); }));
    EXPECT_TRUE(m_notices.hasFailed());
    EXPECT_FALSE(m_notices.isAllowed());
    EXPECT_FALSE(m_notices.isDenied());
}

} // namespace
