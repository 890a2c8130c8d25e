/*
 * Checks the stage between header and drawer: its row of controls, the desk and the tower that
 * takes its place in a close-up, the snap burst and the drop outline. Tests open a desk, drive the
 * workbench or click, then read widgets, geometry or pixels. Fake time comes in two parts: m_clock
 * followed by m_frames.deliver() moves the animations, while m_scheduler ends timed reactions.
 * cues() hands over the recorded cues and empties the list, so tests drain it just before the
 * action they measure.
 */
#include "desk/Localized.h"
#include "desk/Part.h"
#include "kit/Chip.h"
#include "kit/RoundControl.h"
#include "studio/CardDrag.h"
#include "studio/ChipButton.h"
#include "studio/FocusButton.h"
#include "studio/InteractiveDesk.h"
#include "studio/MoodButton.h"
#include "workbench/ClockReading.h"
#include "workbench/Feedback.h"

#include "StageFixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCoreApplication>
#include <QLineF>
#include <QPushButton>
#include <QTest>

#include <gmock/gmock.h>

#include <string>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Expected lengths are written rounded, such as 403.56 for 363.2 / 0.9 = 403.5556, so comparisons
// need this much room.
constexpr double kTolerance = 0.01;

// Works on its own copy and empties both slots. A test can then put back the clock alone and knows
// which object makes the focus button appear.
Desk withoutTimerObjects(Desk desk)
{
    desk.setChoice(std::nullopt, Decor::timer);
    desk.setChoice(std::nullopt, Decor::clock);
    return desk;
}

// ---- the controls row ----------------------------------------------------------------

enum class Timer { none, idle, running, paused, finished };
// The two fan scenes differ by a chosen card, not by the desk, so arrange() tells them apart and
// deskFor() does not.
enum class Scene { room, closeUpFanWithModel, closeUpFanWithoutModel, closeUpCpu, closeUpNothingChosen };

struct RowCase {
    const char* name;
    Scene scene;
    // Whether the desk keeps a clock (and no desk timer) or neither.
    bool clock;
    Timer timer;
    // The controls shown, left to right.
    std::vector<const char*> shown;
};

class ControlsRow : public StageFixture, public testing::WithParamInterface<RowCase> {
protected:
    // Builds the state that has to be in the desk before the game is made. What needs a running
    // game, such as the selected part, is left to arrange().
    static Desk deskFor(const RowCase& row)
    {
        Desk desk = withoutTimerObjects(Desk::starter());
        switch (row.scene) {
        case Scene::room: break;
        case Scene::closeUpFanWithModel:
        case Scene::closeUpFanWithoutModel: desk = withoutTimerObjects(deskWithParts(7)); break;
        case Scene::closeUpCpu: desk = withoutTimerObjects(deskWithParts(3)); break;
        case Scene::closeUpNothingChosen: desk = withoutTimerObjects(deskWithParts(8)); break;
        }
        // Set after the switch, because each close-up case replaces the whole desk and would lose
        // the choice.
        if (row.clock)
            desk.setChoice(0, Decor::clock);
        FocusSession session;
        // Two fields carry the state: an end date means running, a held time above zero means
        // paused, and a held time of zero means finished. With neither set the session is idle.
        switch (row.timer) {
        case Timer::none:
        case Timer::idle: break;
        case Timer::running: session.end = Date{788918400.0 + 600}; break;
        case Timer::paused: session.held = 300; break;
        case Timer::finished: session.held = 0; break;
        }
        // Timer::none leaves the desk's session untouched, while Timer::idle stores a default one.
        // The rows expect the same controls for both.
        if (row.timer != Timer::none)
            desk.setFocus(session);
        return desk;
    }

    // Has to run after open(), since it acts on the game. For the fan, goToPart() comes before
    // chooseCard(), because the card is chosen for the part selected at that time.
    void arrange(Scene scene)
    {
        switch (scene) {
        case Scene::room: break;
        case Scene::closeUpFanWithModel:
            m_game->goToPart(Part::fan);
            m_game->chooseCard(0);
            break;
        case Scene::closeUpFanWithoutModel: m_game->goToPart(Part::fan); break;
        case Scene::closeUpCpu: m_game->goToPart(Part::cpu); break;
        case Scene::closeUpNothingChosen: m_game->goToPart(std::nullopt); break;
        }
    }

    // The shown controls of the row, ordered by where they stand.
    QStringList shownInOrder() const
    {
        std::vector<QWidget*> row;
        for (const char* name : {"mood", "backToRoom", "openTimer", "inspect", "paintChip", "help"}) {
            // A control may be missing or just hidden, and both count as not shown. Visibility is
            // asked relative to the stage, so it does not depend on the screen around it.
            if (QWidget* found = control(name); found && found->isVisibleTo(m_stage))
                row.push_back(found);
        }
        // Sorting by centre takes the order from the real positions. Without it the result would
        // merely repeat the order of the list of names above.
        std::ranges::sort(row, {}, [](const QWidget* widget) { return widget->geometry().center().x(); });
        QStringList names;
        for (const QWidget* widget : row)
            names << widget->objectName();
        return names;
    }
};

TEST_P(ControlsRow, ShowsTheControlsOfTheState)
{
    const RowCase& row = GetParam();
    open(deskFor(row));
    auto* focus = new QPushButton(QStringLiteral("25:00"));
    // shownInOrder() looks the button up under this name, so without it the running rows would
    // miss their focus button.
    focus->setObjectName(QStringLiteral("openTimer"));
    m_stage->setFocusButton(focus);
    // The state changes after the stage is open, so the row also has to follow the change and not
    // just start out right.
    arrange(row.scene);
    EXPECT_EQ(m_stage->isCloseUp(), row.scene != Scene::room);

    QStringList expected;
    for (const char* name : row.shown)
        expected << QString::fromLatin1(name);
    EXPECT_EQ(shownInOrder(), expected);
}

// The focus button needs a session under way or finished, a clock on the desk and the room view;
// RunningWithoutClock and the close-up rows each take one of these away. In a close-up the last
// place goes to the paint chip once a fan is chosen, to help while a part lacks its model, and to
// nothing when no part is selected.
INSTANTIATE_TEST_SUITE_P(
    States, ControlsRow,
    testing::Values(RowCase{"IdleWithClock", Scene::room, true, Timer::idle, {"mood", "inspect"}},
                    RowCase{"NoSessionWithClock", Scene::room, true, Timer::none, {"mood", "inspect"}},
                    RowCase{"Running", Scene::room, true, Timer::running, {"mood", "openTimer", "inspect"}},
                    RowCase{"Paused", Scene::room, true, Timer::paused, {"mood", "openTimer", "inspect"}},
                    RowCase{"Finished", Scene::room, true, Timer::finished, {"mood", "openTimer", "inspect"}},
                    RowCase{"RunningWithoutClock", Scene::room, false, Timer::running, {"mood", "inspect"}},
                    RowCase{"CloseUpFanWithModel", Scene::closeUpFanWithModel, true, Timer::running,
                            {"backToRoom", "paintChip"}},
                    RowCase{"CloseUpFanWithoutModel", Scene::closeUpFanWithoutModel, true, Timer::running,
                            {"backToRoom", "help"}},
                    RowCase{"CloseUpCpu", Scene::closeUpCpu, false, Timer::none, {"backToRoom", "help"}},
                    RowCase{"CloseUpNothingChosen", Scene::closeUpNothingChosen, false, Timer::none,
                            {"backToRoom"}}),
    [](const testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

class StageTest : public StageFixture {};

// A shown stage casts the desk's shadow ahead on another thread; its first frame is the one
// it draws with the shadow cast at the paint instead (as after the stage changed size).
TEST_F(StageTest, TheDeskShadowCastAheadIsTheOneCastAtThePaint)
{
    for (const Mood mood : {Mood::day, Mood::night}) {
        Desk desk = Desk::starter();
        desk.mood = mood;
        open(desk);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_screen.get()));
        // Gives events that are already queued a chance to run before the first picture is taken.
        QCoreApplication::processEvents();
        const QImage first = picture();
        // Painting once at another layout makes the stage leave its first size. Its picture is
        // thrown away, and the one taken after the return is compared with the first pixel by
        // pixel.
        m_stage->setLayoutMetrics(Layout(QSizeF(480, 640)));
        picture();
        m_stage->setLayoutMetrics(m_layout);
        const QImage again = picture();
        ASSERT_EQ(again.size(), first.size());
        EXPECT_EQ(again, first) << "mood " << rawValue(mood);
    }
}

TEST_F(StageTest, FollowsTheTimerOnceItStarts)
{
    Desk desk = withoutTimerObjects(Desk::starter());
    desk.setChoice(0, Decor::clock);
    open(desk);
    auto* focus = new QPushButton(QStringLiteral("25:00"));
    m_stage->setFocusButton(focus);
    // The clock is there but no session has started, so the button given to the stage has to be
    // hidden at first and again after the reset.
    EXPECT_FALSE(focus->isVisibleTo(m_stage));
    m_game->toggleFocus();
    EXPECT_TRUE(focus->isVisibleTo(m_stage));
    m_game->resetFocus();
    EXPECT_FALSE(focus->isVisibleTo(m_stage));
}

TEST_F(StageTest, MakesItsOwnNarrowFocusButton)
{
    Desk desk = withoutTimerObjects(Desk::starter());
    desk.setChoice(0, Decor::clock);
    open(desk);
    // No button is handed over here, so what is found under this name is the one the stage made
    // itself.
    auto* focus = control<FocusButton>("openTimer");
    ASSERT_NE(focus, nullptr);
    EXPECT_FALSE(focus->isVisibleTo(m_stage));
    m_game->toggleFocus();
    ASSERT_TRUE(focus->isVisibleTo(m_stage));
    // Narrow: a running timer reads its countdown, and a click opens the focus panel silently.
    EXPECT_EQ(focus->text(), QStringLiteral("25:00"));
    // Starting the timer may have left cues; they are drained so that the check below judges the
    // click alone.
    cues();
    // The widget is larger than its chip because of the shadow margins, so the click is aimed at
    // the chip's centre.
    QTest::mouseClick(focus, Qt::LeftButton, {}, focus->chipRect().center().toPoint());
    EXPECT_EQ(m_game->panel(), Panel::focus);
    EXPECT_THAT(cues(), IsEmpty());
}

// The row stands 20 points in from the sides and 10 up from the bottom of a tall screen,
// 14 and 4 on a compact one; the focus button sits in the middle of the free space.
struct RowPlacement {
    const char* name;
    QSizeF screen;
    double side;
    double bottom;
};

class ControlsRowPlacement : public StageFixture, public testing::WithParamInterface<RowPlacement> {};

TEST_P(ControlsRowPlacement, KeepsItsPaddings)
{
    const RowPlacement& row = GetParam();
    Desk desk = Desk::starter();
    // A running session is needed for the middle control to be placed at all; the starter desk
    // alone would leave that slot hidden.
    FocusSession running;
    running.end = Date{788918400.0 + 600};
    desk.setFocus(running);
    open(desk, row.screen);
    // A chip in the slot, placed by its chip rather than its shadow margins.
    auto* focus = new ChipButton({QStringLiteral("timer"), 15, Palette::ink, QStringLiteral("24:13"), 16, Palette::ink},
                                 &m_frames);
    // The margins tell the stage how much of the widget is shadow, so that it centres the visible
    // chip.
    m_stage->setFocusButton(focus, Chip::shadowMargins());

    auto* mood = control<ChipButton>("mood");
    auto* admire = control<RoundControl>("inspect");
    // chipRect() is in the button's own coordinates and has to be moved by its position before it
    // can be compared with other controls of the stage.
    const QRectF moodChip = mood->chipRect().translated(mood->pos());
    const QRectF admireFrame = QRectF(admire->geometry().marginsRemoved(RoundControl::outsets()));
    EXPECT_NEAR(moodChip.left(), row.side, 1);
    EXPECT_NEAR(admireFrame.right() + 1, m_stage->width() - row.side, 1);
    // The tallest control (the 44-point admire frame) rests on the bottom padding; the
    // others are centred on the same line.
    EXPECT_NEAR(admireFrame.bottom() + 1, m_stage->height() - row.bottom, 1);
    EXPECT_NEAR(moodChip.center().y(), admireFrame.center().y(), 1);
    EXPECT_NEAR(admire->chipRect().translated(admire->pos()).center().y(), admireFrame.center().y(), 1);
    const QRectF focusChip = focus->chipRect().translated(focus->pos());
    EXPECT_NEAR(focusChip.center().y(), admireFrame.center().y(), 1);
    // The free space runs from the mood chip's right edge to the admire frame's left edge. The
    // wider tolerance allows for widgets standing on whole pixels.
    EXPECT_NEAR(focusChip.center().x(), (moodChip.right() + admireFrame.left()) / 2, 1.5);
}

// The two paddings change at different heights. 650 is medium and already has the wide sides of 20
// but still the low bottom of 4; from tall on the bottom is 10.
INSTANTIATE_TEST_SUITE_P(Screens, ControlsRowPlacement,
                         testing::Values(RowPlacement{"Tall", {600, 800}, 20, 10},
                                         RowPlacement{"Medium", {600, 650}, 20, 4},
                                         RowPlacement{"Compact", {600, 600}, 14, 4}),
                         [](const testing::TestParamInfo<RowPlacement>& info) { return std::string(info.param.name); });

TEST_F(StageTest, KeepsTheFocusButtonCentredWhenItsTextGrows)
{
    Desk desk = Desk::starter();
    FocusSession running;
    running.end = Date{788918400.0 + 600};
    desk.setFocus(running);
    open(desk);
    auto* focus = new QPushButton(QStringLiteral("5:00"));
    m_stage->setFocusButton(focus);
    focus->setText(QStringLiteral("집중 시간이 끝났어요 · 다음은 휴식"));
    // A new text makes Qt post a layout request to the parent instead of resizing at once. Without
    // delivering it the button would keep its old size and place.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(focus->size(), focus->sizeHint());
    auto* mood = control<ChipButton>("mood");
    auto* admire = control<RoundControl>("inspect");
    // The space is measured between the visible chip and frame, as the stage does it, and not
    // between the widgets with their shadow margins.
    const double left = mood->chipRect().translated(mood->pos()).right();
    const double right = admire->geometry().marginsRemoved(RoundControl::outsets()).left();
    EXPECT_NEAR(QRectF(focus->geometry()).center().x(), (left + right) / 2, 1.5);
}

TEST_F(StageTest, NamesItsControlsForAssistiveTechnology)
{
    open(deskWithParts(3));
    m_game->goToPart(Part::cpu);
    auto* back = control<ChipButton>("backToRoom");
    EXPECT_EQ(back->accessibleName(), localized("책상 전체 보기"));
    EXPECT_EQ(back->content().text, localized("책상"));
    auto* help = control("help");
    EXPECT_EQ(help->accessibleName(), localized("조립 도움말"));
    EXPECT_EQ(help->accessibleDescription(), hint(Part::cpu));
    // The admire button and the paint chip are hidden in this close-up, but control() finds hidden
    // children too, so their names can be checked without another scene.
    EXPECT_EQ(control("inspect")->accessibleName(), localized("책상 감상하기"));
    EXPECT_EQ(control("paintChip")->accessibleName(), localized("서멀 바르기"));
}

TEST_F(StageTest, ButtonsPlaySelectAndSetTheirField)
{
    open(deskWithParts(7));
    m_game->goToPart(Part::fan);
    // With a fan model chosen the close-up shows the paint chip instead of help, which the first
    // click needs.
    m_game->chooseCard(0);
    cues();

    QTest::mouseClick(control("paintChip"), Qt::LeftButton,
                      {}, control<ChipButton>("paintChip")->chipRect().center().toPoint());
    // Each check empties the list, so the same single cue is expected again after every click.
    EXPECT_THAT(cues(), ElementsAre("select 1"));
    EXPECT_EQ(m_game->panel(), Panel::paste);
    m_game->setPanel(std::nullopt);

    QTest::mouseClick(control("backToRoom"), Qt::LeftButton, {},
                      control<ChipButton>("backToRoom")->chipRect().center().toPoint());
    EXPECT_THAT(cues(), ElementsAre("select 1"));
    EXPECT_FALSE(m_game->closeUp());
    EXPECT_TRUE(shows("mood"));

    // The admire button belongs to the room's row, so this click has to come after the one that
    // leaves the close-up.
    QTest::mouseClick(control("inspect"), Qt::LeftButton);
    EXPECT_THAT(cues(), ElementsAre("select 1"));
    EXPECT_TRUE(m_game->viewing());
}

TEST_F(StageTest, HelpOpensTheBuildSteps)
{
    open(deskWithParts(3));
    m_game->goToPart(Part::cpu);
    // Selecting the part may have played something; only the click on help is to be measured.
    cues();
    QTest::mouseClick(control("help"), Qt::LeftButton);
    EXPECT_THAT(cues(), ElementsAre("select 1"));
    EXPECT_EQ(m_game->panel(), Panel::steps);
}

// ---- the tower -----------------------------------------------------------------------

struct TowerCase {
    const char* name;
    int parts;
    bool powered;
    // The part chosen before the tap; none goes to the whole build.
    std::optional<Part> chosen;
    bool powersOn;
    const char* label;
};

// The tower has one tap with two outcomes. It powers the computer on when all eight parts are in,
// the power is off and no part is selected; in the other rows it spins the fans.
class TowerTap : public StageFixture, public testing::WithParamInterface<TowerCase> {};

TEST_P(TowerTap, PowersOnWhenReadyElseSpinsTheFans)
{
    const TowerCase& row = GetParam();
    Desk desk = deskWithParts(row.parts);
    desk.powered = row.powered;
    open(desk);
    m_game->goToPart(row.chosen);
    // The tower can be tapped only in a close-up, so this is set whatever goToPart() did with it.
    m_game->setCloseUp(true);
    ASSERT_TRUE(m_stage->isCloseUp());
    QAbstractButton* tower = m_stage->tower();
    ASSERT_TRUE(tower->isVisibleTo(m_stage));
    EXPECT_EQ(tower->accessibleName(), QString::fromUtf8(row.label));
    EXPECT_EQ(m_stage->isReadyToPower(), row.powersOn);
    cues();

    QTest::mouseClick(tower, Qt::LeftButton, {}, tower->rect().center());
    if (row.powersOn) {
        EXPECT_TRUE(m_game->currentDesk().powered);
        EXPECT_EQ(m_game->reaction(), Reaction::celebrate());
        EXPECT_THAT(cues(), ElementsAre("boot 1"));
        // Powering on ends the case here, as the timing below belongs to the fans.
        return;
    }
    EXPECT_EQ(m_game->currentDesk().powered, row.powered);
    EXPECT_EQ(m_game->reaction(), Reaction::fan());
    // The reaction is checked one millisecond before its end and, after two more, one millisecond
    // past it. This pins the duration from both sides without testing the exact instant.
    m_scheduler.advance((Stage::kFanMilliseconds - 1) / 1000.0);
    EXPECT_EQ(m_game->reaction(), Reaction::fan()) << "stopped early";
    m_scheduler.advance(0.002);
    EXPECT_EQ(m_game->reaction(), std::nullopt) << "spun too long";
}

// Ready is the one row that powers on. Each other row breaks a single condition or more: a part is
// missing, the power is on, or a part is still selected.
INSTANTIATE_TEST_SUITE_P(
    Builds, TowerTap,
    testing::Values(TowerCase{"Ready", 8, false, std::nullopt, true, "전원 켜기"},
                    TowerCase{"SevenParts", 7, false, Part::fan, false, "팬 돌리기"},
                    TowerCase{"Powered", 8, true, Part::cpu, false, "팬 돌리기"},
                    TowerCase{"CompleteWithPartChosen", 8, false, Part::cpu, false, "팬 돌리기"}),
    [](const testing::TestParamInfo<TowerCase>& info) { return std::string(info.param.name); });

TEST_F(StageTest, TheBadgeTakesNoClickSoTheTowerPowersOn)
{
    open(deskWithParts(8));
    m_game->goToPart(std::nullopt);
    ASSERT_TRUE(m_stage->isReadyToPower());
    QAbstractButton* tower = m_stage->tower();
    // badgeRect() is in stage coordinates, while childAt() and the click expect the tower's own.
    const QPoint badge = (m_stage->badgeRect().center() - QPointF(tower->pos())).toPoint();
    ASSERT_TRUE(tower->rect().contains(badge));
    // QTest sends the click straight to the tower, so it would pass even with a child lying on
    // top. This check covers what a real pointer would meet at that point.
    EXPECT_EQ(tower->childAt(badge), nullptr);
    QTest::mouseClick(tower, Qt::LeftButton, {}, badge);
    EXPECT_TRUE(m_game->currentDesk().powered);
}

TEST_F(StageTest, OnlyTheTowerSquareTakesTheTap)
{
    open(deskWithParts(7));
    m_game->goToPart(Part::fan);
    QAbstractButton* tower = m_stage->tower();
    // Just outside the square: the margin kept for the badge's glow.
    QTest::mouseClick(tower, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(m_game->reaction(), std::nullopt);
}

TEST_F(StageTest, TheTowersDefaultActionIsTheTap)
{
    open(deskWithParts(7));
    m_game->goToPart(Part::fan);
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(m_stage->tower());
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->role(), QAccessible::Button);
    QAccessibleActionInterface* actions = element->actionInterface();
    ASSERT_NE(actions, nullptr);
    // The press action goes through the accessibility interface and not through a mouse event, and
    // has to end in the same reaction as a tap.
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(m_game->reaction(), Reaction::fan());
}

TEST_F(StageTest, SwapsTheDeskForTheTowerOverAQuarterSecond)
{
    open(deskWithParts(7));
    m_game->setCloseUp(false);
    // Lets any swap from leaving the close-up run out, so the next one starts from a settled desk.
    m_clock.advance(Stage::kSwapSeconds + 0.01);
    // Moving the clock does not reach the stage by itself; the delivered frame is what makes it
    // look at the new time.
    m_frames.deliver();
    EXPECT_TRUE(m_stage->desk()->isVisibleTo(m_stage));
    EXPECT_FALSE(m_stage->tower()->isVisibleTo(m_stage));
    m_game->goToPart(Part::fan);
    // Both show while they cross-fade, then only the tower.
    EXPECT_TRUE(m_stage->desk()->isVisibleTo(m_stage));
    EXPECT_TRUE(m_stage->tower()->isVisibleTo(m_stage));
    m_clock.advance(Stage::kSwapSeconds / 2);
    m_frames.deliver();
    EXPECT_TRUE(m_stage->desk()->isVisibleTo(m_stage));
    // Together with the first half this is the full swap and 0.01 seconds more, so rounding cannot
    // leave the desk on for another frame.
    m_clock.advance(Stage::kSwapSeconds / 2 + 0.01);
    m_frames.deliver();
    EXPECT_FALSE(m_stage->desk()->isVisibleTo(m_stage));
    EXPECT_TRUE(m_stage->tower()->isVisibleTo(m_stage));
}

TEST_F(StageTest, SwapsAtOnceWithReducedMotion)
{
    open(deskWithParts(7));
    m_game->setReduceMotion(true);
    // No clock or frame is moved in this test, so each change has to be complete as soon as the
    // call returns.
    m_game->setCloseUp(false);
    EXPECT_TRUE(m_stage->desk()->isVisibleTo(m_stage));
    EXPECT_FALSE(m_stage->tower()->isVisibleTo(m_stage));
    m_game->goToPart(Part::fan);
    EXPECT_FALSE(m_stage->desk()->isVisibleTo(m_stage));
    EXPECT_TRUE(m_stage->tower()->isVisibleTo(m_stage));
}

// ---- geometry at 600 x 800 -----------------------------------------------------------

TEST_F(StageTest, FramesTheDeskAndTheTowerByTheLayout)
{
    open();
    // Stage band 381.2 high: DW = (381.2 - 18) / 0.9, T = 381.2 x 1.022.
    EXPECT_NEAR(m_stage->deskWidth(), 403.56, kTolerance);
    EXPECT_NEAR(m_stage->closeUpSide(), 389.5864, kTolerance);
    const QRectF desk = m_stage->deskRect();
    EXPECT_NEAR(desk.width(), 403.56, kTolerance);
    EXPECT_NEAR(desk.height(), 0.9 * 403.56, kTolerance);
    EXPECT_NEAR(desk.center().x(), m_stage->width() / 2.0, kTolerance);
    // The desk stands kDeskRaise above the middle of the stage, while the tower below is centred
    // exactly.
    EXPECT_NEAR(desk.center().y(), m_stage->height() / 2.0 - Stage::kDeskRaise, kTolerance);
    EXPECT_NEAR(m_stage->towerRect().center().y(), m_stage->height() / 2.0, kTolerance);
    EXPECT_EQ(m_stage->outlineRect(), QRectF(m_stage->rect()).adjusted(11, 4, -11, -4));
}

// ---- the snap burst -------------------------------------------------------------------

struct PopCase {
    const char* name;
    bool closeUp;
    bool anchored;
    // Expected offset from the stage's middle, in units of DW and S.
    double dx;
    double dy;
};

class SnapPop : public StageFixture, public testing::WithParamInterface<PopCase> {};

TEST_P(SnapPop, RisesWhereThePartSeats)
{
    const PopCase& row = GetParam();
    // An anchor is a part's place as fractions of the tower's art. It is put in before open(), so
    // the table is complete when the stage first uses it.
    if (row.anchored)
        m_anchors.insert(artName(Part::cpu, 0), Anchor{0.7, 0.4, 0.2, 0.2});
    open(deskWithParts(4));
    if (row.closeUp)
        m_game->goToPart(Part::memory);
    else
        m_game->setCloseUp(false);
    ASSERT_EQ(m_stage->isCloseUp(), row.closeUp);
    EXPECT_FALSE(m_stage->pop().has_value());
    // The CPU snaps although memory is the selected part in the close-up, so the place has to come
    // from the reaction and not from the selection.
    m_game->react(Reaction::snap(Part::cpu), 555);
    const std::optional<QPointF> offset = m_stage->popOffset();
    ASSERT_TRUE(offset.has_value());
    EXPECT_NEAR(offset->x(), row.dx * m_stage->deskWidth(), kTolerance);
    EXPECT_NEAR(offset->y(), row.dy * m_stage->bandHeight(), kTolerance);
    ASSERT_TRUE(m_stage->pop().has_value());
    EXPECT_EQ(m_stage->pop()->symbol(), Glyph::Kind::star);
}

// In the close-up the offset is the anchor less the middle: 0.7 - 0.5 = 0.2 across and 0.4 - 0.5 =
// -0.1 up. Without an anchor the burst rises from the middle. The desk row has the same anchor but
// expects the tower's place on the desk.
INSTANTIATE_TEST_SUITE_P(Places, SnapPop,
                         testing::Values(PopCase{"OnTheDesk", false, true, 0.25, 0.07},
                                         PopCase{"CloseUpAnchored", true, true, 0.2, -0.1},
                                         PopCase{"CloseUpWithoutAnchor", true, false, 0, 0}),
                         [](const testing::TestParamInfo<PopCase>& info) { return std::string(info.param.name); });

TEST_F(StageTest, EachSnapStartsItsOwnBurst)
{
    open(deskWithParts(4));
    m_game->react(Reaction::snap(Part::cpu), 555);
    const Date first = m_stage->pop()->start();
    m_clock.advance(0.3);
    m_frames.deliver();
    // The same reaction again, equal in value to the one before. The burst still has to start
    // anew, 0.3 seconds after the first.
    m_game->react(Reaction::snap(Part::cpu), 555);
    EXPECT_GT(m_stage->pop()->start().secondsSince(first), 0.29);
    // A reaction of another kind takes the burst away, even though its own time might not be over.
    m_game->react(Reaction::fan(), 100);
    EXPECT_FALSE(m_stage->pop().has_value());
}

// ---- the mood button ----------------------------------------------------------------

struct MoodCase {
    const char* name;
    Mood mood;
    const char* label;
    const char* hint;
};

class MoodHint : public StageFixture, public testing::WithParamInterface<MoodCase> {};

// The label names the present mood and the description the one a press leads to, so each row ties
// two neighbours of the cycle day, sunset, night together.
TEST_P(MoodHint, NamesTheNextMoodWithItsParticle)
{
    const MoodCase& row = GetParam();
    Desk desk = Desk::starter();
    desk.mood = row.mood;
    open(desk);
    auto* mood = control<MoodButton>("mood");
    EXPECT_EQ(mood->accessibleName(), QString::fromUtf8(row.label));
    EXPECT_EQ(mood->accessibleDescription(), QString::fromUtf8(row.hint));
}

INSTANTIATE_TEST_SUITE_P(
    Moods, MoodHint,
    testing::Values(MoodCase{"Day", Mood::day, "포근한 낮", "누르면 저녁 노을로 바뀌어요."},
                    MoodCase{"Sunset", Mood::sunset, "저녁 노을", "누르면 고요한 밤으로 바뀌어요."},
                    MoodCase{"Night", Mood::night, "고요한 밤", "누르면 포근한 낮으로 바뀌어요."}),
    [](const testing::TestParamInfo<MoodCase>& info) { return std::string(info.param.name); });

TEST_F(StageTest, MoodButtonCyclesTheMoodWithTheCup)
{
    open();
    auto* mood = control<MoodButton>("mood");
    // The starter desk is at night, so one press wraps round to day.
    QTest::mouseClick(mood, Qt::LeftButton, {}, mood->chipRect().center().toPoint());
    EXPECT_THAT(cues(), ElementsAre("cup 1"));
    EXPECT_EQ(m_game->currentDesk().mood, Mood::day);
    EXPECT_EQ(mood->accessibleName(), localized("포근한 낮"));
    EXPECT_EQ(mood->accessibleDescription(), localized("누르면 저녁 노을로 바뀌어요."));
}

TEST_F(StageTest, MoodButtonDoesNothingWhileBusy)
{
    open(deskWithParts(3));
    m_game->goToPart(Part::cpu);
    m_game->chooseCard(0);
    // The mood button belongs to the room, and the action below is started from there to keep the
    // game busy.
    m_game->setCloseUp(false);
    m_game->performPrimaryAction();
    ASSERT_TRUE(m_game->busy());
    cues();
    // Called directly and not by a click, so the refusal is tested in the button's own method,
    // whatever its enabled state.
    control<MoodButton>("mood")->cycleMood();
    EXPECT_THAT(cues(), IsEmpty());
    EXPECT_EQ(m_game->currentDesk().mood, Mood::night);
}

// ---- the drop outline and the pictures -------------------------------------------------

// The bright runs along the outline's top edge: dashes 6 points long every 14.
int dashesAlongTheTop(const QImage& stage, const QRectF& outline)
{
    // Half the stroke's width below the top edge lies the middle of the line, where the dashes are
    // at full strength. Points are used as pixels here, so the image needs a device pixel ratio of
    // 1.
    const int row = static_cast<int>(outline.top() + Stage::kOutlineWidth / 2);
    // The scan stays between the rounded corners, because the line leaves this pixel row there.
    const int from = static_cast<int>(outline.left() + Stage::kOutlineRadius);
    const int to = static_cast<int>(outline.right() - Stage::kOutlineRadius);
    int runs = 0;
    bool inside = false;
    for (int x = from; x < to; ++x) {
        const QColor pixel = stage.pixelColor(x, row);
        const bool bright = pixel.red() > 240 && pixel.green() > 240 && pixel.blue() > 240;
        // A dash is counted at its first bright pixel. Bright at 20 to 25, dark to 33 and bright
        // again from 34 gives two runs, however wide each one is.
        if (bright && !inside)
            ++runs;
        inside = bright;
    }
    return runs;
}

TEST_F(StageTest, DrawsTheDashedOutlineOnlyWhileACardIsLifted)
{
    m_anchors.insert(artName(Part::cpu, 0), Anchor{0.5, 0.5, 0.2, 0.2});
    open(deskWithParts(3));
    const QRectF outline = m_stage->outlineRect();
    // Counting before the lift shows that nothing else on this row is bright enough to pass for a
    // dash.
    EXPECT_EQ(dashesAlongTheTop(m_stage->grab().toImage(), outline), 0);

    m_game->setLifted(Lift{0, artName(Part::cpu, 0), QPointF(300, 300), true, false, QSizeF(131, 117)});
    const int dashes = dashesAlongTheTop(m_stage->grab().toImage(), outline);
    const double period = Stage::kOutlineDash + Stage::kOutlineGap;
    const double expected = (outline.width() - 2 * Stage::kOutlineRadius) / period;
    // The straight part of the edge divided by dash and gap gives the count. Three either way
    // allow for dashes cut at the ends and for where the pattern begins.
    EXPECT_NEAR(dashes, expected, 3);
}

TEST_F(StageTest, PicturesOfALiftedCard)
{
    // Takes the anchors that come with the art, so the cards snap to the places where the pictures
    // really show the parts.
    for (Part part : {Part::cpu, Part::memory})
        m_anchors.insert(artName(part, 0), m_art.anchors().value(artName(part, 0)));
    Desk desk = deskWithParts(3);
    desk.mood = Mood::sunset;
    open(desk);
    // Working on the whole desk first, outside the case.
    m_game->setCloseUp(false);
    m_clock.advance(Stage::kSwapSeconds + 0.01);
    m_frames.deliver();
    CardDrag drag(*m_game, m_anchors);
    // The drag has to know the same layout as the stage, or its targets would not lie where the
    // stage draws them.
    drag.setLayoutMetrics(m_layout);

    // Still over the drawer: tilted, the outline faint.
    drag.press(0, QPointF(300, 700));
    // The stage band runs from 58 to 439.2 on this screen, so a point at 600 is below it.
    drag.move(QPointF(300, 600));
    ASSERT_TRUE(m_game->lifted().has_value());
    save(picture(), "stage-lifted-outside.png");

    // Free over the stage, far from the tower: the outline bright.
    drag.move(QPointF(170, 250));
    // The point at 170, 250 is inside the band, so the card is over the target, but too far from
    // the seat to snap.
    ASSERT_TRUE(m_game->lifted()->overTarget);
    ASSERT_FALSE(m_game->lifted()->snapped);
    EXPECT_GT(dashesAlongTheTop(m_stage->grab().toImage(), m_stage->outlineRect()), 20);
    save(picture(), "stage-lifted-free.png");

    // Snapped onto the tower on the desk, then dropped: the part seats with its burst.
    const std::optional<QRectF> target = drag.targetArt(0);
    ASSERT_TRUE(target.has_value());
    // Slightly off the centre on purpose: the card has to be drawn onto the seat and not simply be
    // there already.
    drag.move(target->center() + QPointF(10, -20));
    ASSERT_TRUE(m_game->lifted()->snapped);
    save(picture(), "stage-lifted-snapped.png");
    drag.release(target->center());
    ASSERT_EQ(m_game->currentDesk().installedOption(Part::cpu), 0);
    // A short step into the burst, so that the picture catches it under way.
    m_clock.advance(0.2);
    m_frames.deliver();
    save(picture(), "stage-desk-pop.png");

    // The next part works inside the case: the memory snaps onto the enlarged tower.
    m_scheduler.runAll();
    // The queued work has run, and the game has moved on to the memory and into the close-up by
    // itself; the test selects nothing.
    ASSERT_TRUE(m_stage->isCloseUp());
    ASSERT_EQ(m_game->part(), Part::memory);
    m_clock.advance(Stage::kSwapSeconds + 0.01);
    m_frames.deliver();
    drag.press(0, QPointF(300, 700));
    // Asked for again, because the tower is now enlarged and the target from the desk no longer
    // holds.
    const std::optional<QRectF> seat = drag.targetArt(0);
    ASSERT_TRUE(seat.has_value());
    drag.move(seat->center() + QPointF(-15, 30));
    ASSERT_TRUE(m_game->lifted()->snapped);
    save(picture(), "stage-closeup-snapped.png");
    drag.release(seat->center());
    ASSERT_EQ(m_game->currentDesk().installedOption(Part::memory), 0);
    m_clock.advance(0.1);
    m_frames.deliver();
    // The burst rises from the seated part, within a few points of its middle.
    const QPointF burst = QRectF(m_stage->rect()).center() + QPointF(m_stage->pos()) + *m_stage->popOffset();
    // The offset counts from the stage's middle, so the stage's position was added to bring it
    // into the screen coordinates of the seat.
    EXPECT_LT(QLineF(burst, seat->center()).length(), 12);
    save(picture(), "stage-closeup-pop.png");

    // The burst is drawn over the tower, around its point, and is gone once the snap is over.
    const auto burstPixels = [this] {
        // The overlay alone is rendered onto a transparent image, without its background, so every
        // pixel with some alpha is one the overlay has drawn.
        QWidget* overlay = control("stageOverlay");
        QImage layer(overlay->size(), QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        overlay->render(&layer, QPoint(), QRegion(), QWidget::DrawChildren);
        int drawn = 0;
        for (int y = 0; y < layer.height(); ++y) {
            for (int x = 0; x < layer.width(); ++x)
                drawn += qAlpha(layer.pixel(x, y)) > 0;
        }
        return drawn;
    };
    EXPECT_GT(burstPixels(), 100);
    // Long enough for the snap to end. After that the overlay has to be fully empty, with no trace
    // of burst or outline.
    m_scheduler.advance(0.6);
    ASSERT_FALSE(m_stage->pop().has_value());
    EXPECT_EQ(burstPixels(), 0);
}

TEST_F(StageTest, PictureOfTheReadyTower)
{
    Desk desk = deskWithParts(8);
    desk.mood = Mood::night;
    open(desk);
    // Selecting no part goes to the whole build. With eight parts and the power off this is the
    // state in which the badge appears.
    m_game->goToPart(std::nullopt);
    m_clock.advance(Stage::kSwapSeconds + 0.01);
    m_frames.deliver();
    ASSERT_TRUE(m_stage->isReadyToPower());
    const QImage image = picture();
    // The badge is tangerine in the middle of its ring.
    const QPointF badge = m_stage->badgeRect().center() + QPointF(m_stage->pos()) + QPointF(0, 12);
    const QColor middle = image.pixelColor(badge.toPoint());
    // High red with low blue tells the badge's orange from a pale surface, which has much blue,
    // and from the night sky, which has little red.
    EXPECT_GT(middle.red(), 230);
    EXPECT_LT(middle.blue(), 120);
    save(image, "stage-ready-tower.png");
}

TEST_F(StageTest, PictureOfTheRoom)
{
    Desk desk = Desk::starter();
    FocusSession running;
    running.end = Date{788918400.0 + 600};
    desk.setFocus(running);
    desk.mood = Mood::day;
    open(desk);
    m_clock.advance(47);
    // The clock on its own does not reach the view, so the reading is given the new date before
    // the picture is taken.
    m_game->reading().setDate(m_clock.now());
    ASSERT_TRUE(shows("openTimer"));
    const QImage image = picture();
    // The shadow darkens the sky just below the desk.
    QImage sky(image.size(), QImage::Format_ARGB32_Premultiplied);
    {
        // The inner block ends the painter before the pixels of this plain sky are read for
        // comparison.
        QPainter painter(&sky);
        Sky::paintDirect(painter, QRectF(QPointF(), QSizeF(image.size())), rawValue(Mood::day));
    }
    const QRectF drawn = m_stage->deskRect().translated(m_stage->pos());
    // Up from the bottom of the desk's frame to the room's lowest edge (left of the focus
    // button), then just below it.
    const int x = static_cast<int>(drawn.center().x() - 90);
    int edge = static_cast<int>(drawn.bottom()) - 1;
    // Walks up until the picture differs from the sky by at least 40 in lightness. The shadow is
    // fainter than that, so the walk passes through it and stops at the room itself.
    while (edge > drawn.center().y() && std::abs(image.pixelColor(x, edge).lightness() - sky.pixelColor(x, edge).lightness()) < 40)
        --edge;
    // The walk gives up at the desk's middle, so reaching it means that no edge was found and the
    // samples below would be meaningless.
    ASSERT_GT(edge, drawn.center().y());
    // Samples at 4, 8, 12 and 16 pixels under the edge. Each has to be more than 3 darker than the
    // plain sky, so a sky of 200 needs a value under 197.
    for (int below = 4; below <= 16; below += 4) {
        const QPoint point(x, edge + below);
        EXPECT_LT(image.pixelColor(point).lightness(), sky.pixelColor(point).lightness() - 3) << below;
    }
    save(image, "stage-room.png");
}

} // namespace
