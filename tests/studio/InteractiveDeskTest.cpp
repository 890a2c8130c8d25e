/*
 * Drives the desk widget with simulated clicks, drags and accessibility presses, then checks what
 * it asked of the workbench and what it shows in return. Apart from the plain note arithmetic, a
 * test opens a desk, acts on a control or on m_game, and reads the outcome from the workbench, the
 * recorded sound cues, or the desk's burst, scene state and pixels. Time is moved by hand:
 * m_scheduler ends reactions, while m_clock together with m_frames moves a burst along. Reading
 * cues() also empties the record, so leftovers have to be discarded before the action under test.
 */
#include "desk/Localized.h"
#include "desk/MonitorScene.h"
#include "workbench/ClockReading.h"

#include "DeskFixture.h"
#include "workbench/WorkbenchProbe.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDir>

#include <string>

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// What the drawer shows while the hot spot is tapped.
enum class Setting { build, buildViewing, deskTab, wallChoosing, wallViewing };

// One tap and its expected outcome. The label becomes the suffix of the test's name, so it has to
// be unique within the table and made of letters, digits or underscores.
struct TapCase {
    const char* label;
    const char* identifier;
    Setting setting;
    // Expected: a cue ("" for none), and then one of a reaction with its life, a panel, a
    // chosen slot or the close-up.
    const char* cue;
    std::optional<Reaction> reaction;
    // Read only when reaction is set; rows that open a panel, choose a slot or zoom in pass 0 or
    // leave the default.
    int milliseconds = 0;
    // Compared in every case, so an empty value demands that no panel is open after the tap.
    std::optional<Panel> panel = std::nullopt;
    std::optional<Decor> chosen = std::nullopt;
    bool closeUp = false;
};

// DeskFixture already brings the testing::Test base, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second such base.
class HotSpotTap : public DeskFixture, public testing::WithParamInterface<TapCase> {
protected:
    // Puts a newly opened desk into the drawer state of the case. Setting::build takes no step
    // because open() leaves the workbench on the build tab and out of viewing, and buildViewing
    // relies on the same start.
    void arrange(Setting setting)
    {
        switch (setting) {
        case Setting::build: break;
        case Setting::buildViewing: m_game->setViewing(true); break;
        case Setting::deskTab: m_game->switchTab(WorkTab::desk); break;
        case Setting::wallChoosing: m_game->switchTab(WorkTab::wall); break;
        case Setting::wallViewing:
            m_game->switchTab(WorkTab::wall);
            m_game->setViewing(true);
            break;
        }
        // Arranging may sound cues of its own. Dropping them here lets the test compare the record
        // with the one cue of the tap.
        cues();
    }
};

// The same control can answer differently depending on the drawer. The tower zooms in on the build
// tab, but runs the fan while viewing or on the desk tab. The drapes are chosen as a slot on the
// wall tab, yet merely touched while viewing or on the build tab.
TEST_P(HotSpotTap, AsksTheWorkbench)
{
    const TapCase& c = GetParam();
    open();
    arrange(c.setting);
    // Looked up after arrange(), because some spots come and go with the drawer: placed-paper is
    // there on the wall tab but not on the build tab.
    HotSpot* target = spot(c.identifier);
    ASSERT_NE(target, nullptr) << c.identifier;
    // isVisibleTo() asks whether the spot would show if the desk did, so the answer does not
    // depend on the window itself being on screen.
    ASSERT_TRUE(target->isVisibleTo(m_desk.get())) << c.identifier;
    // Taken after arranging and just before the click, so that the difference further down belongs
    // to the tap.
    const int trigger = m_game->trigger();
    click(target);

    // An empty cue string stands for silence and is compared with an empty list, not with a list
    // holding one empty string.
    EXPECT_EQ(cues(), c.cue[0] ? QStringList{QString::fromUtf8(c.cue)} : QStringList{});
    EXPECT_EQ(m_game->panel(), c.panel);
    EXPECT_EQ(m_game->closeUp(), c.closeUp);
    // Rows without an expected slot leave decor() unchecked, since some slot may be current
    // regardless of the tap.
    if (c.chosen) {
        EXPECT_EQ(m_game->decor(), c.chosen);
    }
    EXPECT_EQ(m_game->reaction(), c.reaction);
    // A tap that opens a panel, chooses a slot or zooms in must not count as a reaction, so the
    // trigger has to stand still. There is no life to time either, hence the early return.
    if (!c.reaction) {
        EXPECT_EQ(m_game->trigger(), trigger);
        return;
    }
    EXPECT_EQ(m_game->trigger(), trigger + 1);
    // Brackets the end of the reaction by a millisecond on either side. For the mat's 210 ms the
    // scheduler goes to 0.209 s, where the reaction must still hold, and then to 0.211 s, where it
    // must be gone.
    m_scheduler.advance((c.milliseconds - 1) / 1000.0);
    EXPECT_EQ(m_game->reaction(), c.reaction) << "cleared early";
    m_scheduler.advance(0.002);
    EXPECT_EQ(m_game->reaction(), std::nullopt) << "kept too long";
}

// The starter desk is powered, complete and has every slot filled at night; its speaker is
// variant 0 and its pet variant 0.
INSTANTIATE_TEST_SUITE_P(
    Taps, HotSpotTap,
    testing::Values(
        TapCase{"screen", "placed-screen", Setting::build, "select 1", std::nullopt, 0, Panel::display},
        TapCase{"timer", "placed-timer", Setting::deskTab, "select 1", std::nullopt, 0, Panel::focus},
        TapCase{"clockWhileDecorating", "placed-clock", Setting::wallChoosing, "select 1", std::nullopt, 0, Panel::focus},
        TapCase{"memoWhileDecorating", "placed-memo", Setting::wallChoosing, "select 1", std::nullopt, 0, Panel::memo},
        TapCase{"mat", "placed-mat", Setting::build, "select 0.76", Reaction::touch(Decor::mat), 210},
        TapCase{"mug", "placed-mug", Setting::build, "cup 1", Reaction::coffee(), 1860},
        TapCase{"pet", "placed-pet", Setting::build, "pet 1", Reaction::friendPet(), 720},
        TapCase{"speaker", "placed-speaker", Setting::wallChoosing, "tone0 1", Reaction::touch(Decor::speaker), 290},
        TapCase{"books", "placed-books", Setting::deskTab, "select 0.76", Reaction::touch(Decor::books), 290},
        TapCase{"plant", "placed-plant", Setting::build, "tone5 1.2", Reaction::touch(Decor::plant), 290},
        TapCase{"mouse", "placed-mouse", Setting::wallViewing, "bead 1.22", Reaction::touch(Decor::mouse), 290},
        TapCase{"towerOnBuild", "tower", Setting::build, "select 1", std::nullopt, 0, std::nullopt, std::nullopt, true},
        TapCase{"towerWhileViewing", "tower", Setting::buildViewing, "tone0 1", Reaction::fan(), 1920},
        TapCase{"towerOnDeskTab", "tower", Setting::deskTab, "tone0 1", Reaction::fan(), 1920},
        TapCase{"garlandOnBuild", "placed-garland", Setting::build, "tone7 1", Reaction::touch(Decor::garland), 840},
        TapCase{"drapesOnBuild", "placed-drapes", Setting::build, "select 0.76", Reaction::touch(Decor::drapes), 395},
        TapCase{"drapesWhileDecorating", "placed-drapes", Setting::wallChoosing, "select 1", std::nullopt, 0,
                std::nullopt, Decor::drapes},
        TapCase{"drapesWhileViewing", "placed-drapes", Setting::wallViewing, "select 0.76", Reaction::touch(Decor::drapes), 395},
        TapCase{"sillOnDeskTab", "placed-sill", Setting::deskTab, "tone3 1", Reaction::touch(Decor::sill), 395},
        TapCase{"ivyRightWhileDecorating", "placed-ivy-right", Setting::wallChoosing, "select 1", std::nullopt, 0,
                std::nullopt, Decor::ivy},
        TapCase{"ivyRightOnBuild", "placed-ivy-right", Setting::build, "select 0.76", Reaction::touch(Decor::ivy), 395},
        TapCase{"paperWhileDecorating", "placed-paper", Setting::wallChoosing, "select 1", std::nullopt, 0, std::nullopt,
                Decor::paper},
        TapCase{"paperWhileViewing", "placed-paper", Setting::wallViewing, "select 0.76", Reaction::touch(Decor::paper), 395}),
    [](const testing::TestParamInfo<TapCase>& info) { return std::string(info.param.label); });

// Adds nothing to the fixture; it gives the single tests a suite name of their own and is the base
// of the focus ring tests below.
class InteractiveDeskTest : public DeskFixture {};

// The starter desk begins at night, so two clicks lead from night to day and on to sunset. A busy
// workbench must ignore the click completely: the mood stays and no cue sounds.
TEST_F(InteractiveDeskTest, TheWindowTurnsTheMoodUnlessTheWorkbenchIsBusy)
{
    open();
    // The window has no object name used here; it is found by its spoken name, which in English is
    // "change the time outside the window".
    HotSpot* window = spotNamed(localized("창밖 시간 바꾸기"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->toolTip(), localized("창밖 시간 바꾸기"));
    click(window);
    EXPECT_EQ(m_game->currentDesk().mood, Mood::day);
    EXPECT_THAT(cues(), ElementsAre("cup 1"));
    click(window);
    EXPECT_EQ(m_game->currentDesk().mood, Mood::sunset);
    cues();

    Desk unpowered = Desk::starter();
    unpowered.powered = false;
    open(unpowered);
    // Powering on is what makes the workbench busy. The ASSERT matters, because without a busy
    // workbench the click below would turn the mood and the failure would point at the wrong
    // cause.
    m_game->powerOn();
    ASSERT_TRUE(m_game->busy());
    // Discards whatever powering on sounded, so that the empty record at the end speaks for the
    // click.
    cues();
    click(spotNamed(localized("창밖 시간 바꾸기")));
    EXPECT_EQ(m_game->currentDesk().mood, Mood::night);
    EXPECT_THAT(cues(), IsEmpty());
}

// The spoken names have to tell what a tap would do in the present drawer. On the build tab the
// tower says "enlarge the case" and the drapes "touch"; on the wall tab they say "spin the fan"
// and "change". The clock keeps its pomodoro name on both, since its tap opens the focus panel
// even while decorating.
TEST_F(InteractiveDeskTest, TextsFollowTheDrawer)
{
    open();
    EXPECT_EQ(spot("tower")->accessibleName(), localized("본체 확대"));
    EXPECT_EQ(spot("placed-drapes")->accessibleName(), localized("%1$@ 만지기", title(Decor::drapes)));
    EXPECT_EQ(spot("placed-clock")->accessibleName(), localized("포모도로"));
    EXPECT_EQ(spot("placed-memo")->accessibleName(), localized("메모 쓰기"));
    EXPECT_EQ(spot("placed-speaker")->accessibleName(), localized("%1$@ 만지기", title(Decor::speaker)));
    EXPECT_FALSE(present("placed-paper"));

    m_game->switchTab(WorkTab::wall);
    EXPECT_EQ(spot("tower")->accessibleName(), localized("팬 돌리기"));
    EXPECT_EQ(spot("placed-drapes")->accessibleName(), localized("%1$@ 바꾸기", title(Decor::drapes)));
    EXPECT_EQ(spot("placed-ivy-right")->accessibleName(), localized("%1$@ 바꾸기", title(Decor::ivy)));
    EXPECT_EQ(spot("placed-clock")->accessibleName(), localized("포모도로"));
    EXPECT_TRUE(present("placed-paper"));
    EXPECT_EQ(spot("placed-paper")->toolTip(), spot("placed-paper")->accessibleName());

    // Viewing turns the drapes back from "change" to "touch", in line with the tap cases, but the
    // paper keeps its spot because the wall tab is still the current one.
    m_game->setViewing(true);
    EXPECT_EQ(spot("placed-drapes")->accessibleName(), localized("%1$@ 만지기", title(Decor::drapes)));
    EXPECT_TRUE(present("placed-paper"));

    // The paper's spot depends on the chosen slot as well as on the tab: picking the frame takes
    // it away.
    m_game->chooseDecorSlot(Decor::frame);
    EXPECT_FALSE(present("placed-paper"));

    // The keyboard is spoken, never shown as a tooltip.
    EXPECT_EQ(pad()->accessibleName(), localized("키보드 연주"));
    EXPECT_TRUE(pad()->toolTip().isEmpty());
}

// Covers separate reasons for a missing spot: the object is not placed (mug, keys, garland), the
// desk has no components (tower), or the object is placed but its picture has no anchor (books,
// frame).
TEST_F(InteractiveDeskTest, OnlyPlacedObjectsWithAnchorsGetHotSpots)
{
    Desk desk = Desk::starter();
    desk.decor.erase(rawValue(Decor::mug));
    desk.decor.erase(rawValue(Decor::keys));
    desk.decor.erase(rawValue(Decor::garland));
    desk.components.clear();
    desk.powered = false;
    // Anchors are keyed by a resource name built from slot, mood and variant. All three must match
    // the desk being opened, here night and the starter variants, or a different entry would be
    // removed and the spot would remain.
    m_anchors.remove(ResourceNames::decor(Decor::books, Mood::night, Desk::starterVariant(Decor::books)));
    m_anchors.remove(ResourceNames::decor(Decor::frame, Mood::night, Desk::starterVariant(Decor::frame)));
    open(desk);
    EXPECT_FALSE(present("placed-mug"));
    // Without keys the pad widget still exists and is merely hidden, so it is asked for its
    // visibility instead of being searched for.
    EXPECT_FALSE(pad()->isVisibleTo(m_desk.get()));
    EXPECT_FALSE(present("placed-garland"));
    EXPECT_FALSE(present("tower"));
    EXPECT_FALSE(present("placed-books"));
    EXPECT_FALSE(present("placed-frame"));
    for (const char* shown : {"placed-screen", "placed-mat", "placed-pet", "placed-timer", "placed-speaker",
                              "placed-clock", "placed-ivy", "placed-ivy-right"})
        EXPECT_TRUE(present(shown)) << shown;
    // Every hot spot is a focusable control.
    for (HotSpot* each : m_desk->findChildren<HotSpot*>())
        EXPECT_EQ(each->focusPolicy(), Qt::StrongFocus);
}

// The monitor's accessible value names the scene actually on show: "off" when the desk has no
// power or no scene is chosen, otherwise the scene's title.
TEST_F(InteractiveDeskTest, ScreenReadsTheSceneItShows)
{
    const auto value = [this] {
        QAccessibleInterface* screen = QAccessible::queryAccessibleInterface(spot("placed-screen"));
        return screen ? screen->text(QAccessible::Value) : QStringLiteral("<none>");
    };
    Desk desk = Desk::starter();
    desk.powered = false;
    open(desk);
    EXPECT_EQ(value(), localized("꺼짐"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(spot("placed-screen"))->text(QAccessible::Name),
              localized("모니터 화면 선택"));

    open();
    EXPECT_EQ(value(), title(*Desk::starter().currentScene()));
    m_game->chooseScreen(std::nullopt);
    EXPECT_EQ(value(), localized("꺼짐"));

    // A chosen scene the build does not reach reads as the meadow the monitor shows.
    const Desk starter = Desk::starter();
    // Searches for a locked scene instead of naming one, so the test keeps working if the
    // unlocking rules change, as long as the starter desk leaves at least one scene locked. The
    // ASSERT guards the dereference of the iterator.
    const auto locked = std::ranges::find_if(kAllMonitorScenes, [&](MonitorScene s) { return !isUnlocked(s, starter); });
    ASSERT_NE(locked, kAllMonitorScenes.end());
    desk = starter;
    // Written straight into the desk's data, which puts the locked choice in place before the desk
    // is opened.
    desk.displayChoice = rawValue(*locked);
    open(desk);
    EXPECT_EQ(value(), title(MonitorScene::meadow));
}

// The hot spots stack in the desk's drawing order, so where areas overlap the front one
// takes the tap, and a tap beside the turned keyboard reaches what lies under it.
TEST_F(InteractiveDeskTest, FrontHotSpotsTakeTheTap)
{
    open();
    // childAt() returns the topmost visible child at a point, so these comparisons prove the
    // stacking order as well as the position.
    EXPECT_EQ(m_desk->childAt(deskPoint(InteractiveDesk::kTowerArea.x, InteractiveDesk::kTowerArea.y)), spot("tower"));
    EXPECT_EQ(m_desk->childAt(deskPoint(InteractiveDesk::kKeyboardArea.x, InteractiveDesk::kKeyboardArea.y)), pad());
    EXPECT_EQ(m_desk->childAt(deskPoint(InteractiveDesk::kTimerArea.x, InteractiveDesk::kTimerArea.y)), spot("placed-timer"));
    EXPECT_EQ(m_desk->childAt(deskPoint(InteractiveDesk::kMugArea.x, InteractiveDesk::kMugArea.y)), spot("placed-mug"));
    // The pad's bounding box reaches past its turned corners; there the mat answers.
    const QRect box = pad()->geometry();
    // Three pixels inside the bounding box is still outside the turned pad, so the pad must not
    // claim this point although its geometry contains it.
    const QPoint corner = box.topLeft() + QPoint(3, 3);
    EXPECT_NE(m_desk->childAt(corner), pad());
    QTest::mouseClick(m_desk.get(), Qt::LeftButton, {}, corner);
}

// x is measured in points from the pad's left edge, while width is that of the whole desk, not of
// the pad.
struct NoteCase {
    double x;
    double width;
    int note;
};

// Needs no desk or fixture, because note() is a static function of its two arguments.
class KeyboardNote : public testing::TestWithParam<NoteCase> {};

// The key is x divided by an eighth of the pad, rounded down and held within 0 to 7. At 35 points
// a key, 34.9 gives 0, 35 gives 1 and 140 gives 4; 280 would give 8 and is held at 7. The rows
// with a desk width of 0 agree with a pad one point wide, where 0.5 * 8 gives 4, so no division by
// zero may occur.
TEST_P(KeyboardNote, EightEqualKeysFromTheLeft)
{
    const NoteCase& c = GetParam();
    EXPECT_EQ(InteractiveDesk::note(c.x, c.width), c.note);
}

// With W = 1000 the pad is 280 points wide: a key every 35.
INSTANTIATE_TEST_SUITE_P(Points, KeyboardNote,
                         testing::Values(NoteCase{0, 1000, 0}, NoteCase{34.9, 1000, 0}, NoteCase{35, 1000, 1},
                                         NoteCase{140, 1000, 4}, NoteCase{279.9, 1000, 7}, NoteCase{280, 1000, 7},
                                         NoteCase{900, 1000, 7}, NoteCase{-20, 1000, 0}, NoteCase{-0.5, 1000, 0},
                                         NoteCase{0.1, 0, 0}, NoteCase{0.5, 0, 4}, NoteCase{5, 0, 7}));

// A note sounds when the pointer enters a different key, not on every move. The press and the
// moves to keys 3, 7 and 0 make four triggers; the move from 2.2 to 2.8 keys stays on key 2 and
// adds none.
TEST_F(InteractiveDeskTest, DraggingPlaysEachNewKeyOnce)
{
    open();
    KeyboardPad* keys = pad();
    // Points are worked out in the pad's own unturned frame and converted by padWidgetPoint(),
    // because the widget's coordinates belong to the box around the turned pad.
    const double key = keys->padSize().width() / 8;
    const double middle = keys->padSize().height() / 2;
    const int start = m_game->trigger();

    QTest::mousePress(keys, Qt::LeftButton, {}, padWidgetPoint({key * 2.2, middle}));
    EXPECT_EQ(m_game->reaction(), Reaction::music(2));
    EXPECT_EQ(m_desk->lastNote(), 2);
    EXPECT_TRUE(m_desk->keyboardPressed());
    EXPECT_TRUE(m_desk->sceneState().typing);
    // The starter keyboard is variant 1, pitched down.
    EXPECT_THAT(cues(), ElementsAre("tone2 0.84"));
    QTest::mouseMove(keys, padWidgetPoint({key * 2.8, middle}));
    EXPECT_EQ(m_game->trigger(), start + 1);
    QTest::mouseMove(keys, padWidgetPoint({key * 3.5, middle}));
    EXPECT_EQ(m_game->trigger(), start + 2);
    EXPECT_EQ(m_game->reaction(), Reaction::music(3));
    // Far past the right edge, and back beyond the left one.
    QTest::mouseMove(keys, padWidgetPoint({key * 12, middle}));
    EXPECT_EQ(m_game->reaction(), Reaction::music(7));
    // The pointer is now outside the pad, but the pressed button keeps the drag going, and the
    // position is held at the first key.
    QTest::mouseMove(keys, padWidgetPoint({-key * 3, middle}));
    EXPECT_EQ(m_game->reaction(), Reaction::music(0));
    EXPECT_EQ(m_game->trigger(), start + 4);
    QTest::mouseRelease(keys, Qt::LeftButton, {}, padWidgetPoint({-key * 3, middle}));
    // Forgetting the last note on release is what lets the next press on key 0 play again;
    // otherwise it would count as the same key and stay silent.
    EXPECT_EQ(m_desk->lastNote(), std::nullopt);
    EXPECT_FALSE(m_desk->keyboardPressed());

    // The same key again, after letting go, plays again.
    QTest::mousePress(keys, Qt::LeftButton, {}, padWidgetPoint({key * 0.5, middle}));
    EXPECT_EQ(m_game->trigger(), start + 5);
    // A note played by the mouse lives 550 ms: it still holds at 0.549 s and is gone at 0.551 s.
    m_scheduler.advance(0.549);
    EXPECT_EQ(m_game->reaction(), Reaction::music(0));
    m_scheduler.advance(0.002);
    EXPECT_EQ(m_game->reaction(), std::nullopt);
}

// No mouse release is sent in either half. The pad has to let go by itself when its keys are
// removed or the desk is hidden, or the keyboard would stay pressed with no event left to free it.
TEST_F(InteractiveDeskTest, RemovingTheKeysLetsGoOfThem)
{
    open();
    // The centre of the widget is a point that lies on the turned pad, unlike the corners of its
    // box.
    QTest::mousePress(pad(), Qt::LeftButton, {}, pad()->rect().center());
    ASSERT_TRUE(m_desk->keyboardPressed());
    WorkbenchProbe::commitDecorRemoval(*m_game, Decor::keys);
    EXPECT_FALSE(pad()->isVisibleTo(m_desk.get()));
    EXPECT_FALSE(m_desk->keyboardPressed());
    EXPECT_EQ(m_desk->lastNote(), std::nullopt);

    open();
    QTest::mousePress(pad(), Qt::LeftButton, {}, pad()->rect().center());
    m_desk->hide();
    EXPECT_FALSE(m_desk->keyboardPressed());
}

// An accessible press carries no position, so the note comes from the random source, scripted here
// to give 5. It does not hold the keyboard down, and its reaction lasts one second instead of the
// mouse's 550 ms.
TEST_F(InteractiveDeskTest, AScreenReaderPressPlaysARandomNote)
{
    m_random = FakeRandomSource({5});
    open();
    QAccessibleInterface* keys = QAccessible::queryAccessibleInterface(pad());
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->role(), QAccessible::Button);
    EXPECT_EQ(keys->text(QAccessible::Name), localized("키보드 연주"));
    // Checked first because an accessible interface may offer no actions, in which case this
    // pointer is null.
    ASSERT_NE(keys->actionInterface(), nullptr);
    keys->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(m_game->reaction(), Reaction::music(5));
    EXPECT_FALSE(m_desk->keyboardPressed());
    m_scheduler.advance(0.999);
    EXPECT_EQ(m_game->reaction(), Reaction::music(5));
    m_scheduler.advance(0.002);
    EXPECT_EQ(m_game->reaction(), std::nullopt);
}

// A reaction with the burst it should raise. An empty glyph means that no burst appears, and
// centre is then not read.
struct BurstCase {
    const char* label;
    Reaction reaction;
    std::optional<Glyph::Kind> glyph;
    // In fractions of the desk, not in pixels.
    QPointF centre;
};

class DeskBurst : public DeskFixture, public testing::WithParamInterface<BurstCase> {};

// Starts the reaction directly on the workbench, so reactions without a hot spot of their own can
// be covered too. The 500 ms life only has to outlast the checks, as the scheduler is not moved.
TEST_P(DeskBurst, RisesOverTheObjectOfTheReaction)
{
    const BurstCase& c = GetParam();
    open();
    m_game->react(c.reaction, 500);
    const std::optional<Pop> pop = m_desk->pop();
    // Comparing presence first makes both dereferences below valid: past the early return, pop and
    // glyph are both set.
    ASSERT_EQ(pop.has_value(), c.glyph.has_value());
    if (!pop)
        return;
    EXPECT_EQ(pop->symbol(), *c.glyph);
    const auto placement = m_desk->popPlacement(c.reaction);
    ASSERT_TRUE(placement);
    EXPECT_NEAR(placement->centre.x(), c.centre.x(), 1e-9);
    EXPECT_NEAR(placement->centre.y(), c.centre.y(), 1e-9);
}

// These have to equal the anchors the desk is opened with, since the centres are compared to
// within 1e-9. A burst over an object sits 0.26 of the anchor's height above its y: for the pet
// 0.7 - 0.26 * 0.08 = 0.6792, for the shelf 0.3 - 0.0208 = 0.2792.
const Anchor kPetAnchor{0.05 + 0.045 * static_cast<int>(Decor::pet), 0.7, 0.06, 0.08};
const Anchor kShelfAnchor{0.05 + 0.045 * static_cast<int>(Decor::shelf), 0.3, 0.06, 0.08};

INSTANTIATE_TEST_SUITE_P(
    Reactions, DeskBurst,
    testing::Values(BurstCase{"note0", Reaction::music(0), Glyph::Kind::star, {0.26, 0.669}},
                    BurstCase{"note7", Reaction::music(7), Glyph::Kind::star, {0.26 + 0.037 * 7, 0.669}},
                    BurstCase{"touchPet", Reaction::touch(Decor::pet), Glyph::Kind::heart,
                              {kPetAnchor.x, kPetAnchor.y - 0.26 * kPetAnchor.height}},
                    BurstCase{"placedShelf", Reaction::placed(Decor::shelf), Glyph::Kind::star,
                              {kShelfAnchor.x, kShelfAnchor.y - 0.26 * kShelfAnchor.height}},
                    BurstCase{"friend", Reaction::friendPet(), Glyph::Kind::heart, {0.176, 0.53}},
                    BurstCase{"screen", Reaction::screen(), Glyph::Kind::heart, {0.44, 0.45}},
                    BurstCase{"snap", Reaction::snap(Part::gpu), std::nullopt, {}},
                    BurstCase{"coffee", Reaction::coffee(), std::nullopt, {}},
                    BurstCase{"fan", Reaction::fan(), std::nullopt, {}},
                    BurstCase{"celebrate", Reaction::celebrate(), std::nullopt, {}}),
    [](const testing::TestParamInfo<BurstCase>& info) { return std::string(info.param.label); });

// The mug is not placed, and the plant is placed but has no anchor. Either way there is nowhere to
// draw, so the reaction must pass without a burst.
TEST_F(InteractiveDeskTest, ABurstNeedsAPlacedObjectWithAnAnchor)
{
    Desk desk = Desk::starter();
    desk.decor.erase(rawValue(Decor::mug));
    m_anchors.remove(ResourceNames::decor(Decor::plant, Mood::night, Desk::starterVariant(Decor::plant)));
    open(desk);
    m_game->react(Reaction::touch(Decor::mug), 300);
    EXPECT_FALSE(m_desk->pop().has_value());
    m_game->react(Reaction::touch(Decor::plant), 300);
    EXPECT_FALSE(m_desk->pop().has_value());
}

// Restarting cannot depend on the reaction's value changing, because two taps on the speaker give
// equal reactions; the second burst must still begin at its own time.
TEST_F(InteractiveDeskTest, EveryReactionStartsAFreshBurstThatRunsOnTheFrameClock)
{
    open();
    click(spot("placed-speaker"));
    const Date first = m_frames.now();
    ASSERT_TRUE(m_desk->pop().has_value());
    EXPECT_EQ(m_desk->pop()->start(), first);
    EXPECT_TRUE(m_frames.isRunning());
    // Moves the frame clock, not the scheduler. That is why the burst is still there after 0.3 s
    // although the speaker's reaction lives 290 ms.
    m_clock.advance(0.3);
    m_frames.deliver();
    EXPECT_NEAR(m_desk->pop()->progress(m_frames.now()), 0.3 / Pop::kDuration, 1e-5);

    // The same reaction again: the reaction itself does not change, the burst does.
    click(spot("placed-speaker"));
    EXPECT_EQ(m_desk->pop()->start(), m_frames.now());
    EXPECT_DOUBLE_EQ(m_desk->pop()->progress(m_frames.now()), 0);
    // The scheduler has not moved until now, so a full 0.29 s from here ends the reaction and
    // takes the burst with it.
    m_scheduler.advance(0.29);
    EXPECT_FALSE(m_desk->pop().has_value());
}

// With reduced motion the burst still appears, but at one fixed progress, and the pet does not
// move.
TEST_F(InteractiveDeskTest, WithReducedMotionABurstStandsStill)
{
    open();
    m_game->setReduceMotion(true);
    // Counted after the setting is switched on and before the click, so the comparison shows that
    // a still burst adds no frame subscriber.
    const int subscribers = m_frames.subscriberCount();
    click(spot("placed-pet"));
    ASSERT_TRUE(m_desk->pop().has_value());
    EXPECT_TRUE(m_desk->pop()->reduce());
    EXPECT_DOUBLE_EQ(m_desk->pop()->progress(m_frames.now()), Pop::kReducedProgress);
    EXPECT_LE(m_frames.subscriberCount(), subscribers);
    EXPECT_FALSE(m_desk->sceneState().petting);
}

// Scene inputs expected for one reaction. Fan and celebrate both spin, coffee makes the mug hot,
// and petting needs the friend reaction without reduced motion. Placing an object is not a touch,
// so touching stays empty for it.
struct SceneCase {
    const char* label;
    std::optional<Reaction> reaction;
    bool reduce;
    bool spinning;
    bool petting;
    bool hot;
    std::optional<Decor> touching;
};

class DeskSceneInputs : public DeskFixture, public testing::WithParamInterface<SceneCase> {};

TEST_P(DeskSceneInputs, FollowTheReaction)
{
    const SceneCase& c = GetParam();
    open();
    m_game->setReduceMotion(c.reduce);
    if (c.reaction)
        m_game->react(*c.reaction, 500);
    // One snapshot is taken so that all the checks see the same moment.
    const DeskSceneState state = m_desk->sceneState();
    EXPECT_EQ(state.spinning, c.spinning);
    EXPECT_EQ(state.petting, c.petting);
    EXPECT_EQ(state.hot, c.hot);
    EXPECT_EQ(state.touching, c.touching);
    EXPECT_EQ(state.desk, m_game->currentDesk());
    EXPECT_EQ(state.reading, m_game->reading().date());
}

INSTANTIATE_TEST_SUITE_P(
    Reactions, DeskSceneInputs,
    testing::Values(SceneCase{"none", std::nullopt, false, false, false, false, std::nullopt},
                    SceneCase{"fan", Reaction::fan(), false, true, false, false, std::nullopt},
                    SceneCase{"celebrate", Reaction::celebrate(), false, true, false, false, std::nullopt},
                    SceneCase{"friend", Reaction::friendPet(), false, false, true, false, std::nullopt},
                    SceneCase{"friendReduced", Reaction::friendPet(), true, false, false, false, std::nullopt},
                    SceneCase{"coffee", Reaction::coffee(), false, false, false, true, std::nullopt},
                    SceneCase{"touch", Reaction::touch(Decor::clock), false, false, false, false, Decor::clock},
                    SceneCase{"placedIsNoTouch", Reaction::placed(Decor::clock), false, false, false, false, std::nullopt}),
    [](const testing::TestParamInfo<SceneCase>& info) { return std::string(info.param.label); });

TEST_F(InteractiveDeskTest, TheTowerFadesOnlyUnderADraggedCase)
{
    open();
    m_game->goToPart(Part::chassis);
    m_game->setLifted(Lift{});
    // The expected value is built from the workbench's own part and tab, stating the rule itself:
    // a lifted piece is dropping onto the tower when the part is the chassis and the tab is build.
    EXPECT_EQ(m_desk->sceneState().dropping, m_game->part() == Part::chassis && m_game->tab() == WorkTab::build);
    m_game->goToPart(Part::gpu);
    // Lifted again after the part changes, so the false below is due to the part and not to a
    // missing lift.
    m_game->setLifted(Lift{});
    EXPECT_FALSE(m_desk->sceneState().dropping);
}

TEST_F(InteractiveDeskTest, MovesOnlyWhileShownAndNoPanelIsOpen)
{
    open();
    EXPECT_EQ(m_desk->frameContext().animated, Animated::Yes);
    m_game->setPanel(Panel::display);
    EXPECT_EQ(m_desk->frameContext().animated, Animated::No);
    // Closed before hiding, so that the second No can only come from the desk being hidden.
    m_game->closePanel();
    m_desk->hide();
    EXPECT_EQ(m_desk->frameContext().animated, Animated::No);
}

// A picture of the desk with a burst over the speaker, for a person to look at.
TEST_F(InteractiveDeskTest, DrawsTheDeskWithItsBurst)
{
    open();
    click(spot("placed-speaker"));
    // Lets the burst get partway through its run, so the picture does not catch it at its very
    // start.
    m_clock.advance(0.2);
    const QImage picture = m_desk->grab().toImage();
    // grab() yields device pixels, so on a scaled display the picture is larger than the desk's
    // logical size.
    EXPECT_EQ(picture.size(), QSize(kWidth, kHeight) * picture.devicePixelRatio());
    const QString folder = QStringLiteral(HEARTHNOOK_STUDIO_PICTURES);
    QDir().mkpath(folder);
    EXPECT_TRUE(picture.save(folder + QStringLiteral("/interactive-desk.png")));
}

} // namespace

// The clear controls over the desk's drawing: a hot spot and the turned keyboard pad.
class DeskControlRing : public InteractiveDeskTest, public testing::WithParamInterface<const char*> {};

// Compares pictures of the control before, during and after focus. The equality checks need
// everything else within the grabbed rectangle to look the same each time.
TEST_P(DeskControlRing, ShowsOnlyWhileTheKeyboardFocusesIt)
{
    open();
    m_desk->activateWindow();
    // A widget has keyboard focus only in an active window, so hasFocus() would fail below if the
    // test did not wait for activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_desk.get()));
    auto* control = m_desk->findChild<ControlButton*>(QString::fromLatin1(GetParam()));
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->isVisible());
    // Four pixels of margin on each side take in a ring drawn outside the control's own geometry.
    const QRect around = control->geometry().adjusted(-4, -4, 4, 4);
    const QImage clear = m_desk->grab(around).toImage();

    // As a Tab press moves the focus.
    m_desk->setAttribute(Qt::WA_KeyboardFocusChange);
    control->setFocus(Qt::TabFocusReason);
    // Delivers the pending focus and paint events before the picture is taken.
    QCoreApplication::processEvents();
    ASSERT_TRUE(control->hasFocus());
    EXPECT_NE(m_desk->grab(around).toImage(), clear) << "the keyboard's ring is drawn";

    control->clearFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_desk->grab(around).toImage(), clear) << "the ring goes with the focus";

    // The control gets focus here just as before; only the reason differs, so the ring has to
    // depend on how focus arrived and not on focus alone.
    control->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_desk->grab(around).toImage(), clear) << "a click leaves no ring";
}

INSTANTIATE_TEST_SUITE_P(InteractiveDesk, DeskControlRing, testing::Values("placed-mug", "keyboard"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             // Test names may not contain hyphens, so "placed-mug" becomes
                             // "placedmug".
                             std::erase(name, '-');
                             return name;
                         });
