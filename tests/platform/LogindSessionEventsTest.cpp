/*
 * Drives the session events with a fake logind and two fake screen savers, and compares the words
 * their handlers write down with the expected list. The fakes share one bus connection, so signals
 * from different objects arrive in the order sent, and rows that mix them can expect an exact
 * order. Most tests first call startAndSettle, which lets the opening questions be answered before
 * anything changes. Parameterised tests cover changes while running, the state found at start, and
 * which session is picked. Event loop time is needed for each exchange on the bus.
 */
#include "platform/LogindSessionEvents.h"

#include "EventLoopWait.h"
#include "FakeBusService.h"
#include "FakeLogind.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

// These tests run under dbus-run-session; the fake logind sits on the private session bus,
// which the events read as their system bus too.

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

// Each saver's service name doubles as its interface name, which is why FakeScreenSaver takes just
// one of the two.
const QString kFreedesktopSaver = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kFreedesktopSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kGnomeSaver = QStringLiteral("org.gnome.ScreenSaver");
const QString kGnomeSaverPath = QStringLiteral("/org/gnome/ScreenSaver");

// Each report as a word, in order.
struct Reports {
    std::vector<std::string> said;

    // The handlers are filled by position: sleep, wake, lock, activity. They point back at this
    // object, so it must stay in place while the events may still call them.
    SessionEvents::Handlers handlers()
    {
        return SessionEvents::Handlers{
            [this] { said.push_back("willSleep"); },
            [this] { said.push_back("didWake"); },
            [this](bool locked) { said.push_back(locked ? "locked" : "unlocked"); },
            [this](bool active) { said.push_back(active ? "active" : "inactive"); },
        };
    }
};

// A screen saver that answers GetActive with its state and announces changes.
class FakeScreenSaver {
public:
    FakeScreenSaver(FakeBusService& bus, QString service, const QString& path, bool active)
        : m_service(std::move(service))
        , m_object(bus.object(path))
        , m_active(active)
    {
        // The state is read when the call arrives, so a question asked after setActive gets the
        // new answer.
        m_object.answer(m_service, QStringLiteral("GetActive"),
                        [this](const QDBusMessage& call) { return call.createReply(m_active); });
    }

    void setActive(bool active)
    {
        // Set before the signal is sent, so the signal and a later GetActive agree.
        m_active = active;
        m_object.emitSignal(m_service, QStringLiteral("ActiveChanged"), {active});
    }

    int reads() const { return m_object.calls(QStringLiteral("GetActive")); }

private:
    const QString m_service;
    FakeBusObject& m_object;
    bool m_active;
};

// Members are destroyed in reverse order, so the events go first, while the reports they write to
// and the fakes they talk to still exist.
class LogindSessionEventsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
        // Only the name is taken here. Sessions are added by the tests that need them, and one
        // test gives the name up again.
        ASSERT_TRUE(m_bus.own(FakeLogind::kService));
    }

    // The events are created here and not with the fixture, so a test can arrange names, sessions
    // and savers that they should find at start. An empty id leaves the choice to the other ways
    // of finding a session.
    void startEvents(const QString& sessionId = {})
    {
        m_events = std::make_unique<LogindSessionEvents>(QDBusConnection::sessionBus(), QDBusConnection::sessionBus(),
                                                         sessionId);
        m_events->start(m_reports.handlers());
    }

    // Starts the events and lets them finish their first questions to every fake.
    void startAndSettle(bool screenSaverActive = false, bool sessionActive = true, bool lockedHint = false)
    {
        // Names, savers and sessions are in place before the events start, so what they find at
        // start is the state passed in.
        ASSERT_TRUE(m_bus.own(kFreedesktopSaver));
        ASSERT_TRUE(m_bus.own(kGnomeSaver));
        m_saver = std::make_unique<FakeScreenSaver>(m_bus, kFreedesktopSaver, kFreedesktopSaverPath, screenSaverActive);
        m_gnomeSaver = std::make_unique<FakeScreenSaver>(m_bus, kGnomeSaver, kGnomeSaverPath, false);
        m_logind.addSession(QStringLiteral("c1"), sessionActive, lockedHint);
        // A second session that is not the process's own, there so that a test can change it and
        // see nothing reported.
        m_logind.addSession(QStringLiteral("c9"), true);
        m_logind.setProcessSession(QStringLiteral("c1"));
        startEvents();
        // The counts go up when a question reaches a fake, before its answer is handled. The short
        // spin afterwards lets the answers arrive, so later changes are not mixed up with the
        // starting state.
        ASSERT_TRUE(waitUntil([&] {
            return m_events->holdsSleepDelay() && m_saver->reads() == 1
                && m_logind.session(QStringLiteral("c1")).calls(QStringLiteral("GetAll")) == 1;
        }));
        spinFor(50);
    }

    FakeBusService m_bus;
    FakeLogind m_logind{m_bus};
    std::unique_ptr<FakeScreenSaver> m_saver;
    std::unique_ptr<FakeScreenSaver> m_gnomeSaver;
    Reports m_reports;
    std::unique_ptr<LogindSessionEvents> m_events;
};

TEST_F(LogindSessionEventsTest, withoutAnyBusTheSessionStaysAwakeUnlockedAndActive)
{
    // Neither connection name was ever opened, so both are disconnected. Starting and allowing
    // sleep must still work and leave the defaults: awake, unlocked and active.
    LogindSessionEvents events(QDBusConnection(QStringLiteral("no-system-bus")),
                               QDBusConnection(QStringLiteral("no-session-bus")), QStringLiteral("c1"));
    events.start(m_reports.handlers());
    events.allowSleep();
    spinFor(100);
    EXPECT_THAT(m_reports.said, IsEmpty());
    EXPECT_FALSE(events.isScreenLocked());
    EXPECT_TRUE(events.isSessionActive());
    EXPECT_FALSE(events.holdsSleepDelay());
}

TEST_F(LogindSessionEventsTest, withoutServicesOnTheBusNothingIsReportedAndNothingHeld)
{
    // Gives up the name that SetUp took, leaving a working bus without logind, and no saver name
    // was taken either. The id passed next therefore cannot be looked up.
    m_bus.disown(FakeLogind::kService);
    startEvents(QStringLiteral("c1"));
    spinFor(300);
    EXPECT_THAT(m_reports.said, IsEmpty());
    EXPECT_FALSE(m_events->isScreenLocked());
    EXPECT_TRUE(m_events->isSessionActive());
    EXPECT_FALSE(m_events->holdsSleepDelay());
    EXPECT_TRUE(m_events->sessionPath().isEmpty());
}

TEST_F(LogindSessionEventsTest, aSleepWaitsUntilItIsAllowedAndAFreshDelayIsTakenAfterTheWake)
{
    startAndSettle();
    ASSERT_EQ(m_logind.inhibits().size(), 1u);
    // Copied, because a later Inhibit call adds to the vector and could move its elements.
    const QVariantList inhibit = m_logind.inhibits().front();
    // The four arguments are what to inhibit, who asks, why, and the mode. The reason is only
    // required not to be empty, so its wording may change.
    ASSERT_EQ(inhibit.size(), 4);
    EXPECT_EQ(inhibit[0].toString(), QStringLiteral("sleep"));
    EXPECT_EQ(inhibit[1].toString(), QStringLiteral("Hearthnook"));
    EXPECT_FALSE(inhibit[2].toString().isEmpty());
    EXPECT_EQ(inhibit[3].toString(), QStringLiteral("delay"));
    EXPECT_EQ(m_logind.delaysHeld(), 1);

    m_logind.prepareForSleep(true);
    ASSERT_TRUE(waitUntil([&] { return !m_reports.said.empty(); }));
    EXPECT_THAT(m_reports.said, ElementsAre("willSleep"));
    // The delay must outlive the report: logind would go on to sleep as soon as the descriptor
    // closed. These 100 ms would expose a release made without allowSleep().
    spinFor(100);
    EXPECT_EQ(m_logind.delaysHeld(), 1) << "the sleep went ahead before it was allowed";

    m_events->allowSleep();
    ASSERT_TRUE(waitUntil([&] { return m_logind.delaysHeld() == 0; }));
    EXPECT_FALSE(m_events->holdsSleepDelay());

    m_logind.prepareForSleep(false);
    // The wake brings a second grant. The count of held delays goes 1, 0, 1 while the count of
    // granted ones reaches 2, which tells a fresh delay from the old one kept.
    ASSERT_TRUE(waitUntil([&] { return m_logind.delaysHeld() == 1 && m_events->holdsSleepDelay(); }));
    EXPECT_EQ(m_logind.delaysGranted(), 2);
    EXPECT_THAT(m_reports.said, ElementsAre("willSleep", "didWake"));
}

TEST_F(LogindSessionEventsTest, allowingSleepWhileAwakeKeepsTheDelayForTheNextSleep)
{
    startAndSettle();
    // Allowing sleep counts only between the sleep signal and the wake. Letting go here would
    // leave the next sleep without a delay.
    m_events->allowSleep();
    spinFor(100);
    EXPECT_EQ(m_logind.delaysHeld(), 1);
    EXPECT_TRUE(m_events->holdsSleepDelay());
}

TEST_F(LogindSessionEventsTest, aSleepThatWasNeverAllowedDoesNotKeepItsDelayPastTheWake)
{
    startAndSettle();
    m_logind.prepareForSleep(true);
    m_logind.prepareForSleep(false);
    // Two delays have been granted but only one may remain open, so the first must be let go at
    // the wake though allowSleep() was never called.
    ASSERT_TRUE(waitUntil([&] { return m_logind.delaysGranted() == 2 && m_events->holdsSleepDelay(); }));
    spinFor(50);
    EXPECT_EQ(m_logind.delaysHeld(), 1);
}

TEST_F(LogindSessionEventsTest, withoutASleepHandlerTheSleepGoesAheadAtOnce)
{
    m_logind.addSession(QStringLiteral("c1"), true);
    m_logind.setProcessSession(QStringLiteral("c1"));
    LogindSessionEvents events(QDBusConnection::sessionBus(), QDBusConnection::sessionBus());
    // With empty handlers nobody would ever call allowSleep(), so the events must release the
    // delay themselves when the sleep is announced.
    events.start({});
    ASSERT_TRUE(waitUntil([&] { return events.holdsSleepDelay(); }));
    m_logind.prepareForSleep(true);
    EXPECT_TRUE(waitUntil([&] { return m_logind.delaysHeld() == 0; }));
}

// What the fakes do, one step at a time, and what the events say about it.
enum class Step {
    sleep,
    wake,
    saverOn,
    saverOff,
    gnomeSaverOn,
    gnomeSaverOff,
    saverQuits,
    lockedHint,
    unlockedHint,
    sessionInactive,
    sessionActive,
    // The change signal names the property without its value, so the events have to ask logind for
    // it.
    sessionInactiveNamedOnly,
    // Changes c9, which the events do not watch.
    otherSessionInactive,
};

// One run of steps and the exact words expected from it, in order; an empty list means that
// nothing may be said.
struct ChangeRow {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> said;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const ChangeRow& row, std::ostream* out)
{
    *out << row.name;
}


// Adds the rows to the shared fixture, so each row starts with its own bus connection, fakes and
// reports.
class LogindSessionChangeTest : public LogindSessionEventsTest, public testing::WithParamInterface<ChangeRow> {
protected:
    // Sends a signal or drops a name and returns without running the event loop, so several steps
    // can be on their way before the events handle the first.
    void apply(Step step)
    {
        FakeBusObject& session = m_logind.session(QStringLiteral("c1"));
        switch (step) {
        case Step::sleep: m_logind.prepareForSleep(true); break;
        case Step::wake: m_logind.prepareForSleep(false); break;
        case Step::saverOn: m_saver->setActive(true); break;
        case Step::saverOff: m_saver->setActive(false); break;
        case Step::gnomeSaverOn: m_gnomeSaver->setActive(true); break;
        case Step::gnomeSaverOff: m_gnomeSaver->setActive(false); break;
        // The saver sends no ActiveChanged on quitting; losing its name is the only sign the
        // events get.
        case Step::saverQuits: m_bus.disown(kFreedesktopSaver); break;
        case Step::lockedHint: session.changeProperty(FakeLogind::kSession, QStringLiteral("LockedHint"), true); break;
        case Step::unlockedHint:
            session.changeProperty(FakeLogind::kSession, QStringLiteral("LockedHint"), false);
            break;
        case Step::sessionInactive: session.changeProperty(FakeLogind::kSession, QStringLiteral("Active"), false); break;
        case Step::sessionActive: session.changeProperty(FakeLogind::kSession, QStringLiteral("Active"), true); break;
        case Step::sessionInactiveNamedOnly:
            session.invalidateProperty(FakeLogind::kSession, QStringLiteral("Active"), false);
            break;
        case Step::otherSessionInactive:
            m_logind.session(QStringLiteral("c9"))
                .changeProperty(FakeLogind::kSession, QStringLiteral("Active"), false);
            break;
        }
    }
};

TEST_P(LogindSessionChangeTest, reportsEachChangeOnce)
{
    startAndSettle();
    for (Step step : GetParam().steps)
        apply(step);
    // The result is ignored because the comparison below shows more when words are missing. A row
    // that expects nothing passes this at once, and the spin after it gives unwanted or repeated
    // reports time to arrive.
    waitUntil([&] { return m_reports.said.size() >= GetParam().said.size(); }, 2000);
    spinFor(150);
    EXPECT_THAT(m_reports.said, ElementsAreArray(GetParam().said));
}

// The screen counts as locked while at least one source says so. In
// lockedHintAndScreenSaverTogether the hint locks, the saver adds nothing, clearing the hint
// changes nothing as the saver is still on, and only its end unlocks: two words for four steps.
// Repeated signals and a wake without a sleep are likewise not reported, since the state does not
// change.
INSTANTIATE_TEST_SUITE_P(
    Changes, LogindSessionChangeTest,
    testing::Values(
        ChangeRow{"sleepAndWake", {Step::sleep, Step::wake}, {"willSleep", "didWake"}},
        ChangeRow{"repeatedSleepSignals", {Step::sleep, Step::sleep, Step::wake, Step::wake}, {"willSleep", "didWake"}},
        ChangeRow{"wakeWithoutSleep", {Step::wake}, {}},
        ChangeRow{"screenSaver", {Step::saverOn, Step::saverOff}, {"locked", "unlocked"}},
        ChangeRow{"repeatedScreenSaverSignals", {Step::saverOn, Step::saverOn, Step::saverOff}, {"locked", "unlocked"}},
        ChangeRow{"gnomeShellScreenSaver", {Step::gnomeSaverOn, Step::gnomeSaverOff}, {"locked", "unlocked"}},
        ChangeRow{"screenSaverThatQuitsWhileActive", {Step::saverOn, Step::saverQuits}, {"locked", "unlocked"}},
        ChangeRow{"sessionLockedHint", {Step::lockedHint, Step::unlockedHint}, {"locked", "unlocked"}},
        ChangeRow{"lockedHintAndScreenSaverTogether",
                  {Step::lockedHint, Step::saverOn, Step::unlockedHint, Step::saverOff},
                  {"locked", "unlocked"}},
        ChangeRow{"switchingUsers", {Step::sessionInactive, Step::sessionActive}, {"inactive", "active"}},
        ChangeRow{"activeOnlyNamedAsChanged", {Step::sessionInactiveNamedOnly}, {"inactive"}},
        ChangeRow{"anotherSessionChanging", {Step::otherSessionInactive}, {}},
        ChangeRow{"allAtOnce",
                  {Step::saverOn, Step::sessionInactive, Step::sleep, Step::wake, Step::sessionActive, Step::saverOff},
                  {"locked", "inactive", "willSleep", "didWake", "active", "unlocked"}}),
    [](const testing::TestParamInfo<ChangeRow>& info) { return std::string(info.param.name); });

// The state the fakes have before the events start, and the reports it should lead to.
struct StartRow {
    const char* name;
    bool screenSaverActive;
    bool sessionActive;
    bool lockedHint;
    std::vector<std::string> said;
};

void PrintTo(const StartRow& row, std::ostream* out)
{
    *out << row.name;
}


class LogindSessionStartTest : public LogindSessionEventsTest, public testing::WithParamInterface<StartRow> {};

// The events begin by assuming an unlocked, active session, so only a difference from that is
// reported. With the saver off, the session active and no hint, nothing is said; a locked hint
// alone gives "locked".
TEST_P(LogindSessionStartTest, reportsTheStateFoundAtStartAsAChange)
{
    const StartRow& row = GetParam();
    startAndSettle(row.screenSaverActive, row.sessionActive, row.lockedHint);
    EXPECT_THAT(m_reports.said, ElementsAreArray(row.said));
    // Either source is enough to lock, so the expected value joins them with or.
    EXPECT_EQ(m_events->isScreenLocked(), row.screenSaverActive || row.lockedHint);
    EXPECT_EQ(m_events->isSessionActive(), row.sessionActive);
}

INSTANTIATE_TEST_SUITE_P(States, LogindSessionStartTest,
                         testing::Values(StartRow{"everythingUsual", false, true, false, {}},
                                         StartRow{"screenSaverRunning", true, true, false, {"locked"}},
                                         StartRow{"sessionLocked", false, true, true, {"locked"}},
                                         StartRow{"sessionInTheBackground", false, false, false, {"inactive"}}),
                         [](const testing::TestParamInfo<StartRow>& info) { return std::string(info.param.name); });

TEST_F(LogindSessionEventsTest, asksGnomeShellWhenThereIsNoFreedesktopScreenSaver)
{
    // Only the GNOME name is owned, so the freedesktop saver has no owner and the lock can be
    // learned from GNOME alone. The saver is already active, so no signal is needed.
    ASSERT_TRUE(m_bus.own(kGnomeSaver));
    FakeScreenSaver gnome(m_bus, kGnomeSaver, kGnomeSaverPath, true);
    startEvents();
    EXPECT_TRUE(waitUntil([&] { return m_events->isScreenLocked(); }));
    EXPECT_THAT(m_reports.said, ElementsAre("locked"));
}

// The three sources are tried in the order process, given id, auto session; an empty one is not
// available. The last field is the path expected to be watched, empty when none should be found.
struct LookupRow {
    const char* name;
    QString processSession;
    QString sessionId;
    QString autoSession;
    QString watched;
};

void PrintTo(const LookupRow& row, std::ostream* out)
{
    *out << row.name;
}


class LogindSessionLookupTest : public LogindSessionEventsTest, public testing::WithParamInterface<LookupRow> {};

TEST_P(LogindSessionLookupTest, findsTheSessionToWatch)
{
    const LookupRow& row = GetParam();
    // The sessions start in the background because active is also the default. An "inactive"
    // report therefore proves that a session was found and read.
    for (const char* id : {"c1", "c2", "c3"})
        m_logind.addSession(QString::fromLatin1(id), false);
    m_logind.setProcessSession(row.processSession);
    if (!row.autoSession.isEmpty())
        m_logind.setAutoSession(row.autoSession);
    startEvents(row.sessionId);

    // When nothing is found there is no event to wait for, so the test runs for a while and checks
    // that the defaults stand.
    if (row.watched.isEmpty()) {
        spinFor(300);
        EXPECT_TRUE(m_events->sessionPath().isEmpty());
        EXPECT_TRUE(m_events->isSessionActive());
        EXPECT_THAT(m_reports.said, IsEmpty());
        return;
    }
    // Every session here is in the background; only the watched one's state is reported.
    ASSERT_TRUE(waitUntil([&] { return !m_events->isSessionActive(); }));
    EXPECT_EQ(m_events->sessionPath(), row.watched);
    // The sessions change together, whichever is watched, and the result must be a single
    // "active".
    m_logind.session(QStringLiteral("c1")).changeProperty(FakeLogind::kSession, QStringLiteral("Active"), true);
    m_logind.session(QStringLiteral("c2")).changeProperty(FakeLogind::kSession, QStringLiteral("Active"), true);
    m_logind.session(QStringLiteral("c3")).changeProperty(FakeLogind::kSession, QStringLiteral("Active"), true);
    ASSERT_TRUE(waitUntil([&] { return m_events->isSessionActive(); }));
    spinFor(100);
    EXPECT_THAT(m_reports.said, ElementsAre("inactive", "active"));
}

// In unknownSessionIdThenTheAutoSession the process has no session and c7 was never added, so both
// lookups fail. The auto object then gives the id c3, and the path expected is that of c3 itself,
// not of the auto object. In byProcess the other two sources name c2 and c3 and must lose to c1.
INSTANTIATE_TEST_SUITE_P(
    Lookups, LogindSessionLookupTest,
    testing::Values(
        LookupRow{"byProcess", QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("c3"),
                  FakeLogind::sessionPath(QStringLiteral("c1"))},
        LookupRow{"bySessionIdOutsideASession", {}, QStringLiteral("c2"), QStringLiteral("c3"),
                  FakeLogind::sessionPath(QStringLiteral("c2"))},
        LookupRow{"byTheAutoSessionWithoutAnId", {}, {}, QStringLiteral("c3"), FakeLogind::sessionPath(QStringLiteral("c3"))},
        LookupRow{"unknownSessionIdThenTheAutoSession", {}, QStringLiteral("c7"), QStringLiteral("c3"),
                  FakeLogind::sessionPath(QStringLiteral("c3"))},
        LookupRow{"unknownSessionIdAlone", {}, QStringLiteral("c7"), {}, {}},
        LookupRow{"noSessionAtAll", {}, {}, {}, {}}),
    [](const testing::TestParamInfo<LookupRow>& info) { return std::string(info.param.name); });

} // namespace
