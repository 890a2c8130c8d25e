/*
 * Plays the workbench through the calls a user interface would make and checks the titles,
 * reactions and sound cues that come back. Timed sequences run only when a test advances the fake
 * scheduler, so a state can be checked a millisecond before and after it changes. Reading the cues
 * also empties the record, so each check covers what was played since the previous one, and a bare
 * cues() call throws away sounds of the setup. The whole build saves to a real file; the other
 * tests run without storage and use WorkbenchProbe to put the shelf into the state they need.
 */
#include "WorkbenchFixture.h"

#include "desk/Hardware.h"
#include "workbench/WorkbenchProbe.h"

#include <QDir>

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// A desk with nothing built yet, decorated like the starter desk.
Desk emptyDesk()
{
    Desk desk = Desk::starter();
    desk.components.clear();
    desk.powered = false;
    return desk;
}

class Play : public WorkbenchFixture {
protected:
    // Chooses the first card and presses the primary button, then lets the sequence run.
    void installFirstCard(Workbench& workbench)
    {
        workbench.chooseCard(0);
        workbench.performPrimaryAction();
        // Running the scheduler dry completes the install, so the workbench has moved on to the
        // next part when this returns.
        m_scheduler.runAll();
    }
};

} // namespace

TEST_F(Play, AWholeBuild)
{
    auto workbench = makeSaving(emptyDesk());
    ThermalPattern pattern;
    pattern.cells[0] = 1;

    for (Part part : kAllParts) {
        // This also proves the previous round: the part only advances to the next in kAllParts
        // once its install has finished.
        ASSERT_EQ(workbench->part(), part);
        workbench->chooseCard(0);
        EXPECT_THAT(cues(), ElementsAre(QStringLiteral("select 1")));
        // The cooler goes in by way of the paste panel. applyPaste stores the pattern, installs
        // the chosen cooler and closes the panel, so the primary button is not pressed in this
        // round.
        if (part == Part::fan) {
            workbench->setPanel(Panel::paste);
            workbench->applyPaste(pattern);
            EXPECT_EQ(workbench->panel(), std::nullopt);
        } else {
            workbench->performPrimaryAction();
        }
        EXPECT_TRUE(workbench->busy());
        EXPECT_EQ(workbench->actionTitle(), QStringLiteral("장착 완료"));
        EXPECT_EQ(workbench->reaction(), Reaction::snap(part));
        EXPECT_THAT(cues(), ElementsAre(QStringLiteral("snap%1 1").arg(buildPosition(part))));
        // Three things end one after the other, counted from the press: the seating within 24 ms,
        // the busy state within 464 ms and the reaction within 564 ms.
        m_scheduler.advance(0.024);
        EXPECT_EQ(workbench->seating(), std::nullopt);
        EXPECT_TRUE(workbench->busy());
        m_scheduler.advance(0.44);
        EXPECT_FALSE(workbench->busy());
        EXPECT_EQ(workbench->selection(), std::nullopt);
        // The view moves in close for everything that goes inside the case, but not after the case
        // itself is placed.
        EXPECT_EQ(workbench->closeUp(), part != Part::chassis);
        m_scheduler.advance(0.1);
        EXPECT_EQ(workbench->reaction(), std::nullopt) << "the snap reaction times out after 555 ms";
    }
    EXPECT_EQ(workbench->currentDesk().components, std::vector<std::int64_t>(8, 0));
    EXPECT_EQ(workbench->currentDesk().paste, pattern) << "the paste went in before the cooler";
    EXPECT_EQ(workbench->part(), std::nullopt);
    EXPECT_EQ(workbench->actionTitle(), QStringLiteral("전원 켜기"));
    EXPECT_EQ(workbench->actionSymbol(), QStringLiteral("power"));

    // Ten star candy buy a model, which is saved before it is shown.
    WorkbenchProbe::commitForegroundCredit(*workbench, 600);
    m_random = FakeRandomSource({28}); // the first of the 28 locked models
    const auto prize = workbench->drawPrize(m_clock.instant());
    ASSERT_TRUE(prize);
    EXPECT_EQ(prize->id(), QStringLiteral("case.1"));
    // The credit of 600 seconds made ten candy and the draw spent them. Reading the file instead
    // of the workbench shows that both the price and the prize were saved.
    EXPECT_EQ(savedShelf().prizeBook().stars, 0);
    EXPECT_TRUE(savedShelf().prizeBook().owned.contains(QStringLiteral("case.1")));
    EXPECT_THAT(cues(), ElementsAre(QStringLiteral("bead 1")));

    // A draw whose save fails draws nothing.
    WorkbenchProbe::commitForegroundCredit(*workbench, 600);
    // A directory takes the place of the shelf file, so the next save cannot succeed. The file has
    // to go first, or the directory could not be created under its name.
    ASSERT_TRUE(QFile::remove(shelfPath()));
    ASSERT_TRUE(QDir().mkpath(shelfPath()));
    EXPECT_EQ(workbench->drawPrize(m_clock.instant()), std::nullopt);
    EXPECT_TRUE(workbench->writeError());
    // Nothing was taken for the failed draw: the ten candy are still there, and the nine owned
    // models are the eight from the start plus the prize won above.
    EXPECT_EQ(workbench->shelf().prizeBook().stars, 10);
    EXPECT_EQ(workbench->shelf().prizeBook().owned.size(), 9u);
    // The path has to be free again, because the steps below save and the test ends by comparing
    // the file with the shelf in memory.
    ASSERT_TRUE(QDir().rmdir(shelfPath()));
    workbench->clearWriteError();

    // Replacing the case with the prize.
    workbench->findPrize(Part::chassis, 1);
    // findPrize opens the part and selects the card as well, so the primary button can install the
    // prize right away.
    EXPECT_EQ(workbench->selection(), 1);
    workbench->performPrimaryAction();
    // Opening the part and choosing its card each say "select".
    EXPECT_THAT(cues(), ElementsAre(QStringLiteral("select 1"), QStringLiteral("select 1"), QStringLiteral("snap0 1")));
    m_scheduler.runAll();
    EXPECT_EQ(workbench->currentDesk().installedOption(Part::chassis), 1);

    // Power on.
    workbench->performPrimaryAction();
    EXPECT_THAT(cues(), ElementsAre(QStringLiteral("boot 1")));
    EXPECT_TRUE(workbench->busy());
    EXPECT_EQ(workbench->actionTitle(), QStringLiteral("전원이 켜졌어요"));
    EXPECT_EQ(workbench->reaction(), Reaction::celebrate());
    // The celebration outlasts the busy state: the button is usable again after 0.62 s, while the
    // reaction ends at 0.62 + 1.53 = 2.15 s.
    m_scheduler.advance(0.62);
    EXPECT_FALSE(workbench->busy());
    EXPECT_TRUE(workbench->currentDesk().powered);
    EXPECT_EQ(workbench->actionTitle(), QStringLiteral("책상 감상하기"));
    m_scheduler.advance(1.53);
    EXPECT_EQ(workbench->reaction(), std::nullopt);

    // Decor placed, kept, swapped and removed.
    workbench->switchTab(WorkTab::desk);
    workbench->chooseDecorSlot(Decor::pet);
    // The starter desk already has a pet in variant 0. Opening the slot selects what is placed, so
    // the button first offers to keep it.
    EXPECT_EQ(workbench->decorChoice(), 0);
    EXPECT_EQ(workbench->actionTitle(), QStringLiteral("그대로 두기"));
    workbench->chooseCard(2);
    EXPECT_EQ(workbench->actionTitle(), QStringLiteral("친구 바꾸기"));
    cues();
    workbench->performPrimaryAction();
    EXPECT_THAT(cues(), ElementsAre(QStringLiteral("snap2 1.12")));
    EXPECT_EQ(workbench->reaction(), Reaction::placed(Decor::pet));
    EXPECT_EQ(workbench->decor(), std::nullopt);
    m_scheduler.advance(0.64);
    EXPECT_EQ(workbench->reaction(), std::nullopt);
    workbench->chooseDecorSlot(Decor::pet);
    // Variant 2 is now placed and selected, so pressing keeps it. The cues show this: two selects
    // and no snap.
    workbench->performPrimaryAction();
    EXPECT_THAT(cues(), ElementsAre(QStringLiteral("select 1"), QStringLiteral("select 1")));
    workbench->chooseDecorSlot(Decor::pet);
    workbench->removeDecor();
    EXPECT_FALSE(workbench->currentDesk().choice(Decor::pet));
    EXPECT_THAT(cues(), ElementsAre(QStringLiteral("select 1"), QStringLiteral("bead 0.83")));
    // The file caught up after the failed save, including the decor changes made since.
    EXPECT_EQ(savedShelf(), workbench->shelf());
}

TEST_F(Play, ReducedMotionSkipsTheSeatingAndShortensTheWait)
{
    auto workbench = make(std::nullopt, emptyDesk());
    workbench->setReduceMotion(true);
    SignalCount seating(workbench.get(), &Workbench::seatingChanged);
    workbench->chooseCard(0);
    workbench->performPrimaryAction();
    // The two steps bracket the wait between 163 and 165 ms. With full motion it may last up to
    // 464 ms.
    m_scheduler.advance(0.163);
    EXPECT_TRUE(workbench->busy());
    m_scheduler.advance(0.002);
    EXPECT_FALSE(workbench->busy());
    EXPECT_EQ(workbench->part(), Part::power);
    EXPECT_EQ(seating.take(), 0);
}

TEST_F(Play, ADeskSwitchCancelsTheInstallSequence)
{
    auto workbench = make(std::nullopt, emptyDesk());
    // The first install runs to its end, so the sequence cancelled below belongs to the power
    // supply and not to the case.
    installFirstCard(*workbench);
    workbench->chooseCard(0);
    workbench->performPrimaryAction();
    // Adding a desk also makes it the current one, and this happens while the install is still in
    // progress.
    WorkbenchProbe::commit(*workbench, [](Shelf& shelf) { shelf.addDesk(QStringLiteral("둘")); });
    EXPECT_FALSE(workbench->busy());
    EXPECT_EQ(workbench->seating(), std::nullopt);
    EXPECT_EQ(workbench->part(), Part::chassis);
    // Any step left in the scheduler would fire now and move the new desk on from its first part.
    m_scheduler.runAll();
    EXPECT_EQ(workbench->part(), Part::chassis) << "the cancelled sequence never moves on";
}

TEST_F(Play, InstallsAreRefusedOutOfOrderOrWhenNotOwned)
{
    auto workbench = make(std::nullopt, emptyDesk());
    // The power supply is refused because the case is not in yet, and model 2 of the case because
    // it is not owned. A direct install call fails silently, while choosing the card, as done
    // below, leads to the prizes.
    workbench->install(Part::power, 0);
    workbench->install(Part::chassis, 2);
    EXPECT_FALSE(workbench->busy());
    EXPECT_TRUE(workbench->currentDesk().components.empty());
    EXPECT_THAT(cues(), IsEmpty());

    workbench->chooseCard(2); // not owned: the prizes panel opens
    EXPECT_EQ(workbench->panel(), Panel::prizes);
    EXPECT_EQ(workbench->selection(), std::nullopt);
    EXPECT_THAT(cues(), ElementsAre(QStringLiteral("select 1")));
}

TEST_F(Play, PressingOnTheInstalledModelMovesOnWithoutInstalling)
{
    Desk desk = emptyDesk();
    // The case, the power supply and the board are in, so the board is the last installed part and
    // the processor is next.
    desk.components = {0, 0, 0};
    auto workbench = make(std::nullopt, desk);
    workbench->goToPart(Part::board);
    EXPECT_EQ(workbench->selection(), 0);
    EXPECT_EQ(workbench->actionTitle(), QStringLiteral("그대로 두기"));
    cues();
    workbench->performPrimaryAction();
    EXPECT_EQ(workbench->part(), Part::cpu);
    EXPECT_FALSE(workbench->busy());
    EXPECT_THAT(cues(), ElementsAre(QStringLiteral("select 1")));
    // A part can be opened when it is installed or next in line. A request beyond that leaves the
    // current part in place.
    workbench->goToPart(Part::ssd); // two steps beyond the next part
    EXPECT_EQ(workbench->part(), Part::cpu);
}

TEST_F(Play, PrimaryButtonTitlesAndSymbols)
{
    auto workbench = make(std::nullopt, emptyDesk());
    EXPECT_EQ(workbench->actionTitle(), QStringLiteral("카드를 고르거나 위로 끌어 보세요"));
    EXPECT_EQ(workbench->actionSymbol(), QStringLiteral("hand.draw.fill"));
    workbench->chooseCard(0);
    EXPECT_EQ(workbench->actionTitle(), QStringLiteral("케이스 놓기"));
    EXPECT_EQ(workbench->actionSymbol(), QStringLiteral("hand.tap.fill"));
    // This chooses card 0 a second time. Choosing a selected card again must keep it selected, or
    // the install would not start and the title below would still be about the case.
    installFirstCard(*workbench);
    workbench->chooseCard(0);
    EXPECT_EQ(workbench->actionTitle(), QStringLiteral("파워 장착하기"));

    workbench->switchTab(WorkTab::wall);
    EXPECT_EQ(workbench->actionTitle(), QStringLiteral("꾸미기 완료"));
    EXPECT_EQ(workbench->actionSymbol(), QStringLiteral("checkmark"));
    struct Case {
        Decor slot;
        const char* title;
    };
    for (const Case& c : {Case{Decor::frame, "액자 걸기"}, Case{Decor::memo, "메모 보드 달기"},
                          Case{Decor::paper, "벽지 바르기"}, Case{Decor::plant, "화분 놓기"}}) {
        workbench->switchTab(isWall(c.slot) ? WorkTab::wall : WorkTab::desk);
        // The slot is emptied first, because an occupied one would offer to keep or swap its
        // object instead of placing one.
        WorkbenchProbe::commitDecorRemoval(*workbench, c.slot);
        workbench->chooseDecorSlot(c.slot);
        workbench->chooseCard(1);
        EXPECT_EQ(workbench->actionTitle(), QString::fromUtf8(c.title));
    }
    workbench->switchTab(WorkTab::desk);
    workbench->chooseDecorSlot(Decor::frame); // a wall slot on the desk tab is ignored
    EXPECT_EQ(workbench->decor(), std::nullopt);
    // With no slot open, the primary button has nothing to place and ends the decorating.
    workbench->performPrimaryAction();
    EXPECT_EQ(workbench->tab(), WorkTab::build) << "finished decorating goes back to building";
    EXPECT_FALSE(workbench->closeUp());
}

TEST_F(Play, CardPagesWrapAndKeepTheInstalledSelection)
{
    Desk desk = Desk::starter();
    desk.components[3] = 4; // processor model 4, on the second page
    auto workbench = make(std::nullopt, desk);
    WorkbenchProbe::commit(*workbench, [](Shelf& shelf) { shelf.inventory->owned.insert(QStringLiteral("cpu.4")); });
    workbench->goToPart(Part::cpu);
    EXPECT_EQ(workbench->partPage(), 1);
    // A page shows three cards and the end of the range is exclusive, so page 1 holds the models
    // 3, 4 and 5.
    EXPECT_EQ(workbench->visibleCardRange(), std::make_pair(3, 6));
    EXPECT_EQ(workbench->selection(), 4);
    cues();
    // There are two pages, so going on from page 1 wraps to page 0. The installed model is not on
    // that page, which leaves the selection empty until the next turn brings it back.
    workbench->showNextCardPage();
    EXPECT_EQ(workbench->partPage(), 0);
    EXPECT_EQ(workbench->selection(), std::nullopt);
    workbench->showNextCardPage();
    EXPECT_EQ(workbench->selection(), 4);
    EXPECT_THAT(cues(), ElementsAre(QStringLiteral("bead 1"), QStringLiteral("bead 1")));

    workbench->goToPart(Part::chassis); // three models: no paging
    workbench->showNextCardPage();
    EXPECT_EQ(workbench->partPage(), 0);
    // The select comes from opening the part. A page turn with a single page makes no sound.
    EXPECT_THAT(cues(), ElementsAre(QStringLiteral("select 1")));
}

TEST_F(Play, DroppingACard)
{
    auto workbench = make(std::nullopt, emptyDesk());
    const auto lift = [&](int option) {
        // The image name comes from the workbench itself, so the lifted card matches what the
        // drawer currently shows.
        workbench->setLifted(Lift{option, workbench->cardImageName(option), {}, true, true, {}});
    };
    lift(1); // not owned
    workbench->endLift(true);
    EXPECT_EQ(workbench->lifted(), std::nullopt);
    EXPECT_FALSE(workbench->busy());

    lift(0);
    workbench->endLift(false); // dropped beside the target
    EXPECT_FALSE(workbench->busy());

    // The option number is the same as in the accepted drop below, but the image belongs to
    // another part. The number alone is therefore not enough to identify a card.
    workbench->setLifted(Lift{0, QStringLiteral("fan0"), {}, true, true, {}});
    workbench->endLift(true); // a card the drawer no longer shows
    EXPECT_FALSE(workbench->busy());

    lift(0);
    workbench->endLift(true);
    EXPECT_TRUE(workbench->busy());
    // The part is on the desk as soon as the card is dropped; the busy time only covers the
    // sequence that follows.
    EXPECT_EQ(workbench->currentDesk().components.size(), 1u);
}

TEST_F(Play, ReactionsReplaceEachOtherAndTimeOut)
{
    auto workbench = make(std::nullopt);
    SignalCount reaction(workbench.get(), &Workbench::reactionChanged);
    workbench->react(Reaction::placed(Decor::mug)); // 640 ms
    m_scheduler.advance(0.1);
    workbench->react(Reaction::snap(Part::gpu)); // 555 ms
    EXPECT_EQ(workbench->trigger(), 2);
    // This is 654 ms after the first reaction, whose own 640 ms have passed. The second one is
    // still showing, so its arrival must have cancelled the older timeout. It ends at 100 + 555 =
    // 655 ms.
    m_scheduler.advance(0.554);
    EXPECT_EQ(workbench->reaction(), Reaction::snap(Part::gpu));
    m_scheduler.advance(0.002);
    EXPECT_EQ(workbench->reaction(), std::nullopt);
    // The three changes are the first reaction, its replacement and the return to none.
    EXPECT_EQ(reaction.take(), 3);

    workbench->react(Reaction::coffee(), 500);
    workbench->react(Reaction::coffee(), 500);
    EXPECT_EQ(reaction.take(), 1) << "an equal reaction is no change";
    // The trigger counts calls of react, not changes, so the repeated coffee raises it from 3 to 4
    // although no signal was sent for it.
    EXPECT_EQ(workbench->trigger(), 4);
}

// Each reaction chooses how long it shows: the install, placing and power-on steps and
// every tap on the desk take their own time.
struct DurationCase {
    const char* name;
    Reaction reaction;
    int milliseconds;
};

class ReactionDuration : public WorkbenchFixture, public testing::WithParamInterface<DurationCase> {};

// Checks the table value against both the reaction's own figure and the running timer. A snap of
// 555 ms must still show at 554 ms and be gone at 556 ms.
TEST_P(ReactionDuration, ClearsAfterItsOwnTime)
{
    auto workbench = make(std::nullopt);
    const DurationCase& row = GetParam();
    EXPECT_EQ(row.reaction.milliseconds(), row.milliseconds);
    workbench->react(row.reaction);
    m_scheduler.advance((row.milliseconds - 1) / 1000.0);
    EXPECT_EQ(workbench->reaction(), row.reaction);
    m_scheduler.advance(0.002);
    EXPECT_EQ(workbench->reaction(), std::nullopt);
}

// Touches do not share one length: the mat, the plant on the desk, the frame on the wall and the
// garland each have a different one.
INSTANTIATE_TEST_SUITE_P(
    Reactions, ReactionDuration,
    testing::Values(DurationCase{"snap", Reaction::snap(Part::cpu), 555},
                    DurationCase{"placed", Reaction::placed(Decor::mug), 640},
                    DurationCase{"celebrate", Reaction::celebrate(), 2150},
                    DurationCase{"note", Reaction::music(4), 550},
                    DurationCase{"coffee", Reaction::coffee(), 1860},
                    DurationCase{"friend", Reaction::friendPet(), 720},
                    DurationCase{"fan", Reaction::fan(), 1920},
                    DurationCase{"mat", Reaction::touch(Decor::mat), 210},
                    DurationCase{"deskObject", Reaction::touch(Decor::plant), 290},
                    DurationCase{"wallObject", Reaction::touch(Decor::frame), 395},
                    DurationCase{"garland", Reaction::touch(Decor::garland), 840}),
    [](const testing::TestParamInfo<DurationCase>& info) { return std::string(info.param.name); });

TEST_F(Play, AnotherTimeOverridesTheReactionsOwn)
{
    auto workbench = make(std::nullopt);
    // The fan would show for 1920 ms by itself, so a clear just after 1800 ms proves that the
    // argument wins.
    workbench->react(Reaction::fan(), 1800);
    m_scheduler.advance(1.799);
    EXPECT_EQ(workbench->reaction(), Reaction::fan());
    m_scheduler.advance(0.002);
    EXPECT_EQ(workbench->reaction(), std::nullopt);
}

TEST_F(Play, ReactionCuesFollowThePlacedVariants)
{
    Desk desk = Desk::starter(); // keys 1, speaker 0, memo 2, pet 0
    // Another speaker than the starter's is placed, so that its cue depends on the variant found
    // on this desk.
    desk.decor[QStringLiteral("speaker")] = 2;
    auto workbench = make(std::nullopt, desk);
    struct Case {
        Reaction reaction;
        const char* cue;
    };
    for (const Case& c : {Case{Reaction::music(3), "tone3 0.84"}, Case{Reaction::touch(Decor::speaker), "tone6 1"},
                          Case{Reaction::touch(Decor::memo), "tone4 1"}, Case{Reaction::touch(Decor::mouse), "bead 1.22"},
                          Case{Reaction::touch(Decor::clock), "bead 1.3"}, Case{Reaction::touch(Decor::plant), "tone5 1.2"},
                          Case{Reaction::touch(Decor::mat), "select 0.76"}, Case{Reaction::friendPet(), "pet 1"},
                          Case{Reaction::coffee(), "cup 1"}, Case{Reaction::fan(), "tone0 1"},
                          Case{Reaction::screen(), "tone6 1"}}) {
        // The time given here has no effect on the result, since the scheduler is not advanced and
        // each reaction simply replaces the one before.
        workbench->react(c.reaction, 300);
        EXPECT_THAT(cues(), ElementsAre(QString::fromUtf8(c.cue)));
    }
    workbench->react(Reaction::celebrate(), 300);
    // The celebration brings no sound of its own; the boot cue heard at power-on is played by that
    // step.
    EXPECT_THAT(cues(), IsEmpty());

    // Without keys on the desk the note falls back to rate 1 instead of 0.84, and the memo in
    // variant 0 gives a select where variant 2 gave a tone.
    desk.decor.erase(QStringLiteral("keys"));
    desk.decor[QStringLiteral("memo")] = 0;
    auto plain = make(std::nullopt, desk);
    plain->react(Reaction::music(3), 300);
    plain->react(Reaction::touch(Decor::memo), 300);
    EXPECT_THAT(cues(), ElementsAre(QStringLiteral("tone3 1"), QStringLiteral("select 0.76")));
}

TEST_F(Play, DrawsNeedTenCandyAndSomethingLeftToDraw)
{
    auto workbench = make(std::nullopt);
    // Sixty seconds make one candy, so this leaves the shelf one short of the price.
    WorkbenchProbe::commitForegroundCredit(*workbench, 9 * 60);
    EXPECT_EQ(workbench->drawPrize(m_clock.instant()), std::nullopt);

    // The pending visible minute is credited first, making the tenth candy.
    workbench->resume(m_clock.instant(), m_clock.now());
    // This minute has not been committed when the draw begins. The draw has to add it before
    // comparing with the price: 9 + 1 = 10, and 0 are left after paying.
    m_clock.advance(60);
    EXPECT_TRUE(workbench->drawPrize(m_clock.instant()));
    EXPECT_EQ(workbench->shelf().prizeBook().stars, 0);

    WorkbenchProbe::commit(*workbench, [](Shelf& shelf) {
        for (const HardwareKey& key : HardwareKey::all())
            shelf.inventory->owned.insert(key.id());
        // Fifty candy would pay for the draw, so the refusal can only be due to every model being
        // owned. The unchanged count shows that nothing was charged.
        shelf.inventory->stars = 50;
    });
    EXPECT_EQ(workbench->drawPrize(m_clock.instant()), std::nullopt);
    EXPECT_EQ(workbench->shelf().prizeBook().stars, 50);
}

TEST_F(Play, PasteIsRefusedUnlessTheCoolerCanFollow)
{
    Desk desk = Desk::starter();
    // Seven of eight parts leave the cooler as the next one, the only step that takes paste.
    desk.components.resize(7);
    desk.powered = false;
    auto workbench = make(std::nullopt, desk);
    ASSERT_EQ(workbench->part(), Part::fan);
    workbench->chooseCard(0);
    workbench->setPanel(Panel::paste);

    ThermalPattern shortPattern;
    // The pattern has the wrong number of cells here, and a cell value outside the accepted range
    // in the next one.
    shortPattern.cells.resize(168);
    ThermalPattern badCell;
    badCell.cells[3] = 4;
    workbench->applyPaste(shortPattern);
    workbench->applyPaste(badCell);
    // A card in the hand blocks the paste. The empty pattern used here is accepted once the card
    // is put down, so the lifted card is the sole reason for this refusal.
    workbench->setLifted(Lift{0, QStringLiteral("fan0"), {}, false, false, {}});
    workbench->applyPaste(ThermalPattern{});
    EXPECT_FALSE(workbench->currentDesk().paste);
    EXPECT_EQ(workbench->currentDesk().components.size(), 7u) << "neither paste nor cooler went in";

    workbench->setLifted(std::nullopt);
    workbench->applyPaste(ThermalPattern{}); // an empty pattern still installs the cooler
    // An empty pattern is stored as no paste at all, so the desk does not record a pattern without
    // any content.
    EXPECT_FALSE(workbench->currentDesk().paste);
    EXPECT_EQ(workbench->currentDesk().components.size(), 8u);
}

TEST_F(Play, ComparedModelsJumpToTheirCardOrThePrizes)
{
    Desk desk = Desk::starter();
    auto workbench = make(std::nullopt, desk);
    workbench->goToPart(Part::gpu);
    workbench->setPanel(Panel::compare);
    workbench->useCompared(Part::gpu, 5);
    // Model 5 is not owned yet, so using it leads to the prizes instead of the card.
    EXPECT_EQ(workbench->panel(), Panel::prizes);
    workbench->setPanel(Panel::compare);
    WorkbenchProbe::commit(*workbench, [](Shelf& shelf) { shelf.inventory->owned.insert(QStringLiteral("gpu.5")); });
    workbench->useCompared(Part::gpu, 5);
    EXPECT_EQ(workbench->panel(), std::nullopt);
    // Once the model is owned, the comparison closes and its card is shown: with three cards to a
    // page, model 5 is on page 5 / 3 = 1.
    EXPECT_EQ(workbench->partPage(), 1);
    EXPECT_EQ(workbench->selection(), 5);
}

// The monitor shows a scene only when it is on a powered desk and a scene is chosen; a
// chosen scene the build no longer unlocks gives way to the meadow.
TEST_F(Play, TheShownSceneFollowsTheMonitorRules)
{
    const Desk starter = Desk::starter();
    // The scene is looked up instead of named, so the test still works when the unlocking rules
    // change, as long as the starter desk leaves some scene locked.
    const auto locked = std::ranges::find_if(kAllMonitorScenes, [&](MonitorScene s) { return !isUnlocked(s, starter); });
    ASSERT_NE(locked, kAllMonitorScenes.end());
    struct Case {
        const char* label;
        std::function<void(Desk&)> change;
        std::optional<MonitorScene> shown;
    };
    const std::vector<Case> cases{
        {"sunset", [](Desk& d) { d.displayChoice = QStringLiteral("sunset"); }, MonitorScene::sunset},
        {"off", [](Desk& d) { d.displayChoice = QStringLiteral("off"); }, std::nullopt},
        {"unpowered", [](Desk& d) { d.powered = false; d.displayChoice = QStringLiteral("sunset"); }, std::nullopt},
        {"noMonitor", [](Desk& d) { d.decor.erase(QStringLiteral("screen")); d.displayChoice = QStringLiteral("sunset"); },
         std::nullopt},
        {"locked", [&](Desk& d) { d.displayChoice = rawValue(*locked); }, MonitorScene::meadow},
    };
    for (const Case& c : cases) {
        Desk desk = starter;
        c.change(desk);
        auto workbench = make(std::nullopt, desk);
        EXPECT_EQ(workbench->shownScene(), c.shown) << c.label;
        // The rules decide only what is shown. The choice stored on the desk stays as it was, even
        // when the meadow or nothing appears in its place.
        EXPECT_EQ(workbench->currentDesk().displayChoice, desk.displayChoice) << c.label;
    }
}
