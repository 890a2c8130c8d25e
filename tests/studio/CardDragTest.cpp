/*
 * Checks how a card is dragged from the drawer onto the studio's stage. The first half tests the
 * geometry alone: Layout gives the stage frame and widths, CardDrag turns them into a picture
 * rectangle, an anchor into the art's place within it, and the art into a snap zone. The second
 * half sends press, move and release to a CardDrag and watches the Workbench it acts on: the
 * lifted card, the sounds, what gets installed. A press must come first, and a move has to reach
 * ten points before it counts as a drag.
 */
#include "desk/Part.h"
#include "scene/ResourceNames.h"
#include "studio/CardDrag.h"
#include "studio/Layout.h"

#include "workbench/WorkbenchFixture.h"

#include <gmock/gmock.h>

#include <string>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr double kTolerance = 0.01;
constexpr Anchor kMiddleAnchor{0.5, 0.5, 0.2, 0.2};

// Compares each value with a tolerance, since the expected numbers are rounded to a few decimals.
void expectRect(const QRectF& actual, const QRectF& expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), kTolerance);
    EXPECT_NEAR(actual.y(), expected.y(), kTolerance);
    EXPECT_NEAR(actual.width(), expected.width(), kTolerance);
    EXPECT_NEAR(actual.height(), expected.height(), kTolerance);
}

// ---- the worked example: a studio of 600 x 800 ----------------------------------------

struct ExampleCase {
    const char* name;
    CardDrag::Picture picture;
    // What is measured: the picture itself, the anchored art, or its snap zone.
    enum class Of { picture, art, zone } of;
    QRectF expected;
};

class WorkedExample : public testing::TestWithParam<ExampleCase> {};

TEST_P(WorkedExample, PlacesTheArtOnTheStage)
{
    const ExampleCase& row = GetParam();
    const Layout layout(QSizeF(600, 800));
    const QRectF frame = layout.stageFrame();
    const QRectF picture = CardDrag::pictureRect(row.picture, frame, layout.deskWidth(600), layout.sceneWidth(600));
    const QRectF art = CardDrag::artRect(picture, kMiddleAnchor);
    switch (row.of) {
    case ExampleCase::Of::picture: expectRect(picture, row.expected); break;
    case ExampleCase::Of::art: expectRect(art, row.expected); break;
    // The zone reaches 40 beyond the art on the left and right and 52 above and below. For the
    // tower that is 384.59 - 40 = 344.59, 256.93 - 52 = 204.93, then 34.43 + 80 wide and 34.43 +
    // 104 high.
    case ExampleCase::Of::zone: expectRect(CardDrag::snapZone(art), row.expected); break;
    }
}

// The tower square is 172.16 on a side centred at (401.81, 274.15); the desk is
// 403.56 x 363.20 centred at c0 = (300, 243.6); the close-up is T = 389.59 centred on the
// stage frame's middle (300, 248.6).
INSTANTIATE_TEST_SUITE_P(
    Studio600x800, WorkedExample,
    testing::Values(
        ExampleCase{"TowerSquare", CardDrag::Picture::tower, ExampleCase::Of::picture,
                    QRectF(401.8107 - 86.0814, 274.1455 - 86.0814, 172.1628, 172.1628)},
        ExampleCase{"TowerAnchorRectangle", CardDrag::Picture::tower, ExampleCase::Of::art,
                    QRectF(384.59, 256.93, 34.43, 34.43)},
        ExampleCase{"TowerSnapZone", CardDrag::Picture::tower, ExampleCase::Of::zone,
                    QRectF(344.59, 204.93, 114.43, 138.43)},
        ExampleCase{"DeskPicture", CardDrag::Picture::desk, ExampleCase::Of::picture,
                    QRectF(98.22, 62.0, 403.56, 363.204)},
        ExampleCase{"DeskTabRectangle", CardDrag::Picture::desk, ExampleCase::Of::art,
                    QRectF(259.644, 207.2796, 80.712, 72.6408)},
        ExampleCase{"CloseUpSquare", CardDrag::Picture::closeUp, ExampleCase::Of::picture,
                    QRectF(300 - 194.7932, 248.6 - 194.7932, 389.5864, 389.5864)}),
    [](const testing::TestParamInfo<ExampleCase>& info) { return std::string(info.param.name); });

TEST(CardDragGeometry, TheStageFrameOfTheExample)
{
    const Layout layout(QSizeF(600, 800));
    expectRect(layout.stageFrame(), QRectF(12, 58, 576, 381.2));
    EXPECT_NEAR(layout.deskWidth(600), 403.56, kTolerance);
}

// The lift is a share of the width, not of the height: 400 gives about 3.33, where the height of
// 360 would give 2.99. Only the top edge moves.
TEST(CardDragGeometry, AMatLiftsTheArtByItsShareOfThePictureWidth)
{
    const QRectF picture(100, 60, 400, 360);
    const QRectF flat = CardDrag::artRect(picture, kMiddleAnchor);
    const QRectF lifted = CardDrag::artRect(picture, kMiddleAnchor, 0.008314750458715596);
    EXPECT_NEAR(flat.top() - lifted.top(), 0.008314750458715596 * 400, 1e-9);
    EXPECT_EQ(flat.left(), lifted.left());
    EXPECT_EQ(flat.size(), lifted.size());
}

// ---- half-open containment ----------------------------------------------------------

struct EdgeCase {
    const char* name;
    QPointF point;
    bool inside;
};

class HalfOpen : public testing::TestWithParam<EdgeCase> {};

// QRectF::contains() counts the right and bottom edges as inside, so it would not do here. The
// frame's right edge is 12 + 576 = 588 and its bottom 58 + 381.2 = 439.2.
TEST_P(HalfOpen, CountsTheLeftAndTopEdgesOnly)
{
    const EdgeCase& row = GetParam();
    const QRectF frame(12, 58, 576, 381.2);
    EXPECT_EQ(CardDrag::containsPoint(frame, row.point), row.inside);
}

INSTANTIATE_TEST_SUITE_P(Edges, HalfOpen,
                         testing::Values(EdgeCase{"TopLeftCorner", {12, 58}, true},
                                         EdgeCase{"LeftEdge", {12, 200}, true},
                                         EdgeCase{"TopEdge", {300, 58}, true},
                                         EdgeCase{"RightEdge", {588, 200}, false},
                                         EdgeCase{"BottomEdge", {300, 439.2}, false},
                                         EdgeCase{"JustInsideTheRight", {587.999, 200}, true},
                                         EdgeCase{"JustInsideTheBottom", {300, 439.199}, true},
                                         EdgeCase{"LeftOfTheFrame", {11.999, 200}, false},
                                         EdgeCase{"AboveTheFrame", {300, 57.999}, false}),
                         [](const testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

// ---- the drag ------------------------------------------------------------------------

// A studio of 600 x 800 whose drawer shows the CPU models: model 0 is owned, model 1 not.
class CardDragTest : public WorkbenchFixture {
protected:
    // Below the stage, whose frame ends at y 439.2.
    static constexpr QPointF kDrawer{300, 620};
    // Inside the frame but outside the CPU's snap zone, both on the small tower and in the
    // close-up, where the zone starts near x 221.
    static constexpr QPointF kStageFarFromTower{100, 120};

    // Builds a new game and a new drag on it. Changes to m_anchors belong before this call, as the
    // drag is given the table here.
    void open(const Desk& desk = deskWithParts(3))
    {
        m_game = make(std::nullopt, desk);
        m_drag = std::make_unique<CardDrag>(*m_game, m_anchors);
        m_drag->setLayoutMetrics(m_layout);
        // Drops the sounds made while setting up, so that the next cues() returns only those of
        // the test's own steps.
        cues();
    }

    // Lifts card 0 out of the drawer and moves it to a point.
    void liftTo(QPointF point, int option = 0)
    {
        m_drag->press(option, kDrawer);
        // 30 points up is well past the ten that make a drag, so the card is in the air before it
        // jumps to the point.
        m_drag->move(kDrawer - QPointF(0, 30));
        m_drag->move(point);
    }

    QRectF towerArt() const
    {
        // Worked out from the layout alone, without m_drag, so the drag's own result can be held
        // against it.
        return CardDrag::artRect(CardDrag::pictureRect(CardDrag::Picture::tower, m_layout.stageFrame(),
                                                       m_layout.deskWidth(600), m_layout.sceneWidth(600)),
                                 kMiddleAnchor);
    }

    std::optional<std::int64_t> installedCpu() const { return m_game->currentDesk().installedOption(Part::cpu); }

    Layout m_layout{QSizeF(600, 800)};
    AnchorTable m_anchors{{artName(Part::cpu, 0), kMiddleAnchor}, {artName(Part::cpu, 1), kMiddleAnchor}};
    std::unique_ptr<Workbench> m_game;
    // Declared after the game, so it is destroyed before the game it was built on.
    std::unique_ptr<CardDrag> m_drag;
};

TEST_F(CardDragTest, LiftsTheCardAndSnapsItOntoItsPlace)
{
    open();
    ASSERT_EQ(m_game->part(), Part::cpu);
    // On the desk, outside the case's close-up: the art snaps onto the tower in the desk.
    m_game->setCloseUp(false);
    ASSERT_EQ(m_drag->currentPicture(), CardDrag::Picture::tower);
    m_drag->press(0, kDrawer);
    // The distance is the square root of 36 + 49, about 9.2, which is short of ten: no lift and no
    // sound.
    EXPECT_FALSE(m_drag->move(kDrawer + QPointF(6, -7)));
    EXPECT_FALSE(m_game->lifted().has_value());
    EXPECT_THAT(cues(), IsEmpty());

    // Out of the drawer, not yet over the stage.
    EXPECT_TRUE(m_drag->move(kDrawer - QPointF(0, 60)));
    ASSERT_TRUE(m_game->lifted().has_value());
    Lift lift = *m_game->lifted();
    EXPECT_EQ(lift.option, 0);
    EXPECT_EQ(lift.name, QStringLiteral("cpu0"));
    EXPECT_EQ(lift.point, kDrawer - QPointF(0, 60));
    EXPECT_FALSE(lift.overTarget);
    EXPECT_FALSE(lift.snapped);
    EXPECT_EQ(lift.dimensions, CardDrag::kFreeSize);
    EXPECT_THAT(cues(), ElementsAre("select 1"));

    // Over the stage, far from the tower: wider, still under the pointer.
    m_drag->move(kStageFarFromTower);
    lift = *m_game->lifted();
    EXPECT_TRUE(lift.overTarget);
    EXPECT_FALSE(lift.snapped);
    EXPECT_EQ(lift.point, kStageFarFromTower);
    EXPECT_EQ(lift.dimensions, CardDrag::kOverSize);
    EXPECT_THAT(cues(), IsEmpty());

    // Into the snap zone: the art sits on its rectangle, once with a tone.
    const QRectF art = towerArt();
    // The zone's top left corner still counts as inside, and its bottom right, used further down,
    // as outside. Once snapped, the lifted point is the art's centre and no longer the pointer.
    m_drag->move(CardDrag::snapZone(art).topLeft());
    lift = *m_game->lifted();
    EXPECT_TRUE(lift.snapped);
    EXPECT_NEAR(lift.point.x(), art.center().x(), kTolerance);
    EXPECT_NEAR(lift.point.y(), art.center().y(), kTolerance);
    EXPECT_NEAR(lift.dimensions.width(), 34.43, kTolerance);
    EXPECT_THAT(cues(), ElementsAre("tone2 1"));
    // Another move within the zone must stay silent, as the tone belongs to entering it.
    m_drag->move(art.center());
    EXPECT_TRUE(m_game->lifted()->snapped);
    EXPECT_THAT(cues(), IsEmpty());

    // Out of the zone and back in: a tone each time it snaps again.
    m_drag->move(CardDrag::snapZone(art).bottomRight());
    EXPECT_FALSE(m_game->lifted()->snapped);
    m_drag->move(art.center());
    EXPECT_THAT(cues(), ElementsAre("tone2 1"));
}

struct DropCase {
    const char* name;
    QPointF at;
    bool installs;
};

class CardDrop : public CardDragTest, public testing::WithParamInterface<DropCase> {};

// What counts is whether the point of release lies in the stage frame, not whether the card has
// snapped. A drop elsewhere installs nothing, starts nothing and leaves no card selected, yet
// release() still reports a drag.
TEST_P(CardDrop, InstallsWhenReleasedAnywhereOnTheStage)
{
    const DropCase& row = GetParam();
    open();
    liftTo(row.at);
    ASSERT_TRUE(m_game->lifted().has_value());
    EXPECT_TRUE(m_drag->release(row.at));
    EXPECT_FALSE(m_game->lifted().has_value());
    EXPECT_EQ(installedCpu(), row.installs ? std::optional<std::int64_t>(0) : std::nullopt);
    EXPECT_EQ(m_game->busy(), row.installs);
    if (!row.installs) {
        EXPECT_EQ(m_game->selection(), std::nullopt);
    }
}

// The top edge belongs to the stage and the bottom edge does not. The last point is level with the
// stage, but its x of 6 is left of the frame, which starts at 12.
INSTANTIATE_TEST_SUITE_P(
    Places, CardDrop,
    testing::Values(DropCase{"SnappedOverItsAnchor", {401.81, 274.15}, true},
                    DropCase{"UnsnappedFarOnTheStage", {100, 120}, true},
                    DropCase{"OnTheStagesTopEdge", {300, 58}, true},
                    DropCase{"OnTheStagesBottomEdge", {300, 439.2}, false},
                    DropCase{"OverTheDrawer", {300, 600}, false},
                    DropCase{"OverTheHeader", {300, 30}, false},
                    DropCase{"InTheStageBandBesideTheFrame", {6, 200}, false}),
    [](const testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

TEST_F(CardDragTest, AShortMoveIsAClick)
{
    open();
    m_drag->press(0, kDrawer);
    EXPECT_FALSE(m_drag->move(kDrawer + QPointF(9.9, 0)));
    // False tells the caller that this was no drag, so the press can still be taken as a click.
    EXPECT_FALSE(m_drag->release(kDrawer + QPointF(9.9, 0)));
    EXPECT_FALSE(m_game->lifted().has_value());
    EXPECT_EQ(installedCpu(), std::nullopt);
    EXPECT_THAT(cues(), IsEmpty());
}

TEST_F(CardDragTest, TenPointsMakeADrag)
{
    open();
    m_drag->press(0, kDrawer);
    // 6 and 8 give exactly ten, so the limit itself already makes a drag.
    EXPECT_TRUE(m_drag->move(kDrawer + QPointF(6, -8)));
    EXPECT_TRUE(m_game->lifted().has_value());
}

TEST_F(CardDragTest, ALockedCardCannotBeLifted)
{
    open();
    ASSERT_TRUE(m_game->isLocked(1));
    liftTo(kStageFarFromTower, 1);
    EXPECT_FALSE(m_game->lifted().has_value());
    EXPECT_THAT(cues(), IsEmpty());
    // The press was a drag all the same: it is no tap on the card.
    EXPECT_TRUE(m_drag->release(kStageFarFromTower));
    EXPECT_EQ(m_game->panel(), std::nullopt);
}

TEST_F(CardDragTest, NothingMovesWhileBusy)
{
    open();
    // Installing through the card and the primary action makes the game busy before the drag
    // begins.
    m_game->chooseCard(0);
    m_game->performPrimaryAction();
    ASSERT_TRUE(m_game->busy());
    cues();
    liftTo(kStageFarFromTower);
    EXPECT_FALSE(m_game->lifted().has_value());
    EXPECT_THAT(cues(), IsEmpty());
}

TEST_F(CardDragTest, ACardOffThePageCannotBeLifted)
{
    open();
    liftTo(kStageFarFromTower, 3);
    EXPECT_FALSE(m_game->lifted().has_value());
}

TEST_F(CardDragTest, AnArtWithoutAnchorNeverSnaps)
{
    // The point used below is the middle of the art on the small tower. Without an anchor the card
    // only takes the size it has anywhere over the stage.
    m_anchors.clear();
    open();
    liftTo(QPointF(401.81, 274.15));
    EXPECT_TRUE(m_game->lifted()->overTarget);
    EXPECT_FALSE(m_game->lifted()->snapped);
    EXPECT_EQ(m_game->lifted()->dimensions, CardDrag::kOverSize);
}

TEST_F(CardDragTest, CancelDropsNothing)
{
    open();
    liftTo(kStageFarFromTower);
    // The card hangs over the stage here, where a release would have installed it.
    m_drag->cancel();
    EXPECT_FALSE(m_game->lifted().has_value());
    EXPECT_EQ(installedCpu(), std::nullopt);
}

TEST_F(CardDragTest, InTheCloseUpTheTargetsLieOnTheEnlargedTower)
{
    open();
    m_game->goToPart(Part::cpu);
    ASSERT_TRUE(m_game->isInspectingCase());
    EXPECT_EQ(m_drag->currentPicture(), CardDrag::Picture::closeUp);
    const std::optional<QRectF> art = m_drag->targetArt(0);
    ASSERT_TRUE(art.has_value());
    // 0.2 of T = 389.59 around the stage frame's middle (300, 248.6).
    expectRect(*art, QRectF(300 - 38.9586, 248.6 - 38.9586, 77.9173, 77.9173));
}

TEST_F(CardDragTest, KeysOnAMatSnapHigher)
{
    const QString keys = ResourceNames::decor(Decor::keys, Mood::night, 0);
    // The name is the one for night, the starter desk's mood. The check on cardImageName() below
    // makes sure the drag looks up this very entry.
    m_anchors.insert(keys, Anchor{0.4, 0.7, 0.3, 0.1});
    Desk withMat = Desk::starter();
    ASSERT_TRUE(withMat.choice(Decor::mat).has_value());
    Desk withoutMat = withMat;
    withoutMat.setChoice(std::nullopt, Decor::mat);

    // Index 0 is the desk with the mat, index 1 the one without. As y grows downward, the raised
    // art has the smaller top, and the difference is about 3.36 for a desk 403.56 wide.
    double tops[2] = {};
    int index = 0;
    for (const Desk& desk : {withMat, withoutMat}) {
        open(desk);
        m_game->switchTab(WorkTab::desk);
        m_game->chooseDecorSlot(Decor::keys);
        ASSERT_EQ(m_game->cardImageName(0), keys);
        EXPECT_EQ(m_drag->currentPicture(), CardDrag::Picture::desk);
        tops[index++] = m_drag->targetArt(0)->top();
    }
    EXPECT_NEAR(tops[1] - tops[0], 0.008314750458715596 * 403.56, kTolerance);
}

TEST_F(CardDragTest, ADecorVariantDroppedOnTheStageIsPlaced)
{
    open(Desk::starter());
    m_game->switchTab(WorkTab::desk);
    m_game->chooseDecorSlot(Decor::mug);
    // Takes a variant the desk does not have yet, so that placing it shows as a change: 2 if it
    // has 1, otherwise 1.
    const int other = m_game->currentDesk().choice(Decor::mug) == 1 ? 2 : 1;
    liftTo(kStageFarFromTower, other);
    ASSERT_TRUE(m_game->lifted().has_value());
    m_drag->release(kStageFarFromTower);
    EXPECT_EQ(m_game->currentDesk().choice(Decor::mug), other);
}

} // namespace
