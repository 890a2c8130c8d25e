/*
 * Pins down the focus timer as a state machine held in two optional fields: a set end means
 * running, a held above zero means paused, any other held means finished, and neither means idle.
 * Calls that depend on time take it as an argument, so the tests move time by offsets from one
 * fixed instant. They follow the timer through its button, pausing, expiry and the choice of the
 * next phase, then through the repair of out-of-range fields. The last ones cover the timer stored
 * in a desk and the sweep over a shelf's desks. Many rows skip normalize on purpose, because the
 * other methods must cope with unrepaired values.
 */
#include "desk/Desk.h"
#include "desk/FocusSession.h"
#include "desk/Shelf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// At this size a double still resolves about a ten-millionth of a second, so an offset such as
// 100.25 comes back exactly when now is subtracted from end, and the tests can compare for
// equality.
constexpr Date kNow{700'000'000.0};
// Compares false with everything, itself included, so the tests check what a method turns it into
// and never expect it back.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::int64_t kMaxInt = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMinInt = std::numeric_limits<std::int64_t>::min();

// Zero or a negative number gives an end that has been reached, but the session still counts as
// running until expire, pause or toggle deals with it.
FocusSession running(double secondsLeft, FocusMode mode = FocusMode::work)
{
    FocusSession session;
    session.mode = mode;
    session.end = kNow.addingSeconds(secondsLeft);
    return session;
}

// The value alone picks the state: above 0 is paused, while 0, a negative or NaN is finished. It
// is stored raw, so odd values reach the method under test.
FocusSession withHeld(double held, FocusMode mode = FocusMode::work)
{
    FocusSession session;
    session.mode = mode;
    session.held = held;
    return session;
}

// ---- states and the button's title ----

struct StateCase {
    const char* name;
    FocusSession session;
    // All three flags false stand for a finished phase, which these queries show only by that
    // absence.
    bool isRunning;
    bool isPaused;
    bool isIdle;
    const char16_t* actionTitle;
};

// The count already includes the phase that has just ended, so 4 with work means that the fourth
// focus is over.
FocusSession finishedAfter(std::int64_t completed, FocusMode mode)
{
    FocusSession session = withHeld(0, mode);
    session.completed = completed;
    return session;
}

class FocusState : public testing::TestWithParam<StateCase> {};

TEST_P(FocusState, FollowsFromEndAndHeld)
{
    const StateCase& row = GetParam();
    EXPECT_EQ(row.session.isRunning(), row.isRunning);
    EXPECT_EQ(row.session.isPaused(), row.isPaused);
    EXPECT_EQ(row.session.isIdle(), row.isIdle);
    EXPECT_EQ(row.session.actionTitle(), QString::fromUtf16(row.actionTitle));
}

// Pausing and resuming set one of the two fields and clear the other, so this mix has to be built
// by hand. normalize settles it by dropping held.
FocusSession runningWithHeld()
{
    FocusSession session = running(60);
    session.held = 30;
    return session;
}

// The title tells what the next press will do. Running offers a pause and paused a resume; idle
// offers its own mode, but finished offers the mode that follows. That is why an idle rest would
// start a rest, while a finished one starts work.
INSTANTIATE_TEST_SUITE_P(
    Table, FocusState,
    testing::Values(
        StateCase{"IdleWork", FocusSession{}, false, false, true, u"집중 시작"},
        StateCase{"FinishedRest", withHeld(0, FocusMode::rest), false, false, false, u"집중 시작"},
        StateCase{"IdleLongRest",
                  [] {
                      FocusSession session;
                      session.mode = FocusMode::longRest;
                      return session;
                  }(),
                  false, false, true, u"긴 휴식 시작"},
        StateCase{"Running", running(60), true, false, false, u"일시 정지"},
        // end alone decides running, even beside a stray held value.
        StateCase{"RunningWithHeld", runningWithHeld(), true, false, false, u"일시 정지"},
        StateCase{"RunningPastItsEnd", running(-60), true, false, false, u"일시 정지"},
        StateCase{"Paused", withHeld(12.5), false, true, false, u"이어 하기"},
        StateCase{"FinishedFirstFocus", finishedAfter(1, FocusMode::work), false, false, false,
                  u"휴식 시작"},
        StateCase{"FinishedFourthFocus", finishedAfter(4, FocusMode::work), false, false, false,
                  u"긴 휴식 시작"},
        StateCase{"FinishedLongRest", finishedAfter(4, FocusMode::longRest), false, false, false,
                  u"집중 시작"},
        // Before repair a held that is not above 0 can only mean a finished phase.
        StateCase{"NegativeHeldIsFinished", withHeld(-5), false, false, false, u"휴식 시작"},
        StateCase{"NaNHeldIsFinished", withHeld(kNaN), false, false, false, u"휴식 시작"}),
    [](const testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

TEST(FocusMode, NamesInTitles)
{
    EXPECT_EQ(title(FocusMode::work), QStringLiteral("집중"));
    EXPECT_EQ(title(FocusMode::rest), QStringLiteral("휴식"));
    EXPECT_EQ(title(FocusMode::longRest), QStringLiteral("긴 휴식"));
}

TEST(FocusSession, EveryFourthFocusIsFollowedByALongRest)
{
    struct Row {
        FocusMode mode;
        std::int64_t completed;
        FocusMode next;
    };
    // A long rest needs a finished work phase and a count that is both above zero and divisible by
    // four. 4 and 8 qualify, whereas 0 and -4 divide evenly but still give a short rest. After
    // either kind of rest the count plays no part.
    const Row rows[] = {
        {FocusMode::work, 0, FocusMode::rest},     {FocusMode::work, 1, FocusMode::rest},
        {FocusMode::work, 4, FocusMode::longRest}, {FocusMode::work, 5, FocusMode::rest},
        {FocusMode::work, 8, FocusMode::longRest}, {FocusMode::work, -4, FocusMode::rest},
        {FocusMode::rest, 4, FocusMode::work},     {FocusMode::longRest, 4, FocusMode::work},
    };
    for (const Row& row : rows) {
        FocusSession session;
        session.mode = row.mode;
        session.completed = row.completed;
        EXPECT_EQ(session.nextMode(), row.next) << rawValue(row.mode).toStdString() << " " << row.completed;
    }
}

// ---- remaining seconds ----

struct RemainingCase {
    const char* name;
    FocusSession session;
    std::int64_t seconds;
};

// Running counts from end, paused and finished from held, and idle shows the full phase. Rounding
// up keeps a started second visible: 0.2 shows 1, and 0 appears only when nothing is left.
class RemainingSeconds : public testing::TestWithParam<RemainingCase> {};

TEST_P(RemainingSeconds, RoundsUpWithinThePhase)
{
    EXPECT_EQ(GetParam().session.remainingSeconds(kNow), GetParam().seconds);
}

// Sets the work length only, which is the one that counts because a new session is in work mode.
FocusSession idleWithMinutes(std::int64_t minutes)
{
    FocusSession session;
    session.workMinutes = minutes;
    return session;
}

// Takes the end as an absolute time, where running takes an offset from kNow, so extreme values go
// in untouched.
FocusSession endingAt(double sinceReference)
{
    FocusSession session;
    session.end = Date{sinceReference};
    return session;
}

// The default work phase is 25 * 60 = 1500 seconds and caps whatever is left. For ends like 1e300
// the cap has to be applied while the value is still a double, because converting it to a 64-bit
// integer first is undefined. NaN has no usable size and shows 0. The largest minute count times
// 60 does not fit either, so it stops at the largest integer.
INSTANTIATE_TEST_SUITE_P(
    Table, RemainingSeconds,
    testing::Values(RemainingCase{"RunningPartSecondRoundsUp", running(59.01), 60},
                    RemainingCase{"RunningFifthOfASecond", running(0.2), 1},
                    RemainingCase{"RunningAtItsEnd", running(0), 0},
                    RemainingCase{"RunningPastItsEnd", running(-30), 0},
                    RemainingCase{"RunningBeyondThePhaseShowsThePhase", running(4000), 1500},
                    RemainingCase{"FarFutureEnd", endingAt(1e300), 1500},
                    RemainingCase{"LargestEnd", endingAt(std::numeric_limits<double>::max()), 1500},
                    RemainingCase{"InfiniteEnd", endingAt(std::numeric_limits<double>::infinity()), 1500},
                    RemainingCase{"NaNEnd", endingAt(kNaN), 0},
                    RemainingCase{"PausedHalfSecond", withHeld(0.5), 1},
                    RemainingCase{"PausedBeyondThePhase", withHeld(4000), 1500},
                    RemainingCase{"Finished", withHeld(0), 0},
                    RemainingCase{"NaNHeld", withHeld(kNaN), 0},
                    RemainingCase{"IdleShowsFullLength",
                                  [] {
                                      // Rest defaults to 5 minutes, hence 5 * 60 = 300.
                                      FocusSession session;
                                      session.mode = FocusMode::rest;
                                      return session;
                                  }(),
                                  300},
                    // Unrepaired minutes: the phase length must neither overflow nor go negative.
                    RemainingCase{"HugeMinutesSaturate", idleWithMinutes(kMaxInt), kMaxInt},
                    RemainingCase{"NegativeMinutesShowZero", idleWithMinutes(-3), 0}),
    [](const testing::TestParamInfo<RemainingCase>& info) { return std::string(info.param.name); });

// ---- expire and pause ----

TEST(FocusSession, ExpireFinishesOnlyAtOrAfterTheEnd)
{
    // Without an end there is nothing to reach, so the call reports false and changes no field.
    FocusSession idle;
    EXPECT_FALSE(idle.expire(kNow));
    EXPECT_EQ(idle, FocusSession{});

    // There is no tolerance: a millisecond left is still running.
    FocusSession ahead = running(0.001);
    EXPECT_FALSE(ahead.expire(kNow));
    EXPECT_EQ(ahead, running(0.001));

    // An end equal to now already counts as over.
    FocusSession atEnd = running(0);
    EXPECT_TRUE(atEnd.expire(kNow));
    // Expiry leaves the mode alone. Moving on to the rest happens at the next toggle, which needs
    // the old mode and the new count to choose it.
    EXPECT_EQ(atEnd.mode, FocusMode::work);
    EXPECT_EQ(atEnd.completed, 1);
    EXPECT_FALSE(atEnd.end);
    EXPECT_EQ(atEnd.held, 0.0);
    // A finished phase does not finish again.
    EXPECT_FALSE(atEnd.expire(kNow.addingSeconds(10)));
    EXPECT_EQ(atEnd.completed, 1);
}

TEST(FocusSession, ExpireCountsOnlyFocusPhasesAndStopsAtTheCap)
{
    // Already past its end, so it finishes, but a rest must not move the count that decides when
    // the long rest is due.
    FocusSession rest = running(-1, FocusMode::rest);
    rest.completed = 3;
    EXPECT_TRUE(rest.expire(kNow));
    EXPECT_EQ(rest.completed, 3);
    EXPECT_EQ(rest.mode, FocusMode::rest);

    // Reaching the cap stops the counting, not the finishing: expire still reports true.
    FocusSession capped = running(-1);
    capped.completed = FocusSession::kMaxCompleted;
    EXPECT_TRUE(capped.expire(kNow));
    EXPECT_EQ(capped.completed, FocusSession::kMaxCompleted);

    // Before repair completed can be anything; it must neither wrap nor fall.
    FocusSession huge = running(-1);
    // Bringing a count above the cap back down is left to normalize.
    huge.completed = kMaxInt;
    EXPECT_TRUE(huge.expire(kNow));
    EXPECT_EQ(huge.completed, kMaxInt);
}

TEST(FocusSession, ExpireFinishesAnEndThatIsNotANumber)
{
    // NaN is neither before nor after now, so a plain check for an end at or before now would fail
    // on every call and the timer would run forever while showing 0. Whatever is not clearly ahead
    // has to count as over.
    FocusSession session = endingAt(kNaN);
    EXPECT_TRUE(session.expire(kNow));
    EXPECT_FALSE(session.isRunning());
    EXPECT_EQ(session.held, 0.0);
}

TEST(FocusSession, PauseKeepsTheTimeLeftAtMostOnePhase)
{
    // The exact fraction is kept, although the display would round it up to 101; storing the
    // rounded value would add time with each pause.
    FocusSession session = running(100.25);
    session.pause(kNow);
    EXPECT_TRUE(session.isPaused());
    EXPECT_EQ(session.held, 100.25);
    EXPECT_EQ(session.completed, 0);

    // An end further off than the phase is long, as after a clock change, leaves 1500 and not 4000
    // seconds.
    FocusSession beyond = running(4000);
    beyond.pause(kNow);
    EXPECT_EQ(beyond.held, 1500.0);

    FocusSession farFuture = endingAt(1e300);
    farFuture.pause(kNow);
    EXPECT_EQ(farFuture.held, 1500.0);
    EXPECT_FALSE(farFuture.end);
}

TEST(FocusSession, PauseAtTheEndFinishesInstead)
{
    // With no time left, storing held as 0 alone would look finished but lose the focus from the
    // count, so pause has to go through the same finish as expire.
    FocusSession session = running(0);
    session.pause(kNow);
    EXPECT_FALSE(session.isPaused());
    EXPECT_EQ(session.held, 0.0);
    EXPECT_EQ(session.completed, 1);
}

TEST(FocusSession, PauseLeavesStoppedTimersAlone)
{
    // Idle, paused and finished have no end to measure from. Pausing twice must keep the 42
    // seconds, and pausing a finished phase must not count it again.
    for (const FocusSession& stopped : {FocusSession{}, withHeld(42), withHeld(0)}) {
        FocusSession session = stopped;
        session.pause(kNow);
        EXPECT_EQ(session, stopped);
    }
}

// ---- the start/pause button ----

TEST(FocusSession, ToggleRunsAWholeCycle)
{
    FocusSession session;
    session.toggle(kNow);
    // The first press starts a full work phase of 25 * 60 seconds.
    EXPECT_EQ(session.end, kNow.addingSeconds(1500));
    EXPECT_FALSE(session.held);

    session.toggle(kNow.addingSeconds(100));
    // 100 of the 1500 seconds have passed, which leaves 1400.
    EXPECT_EQ(session.held, 1400.0);
    EXPECT_FALSE(session.end);

    session.toggle(kNow.addingSeconds(200));
    // Resuming adds the 1400 held seconds to the new now, 200 + 1400 = 1600, so the 100 seconds
    // spent paused cost nothing.
    EXPECT_EQ(session.end, kNow.addingSeconds(1600));
    EXPECT_FALSE(session.held);

    // Pressing exactly at the end only finishes the phase.
    session.toggle(kNow.addingSeconds(1600));
    EXPECT_FALSE(session.isRunning());
    EXPECT_EQ(session.held, 0.0);
    EXPECT_EQ(session.completed, 1);
    EXPECT_EQ(session.mode, FocusMode::work);

    // The next press starts the rest that follows.
    session.toggle(kNow.addingSeconds(1700));
    // The mode changes only now, with the press that starts the phase. The rest is measured from
    // this press at 1700 and not from the end at 1600, so waiting does not shorten it.
    EXPECT_EQ(session.mode, FocusMode::rest);
    EXPECT_EQ(session.end, kNow.addingSeconds(1700 + 300));
    EXPECT_FALSE(session.held);

    // The rest ends at exactly this moment, so the press finishes it and starts nothing; it takes
    // another press to begin work.
    session.toggle(kNow.addingSeconds(2000));
    EXPECT_EQ(session.completed, 1);
    session.toggle(kNow.addingSeconds(2001));
    EXPECT_EQ(session.mode, FocusMode::work);
    EXPECT_EQ(session.end, kNow.addingSeconds(2001 + 1500));
}

TEST(FocusSession, ToggleAfterTheFourthFocusStartsALongRest)
{
    FocusSession session = finishedAfter(4, FocusMode::work);
    session.toggle(kNow);
    EXPECT_EQ(session.mode, FocusMode::longRest);
    // 15 minutes is the default length of a long rest.
    EXPECT_EQ(session.end, kNow.addingSeconds(15 * 60));
}

TEST(FocusSession, ResumingAnUnrepairedHeldNeverRunsPastOnePhase)
{
    // Infinity is above zero and so counts as paused. Without the cap on resuming, end would
    // become infinite and the phase would never run out.
    FocusSession session = withHeld(std::numeric_limits<double>::infinity());
    session.toggle(kNow);
    ASSERT_TRUE(session.end);
    EXPECT_EQ(*session.end, kNow.addingSeconds(1500));
}

// ---- mode and minutes ----

TEST(FocusSession, SelectWorksOnlyWhileStopped)
{
    FocusSession idle;
    idle.select(FocusMode::longRest);
    EXPECT_EQ(idle.mode, FocusMode::longRest);
    EXPECT_TRUE(idle.isIdle());

    // Choosing the mode it already has still does something: it clears the finished mark and makes
    // the session idle. The count stays at 2, so the way to the long rest is not lost.
    FocusSession finished = finishedAfter(2, FocusMode::work);
    finished.select(FocusMode::work);
    EXPECT_TRUE(finished.isIdle());
    EXPECT_EQ(finished.mode, FocusMode::work);
    EXPECT_EQ(finished.completed, 2);

    // Running and paused both hold a phase in progress, which a change of mode would throw away or
    // measure against the wrong length.
    for (const FocusSession& busy : {running(60), withHeld(60)}) {
        FocusSession session = busy;
        session.select(FocusMode::rest);
        EXPECT_EQ(session, busy);
    }
}

TEST(FocusSession, AdjustMinutesClampsTheCurrentModeOnly)
{
    struct Row {
        FocusMode mode;
        std::int64_t minutes;
        std::int64_t step;
        std::int64_t expected;
    };
    // Work stays within 1 to 90 minutes and both rests within 1 to 45. Work at 5 with a step of
    // -10 would be -5 and stops at 1. In the extreme rows a wrapped sum would end at the opposite
    // limit, for example 1 instead of 90 for the largest value plus one.
    const Row rows[] = {
        {FocusMode::work, 5, -10, 1},           {FocusMode::work, 89, 5, 90},
        {FocusMode::work, 25, 1, 26},           {FocusMode::rest, 43, 5, 45},
        {FocusMode::rest, 2, -1, 1},            {FocusMode::longRest, 15, 30, 45},
        {FocusMode::longRest, 15, -1, 14},
        // Steps on unrepaired minutes must not overflow.
        {FocusMode::work, kMaxInt, 1, 90},      {FocusMode::work, kMinInt, -1, 1},
        {FocusMode::rest, 5, kMinInt, 1},       {FocusMode::rest, 5, kMaxInt, 45},
    };
    for (const Row& row : rows) {
        FocusSession session;
        session.mode = row.mode;
        // All three lengths start out equal, so the loop below notices a step that touches another
        // mode. Those others keep even an out-of-range value, as clamping them is normalize's
        // work.
        session.workMinutes = session.restMinutes = session.longMinutes = row.minutes;
        session.adjustMinutes(row.step);
        for (FocusMode mode : {FocusMode::work, FocusMode::rest, FocusMode::longRest})
            EXPECT_EQ(session.minutes(mode), mode == row.mode ? row.expected : row.minutes)
                << rawValue(row.mode).toStdString() << " " << row.minutes << " by " << row.step;
    }
}

TEST(FocusSession, AdjustMinutesChangesNothingUnlessIdle)
{
    // Finished is refused as well, which is stricter than select; a finished phase first has to
    // become idle or start the next one.
    for (const FocusSession& busy : {running(60), withHeld(60), withHeld(0)}) {
        FocusSession session = busy;
        session.adjustMinutes(5);
        EXPECT_EQ(session, busy);
    }
}

// ---- repair ----

TEST(FocusSession, NormalizeBringsEveryFieldIntoRange)
{
    struct Row {
        const char* name;
        FocusSession before;
        FocusSession after;
    };
    // The last two arguments are end and held. Leaving held as {} is not the same as 0: unset is
    // idle, 0 is finished.
    auto make = [](FocusMode mode, std::int64_t work, std::int64_t rest, std::int64_t longRest,
                   std::int64_t completed, std::optional<Date> end, std::optional<double> held) {
        FocusSession session;
        session.mode = mode;
        session.workMinutes = work;
        session.restMinutes = rest;
        session.longMinutes = longRest;
        session.completed = completed;
        session.end = end;
        session.held = held;
        return session;
    };
    const FocusMode work = FocusMode::work;
    // The lengths must be clamped before held is. Work 120 becomes 90, so a held of 6000 is cut to
    // 90 * 60 = 5400; measured against 120 minutes it would have passed. The limit comes from the
    // current mode, so 400 in a rest becomes 300. A bad held turns into 0 and not into unset,
    // which keeps the phase finished. A far end is left alone, since reading and pausing already
    // cap it.
    const Row rows[] = {
        {"HeldCutToThePhase", make(work, 25, 5, 15, 0, {}, 4000), make(work, 25, 5, 15, 0, {}, 1500)},
        {"HeldCutToTheClampedPhase", make(work, 120, 5, 15, 0, {}, 6000),
         make(work, 90, 5, 15, 0, {}, 5400)},
        {"HeldOfTheRestMode", make(FocusMode::rest, 25, 5, 15, 0, {}, 400),
         make(FocusMode::rest, 25, 5, 15, 0, {}, 300)},
        {"RunningDropsHeld", make(work, 25, 5, 15, 0, kNow, 30), make(work, 25, 5, 15, 0, kNow, {})},
        {"FarEndKeepsRunning", make(work, 25, 5, 15, 0, Date{1e300}, {}),
         make(work, 25, 5, 15, 0, Date{1e300}, {})},
        {"MinutesLow", make(work, 0, -5, kMinInt, 0, {}, {}), make(work, 1, 1, 1, 0, {}, {})},
        {"MinutesHigh", make(work, 120, 46, kMaxInt, 0, {}, {}), make(work, 90, 45, 45, 0, {}, {})},
        {"CompletedLow", make(work, 25, 5, 15, -1, {}, {}), make(work, 25, 5, 15, 0, {}, {})},
        {"CompletedHigh", make(work, 25, 5, 15, 20'000'000, {}, {}),
         make(work, 25, 5, 15, FocusSession::kMaxCompleted, {}, {})},
        {"NegativeHeldFinishes", make(work, 25, 5, 15, 0, {}, -3), make(work, 25, 5, 15, 0, {}, 0)},
        {"NaNHeldFinishes", make(work, 25, 5, 15, 0, {}, kNaN), make(work, 25, 5, 15, 0, {}, 0)},
        {"InRangeUnchanged", make(work, 90, 1, 45, 7, {}, 12.5), make(work, 90, 1, 45, 7, {}, 12.5)},
    };
    for (const Row& row : rows) {
        FocusSession session = row.before;
        session.normalize();
        // Comparing whole sessions works even for the NaN row because only its before value holds
        // NaN; an expected NaN would never match.
        EXPECT_EQ(session, row.after) << row.name;
    }
}

// ---- the desk's timer ----

TEST(DeskFocus, DefaultTimerIsStoredAsNone)
{
    // A new desk has no stored timer, and focusSession fills in the default so that callers need
    // not handle the missing value.
    Desk desk;
    EXPECT_EQ(desk.focusSession(), FocusSession{});

    FocusSession counted;
    // One field away from the default is enough to make the session worth storing.
    counted.completed = 1;
    desk.setFocus(counted);
    EXPECT_EQ(desk.focus, counted);
    EXPECT_EQ(desk.focusSession(), counted);

    // A timer reset to every default leaves no "focus" behind.
    counted.completed = 0;
    desk.setFocus(counted);
    EXPECT_FALSE(desk.focus);
}

// ---- every desk of a shelf ----

class FinishExpiredSessions : public testing::Test {
protected:
    // Gives each desk its own id, as the sweep reports desks by id and equal ones could not be
    // told apart. The named slots get variant 0.
    static Desk deskWith(std::optional<FocusSession> focus, std::initializer_list<const char*> decor)
    {
        Desk desk;
        desk.id = QUuid::createUuid();
        desk.focus = focus;
        for (const char* slot : decor)
            desk.decor[QString::fromLatin1(slot)] = 0;
        return desk;
    }
};

TEST_F(FinishExpiredSessions, FinishesEndedPhasesAndPausesOrphanedOnes)
{
    FocusSession counted = running(-5);
    counted.completed = 3;
    Shelf shelf;
    shelf.desks = {
        deskWith(counted, {"timer"}),                          // 0: ended
        deskWith(running(600), {"mug", "pet"}),                // 1: no timer or clock
        deskWith(withHeld(100), {}),                           // 2: paused
        deskWith(running(600), {"clock"}),                     // 3: shows the countdown
        deskWith(std::nullopt, {}),                            // 4: default timer
        deskWith(running(0, FocusMode::rest), {}),             // 5: ended without a timer
        deskWith(running(600), {"timer"}),                     // 6: shows the countdown
        deskWith(withHeld(0), {}),                             // 7: finished
    };
    shelf.desks[6].decor[QStringLiteral("timer")] = 7; // any variant counts
    // Copied after the last change to the setup and before the sweep, to serve both as the source
    // of ids and as the baseline for untouched desks.
    const Shelf before = shelf;

    const std::vector<QUuid> finished = shelf.finishExpiredSessions(kNow);

    // Only phases that ended in this sweep are listed, in shelf order. Desk 1 was merely paused
    // and desk 7 had finished earlier, so neither appears.
    EXPECT_EQ(finished, (std::vector<QUuid>{before.desks[0].id, before.desks[5].id}));

    EXPECT_EQ(shelf.desks[0].focus->completed, 4);
    EXPECT_EQ(shelf.desks[0].focus->held, 0.0);
    EXPECT_FALSE(shelf.desks[0].focus->end);

    // A mug and a pet do not show the countdown, so the timer is paused with its full 600 seconds
    // instead of being finished or dropped.
    EXPECT_TRUE(shelf.desks[1].focus->isPaused());
    EXPECT_EQ(shelf.desks[1].focus->held, 600.0);

    // Expiry comes before the orphan pause: a rest counts nothing but is finished.
    EXPECT_EQ(shelf.desks[5].focus->held, 0.0);
    EXPECT_EQ(shelf.desks[5].focus->completed, 0);

    // Desk 2 shows that a paused timer needs no object to stay paused, and desk 4 that the sweep
    // does not store a default timer.
    for (int untouched : {2, 3, 4, 6, 7})
        EXPECT_EQ(shelf.desks[untouched], before.desks[untouched]) << untouched;
}

TEST_F(FinishExpiredSessions, NothingEndedGivesAnEmptyList)
{
    Shelf shelf;
    // One second left on a desk with a clock, and a desk without a timer: neither gives the sweep
    // a reason to write.
    shelf.desks = {deskWith(running(1), {"clock"}), deskWith(std::nullopt, {})};
    const Shelf before = shelf;
    EXPECT_TRUE(shelf.finishExpiredSessions(kNow).empty());
    EXPECT_EQ(shelf, before);
}

TEST_F(FinishExpiredSessions, FarFutureEndKeepsRunningOrPausesToOnePhase)
{
    Shelf shelf;
    shelf.desks = {deskWith(endingAt(1e300), {"timer"}),
                   deskWith(endingAt(std::numeric_limits<double>::max()), {})};
    EXPECT_TRUE(shelf.finishExpiredSessions(kNow).empty());
    // The timer object lets this one go on running, and the sweep does not shorten its end.
    EXPECT_EQ(shelf.desks[0].focus->end, Date{1e300});
    // With nothing to show it the session is paused, which cuts the huge time left to the 1500
    // seconds of one phase.
    EXPECT_EQ(shelf.desks[1].focus->held, 1500.0);
    EXPECT_FALSE(shelf.desks[1].focus->end);
}

} // namespace
