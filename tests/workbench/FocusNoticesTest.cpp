/*
 * Drives FocusNotices with a fake preference store, notification center and clock, so that a test
 * decides when the permission answer arrives and how much of a phase is left. The desks go in
 * through schedule, reschedule or sync, and the outcome is read back from the center as added,
 * removed or still pending requests. The on/off switch is kept in the preferences, which is why
 * several tests seed or inspect that key. The desk id links a desk to its request, so a desk that
 * is copied and changed still concerns the same request.
 */
#include "workbench/FocusNotices.h"

#include "fakes/FakeClock.h"
#include "fakes/FakeNotificationCenter.h"
#include "fakes/FakePreferences.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

// The same key serves to seed the switch before construction and to check what was written to it
// afterwards.
const QString kAllowedKey = QString::fromLatin1(FocusNotices::kAllowedKey);

// Each call draws a new random id, so two desks built here have different request identifiers even
// when all their other values match.
Desk deskEndingAt(Date end, FocusMode mode = FocusMode::work, Decor object = Decor::timer)
{
    Desk desk;
    desk.id = QUuid::createUuid();
    desk.name = QStringLiteral("책상");
    // Decor is a map from the object's raw value to its variant. Having the key is what places the
    // object, and 0 is a real variant, not a sign for "none".
    desk.decor[rawValue(object)] = 0;
    FocusSession session;
    session.mode = mode;
    // A set end is what makes the phase count as running. The paused desks further down clear it
    // and store the seconds left in held instead.
    session.end = end;
    desk.focus = session;
    return desk;
}

class FocusNoticesTest : public testing::Test {
protected:
    std::unique_ptr<FocusNotices> make(bool enabled = true)
    {
        // Disabled notices receive a null center, so each path they can reach has to do without
        // one.
        return std::make_unique<FocusNotices>(enabled, &m_defaults, enabled ? &m_center : nullptr, m_clock);
    }

    // Notices that the user allowed in an earlier run.
    std::unique_ptr<FocusNotices> makeAllowed()
    {
        // The preference has to be stored before make(), because the switch is expected to be on
        // right after construction, without a call to setAllowed.
        m_defaults.setBool(kAllowedKey, true);
        auto notices = make();
        EXPECT_TRUE(notices->isAllowed());
        return notices;
    }

    // A desk with a timer on it whose phase ends the given seconds from now.
    Desk runningDesk(double secondsLeft, FocusMode mode = FocusMode::work, Decor object = Decor::timer) const
    {
        // The end is fixed against the fake clock. Unless a test advances that clock, the delay of
        // the request equals secondsLeft exactly and can be compared without tolerance for elapsed
        // time.
        return deskEndingAt(m_clock.now().addingSeconds(secondsLeft), mode, object);
    }

    // The returned function copies m_shelf when it is called, not when it is made. A test can
    // therefore change the shelf between setAllowed and the answer and see which state was used.
    std::function<Shelf()> shelfNow()
    {
        return [this] { return m_shelf; };
    }

    static QString id(const Desk& desk) { return FocusNotices::identifier(desk.id); }

    // The notices hold pointers to these fakes. Tests keep the notices in local variables, which
    // are destroyed before the fixture's members.
    FakePreferences m_defaults;
    FakeNotificationCenter m_center;
    FakeClock m_clock;
    Shelf m_shelf;
};

TEST_F(FocusNoticesTest, identifierIsFocusAndTheUpperCaseDeskID)
{
    // The input is in lower case with braces, while the expected identifier has upper case and no
    // braces, so both conversions are covered.
    const QUuid deskID = QUuid::fromString(QStringLiteral("{6f1d2c3b-aa4e-4f10-9b7c-0d1e2f3a4b5c}"));
    EXPECT_EQ(FocusNotices::identifier(deskID), QStringLiteral("focus.6F1D2C3B-AA4E-4F10-9B7C-0D1E2F3A4B5C"));
}

// ---- the switch ----

TEST_F(FocusNoticesTest, disabledNoticesIgnoreTheSwitchAndTheStoredPreference)
{
    // With the preference stored as true, the false result below can only come from the enabled
    // flag.
    m_defaults.setBool(kAllowedKey, true);
    m_shelf.desks = {runningDesk(600)};
    const auto notices = make(false);
    EXPECT_FALSE(notices->isAllowed());

    notices->setAllowed(true, shelfNow());
    notices->reschedule(m_shelf);
    notices->sync(Shelf{}, m_shelf);
    EXPECT_FALSE(notices->isAllowed());
    EXPECT_FALSE(notices->isRequesting());
    EXPECT_EQ(m_center.authorizationRequests(), 0);
    EXPECT_THAT(m_center.takeAdded(), IsEmpty());
}

TEST_F(FocusNoticesTest, aMissingPreferenceStartsSwitchedOff)
{
    EXPECT_FALSE(make()->isAllowed());
}

TEST_F(FocusNoticesTest, switchingOnTwiceQuicklyAsksOnceAndSchedulesTheShelfAsItIsWhenTheAnswerComes)
{
    const auto notices = make();
    notices->setAllowed(true, shelfNow());
    // This second call comes while the first question is still open and must join it instead of
    // asking again.
    notices->setAllowed(true, shelfNow());
    EXPECT_EQ(m_center.authorizationRequests(), 1);
    EXPECT_TRUE(notices->isRequesting());

    // The user starts a timer while the system is still asking.
    const Desk desk = runningDesk(600);
    // The shelf was empty at both calls above. A request for this desk can exist only if the shelf
    // function is called once the answer is in.
    m_shelf.desks = {desk};
    m_center.answer(Authorization::granted);

    EXPECT_TRUE(notices->isAllowed());
    EXPECT_FALSE(notices->isDenied());
    EXPECT_FALSE(notices->isRequesting());
    EXPECT_EQ(m_defaults.storedBool(kAllowedKey), true);
    EXPECT_TRUE(m_center.pendingRequest(id(desk)).has_value());
}

TEST_F(FocusNoticesTest, aRefusalSwitchesOffAndRemovesTheRequestsOfEveryDesk)
{
    const auto notices = makeAllowed();
    const Desk running = runningDesk(600);
    Desk idle = runningDesk(600);
    // The idle desk never had a request, yet its identifier is expected among the removed ones. A
    // refusal goes through the desks of the shelf in order and does not look at which of them are
    // running.
    idle.focus.reset();
    m_shelf.desks = {running, idle};
    notices->reschedule(m_shelf);

    // The switch is already on, but asking to switch it on still puts the question to the system,
    // which is how a later refusal is noticed.
    notices->setAllowed(true, shelfNow());
    m_center.answer(Authorization::refused);
    EXPECT_FALSE(notices->isAllowed());
    EXPECT_TRUE(notices->isDenied());
    EXPECT_EQ(m_defaults.storedBool(kAllowedKey), false);
    EXPECT_THAT(m_center.takeRemoved(), ElementsAre(id(running), id(idle)));
    EXPECT_THAT(m_center.pending(), IsEmpty());

    // Switching off afterwards leaves the refusal on record.
    notices->setAllowed(false, shelfNow());
    // isDenied reports the last answer of the system, not the position of the switch, so switching
    // off by hand must not clear it.
    EXPECT_TRUE(notices->isDenied());
}

TEST_F(FocusNoticesTest, aFailedRequestChangesNothingButTheFailedFlagWhichTheNextAttemptClears)
{
    const auto notices = make();
    int failedSignals = 0;
    QObject::connect(notices.get(), &FocusNotices::failedChanged, [&] { ++failedSignals; });

    notices->setAllowed(true, shelfNow());
    m_center.answer(Authorization::failed);
    EXPECT_TRUE(notices->hasFailed());
    EXPECT_FALSE(notices->isAllowed());
    EXPECT_FALSE(notices->isDenied());
    EXPECT_FALSE(notices->isRequesting());
    // Zero writes is stricter than a stored false: a failure is no answer, so the preference must
    // stay as it was, here missing.
    EXPECT_EQ(m_defaults.writes(kAllowedKey), 0);

    notices->setAllowed(true, shelfNow());
    // The flag drops as soon as the new attempt starts; the second question has not been answered
    // at this point.
    EXPECT_FALSE(notices->hasFailed());
    // One signal came when the flag was raised and one when it was cleared.
    EXPECT_EQ(failedSignals, 2);
}

TEST_F(FocusNoticesTest, switchingOffRemovesEveryRunningRequestAndStaysOffAfterARestart)
{
    const auto notices = makeAllowed();
    const Desk first = runningDesk(600);
    const Desk second = runningDesk(1200, FocusMode::rest);
    m_shelf.desks = {first, second};
    notices->reschedule(m_shelf);
    ASSERT_EQ(m_center.pending().size(), 2u);

    notices->setAllowed(false, shelfNow());
    EXPECT_FALSE(notices->isAllowed());
    EXPECT_FALSE(notices->isRequesting());
    EXPECT_THAT(m_center.pending(), IsEmpty());
    EXPECT_EQ(m_defaults.storedBool(kAllowedKey), false);
    // A second object built on the same preferences stands for the next run of the program.
    EXPECT_FALSE(make()->isAllowed());
}

TEST_F(FocusNoticesTest, anAnswerAfterTheNoticesAreGoneIsDropped)
{
    auto notices = make();
    notices->setAllowed(true, shelfNow());
    // The question is still open when its asker is destroyed. The late answer must find that out
    // before it touches the object or the preferences.
    notices.reset();
    m_center.answer(Authorization::granted);
    EXPECT_EQ(m_defaults.writes(kAllowedKey), 0);
}

// ---- one request ----

struct TimingRow {
    const char* name;
    double secondsLeft;
    // An empty value means that no request may be added at all, which differs from a delay of
    // zero.
    std::optional<double> expectedDelay;
};

class FocusNoticesTimingTest : public FocusNoticesTest, public testing::WithParamInterface<TimingRow> {};

// The switch is off here, since make() finds no stored preference, and schedule still adds a
// request. The check of the switch belongs to reschedule and sync, so a direct caller of schedule
// gets no such check.
TEST_P(FocusNoticesTimingTest, isDueAtThePhasesEndButAtLeastOneSecondAhead)
{
    const auto notices = make();
    const Desk desk = runningDesk(GetParam().secondsLeft);
    notices->schedule(desk);
    const std::optional<NotificationRequest> request = m_center.pendingRequest(id(desk));
    // Comparing presence first ends the test on a mismatch, so the delay is read only when both
    // sides have a value.
    ASSERT_EQ(request.has_value(), GetParam().expectedDelay.has_value());
    if (request) {
        EXPECT_DOUBLE_EQ(request->delaySeconds, *GetParam().expectedDelay);
    }
}

// A phase with time left is delayed by that time, but by at least one second: 1.5 stays 1.5 and
// 0.25 becomes 1.0. With 0 or -30 seconds left there is nothing to announce. The row names become
// part of the test names.
INSTANTIATE_TEST_SUITE_P(Ends, FocusNoticesTimingTest,
                         testing::Values(TimingRow{"inFiveMinutes", 300, 300.0},
                                         TimingRow{"inARunningSecondAndAHalf", 1.5, 1.5},
                                         TimingRow{"withinTheNextSecond", 0.25, 1.0},
                                         TimingRow{"rightNow", 0, std::nullopt},
                                         TimingRow{"alreadyPassed", -30, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FocusNoticesTest, aDeskNeedsATimerOrAClockForItsRequest)
{
    const auto notices = make();
    const Desk withClock = runningDesk(600, FocusMode::work, Decor::clock);
    const Desk withMugOnly = runningDesk(600, FocusMode::work, Decor::mug);
    Desk withoutTimer = runningDesk(600);
    withoutTimer.focus.reset();
    notices->schedule(withClock);
    notices->schedule(withMugOnly);
    notices->schedule(withoutTimer);
    // Three desks went in and one request came out: the mug desk has a running phase but nothing
    // that shows time, and the last has a timer object but no phase.
    EXPECT_THAT(m_center.takeAdded(), testing::SizeIs(1));
    EXPECT_TRUE(m_center.pendingRequest(id(withClock)).has_value());
}

struct ContentRow {
    FocusMode mode;
    const char* title;
    const char* body;
};

// GoogleTest finds this overload through the namespace of ContentRow and uses it to show the mode
// in its output, where it would otherwise print the raw bytes of the struct.
void PrintTo(const ContentRow& row, std::ostream* out)
{
    *out << rawValue(row.mode).toStdString();
}

class FocusNoticesContentTest : public FocusNoticesTest, public testing::WithParamInterface<ContentRow> {};

TEST_P(FocusNoticesContentTest, namesThePhaseThatEnded)
{
    const auto notices = make();
    const Desk desk = runningDesk(600, GetParam().mode);
    notices->schedule(desk);
    const std::optional<NotificationRequest> request = m_center.pendingRequest(id(desk));
    ASSERT_TRUE(request.has_value());
    // The expected texts are plain char literals holding UTF-8, so they need fromUtf8; a Latin-1
    // conversion would garble the Korean.
    EXPECT_EQ(request->title, QString::fromUtf8(GetParam().title));
    EXPECT_EQ(request->body, QString::fromUtf8(GetParam().body));
}

// Both kinds of rest share their body text and differ only in the title.
INSTANTIATE_TEST_SUITE_P(Modes, FocusNoticesContentTest,
                         testing::Values(ContentRow{FocusMode::work, "집중 시간이 끝났어요", "수고했어요. 잠시 쉬어 갈까요?"},
                                         ContentRow{FocusMode::rest, "휴식 시간이 끝났어요", "다음 집중을 시작할 수 있어요."},
                                         ContentRow{FocusMode::longRest, "긴 휴식 시간이 끝났어요",
                                                    "다음 집중을 시작할 수 있어요."}));

TEST_F(FocusNoticesTest, aFailedRequestSetsFailedWhileTheNoticesLast)
{
    auto notices = make();
    const Desk first = runningDesk(600);
    const Desk second = runningDesk(900);
    notices->schedule(first);
    notices->schedule(second);
    m_center.fail(id(first));
    EXPECT_TRUE(notices->hasFailed());

    notices.reset();
    // The second failure is reported after the notices are destroyed. No value is left to check;
    // the test passes if the late report does not reach the dead object.
    m_center.fail(id(second));
}

// ---- keeping the requests in line ----

TEST_F(FocusNoticesTest, rescheduleSchedulesEveryRunningPhaseWhenAllowed)
{
    const Desk first = runningDesk(600);
    Desk paused = runningDesk(600);
    // Clearing end and filling held is how a paused phase looks: it still has a session, but no
    // moment at which a notice could be due.
    paused.focus->end.reset();
    paused.focus->held = 120;
    const Desk second = runningDesk(60, FocusMode::longRest);
    m_shelf.desks = {first, paused, second};

    // No preference is stored yet, so these notices are switched off. The next ones come from
    // makeAllowed, which stores true first.
    make()->reschedule(m_shelf);
    EXPECT_THAT(m_center.takeAdded(), IsEmpty());

    makeAllowed()->reschedule(m_shelf);
    const std::vector<NotificationRequest> added = m_center.takeAdded();
    // The paused desk in the middle is skipped and the other two keep their shelf order.
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0].identifier, id(first));
    EXPECT_EQ(added[1].identifier, id(second));
}

TEST_F(FocusNoticesTest, syncDoesNothingWhileSwitchedOff)
{
    const auto notices = make();
    Shelf after;
    after.desks = {runningDesk(600)};
    notices->sync(m_shelf, after);
    // Going both ways covers a phase that starts and one that stops, so neither an add nor a
    // removal slips past the switch.
    notices->sync(after, m_shelf);
    EXPECT_THAT(m_center.takeAdded(), IsEmpty());
    EXPECT_THAT(m_center.takeRemoved(), IsEmpty());
}

// Two desks run (A for ten minutes, B for twenty); each row changes the shelf and names
// the desks whose request is added and removed.
struct SyncRow {
    const char* name;
    std::function<void(Shelf&, Date now)> change;
    QStringList added;
    QStringList removed;
};

class FocusNoticesSyncTest : public FocusNoticesTest, public testing::WithParamInterface<SyncRow> {};

// The desk must have a session, because the optional is dereferenced without a check. The row that
// resets a timer therefore works on the desk directly.
FocusSession& focusOf(Shelf& shelf, int index)
{
    return *shelf.desks[static_cast<std::size_t>(index)].focus;
}

TEST_P(FocusNoticesSyncTest, touchesOnlyThePhasesThatStartedStoppedOrMoved)
{
    const auto notices = makeAllowed();
    Shelf before;
    before.desks = {runningDesk(600), runningDesk(1200)};
    before.currentID = before.desks[0].id;
    // The copy keeps the desk ids, which lets sync pair each desk with its earlier state whatever
    // its position.
    Shelf after = before;
    GetParam().change(after, m_clock.now());

    // Turns a random identifier back into a letter the rows can name. The shelf before the change
    // is searched first, so a desk keeps its letter when others move: after A is erased, B sits at
    // index 0 of the new shelf but is still found at index 1 of the old one. A desk that exists
    // only afterwards, at index 2, becomes C.
    const auto letter = [&](const QString& identifier) {
        const Shelf* shelves[] = {&before, &after};
        const char* letters = "ABC";
        for (const Shelf* shelf : shelves) {
            for (std::size_t i = 0; i < shelf->desks.size(); ++i) {
                if (id(shelf->desks[i]) == identifier)
                    return QString(QLatin1Char(letters[i]));
            }
        }
        // An identifier of neither shelf is returned unchanged, so it shows up in the failure
        // message.
        return identifier;
    };
    notices->sync(before, after);
    QStringList added;
    for (const NotificationRequest& request : m_center.takeAdded())
        added.append(letter(request.identifier));
    QStringList removed;
    for (const QString& identifier : m_center.takeRemoved())
        removed.append(letter(identifier));
    EXPECT_EQ(added, GetParam().added);
    EXPECT_EQ(removed, GetParam().removed);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FocusNoticesSyncTest,
    testing::Values(
        SyncRow{"pausing",
                [](Shelf& shelf, Date) {
                    focusOf(shelf, 0).end.reset();
                    focusOf(shelf, 0).held = 420;
                },
                {}, {QStringLiteral("A")}},
        SyncRow{"resettingToTheDefaultTimer", [](Shelf& shelf, Date) { shelf.desks[0].focus.reset(); },
                {}, {QStringLiteral("A")}},
        SyncRow{"finishing",
                [](Shelf& shelf, Date) {
                    // A finished phase looks like a paused one with nothing left: no end, and held
                    // at 0. It loses its request in the same way.
                    focusOf(shelf, 1).end.reset();
                    focusOf(shelf, 1).held = 0;
                    focusOf(shelf, 1).completed = 1;
                },
                {}, {QStringLiteral("B")}},
        SyncRow{"removingADesk", [](Shelf& shelf, Date) { shelf.desks.erase(shelf.desks.begin()); }, {},
                {QStringLiteral("A")}},
        SyncRow{"restartingWithANewEnd",
                [](Shelf& shelf, Date) {
                    // The end moves from 600 to 900 seconds ahead. One add under the same
                    // identifier is expected and no removal.
                    focusOf(shelf, 0).end = focusOf(shelf, 0).end->addingSeconds(300);
                },
                {QStringLiteral("A")}, {}},
        SyncRow{"startingAnotherDesk",
                [](Shelf& shelf, Date now) { shelf.desks.push_back(deskEndingAt(now.addingSeconds(300))); },
                {QStringLiteral("C")}, {}},
        SyncRow{"editingANote", [](Shelf& shelf, Date) { shelf.desks[0].note = QStringLiteral("메모"); },
                {}, {}},
        SyncRow{"placingDecor", [](Shelf& shelf, Date) { shelf.desks[1].decor[QStringLiteral("plant")] = 2; },
                {}, {}},
        SyncRow{"switchingDesks", [](Shelf& shelf, Date) { shelf.currentID = shelf.desks[1].id; }, {},
                {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FocusNoticesTest, pausingAndResumingReplacesTheRequestWithTheNewEnd)
{
    const auto notices = makeAllowed();
    Shelf running;
    running.desks = {runningDesk(600)};
    // Compared with an empty shelf, the desk is new and its running phase counts as just started.
    notices->sync(Shelf{}, running);

    Shelf paused = running;
    focusOf(paused, 0).end.reset();
    focusOf(paused, 0).held = 400;
    notices->sync(running, paused);
    EXPECT_THAT(m_center.pending(), IsEmpty());

    // The clock moves past the original end at 600 seconds. A request computed from that old end
    // would be 400 seconds late and not be added, so the delay of 400 below must come from the new
    // end.
    m_clock.advance(1000);
    Shelf resumed = paused;
    focusOf(resumed, 0).held.reset();
    focusOf(resumed, 0).end = m_clock.now().addingSeconds(400);
    notices->sync(paused, resumed);
    const std::optional<NotificationRequest> request = m_center.pendingRequest(id(resumed.desks[0]));
    ASSERT_TRUE(request.has_value());
    EXPECT_DOUBLE_EQ(request->delaySeconds, 400);
}

} // namespace
