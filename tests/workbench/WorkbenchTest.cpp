/*
 * Drives a workbench through its user operations and, where those don't reach, through
 * WorkbenchProbe, then checks the shelf in memory, the saved file, signals, sound cues and
 * notification requests. A workbench from makeSaving() writes to shelfPath(), while
 * make(std::nullopt) keeps its shelf in memory alone. Tests move time by advancing m_clock and
 * then hand the new instant to resume, tick or suspendForeground, so no test waits. Reading
 * cues(), a signal counter's take() or takeAdded() also empties it, so tests often read once to
 * drop what the setup caused and again to check the step of interest.
 */
#include "WorkbenchFixture.h"

#include "desk/ShelfJson.h"
#include "workbench/ClockReading.h"
#include "workbench/FocusNotices.h"
#include "workbench/WorkbenchProbe.h"

#include <QDir>

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Replaces the whole file, creating its folder first because opening for writing does not create
// missing folders. The bytes reach the disk when the QFile goes out of scope on return. A failed
// ASSERT here leaves only this helper, not the calling test.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Takes both timer objects off the starter desk and puts back just the requested one, in variant
// 0. Tests that remove that object can then count on no second one keeping the phase visible.
Desk timerDesk(Decor object = Decor::timer)
{
    Desk desk = Desk::starter();
    desk.decor.erase(QStringLiteral("timer"));
    desk.decor.erase(QStringLiteral("clock"));
    desk.decor[rawValue(object)] = 0;
    return desk;
}

using Workbenches = WorkbenchFixture;

} // namespace

// ---- creation -------------------------------------------------------------------------

TEST_F(Workbenches, WithoutAFileStartsFromTheStarterDeskAndWritesNothing)
{
    const Desk starter = Desk::starter();
    auto workbench = makeSaving(starter);
    EXPECT_FALSE(workbench->readError());
    ASSERT_TRUE(workbench->storage());
    // The starter shelf exists in memory only: creation alone must not leave a file behind, even
    // though storage is ready to write one.
    EXPECT_EQ(workbench->shelf(), Shelf::withDesk(starter));
    EXPECT_FALSE(QFile::exists(shelfPath()));
    EXPECT_EQ(workbench->panel(), std::nullopt);
    EXPECT_EQ(workbench->tab(), WorkTab::build);
    EXPECT_EQ(workbench->trigger(), 0);
    EXPECT_FALSE(workbench->clock().isRunning());
    EXPECT_EQ(workbench->reading().date(), m_clock.now());
    EXPECT_TRUE(workbench->notices().isEnabled());
}

TEST_F(Workbenches, AnUnreadableFileIsNeverTouchedWhateverHappens)
{
    // Three ways to be unreadable: empty, malformed, and valid JSON without a currentID. The last
    // differs from the file in ALoadedShelfIsRepaired, which also has no desks but does carry a
    // currentID and is therefore read and repaired.
    for (const QByteArray& bytes : {QByteArray(""), QByteArray("{not json"), QByteArray("{\"desks\":[]}")}) {
        writeFile(shelfPath(), bytes);
        auto workbench = makeSaving();
        EXPECT_TRUE(workbench->readError());
        EXPECT_FALSE(workbench->storage());
        EXPECT_TRUE(workbench->notices().isEnabled()) << "the switch depends only on the storage given";
        EXPECT_EQ(workbench->currentDesk().name, QStringLiteral("나의 책상"));

        // A whole session of changes, then a save and a draw.
        workbench->resume(m_clock.instant(), m_clock.now());
        workbench->cycleMood();
        workbench->updateNote(QStringLiteral("메모"), workbench->currentDesk().id);
        // 900 visible seconds are 15 whole minutes, and each minute earns one star, hence the 15
        // stars expected below.
        m_clock.advance(900);
        workbench->tick(m_clock.instant(), m_clock.now());
        workbench->save();
        workbench->suspendForeground(m_clock.instant());
        EXPECT_EQ(workbench->shelf().prizeBook().stars, 15) << "changes live on in memory";
        EXPECT_EQ(workbench->drawPrize(m_clock.instant()), std::nullopt) << "draws are refused";
        EXPECT_FALSE(workbench->writeError());
        // A byte comparison, so even rewriting the file with equivalent JSON would fail. The
        // user's damaged shelf must stay exactly as it was found.
        EXPECT_EQ(fileBytes(), bytes);
    }
}

TEST_F(Workbenches, ALoadedShelfIsRepaired)
{
    // Readable but inconsistent: no desks, and a current ID that matches none. Loading must supply
    // one desk, point currentID at it and fill in the inventory the file leaves out.
    writeFile(shelfPath(), R"({"desks":[],"currentID":"6F1C2A3B-4D5E-4F60-8A71-92B3C4D5E6F7"})");
    auto workbench = makeSaving();
    EXPECT_FALSE(workbench->readError());
    ASSERT_EQ(workbench->shelf().desks.size(), 1u);
    EXPECT_EQ(workbench->shelf().currentID, workbench->shelf().desks[0].id);
    EXPECT_TRUE(workbench->shelf().inventory);
}

TEST_F(Workbenches, WithoutStorageNothingIsSavedOrRemembered)
{
    // Stored as off so that the sound being on below can only come from the defaults, not from a
    // preference that was read.
    m_preferences.setBool(QStringLiteral("sound"), false);
    auto workbench = make(std::nullopt);
    EXPECT_FALSE(workbench->notices().isEnabled());
    EXPECT_TRUE(workbench->feedback().sound()) << "no store: the defaults";
    workbench->cycleMood();
    EXPECT_FALSE(QFile::exists(shelfPath()));
    EXPECT_FALSE(workbench->writeError());
}

TEST_F(Workbenches, AnotherFileIsSavedButGetsNoNotices)
{
    // Saving and notices are separate switches: any storage is written to, but a file other than
    // the default one leaves notices disabled.
    const Storage other{m_folder.filePath(QStringLiteral("other.json"))};
    auto workbench = make(other);
    EXPECT_FALSE(workbench->notices().isEnabled());
    workbench->cycleMood();
    EXPECT_TRUE(QFile::exists(other.file));
}

TEST_F(Workbenches, StartingPartAndCloseUpFollowTheCurrentDesk)
{
    struct Case {
        int parts;
        bool powered;
        std::optional<Part> part;
        bool closeUp;
    };
    // With parts still missing, the number fitted selects the next one: one leads to power, two to
    // board. With all eight fitted no part is selected, and the power state decides the view: a
    // finished desk that is off starts in close-up, a running one does not.
    for (const Case& c : {Case{8, true, std::nullopt, false}, Case{1, false, Part::power, false},
                          Case{2, false, Part::board, true}, Case{8, false, std::nullopt, true}}) {
        Desk desk = Desk::starter();
        // Only the length matters here; every fitted part uses model 0.
        desk.components.assign(static_cast<std::size_t>(c.parts), 0);
        desk.powered = c.powered;
        auto workbench = make(std::nullopt, desk);
        EXPECT_EQ(workbench->part(), c.part) << c.parts;
        EXPECT_EQ(workbench->closeUp(), c.closeUp) << c.parts;
    }
}

TEST_F(Workbenches, FieldsNotifyOnlyOnChangeButTheLiftAlways)
{
    auto workbench = make(std::nullopt);
    SignalCount busy(workbench.get(), &Workbench::busyChanged);
    SignalCount lifted(workbench.get(), &Workbench::liftedChanged);
    SignalCount viewing(workbench.get(), &Workbench::viewingChanged);
    // Viewing is already false, so this call is silent and the one signal counted comes from
    // setting it to true. The lift signals twice although it is empty before and after both calls.
    workbench->setViewing(false);
    workbench->setLifted(std::nullopt);
    workbench->setLifted(std::nullopt);
    workbench->setViewing(true);
    EXPECT_EQ(busy.take(), 0);
    EXPECT_EQ(lifted.take(), 2);
    EXPECT_EQ(viewing.take(), 1);
}

// ---- the commit pipeline --------------------------------------------------------------

TEST_F(Workbenches, ACommitSavesOnlyWhatChanged)
{
    auto workbench = makeSaving();
    SignalCount shelf(workbench.get(), &Workbench::shelfChanged);
    workbench->cycleMood();
    EXPECT_EQ(workbench->currentDesk().mood, Mood::day) << "night wraps to day";
    EXPECT_EQ(savedShelf(), workbench->shelf());
    // take() resets the counter, so the check after the next commit counts that commit alone.
    EXPECT_EQ(shelf.take(), 1);

    // With the file gone, a needless save would show up as the file coming back.
    QFile::remove(shelfPath());
    WorkbenchProbe::commitPowerOn(*workbench); // already powered: nothing changes
    EXPECT_EQ(shelf.take(), 1) << "observers hear of every commit";
    EXPECT_FALSE(QFile::exists(shelfPath())) << "an unchanged shelf is not saved";
}

// A second copy of the program that could not make sure the shelf is its own runs as after
// an unreadable file: it neither reads nor writes the shelf, and the load alert shows.
TEST_F(Workbenches, AWorkbenchWithoutTheShelfNeitherReadsNorWritesIt)
{
    Shelf stored = Shelf::withDesk(Desk::starter());
    Desk desk = stored.current();
    // The stored desk gets its own name so that the check below can tell whether the shelf was
    // read: the starter name must appear instead of this one.
    desk.name = QStringLiteral("다른 책상");
    stored.updateCurrent(desk);
    // save() returns something that tests false on success.
    ASSERT_FALSE(defaultStorage().save(stored));
    const QByteArray bytes = fileBytes();

    auto workbench = Workbench::withoutShelf(Desk::starter(), services());
    EXPECT_TRUE(workbench->readError());
    EXPECT_FALSE(workbench->storage());
    EXPECT_EQ(workbench->currentDesk().name, QStringLiteral("나의 책상"));
    workbench->cycleMood();
    workbench->save();
    EXPECT_FALSE(workbench->writeError());
    EXPECT_EQ(fileBytes(), bytes);

    SignalCount flag(workbench.get(), &Workbench::readErrorChanged);
    // The first clear signals the change; clearing a flag that is already down stays silent.
    workbench->clearReadError();
    EXPECT_FALSE(workbench->readError());
    EXPECT_EQ(flag.take(), 1);
    workbench->clearReadError();
    EXPECT_EQ(flag.take(), 0);
}

TEST_F(Workbenches, AFailedSaveIsFlaggedOnceKeptInMemoryAndRetried)
{
    auto workbench = makeSaving();
    SignalCount flag(workbench.get(), &Workbench::writeErrorChanged);
    // A directory at the target path makes each save fail without relying on file permissions.
    ASSERT_TRUE(QDir().mkpath(shelfPath())); // a folder where the file goes
    workbench->cycleMood();
    workbench->cycleMood();
    EXPECT_TRUE(workbench->writeError());
    // Two commits failed to save, but the flag was already up at the second, so observers hear one
    // change.
    EXPECT_EQ(flag.take(), 1);
    // Night went to day and then to sunset: the second change builds on the first, although
    // neither reached the disk.
    EXPECT_EQ(workbench->currentDesk().mood, Mood::sunset);

    workbench->save();
    EXPECT_EQ(flag.take(), 0);
    // Once the path is free, an explicit save writes the whole shelf, including the changes whose
    // own saves failed.
    ASSERT_TRUE(QDir().rmdir(shelfPath()));
    workbench->save();
    EXPECT_EQ(savedShelf(), workbench->shelf());
    EXPECT_TRUE(workbench->writeError()) << "only the alert clears the flag";
    workbench->clearWriteError();
    EXPECT_EQ(flag.take(), 1);
}

TEST_F(Workbenches, RemovingTheLastTimerObjectPausesTheRunningPhase)
{
    Desk desk = timerDesk(Decor::timer);
    // Both objects show the same phase, so removing the first must leave it running and removing
    // the second must pause it.
    desk.decor[QStringLiteral("clock")] = 0;
    auto workbench = makeSaving(desk);
    workbench->toggleFocus();
    ASSERT_TRUE(workbench->currentDesk().focusSession().isRunning());

    // removeDecor acts on the chosen slot, so the tab and slot are set first. The timer is reached
    // from the desk tab and the clock from the wall tab.
    workbench->switchTab(WorkTab::desk);
    workbench->chooseDecorSlot(Decor::timer);
    workbench->removeDecor();
    EXPECT_TRUE(workbench->currentDesk().focusSession().isRunning()) << "the clock still shows it";

    m_clock.advance(60);
    workbench->switchTab(WorkTab::wall);
    workbench->chooseDecorSlot(Decor::clock);
    workbench->removeDecor();
    ASSERT_FALSE(workbench->currentDesk().hasTimerObject());
    const FocusSession session = workbench->currentDesk().focusSession();
    EXPECT_TRUE(session.isPaused());
    // The phase of 25 minutes ran for 60 seconds before the clock went, so the pause holds 1500 -
    // 60 = 1440 seconds.
    EXPECT_DOUBLE_EQ(*session.held, 24 * 60);
    EXPECT_EQ(savedShelf(), workbench->shelf());
}

TEST_F(Workbenches, ClearingTheWallPausesAPhaseShownOnlyByTheClock)
{
    auto workbench = make(std::nullopt, timerDesk(Decor::clock));
    workbench->toggleFocus();
    // The clock is this desk's only timer object and belongs to the wall, so clearing the wall
    // must pause the phase just as removing the clock alone would.
    workbench->switchTab(WorkTab::wall);
    workbench->clearWallDecor();
    EXPECT_TRUE(workbench->currentDesk().focusSession().isPaused());
}

TEST_F(Workbenches, ARemovalAfterThePhaseRanOutFinishesItQuietly)
{
    auto workbench = make(std::nullopt, timerDesk());
    workbench->toggleFocus();
    // Drops the cue from starting the timer, so that the final check sees only what the removal
    // caused.
    cues();
    // One minute past the 25-minute phase, with no tick in between. The removal is the first step
    // to meet the expired phase and must count it as completed, not pause it, while giving no
    // sound and no finished notice.
    m_clock.advance(26 * 60);
    WorkbenchProbe::commitDecorRemoval(*workbench, Decor::timer);
    const FocusSession session = workbench->currentDesk().focusSession();
    EXPECT_FALSE(session.isRunning());
    EXPECT_EQ(session.completed, 1);
    EXPECT_EQ(workbench->completedTimerID(), std::nullopt);
    EXPECT_THAT(cues(), IsEmpty());
}

TEST_F(Workbenches, SwitchingDesksResetsTheInteractionAndKeepsTheOldTimerRunning)
{
    auto workbench = makeSaving(timerDesk());
    workbench->toggleFocus();
    // addDesk also makes the new desk current, which leaves the first desk's timer running in the
    // background.
    WorkbenchProbe::commit(*workbench, [](Shelf& shelf) { shelf.addDesk(QStringLiteral("둘째")); });
    const QUuid second = workbench->shelf().currentID;
    workbench->switchTab(WorkTab::desk);
    workbench->setPanel(Panel::settings);
    WorkbenchProbe::commit(*workbench, [&](Shelf& shelf) { shelf.makeCurrent(shelf.desks[0].id); });
    EXPECT_EQ(workbench->tab(), WorkTab::build);
    EXPECT_EQ(workbench->panel(), Panel::settings) << "an open panel stays open";
    // The first desk is current again. Its phase was neither paused nor reset by the two switches.
    EXPECT_TRUE(workbench->currentDesk().focusSession().isRunning());
    EXPECT_NE(workbench->shelf().currentID, second);
    EXPECT_EQ(savedShelf(), workbench->shelf());
}

TEST_F(Workbenches, NotesAreCutAtTwoThousandCharactersAndEmptyRemoves)
{
    auto workbench = make(std::nullopt);
    const QUuid id = workbench->shelf().currentID;
    // Each of these characters is a single UTF-16 unit, so size() counts them one to one and the
    // cut from 2500 to 2000 splits none.
    workbench->updateNote(QString(2500, u'가'), id);
    EXPECT_EQ(workbench->currentDesk().note->size(), 2000);
    workbench->updateNote(QString(), id);
    EXPECT_FALSE(workbench->currentDesk().note);
    // An ID that matches no desk must be ignored; in particular, the text must not land on the
    // current desk.
    workbench->updateNote(QStringLiteral("다른 책상"), QUuid::createUuid());
    EXPECT_FALSE(workbench->currentDesk().note);

    Desk bare = Desk::starter();
    // The note belongs to the memo object: without one on the desk, the text is dropped even with
    // the right desk ID.
    bare.decor.erase(QStringLiteral("memo"));
    auto noBoard = make(std::nullopt, bare);
    noBoard->updateNote(QStringLiteral("메모"), noBoard->shelf().currentID);
    EXPECT_FALSE(noBoard->currentDesk().note);
}

TEST_F(Workbenches, ThePasteIsStoredOnlyWhenSomethingIsPainted)
{
    auto workbench = make(std::nullopt);
    ThermalPattern pattern;
    // One painted cell is enough for the pattern to be kept.
    pattern.cells[84] = 2;
    WorkbenchProbe::commitPastePattern(*workbench, pattern);
    EXPECT_EQ(workbench->currentDesk().paste, pattern);
    // A blank pattern clears the stored paste instead of being saved as an empty one.
    WorkbenchProbe::commitPastePattern(*workbench, ThermalPattern{});
    EXPECT_FALSE(workbench->currentDesk().paste);
}

TEST_F(Workbenches, PlacingTheTimerFromTheMiniDeskReplacesAnyVariant)
{
    Desk desk = timerDesk();
    // Starts from a variant other than 0 so that the replacement shows.
    desk.decor[QStringLiteral("timer")] = 2;
    auto workbench = make(std::nullopt, desk);
    workbench->addTimerDecor();
    EXPECT_EQ(workbench->currentDesk().choice(Decor::timer), 0);
}

// ---- visible time ---------------------------------------------------------------------

TEST_F(Workbenches, VisibleTimeIsCreditedInStretchesWithoutLoss)
{
    auto workbench = makeSaving();
    workbench->resume(m_clock.instant(), m_clock.now());
    m_clock.advance(5);
    workbench->resume(m_clock.instant(), m_clock.now()); // a second resume keeps the first start
    // The stretch runs from the first resume: 5 + 9.9 = 14.9 seconds, just short of the 15 that
    // trigger a credit. Had the second resume restarted it, the next tick would see only 10
    // seconds and save nothing.
    m_clock.advance(9.9);
    workbench->tick(m_clock.instant(), m_clock.now());
    EXPECT_FALSE(QFile::exists(shelfPath())) << "14.9 s is not a stretch yet";
    m_clock.advance(0.1);
    workbench->tick(m_clock.instant(), m_clock.now());
    EXPECT_DOUBLE_EQ(savedShelf().prizeBook().totalTime, 15.0);

    const Date lastTick = m_clock.now();
    m_clock.advance(14);
    // Suspending credits a partial stretch at once: 15 + 14 = 29 seconds. Without that, hiding the
    // window would lose up to a stretch each time.
    workbench->suspendForeground(m_clock.instant());
    EXPECT_DOUBLE_EQ(savedShelf().prizeBook().totalTime, 29.0);
    m_clock.advance(100);
    workbench->tick(m_clock.instant(), m_clock.now());
    EXPECT_DOUBLE_EQ(workbench->shelf().prizeBook().totalTime, 29.0) << "a stopped clock earns nothing";
    EXPECT_EQ(workbench->reading().date(), lastTick) << "nor moves the clock faces";
}

TEST_F(Workbenches, AFractionCompletingAMinuteFlushesEarly)
{
    // Both stretches are under 15 seconds, so only a completed minute can cause a credit: 50 + 10
    // = 60 gives a star and leaves no fraction, while 50 + 9 = 59 must wait.
    for (const auto& [elapsed, flushed] : {std::pair{10.0, true}, std::pair{9.0, false}}) {
        auto workbench = make(std::nullopt);
        WorkbenchProbe::commitForegroundCredit(*workbench, 50);
        workbench->resume(m_clock.instant(), m_clock.now());
        m_clock.advance(elapsed);
        workbench->tick(m_clock.instant(), m_clock.now());
        EXPECT_EQ(workbench->shelf().prizeBook().stars, flushed ? 1 : 0) << elapsed;
        if (flushed) {
            EXPECT_NEAR(workbench->shelf().prizeBook().fraction, 0, 1e-9);
        }
    }
}

TEST_F(Workbenches, ProjectedInventoryCountsThePendingStretch)
{
    auto workbench = make(std::nullopt);
    WorkbenchProbe::commitForegroundCredit(*workbench, 30);
    workbench->resume(m_clock.instant(), m_clock.now());
    m_clock.advance(40);
    // 30 stored seconds plus 40 pending ones make 70: one star and a fraction of 10. No tick has
    // run, so the shelf itself must still show no star.
    const PrizeBook projected = workbench->projectedInventory(m_clock.instant());
    EXPECT_EQ(projected.stars, 1);
    EXPECT_NEAR(projected.fraction, 10, 1e-9);
    EXPECT_EQ(workbench->shelf().prizeBook().stars, 0) << "nothing stored";
}

TEST_F(Workbenches, PhasesThatEndedWhileHiddenFinishOnResume)
{
    auto workbench = make(std::nullopt, timerDesk());
    // Builds three desks, each with a timer object. Every addDesk makes the new desk current, so
    // current() and updateCurrent() reach it; desk is a copy, and its changes count only once it
    // is written back.
    WorkbenchProbe::commit(*workbench, [](Shelf& shelf) {
        shelf.addDesk(QStringLiteral("둘째"));
        Desk desk = shelf.current();
        desk.decor[QStringLiteral("clock")] = 1;
        shelf.updateCurrent(desk);
        shelf.addDesk(QStringLiteral("셋째"));
        desk = shelf.current();
        desk.decor[QStringLiteral("timer")] = 1;
        shelf.updateCurrent(desk);
    });
    // Start the first two desks' timers; the third, current, stays idle.
    const std::vector<QUuid> ids{workbench->shelf().desks[0].id, workbench->shelf().desks[1].id,
                                 workbench->shelf().desks[2].id};
    for (int i : {0, 1}) {
        // toggleFocus works on the current desk, so each desk has to be made current before its
        // timer can start.
        WorkbenchProbe::commit(*workbench, [&](Shelf& shelf) { shelf.makeCurrent(ids[static_cast<std::size_t>(i)]); });
        workbench->toggleFocus();
    }
    WorkbenchProbe::commit(*workbench, [&](Shelf& shelf) { shelf.makeCurrent(ids[2]); });
    cues();
    // An hour outlasts both 25-minute phases. Resuming must finish the two together but give a
    // single sound and name a single desk.
    m_clock.advance(3600);
    workbench->resume(m_clock.instant(), m_clock.now());
    EXPECT_EQ(workbench->completedTimerID(), ids[0]) << "the first in desk order";
    EXPECT_THAT(cues(), ElementsAre(QStringLiteral("boot 1")));
    for (const Desk& desk : workbench->shelf().desks)
        EXPECT_FALSE(desk.focusSession().isRunning());
}

TEST_F(Workbenches, ACurrentDeskThatFinishedIsTheOneNamed)
{
    auto workbench = make(std::nullopt, timerDesk());
    workbench->toggleFocus();
    workbench->resume(m_clock.instant(), m_clock.now());
    // Exactly the length of the phase: reaching zero already counts as finished, with no extra
    // second needed.
    m_clock.advance(25 * 60);
    workbench->tick(m_clock.instant(), m_clock.now());
    EXPECT_EQ(workbench->completedTimerID(), workbench->shelf().currentID);
    workbench->toggleFocus();
    EXPECT_EQ(workbench->completedTimerID(), std::nullopt) << "acting on the timer dismisses the notice";
}

TEST_F(Workbenches, ModelsAreLockedOnlyOnTheBuildTabWithAPart)
{
    Desk desk = Desk::starter();
    // Three fitted parts make the cpu the next part to choose, which gives the build tab a
    // selected part.
    desk.components.resize(3);
    desk.powered = false;
    auto workbench = make(std::nullopt, desk);
    // Locks are judged here with no inventory on the shelf: model 0 is still free to use, model 4
    // is not.
    WorkbenchProbe::commit(*workbench, [](Shelf& shelf) { shelf.inventory.reset(); });
    ASSERT_EQ(workbench->part(), Part::cpu);
    EXPECT_FALSE(workbench->isLocked(0));
    EXPECT_TRUE(workbench->isLocked(4));
    // The same model 4 reads as unlocked here, because the lock applies to choosing parts on the
    // build tab.
    workbench->switchTab(WorkTab::desk);
    EXPECT_FALSE(workbench->isLocked(4));
}

// ---- focus timer and desk objects -----------------------------------------------------

TEST_F(Workbenches, TimerActionsNeedATimerOrClockOnTheDesk)
{
    Desk bare = timerDesk();
    bare.decor.erase(QStringLiteral("timer"));
    auto workbench = make(std::nullopt, bare);
    workbench->toggleFocus();
    workbench->selectFocusMode(FocusMode::rest);
    workbench->adjustFocusMinutes(5);
    // The refused actions must not even create a focus record, and they make no sound.
    EXPECT_FALSE(workbench->currentDesk().focus);
    EXPECT_THAT(cues(), IsEmpty());

    auto withClock = make(std::nullopt, timerDesk(Decor::clock));
    withClock->adjustFocusMinutes(5);
    // The default 25 work minutes plus 5.
    EXPECT_EQ(withClock->currentDesk().focusSession().workMinutes, 30);
    withClock->toggleFocus();
    withClock->selectFocusMode(FocusMode::rest); // refused while running, still a bead
    EXPECT_EQ(withClock->currentDesk().focusSession().mode, FocusMode::work);
    // One bead each for the adjustment, the start and the refused mode change. The bare desk added
    // none, as checked above.
    EXPECT_THAT(cues(), ElementsAre(QStringLiteral("bead 1"), QStringLiteral("bead 1"), QStringLiteral("bead 1")));
    withClock->resetFocus();
    EXPECT_TRUE(withClock->currentDesk().focusSession().isIdle());
}

TEST_F(Workbenches, ChoosingAScreenNeedsAPoweredMonitorAndAnUnlockedScene)
{
    auto workbench = make(std::nullopt);
    workbench->chooseScreen(std::nullopt);
    // Turning the screen off is stored as a choice of its own, distinct from having no choice at
    // all, which is what the unpowered desk below keeps.
    EXPECT_EQ(workbench->currentDesk().displayChoice, QStringLiteral("off"));
    EXPECT_THAT(cues(), ElementsAre(QStringLiteral("tone6 1")));
    workbench->chooseScreen(MonitorScene::orbit); // the starter build cannot show it
    EXPECT_EQ(workbench->currentDesk().displayChoice, QStringLiteral("off"));
    workbench->chooseScreen(MonitorScene::meadow);
    EXPECT_EQ(workbench->currentDesk().displayChoice, QStringLiteral("meadow"));

    // The previous check emptied the list, so this one tone is all that the two scene choices made
    // between them.
    EXPECT_THAT(cues(), ElementsAre(QStringLiteral("tone6 1")));

    Desk dark = Desk::starter();
    dark.powered = false;
    auto unpowered = make(std::nullopt, dark);
    unpowered->chooseScreen(std::nullopt);
    EXPECT_FALSE(unpowered->currentDesk().displayChoice);
    EXPECT_THAT(cues(), IsEmpty());
}

TEST_F(Workbenches, PlacedObjectsOpenTheirPanels)
{
    struct Case {
        Decor kind;
        std::optional<Panel> panel;
    };
    // The clock and the timer share the focus panel. Keys and paper have no panel, so opening them
    // changes nothing and stays silent.
    for (const Case& c : {Case{Decor::screen, Panel::display}, Case{Decor::clock, Panel::focus},
                          Case{Decor::timer, Panel::focus}, Case{Decor::memo, Panel::memo},
                          Case{Decor::keys, std::nullopt}, Case{Decor::paper, std::nullopt}}) {
        auto workbench = make(std::nullopt);
        workbench->openPanel(c.kind);
        EXPECT_EQ(workbench->panel(), c.panel) << rawValue(c.kind).toStdString();
        EXPECT_EQ(cues().size(), c.panel ? 1 : 0);
    }
    Desk bare = Desk::starter();
    // The same memo that opened its panel above must not open it when the object is absent from
    // the desk.
    bare.decor.erase(QStringLiteral("memo"));
    auto workbench = make(std::nullopt, bare);
    workbench->openPanel(Decor::memo);
    EXPECT_EQ(workbench->panel(), std::nullopt);
}

// ---- notifications through the pipeline -----------------------------------------------

TEST_F(Workbenches, TimerChangesKeepTheNoticesInLine)
{
    // Set before the workbench is made, so that the first toggle already finds notices allowed.
    // The test also needs makeSaving, since notices are off without the default storage.
    m_preferences.setBool(QString::fromLatin1(FocusNotices::kAllowedKey), true);
    auto workbench = makeSaving(timerDesk());
    const QString identifier = FocusNotices::identifier(workbench->shelf().currentID);
    workbench->toggleFocus();
    const auto added = m_notifications.takeAdded();
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].identifier, identifier);
    // The notice is due when the phase ends, a full 25 minutes after the start.
    EXPECT_DOUBLE_EQ(added[0].delaySeconds, 25 * 60);

    // Visible time credited: the desks did not change.
    workbench->resume(m_clock.instant(), m_clock.now());
    // Discards anything resuming may have requested, so that the empty checks below cover only the
    // credit and the note.
    m_notifications.takeAdded();
    m_clock.advance(20);
    workbench->suspendForeground(m_clock.instant());
    // A note changes the desk but not its timer, so the pending notice must be neither requested
    // again nor withdrawn.
    workbench->updateNote(QStringLiteral("메모"), workbench->currentDesk().id);
    ASSERT_EQ(workbench->currentDesk().note, QStringLiteral("메모"));
    EXPECT_THAT(m_notifications.takeAdded(), IsEmpty());
    EXPECT_THAT(m_notifications.takeRemoved(), IsEmpty());

    // A paused phase has no known end, so its pending notice is withdrawn under the same
    // identifier it was added with.
    workbench->toggleFocus(); // pause
    EXPECT_THAT(m_notifications.takeRemoved(), ElementsAre(identifier));
}
