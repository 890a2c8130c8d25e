/*
 * Paints towers and their working fans into small offscreen images and judges them by pixels:
 * bounds, alpha, colour and how many pixels differ. A desk's component list becomes a TowerState,
 * update hands that state and an optional transition to a Tower, and paint then draws it for a
 * frame context and an instant. A fresh tower given a single state serves as the reference
 * picture, so a tower with a history can be compared with one that has none. Other tests ask for
 * answers instead of pictures: which parts a slot hides, which fans turn, and which area is
 * opaque, the last depending on what was painted before.
 */
#include "scene/Tower.h"

#include "DeskScenePictures.h"
#include "LayerPicture.h"
#include "scene/ArtGeometry.h"
#include "scene/LayerImage.h"
#include "scene/SocketOutline.h"
#include "scene/WorkingFans.h"

#include <gtest/gtest.h>

#include <QImage>

#include <ostream>
#include <string>
#include <QPainter>

#include <cmath>

using namespace DeskScenePictures;

namespace {

// The stage's tower square at the studio's size: big enough to count pixels in.
constexpr double kSide = 480;

// The case is lit exactly when the desk is powered. Slot, installed and dropping keep their
// defaults here, so a test sets just the one it is about.
TowerState towerOf(const Desk& desk)
{
    TowerState state;
    state.desk = desk;
    state.illuminated = desk.powered;
    return state;
}

// The list is read by build position, from the chassis on, and each value is a model number. A
// shorter list means the later parts are not there yet: {0, 0, 0} stops after the board, and a
// card needs a seventh value.
Desk withParts(std::vector<std::int64_t> components, bool powered = false)
{
    Desk desk = Desk::starter();
    desk.components = std::move(components);
    desk.powered = powered;
    return desk;
}

// The tower is not const because painting can change what it keeps for the next frame. The context
// carries the wall clock for the fans, while the instant places the tower within a transition, so
// tests can move either one alone.
QImage draw(Tower& tower, const FrameContext& context = frame(kNow), Instant at = instant(0))
{
    QImage image = canvas(1, static_cast<int>(kSide), static_cast<int>(kSide));
    QPainter painter(&image);
    tower.paint(painter, QRectF(0, 0, kSide, kSide), context, at);
    painter.end();
    return image;
}

// With one update and no transition there is nothing to move from, so this is the settled look of
// a state. Other tests use it as the expected picture.
QImage drawState(const TowerState& state)
{
    Tower tower(art());
    tower.update(state, frame(kNow), instant(0));
    return draw(tower);
}

// Stays a null rectangle when no pixel counts, and that reads as empty. Uniting a null rectangle
// with a pixel gives just that pixel, so the first hit needs no special case.
QRect opaqueBounds(const QImage& image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Alpha 9 of 255 is the first to count, which keeps the faintest edge pixels from
            // widening the bounds.
            if (qAlpha(image.pixel(x, y)) > 8)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// Walks the size of the first image, so both must have the same size. With the default tolerance a
// result of 0 means that the pictures look alike, not that their bytes are equal; code that needs
// exact equality compares pixels itself.
int differingPixels(const QImage& a, const QImage& b, int tolerance = 3)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (!LayerPicture::near(a.pixelColor(x, y), b.pixelColor(x, y), tolerance))
                ++count;
        }
    }
    return count;
}

// ---- what a worked-on slot leaves out ----

struct HidingCase {
    // No value means that no slot is being worked on, and then nothing may be hidden.
    std::optional<Part> slot;
    std::vector<Part> hidden;
};

class TowerHiding : public testing::TestWithParam<HidingCase> {};

// Goes through all parts and not just the listed ones, so a row fails both when a listed part
// stays visible and when an unlisted one disappears. For the cpu slot, for example, the fan must
// be hidden while the card must not be.
TEST_P(TowerHiding, LeavesOutOnlyThePartsInFrontOfTheSlot)
{
    const HidingCase& row = GetParam();
    for (Part part : kAllParts) {
        const bool expected = std::ranges::find(row.hidden, part) != row.hidden.end();
        EXPECT_EQ(Tower::hides(part, row.slot), expected) << rawValue(part).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Slots, TowerHiding,
                         testing::Values(HidingCase{std::nullopt, {}}, HidingCase{Part::chassis, {}},
                                         HidingCase{Part::power, {}},
                                         HidingCase{Part::board, {Part::cpu, Part::memory, Part::ssd, Part::gpu, Part::fan}},
                                         HidingCase{Part::cpu, {Part::fan}}, HidingCase{Part::memory, {Part::fan}},
                                         HidingCase{Part::ssd, {Part::gpu, Part::fan}}, HidingCase{Part::gpu, {}},
                                         HidingCase{Part::fan, {}}));

// ---- which fans turn ----

struct FanCase {
    const char* name;
    std::optional<Part> slot;
    std::optional<Part> installed;
    bool cooler;
    bool card;
};

// Rows give the slot worked on, the part being seated, and whether the cooler's and the card's
// fans are then expected.
class TowerFans : public testing::TestWithParam<FanCase> {};

TEST_P(TowerFans, DrawsTheFansOfVisibleSettledParts)
{
    const FanCase& row = GetParam();
    // All eight parts are present and the power is on, so a missing fan can only come from the
    // slot or the part being seated.
    TowerState state = towerOf(withParts({0, 0, 0, 0, 0, 0, 0, 0}, true));
    state.slot = row.slot;
    state.installed = row.installed;
    EXPECT_EQ(Tower::coolerFans(state).has_value(), row.cooler);
    EXPECT_EQ(Tower::cardFans(state).has_value(), row.card);
}

// Fans vanish for different reasons. The cpu slot hides the cooler in front of it, the ssd slot
// hides cooler and card, and the fan and gpu slots hide nothing but are themselves the part worked
// on. A part still being seated has no turning fans either.
INSTANTIATE_TEST_SUITE_P(States, TowerFans,
                         testing::Values(FanCase{"idle", std::nullopt, std::nullopt, true, true},
                                         FanCase{"cpuSlot", Part::cpu, std::nullopt, false, true},
                                         FanCase{"ssdSlot", Part::ssd, std::nullopt, false, false},
                                         FanCase{"boardSlot", Part::board, std::nullopt, false, false},
                                         FanCase{"fanSlot", Part::fan, std::nullopt, false, true},
                                         FanCase{"gpuSlot", Part::gpu, std::nullopt, true, false},
                                         FanCase{"seatingGpu", std::nullopt, Part::gpu, true, false},
                                         FanCase{"seatingFan", std::nullopt, Part::fan, false, true}),
                         [](const testing::TestParamInfo<FanCase>& info) { return info.param.name; });

// Where a fan's hub lands in the square: the origin of its plane.
QPoint hub(ArtGeometry::Point units)
{
    // Art units become fractions of the tower square, and these are scaled to its 480 pixels. The
    // cast drops the fraction, which picks the pixel that contains the point: a fraction of 0.33
    // gives 158.4 and so pixel 158.
    const ArtGeometry::Point at = ArtGeometry::towerFraction(units);
    return {static_cast<int>(at.x * kSide), static_cast<int>(at.y * kSide)};
}

class CardFans : public testing::TestWithParam<int> {};

TEST_P(CardFans, CountOneToThreeByModel)
{
    const int model = GetParam();
    // Without a cooler model no cooler fan is drawn that could cover a card hub.
    const WorkingFans fans(0, std::nullopt, model);
    QImage image = canvas(1, static_cast<int>(kSide), static_cast<int>(kSide));
    QPainter painter(&image);
    fans.paint(painter, QRectF(0, 0, kSide, kSide), 0, 0);
    painter.end();
    // The count repeats every three models: 0 and 3 have one fan, 1 and 4 two, 2 and 5 three.
    const int expected = model % 3 + 1;
    for (int index = 0; index < 3; ++index) {
        // Comparing two booleans checks presence and absence at once. For model 4 the hubs 0 and 1
        // must be opaque, and hub 2 must not be.
        const QPoint at = hub(ArtGeometry::cardFan(index));
        // The hub's white dot is opaque; an absent fan leaves the canvas clear.
        EXPECT_EQ(qAlpha(image.pixel(at)) == 255, index < expected) << "fan " << index;
    }
    LayerPicture::save(image, QStringLiteral("fans-card%1").arg(model));
}

INSTANTIATE_TEST_SUITE_P(Models, CardFans, testing::Range(0, 6),
                         [](const testing::TestParamInfo<int>& info) { return "model" + std::to_string(info.param); });

TEST(WorkingFans, LiquidCoolerShowsAPumpLightInsteadOfAFan)
{
    // Just inside the fan's ring, where an air cooler is opaque and the pump only glows.
    const double radius = 0.96 * ArtGeometry::kFanRing * ArtGeometry::kCoolerFanScale;
    const ArtGeometry::Point centre = ArtGeometry::kCoolerFan;
    // Steps from the fan's centre along the x direction of its slanted plane, so the probe stays
    // on the drawn ellipse's inner rim. A plain horizontal step on the screen would leave that
    // plane.
    const QPoint probe = hub({centre.x + ArtGeometry::kXx * radius, centre.y + ArtGeometry::kXy * radius});
    for (int model : {0, 1, 2}) {
        const WorkingFans fans(0, model, std::nullopt);
        QImage image = canvas(1, static_cast<int>(kSide), static_cast<int>(kSide));
        QPainter painter(&image);
        fans.paint(painter, QRectF(0, 0, kSide, kSide), 0, 0);
        painter.end();
        const QColor colour = image.pixelColor(probe);
        if (model == ArtGeometry::kLiquidCooler) {
            // The pump's glow at the base level 0.2, in its pink.
            EXPECT_NEAR(colour.alphaF(), WorkingFans::kBaseGlow, 0.02);
            // The colour is rebuilt without its alpha, because strength was checked on the line
            // before and only the hue matters here.
            EXPECT_TRUE(LayerPicture::near(QColor(colour.red(), colour.green(), colour.blue()), WorkingFans::kPump, 6))
                << LayerPicture::describe(colour);
        } else {
            // An air cooler covers the probe completely, so even slight transparency fails.
            EXPECT_EQ(colour.alpha(), 255) << "model " << model;
        }
    }
}

TEST(WorkingFans, PowerLightSitsOnTheCaseInTheShellsAccent)
{
    for (int shell = 0; shell < 3; ++shell) {
        // Neither cooler nor card is given, so the light is seen without blades around it.
        const WorkingFans fans(shell, std::nullopt, std::nullopt);
        QImage image = canvas(1, static_cast<int>(kSide), static_cast<int>(kSide));
        QPainter painter(&image);
        fans.paint(painter, QRectF(0, 0, kSide, kSide), 0, 0);
        painter.end();
        // The white core at the light's centre, the accent glow around it.
        const ArtGeometry::Point light = ArtGeometry::kPowerLight;
        EXPECT_TRUE(LayerPicture::near(image.pixelColor(hub(light)), Qt::white, 2));
        // Halfway between the core's radius and the glow's radius lies outside the white core but
        // still inside the glow, where the accent shows unmixed.
        const double ring = (ArtGeometry::kPowerLightCore + ArtGeometry::kPowerLightGlow) / 2;
        const QColor glow = image.pixelColor(hub({light.x + ArtGeometry::kXx * ring, light.y + ArtGeometry::kXy * ring}));
        const QColor accent = WorkingFans::kShellColors[static_cast<std::size_t>(shell)].accent;
        // The light glows 0.2 above the base level: with a base of 0.2 that is an alpha of about
        // 0.4.
        EXPECT_NEAR(glow.alphaF(), WorkingFans::kBaseGlow + 0.2, 0.03);
        EXPECT_TRUE(LayerPicture::near(QColor(glow.red(), glow.green(), glow.blue()), accent, 6))
            << LayerPicture::describe(glow);
    }
}

// The boost is a function of the time since the last rise and lasts 1.18 s, from exactly 1 down to
// 0. Times are passed in, so the test runs through it without waiting.
TEST(WorkingFans, BoostStartsOnEachRiseAndFadesOnItsOwn)
{
    WorkingFans fans(0, 0, 0);
    EXPECT_EQ(fans.boost(kNow), 0) << "no boost before the first wish";
    fans.setBoosted(true, kNow);
    EXPECT_DOUBLE_EQ(fans.boost(kNow), 1);
    // 0.59 s is half of 1.18 s, and the boost is then at half strength.
    EXPECT_NEAR(fans.boost(kNow.addingSeconds(0.59)), 0.5, 1e-6);
    // Letting go does not cut the boost short.
    fans.setBoosted(false, kNow.addingSeconds(0.3));
    EXPECT_NEAR(fans.boost(kNow.addingSeconds(0.59)), 0.5, 1e-6);
    EXPECT_NEAR(fans.boost(kNow.addingSeconds(1.18)), 0, 1e-6);
    // Past the end the value is exactly 0 and does not go on below it.
    EXPECT_EQ(fans.boost(kNow.addingSeconds(1.2)), 0);
    // Holding the wish does not restart it; a new rise does.
    fans.setBoosted(true, kNow.addingSeconds(2));
    fans.setBoosted(true, kNow.addingSeconds(2.5));
    // This is 0.59 s after the rise at 2 s, hence one half again. Had the repeated wish at 2.5 s
    // restarted the boost, it would be just 0.09 s old here. The rise at 2 s counts because the
    // wish was dropped at 0.3 s.
    EXPECT_NEAR(fans.boost(kNow.addingSeconds(2.59)), 0.5, 1e-6);
    // Over a whole boost the blades gain one extra turn.
    EXPECT_NEAR(WorkingFans::bladeAngle(3, 1) - WorkingFans::bladeAngle(3, 0), -2 * ArtGeometry::kPi, 1e-9);
}

// Motion can be off in two ways: the context is not animated, or it is animated with its reduced
// flag set. Both must give the same picture 0.3 s later. The last check shows that 0.3 s does turn
// the blades visibly when motion is allowed, without which the zeros would prove nothing.
TEST(WorkingFans, StandStillWithoutMotion)
{
    const WorkingFans fans(0, 0, 0);
    const auto paintAt = [&](const FrameContext& context) {
        QImage image = canvas(1, static_cast<int>(kSide), static_cast<int>(kSide));
        QPainter painter(&image);
        fans.paint(painter, QRectF(0, 0, kSide, kSide), context);
        return image;
    };
    const QImage first = paintAt(frame(kNow, Animated::No));
    EXPECT_EQ(differingPixels(first, paintAt(frame(kNow.addingSeconds(0.3), Animated::No))), 0);
    EXPECT_EQ(differingPixels(first, paintAt(frame(kNow.addingSeconds(0.3), Animated::Yes, true))), 0);
    EXPECT_GT(differingPixels(paintAt(frame(kNow, Animated::Yes)), paintAt(frame(kNow.addingSeconds(0.3), Animated::Yes))),
              100);
}

// ---- the tower ----

TEST(Tower, WithoutAChassisDrawsNothing)
{
    // An empty list lacks even the chassis, and the power is off as well.
    const QImage image = drawState(towerOf(withParts({})));
    EXPECT_TRUE(opaqueBounds(image).isEmpty());
}

// LayerImage works out the frame of the same art in a square of the same size, which gives the
// expected place independently of Tower. A few pixels of slack allow for soft edges and for
// whole-pixel bounds.
TEST(Tower, CaseAloneIsItsArtAtItsAnchor)
{
    const QImage image = drawState(towerOf(withParts({1})));
    const std::optional<QRectF> anchor =
        LayerImage(artName(Part::chassis, 1), QSizeF(kSide, kSide), art().anchors(), art().sprites()).frame();
    ASSERT_TRUE(anchor);
    const QRect bounds = opaqueBounds(image);
    EXPECT_NEAR(bounds.center().x(), anchor->center().x(), 3);
    EXPECT_NEAR(bounds.center().y(), anchor->center().y(), 3);
    EXPECT_NEAR(bounds.width(), anchor->width(), 4);
}

// Equal centres together with the width ratio show that the case shrinks about its own middle and
// does not slide toward a corner.
TEST(Tower, SeatingCaseIsDrawnSmaller)
{
    TowerState seating = towerOf(withParts({0}));
    seating.installed = Part::chassis;
    const QRect small = opaqueBounds(drawState(seating));
    const QRect full = opaqueBounds(drawState(towerOf(withParts({0}))));
    EXPECT_NEAR(double(small.width()) / full.width(), Tower::kSeatingScale, 0.01);
    EXPECT_NEAR(small.center().x(), full.center().x(), 2);
    EXPECT_NEAR(small.center().y(), full.center().y(), 2);
}

// Both desks share case, power supply and board, models 0, 1 and 2. The five further parts of the
// first desk must leave no trace while the board is worked on.
TEST(Tower, BoardSlotShowsOnlyCasePowerAndBoard)
{
    TowerState worked = towerOf(withParts({0, 1, 2, 3, 4, 5, 3, 1}));
    worked.slot = Part::board;
    TowerState early = towerOf(withParts({0, 1, 2}));
    early.slot = Part::board;
    const QImage image = drawState(worked);
    EXPECT_EQ(differingPixels(image, drawState(early)), 0);
    LayerPicture::save(image, QStringLiteral("tower-board-slot"));
}

struct OutlineCase {
    const char* name;
    Part slot;
    bool dropping;
    // No value means that the slot gets no outline at all.
    std::optional<QColor> colour;
};

class SocketOutlines : public testing::TestWithParam<OutlineCase> {};

TEST_P(SocketOutlines, DashTheWorkedOnSocket)
{
    const OutlineCase& row = GetParam();
    // The desk holds nothing but a case, so working on the slot hides no part, and any difference
    // from the plain picture is the outline itself.
    TowerState state = towerOf(withParts({0}));
    state.slot = row.slot;
    state.dropping = row.dropping;
    const QImage outlined = drawState(state);
    const QImage plain = drawState(towerOf(withParts({0})));
    // Along the socket's top edge, at least one dash shows in the outline's colour.
    const QPainterPath path = SocketOutline{row.slot}.path(QRectF(0, 0, kSide, kSide));
    const QRectF box = path.boundingRect();
    int matches = 0;
    int changed = 0;
    // Stays 12 pixels away from both ends of the socket, where the corners and side edges would
    // mix into the top edge.
    for (int x = static_cast<int>(box.left() + 12); x < static_cast<int>(box.right() - 12); ++x) {
        const double t = x;
        const ArtGeometry::Edges& edges = ArtGeometry::kSockets[static_cast<std::size_t>(buildPosition(row.slot))];
        // The top edge is slanted: its height at the square's left border is a fraction of the
        // side, and the shear adds to it for each pixel to the right. Here x counts from the
        // square's border, not from the socket.
        const int y = static_cast<int>(std::lround(edges.top * kSide + ArtGeometry::kSocketShear * t));
        if (outlined.pixel(x, y) != plain.pixel(x, y))
            ++changed;
        // Dashes leave gaps and their edges are blended, so matches are counted along the whole
        // edge instead of being expected at each pixel.
        if (row.colour && LayerPicture::near(outlined.pixelColor(x, y), *row.colour, 10))
            ++matches;
    }
    if (!row.colour) {
        // Changed pixels are counted without tolerance, so even a faint line would fail here.
        EXPECT_EQ(changed, 0);
        return;
    }
    EXPECT_GT(matches, 3);
    LayerPicture::save(outlined, QStringLiteral("tower-outline-%1").arg(QLatin1String(row.name)));
}

INSTANTIATE_TEST_SUITE_P(Slots, SocketOutlines,
                         testing::Values(OutlineCase{"gpu", Part::gpu, false, Tower::kOutlineColor},
                                         OutlineCase{"gpuDropping", Part::gpu, true, Tower::kDroppingOutlineColor},
                                         OutlineCase{"memory", Part::memory, false, Tower::kOutlineColor},
                                         OutlineCase{"chassis", Part::chassis, false, std::nullopt}),
                         [](const testing::TestParamInfo<OutlineCase>& info) { return info.param.name; });

// The transition handed to update carries the part from its raised place to its seat. Four moments
// are checked: the start equals the raised picture, 0.06 s later it matches neither end, and 2 s
// after the start the tower is at rest and equals the settled one.
TEST(Tower, SeatedPartSettlesWithTheCarriedSpring)
{
    const Desk desk = withParts({0, 0, 0, 0, 0, 0, 2});
    const FrameContext moving = frame(kNow, Animated::Yes);
    TowerState raised = towerOf(desk);
    raised.installed = Part::gpu;
    const QImage up = drawState(raised);
    const QImage down = drawState(towerOf(desk));
    // Makes sure that the two ends differ clearly, since the comparisons with them below would
    // otherwise say little.
    ASSERT_GT(differingPixels(up, down), 100) << "a part being seated is drawn raised";

    Tower tower(art());
    tower.update(raised, moving, instant(0));
    tower.update(towerOf(desk), moving, instant(1), Transition::spring(0.31, 0.6));
    EXPECT_EQ(differingPixels(draw(tower, moving, instant(1)), up), 0) << "the spring starts where the part was";
    const QImage halfway = draw(tower, moving, instant(1.06));
    EXPECT_GT(differingPixels(halfway, up), 100);
    EXPECT_GT(differingPixels(halfway, down), 100);
    EXPECT_TRUE(tower.isMoving(instant(1.06)));
    EXPECT_FALSE(tower.isMoving(instant(3)));
    EXPECT_EQ(differingPixels(draw(tower, moving, instant(3)), down), 0);
}

// The same change and the same spring as with motion, but a reduced context makes update drop the
// spring: at the very instant of the change the tower is at rest and already shows the end state.
TEST(Tower, WithoutMotionChangesAreImmediate)
{
    const Desk desk = withParts({0, 0, 0, 0, 0, 0, 2});
    TowerState raised = towerOf(desk);
    raised.installed = Part::gpu;
    Tower tower(art());
    const FrameContext reduced = frame(kNow, Animated::Yes, true);
    tower.update(raised, reduced, instant(0));
    tower.update(towerOf(desk), reduced, instant(1), Transition::spring(0.31, 0.6));
    EXPECT_FALSE(tower.isMoving(instant(1)));
    EXPECT_EQ(differingPixels(draw(tower, reduced, instant(1)), drawState(towerOf(desk))), 0);
}

// A settled tower keeps its drawn case between frames; whatever state it is handed next, it
// must draw that state, not the one it kept.
struct RedrawCase {
    const char* name;
    TowerState next;
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay beside the
// struct. Failure messages then show the row's name instead of the raw contents of a whole state.
void PrintTo(const RedrawCase& row, std::ostream* out)
{
    *out << row.name;
}

class TowerRedraw : public testing::TestWithParam<RedrawCase> {};

// The first picture is drawn twice, so the second can come from what the tower kept. After the
// update the picture must both differ from the old one and equal that of a fresh tower; the first
// check alone would accept a mixture of old and new.
TEST_P(TowerRedraw, DrawsTheNewStateAfterDrawingTheOld)
{
    Tower tower(art());
    tower.update(towerOf(withParts({0, 0, 0, 0, 0, 0, 0})), frame(kNow), instant(0));
    const QImage before = draw(tower);
    EXPECT_EQ(differingPixels(draw(tower), before), 0);
    tower.update(GetParam().next, frame(kNow), instant(1));
    const QImage after = draw(tower, frame(kNow), instant(1));
    EXPECT_GT(differingPixels(after, before), 0);
    EXPECT_EQ(differingPixels(after, drawState(GetParam().next)), 0);
}

// Has the same parts as the tower's first state in the redraw test, so the slot is the one thing
// that changes.
TowerState working(Part slot)
{
    TowerState state = towerOf(withParts({0, 0, 0, 0, 0, 0, 0}));
    state.slot = slot;
    return state;
}

// Each next state must look different from seven parts of model 0, or the check for a changed
// picture fails. The rows change a part in front, the number of parts, the slot and the case
// itself.
INSTANTIATE_TEST_SUITE_P(
    States, TowerRedraw,
    testing::Values(RedrawCase{"anotherGraphicsCard", towerOf(withParts({0, 0, 0, 0, 0, 0, 2}))},
                    RedrawCase{"fewerParts", towerOf(withParts({0, 0, 0}))},
                    RedrawCase{"aSlotWorkedOn", working(Part::memory)},
                    RedrawCase{"anotherCase", towerOf(withParts({1, 0, 0, 0, 0, 0, 0}))}),
    [](const testing::TestParamInfo<RedrawCase>& info) { return std::string(info.param.name); });

// Where the tower says it hides what lies beneath it, its drawing is the same over
// anything, half a point round included: over a clear canvas and over a loud one, at any
// pixel scale and in any room's light, the fans' glows and all. That is what lets a desk
// leave undrawn whatever lies there beneath the tower.
struct CoverCase {
    const char* name;
    Desk desk;
    double scale;
    Mood mood;
    QRectF square;
};

void PrintTo(const CoverCase& row, std::ostream* out)
{
    *out << row.name;
}

// Rows vary the scale and the square's offset because rounding to device pixels is where an opaque
// area could come out too large. At scale 1.5 the corner (2.25, 4.75) falls on pixel (3.375,
// 7.125), off the grid in both directions.
class TowerCover : public testing::TestWithParam<CoverCase> {};

TEST_P(TowerCover, DrawsTheSameOverAnythingWhereItIsOpaque)
{
    const CoverCase& row = GetParam();
    const Tint tint = Tint::forMood(row.mood);
    Tower tower(art());
    tower.update(towerOf(row.desk), frame(kNow, Animated::Yes), instant(0));
    // Nothing is hidden before the tower is drawn.
    EXPECT_TRUE(tower.opaqueArea(row.square, row.scale, tint).isEmpty());
    // One point more than the square's far edge, rounded up, leaves room for the half point round
    // the area: 3.5 + 160 + 1 is 164.5, so the canvas is 165 points wide.
    const int side = static_cast<int>(std::ceil(row.square.right() + 1));
    // Both pictures use the same clock time and instant, so the fans stand at the same angle and
    // only the background can make a difference.
    const auto drawnOver = [&](const QColor& under) {
        QImage image = canvas(row.scale, side, side);
        image.fill(under);
        QPainter painter(&image);
        tower.paint(painter, row.square, frame(kNow.addingSeconds(0.3), Animated::Yes), instant(0), tint);
        return image;
    };
    const QImage clear = drawnOver(Qt::transparent);
    // Asked after the first painting, as the tower reports no area before it, and with the same
    // square, scale and tint.
    const QRegion opaque = tower.opaqueArea(row.square, row.scale, tint);
    ASSERT_FALSE(opaque.isEmpty());
    // The fans turn over it.
    bool fanOver = false;
    // Without a fan over the opaque area the comparison would not cover the moving glows, so the
    // rows need powered desks.
    for (const QRectF& area : tower.fanAreas(row.square, row.scale, tint))
        fanOver = fanOver || opaque.intersects(area.toAlignedRect());
    EXPECT_TRUE(fanOver);
    const QImage loud = drawnOver(QColor(0xFF, 0x00, 0xFF));
    QRegion shows;
    for (const QRect& rect : opaque) {
        // Turns the area, widened by half a point, into device pixels, rounded outward and kept
        // inside the image. QRect's right is its last column, hence 1.5 and not 0.5 on that side.
        // Columns 10 to 29 at scale 2 give 19 up to but not including 61.
        const int left = std::max(0, static_cast<int>(std::floor((rect.left() - 0.5) * row.scale)));
        const int top = std::max(0, static_cast<int>(std::floor((rect.top() - 0.5) * row.scale)));
        const int right = std::min(clear.width(), static_cast<int>(std::ceil((rect.right() + 1.5) * row.scale)));
        const int bottom = std::min(clear.height(), static_cast<int>(std::ceil((rect.bottom() + 1.5) * row.scale)));
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                // Compared exactly: a single step in one channel already means that the background
                // shines through.
                if (clear.pixel(x, y) != loud.pixel(x, y))
                    shows += QRect(x, y, 1, 1);
            }
        }
    }
    EXPECT_TRUE(shows.isEmpty()) << "what lies beneath shows around " << shows.boundingRect().x() << ","
                                 << shows.boundingRect().y();
}

INSTANTIATE_TEST_SUITE_P(
    Towers, TowerCover,
    testing::Values(CoverCase{"starter", withParts(Desk::starter().components, true), 1, Mood::day,
                              QRectF(0, 0, 200, 200)},
                    CoverCase{"strongestAtNightDoubled", withParts({2, 2, 2, 5, 5, 5, 5, 2}, true), 2, Mood::night,
                              QRectF(3.5, 1.5, 160, 160)},
                    CoverCase{"liquidCooledAtSunsetOffTheGrid",
                              withParts({1, 1, 1, 1, ArtGeometry::kLiquidCooler, 3, 1, 1}, true), 1.5, Mood::sunset,
                              QRectF(2.25, 4.75, 150, 150)}),
    [](const testing::TestParamInfo<CoverCase>& info) { return std::string(info.param.name); });

// The opaque area belongs to the last painting and holds for just its square, scale and tint. A
// change of state drops it at once, before anything is painted again, and painting in mid-movement
// does not bring it back. A caller therefore has to ask anew after each update and painting.
TEST(Tower, HidesNothingWhileItMovesOrOnceItChanges)
{
    const QRectF square(0, 0, 200, 200);
    Tower tower(art());
    tower.update(towerOf(withParts(Desk::starter().components, true)), frame(kNow, Animated::Yes), instant(0));
    (void)draw(tower, frame(kNow, Animated::Yes), instant(0));
    // The drawing before used the 480 square. Painting again in the 200 square makes that one the
    // place the tower can answer for.
    QImage image = canvas(1, 200, 200);
    {
        QPainter painter(&image);
        tower.paint(painter, square, frame(kNow, Animated::Yes), instant(0));
    }
    ASSERT_FALSE(tower.opaqueArea(square, 1, {}).isEmpty());
    // Drawn in another place, or at another scale, it tells nothing of where it was.
    EXPECT_TRUE(tower.opaqueArea(square.translated(10, 0), 1, {}).isEmpty());
    // The picture was painted at scale 1, so nothing is known about pixels at scale 2.
    EXPECT_TRUE(tower.opaqueArea(square, 2, {}).isEmpty());
    // A new case seats with a spring: while it moves, nothing is hidden, drawn or not.
    tower.update(towerOf(withParts({1, 0, 0, 0, 0, 0, 0}, true)), frame(kNow, Animated::Yes), instant(1),
                 Transition::spring(0.4, 0.8));
    EXPECT_TRUE(tower.opaqueArea(square, 1, {}).isEmpty());
    {
        QPainter painter(&image);
        tower.paint(painter, square, frame(kNow, Animated::Yes), instant(1.05));
    }
    // Confirms that the spring is still running at 1.05, so the empty area below comes from a
    // moving tower and not from one at rest.
    ASSERT_TRUE(tower.isMoving(instant(1.05)));
    EXPECT_TRUE(tower.opaqueArea(square, 1, {}).isEmpty());
}

// A running build of each shell, and the drive's slot being worked on, also for a person to
// look at: every part sits inside its case, and working on a slot leaves out only what
// stands in front of it.
TEST(Tower, PicturesOfTheBuild)
{
    const Desk full = withParts({2, 2, 2, 5, 5, 5, 5, 0}, true);
    for (int shell = 0; shell < 3; ++shell) {
        Desk desk = full;
        // Cooler and card take the shell's number too, so the three pictures also show three
        // models of each; with shell 2 the card has three fans.
        desk.components[0] = shell;
        desk.components[static_cast<std::size_t>(buildPosition(Part::fan))] = shell;
        desk.components[static_cast<std::size_t>(buildPosition(Part::gpu))] = shell;
        const QImage image = drawState(towerOf(desk));
        const QImage caseAlone = drawState(towerOf(withParts({shell}, true)));
        const std::optional<QRectF> anchor =
            LayerImage(artName(Part::chassis, shell), QSizeF(kSide, kSide), art().anchors(), art().sprites()).frame();
        ASSERT_TRUE(anchor);
        const QRect bounds = opaqueBounds(image);
        // The bounds are trimmed by 3 pixels on each side, and an intersection equal to the
        // trimmed rectangle means that it lies fully within the case. A build ending 2 pixels past
        // the case passes, one ending 4 pixels past it fails.
        EXPECT_TRUE(QRectF(bounds).adjusted(3, 3, -3, -3).intersected(*anchor) == QRectF(bounds).adjusted(3, 3, -3, -3))
            << "shell " << shell << ": the build reaches outside its case";
        // One hundredth of the square is 2304 pixels, far more than stray edge differences would
        // add up to.
        EXPECT_GT(differingPixels(image, caseAlone), kSide * kSide / 100) << "shell " << shell << ": no parts drawn";
        LayerPicture::save(image, QStringLiteral("tower-running-%1").arg(shell));
    }
    // The graphics card stands in front of the drive's slot: working on that slot, the
    // desk with its card looks like the desk without it.
    ASSERT_TRUE(Tower::hides(Part::gpu, Part::ssd));
    // The two desks differ just in the seventh value, the card.
    TowerState slot = towerOf(withParts({0, 0, 0, 1, 1, 1, 1}));
    slot.slot = Part::ssd;
    const QImage working = drawState(slot);
    TowerState withoutCard = towerOf(withParts({0, 0, 0, 1, 1, 1}));
    withoutCard.slot = Part::ssd;
    EXPECT_EQ(differingPixels(working, drawState(withoutCard)), 0);
    // The same pair of desks without a slot must differ, which shows that the match above comes
    // from the slot and not from a card that is never visible.
    EXPECT_GT(differingPixels(drawState(towerOf(withParts({0, 0, 0, 1, 1, 1, 1}))),
                              drawState(towerOf(withParts({0, 0, 0, 1, 1, 1})))),
              0)
        << "away from the slot the card shows";
    LayerPicture::save(working, QStringLiteral("tower-ssd-slot"));
}

} // namespace
