/*
 * Draws desks into images and compares the pixels. A Desk is wrapped in a DeskSceneState and
 * handed to a DeskScene by update, after which live paints a frame; still paints the same state
 * without a scene and serves as the reference. Two clocks run side by side: the date in the
 * FrameContext picks the frames of fans, lights, steam and monitor, and the Instant drives
 * transitions. The later tests keep one frame, ask the scene which region changes by the next
 * date, redraw just that, and expect exactly the frame drawn whole.
 */
#include "scene/DeskScene.h"

#include "DeskScenePictures.h"
#include "LayerPicture.h"
#include "scene/Ambience.h"
#include "scene/ArtGeometry.h"
#include "scene/ContactShadow.h"
#include "scene/KeptCanvas.h"
#include "scene/LayerImage.h"
#include "scene/MonitorFace.h"
#include "scene/PixelGrid.h"
#include "scene/ResourceBundle.h"
#include "scene/ResourceNames.h"
#include "scene/ScreenPixels.h"
#include "scene/Sprite.h"
#include "scene/Tint.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <functional>
#include <string>

using namespace DeskScenePictures;

namespace {

constexpr double kW = kStageWidth;
constexpr double kH = kStageHeight;

// How many pixels of two images of one size differ by more than the tolerance.
int differingPixels(const QImage& a, const QImage& b, int tolerance = 3)
{
    // Pixels of b are read at a's coordinates, so the images must have one size. The default
    // tolerance forgives small rounding differences between two ways of drawing; callers that need
    // identical pixels pass 0.
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (!LayerPicture::near(a.pixelColor(x, y), b.pixelColor(x, y), tolerance))
                ++count;
        }
    }
    return count;
}

// The rectangle of pixels in which two images differ; empty when they agree.
QRect differingBounds(const QImage& a, const QImage& b, int tolerance = 3)
{
    // Starts as a null rectangle, which Qt's union ignores, so the first differing pixel sets the
    // bounds and later ones widen them. The result is one bounding rectangle: two changes in
    // opposite corners also take in the unchanged pixels between them.
    QRect bounds;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (!LayerPicture::near(a.pixelColor(x, y), b.pixelColor(x, y), tolerance))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

DeskSceneState stateOf(const Desk& desk)
{
    // Everything but the desk keeps its default, so a test sets touching, typing, reading and the
    // like itself when it needs them.
    DeskSceneState state;
    state.desk = desk;
    return state;
}

// ---- pictures for a person to look at ----

struct PictureCase {
    // Used both as the picture's file name and, with its hyphens replaced, as the test's name.
    std::string name;
    Desk desk;
    Animated animated;
    double scale;
};

std::vector<PictureCase> pictureCases()
{
    std::vector<PictureCase> cases;
    for (Mood mood : kAllMoods) {
        Desk desk = Desk::starter();
        desk.mood = mood;
        const std::string moodName = mood == Mood::day ? "day" : mood == Mood::sunset ? "sunset" : "night";
        cases.push_back({"starter-" + moodName + "-still", desk, Animated::No, 2});
        cases.push_back({"starter-" + moodName + "-moving", desk, Animated::Yes, 2});
    }
    cases.push_back({"decorated-still", decorated(), Animated::No, 2});
    cases.push_back({"decorated-moving", decorated(), Animated::Yes, 2});
    cases.push_back({"decorated-scale1", decorated(), Animated::Yes, 1});
    // The dial clock shows the focus timer's arc when no desk timer stands on the desk.
    Desk dial = Desk::starter();
    // Variant 1 is the dial. The session ends 900 seconds after kNow, so a quarter of an hour is
    // left on it at the moment drawn.
    dial.setChoice(1, Decor::clock);
    dial.setChoice(std::nullopt, Decor::timer);
    FocusSession session;
    session.end = kNow.addingSeconds(900);
    dial.setFocus(session);
    cases.push_back({"dial-clock", dial, Animated::No, 2});
    return cases;
}

class DeskPicture : public testing::TestWithParam<PictureCase> {};

// The expected colour comes straight from ScreenPixels, by the time MonitorFace gives for this
// context, and is looked up in the drawn stage by mapping the cell's centre through the glass's
// plane. A shift of the glass, a wrong frame of the monitor or a tint laid over the screen would
// each show as a different colour.
TEST_P(DeskPicture, ShowsTheRoomAndTheMonitorPicture)
{
    const PictureCase& picture = GetParam();
    DeskScene scene(art());
    const FrameContext context = frame(kNow, picture.animated);
    scene.update(stateOf(picture.desk), context, instant(0));
    const QImage image = live(scene, context, instant(0), picture.scale);
    LayerPicture::save(image, QStringLiteral("desk-%1").arg(QString::fromStdString(picture.name)));

    // The room fills the middle of the stage.
    EXPECT_EQ(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255);
    // The glass's centre shows the picture's middle pixel.
    const std::optional<MonitorScene> shown = picture.desk.shownScene();
    ASSERT_TRUE(shown);
    const double time = MonitorFace(*shown, context.motion()).time(context);
    // The plane's origin is the middle of the glass, 3.49 by 2.067 units cut into 84 columns and
    // 48 rows. The centre of column 42 lies at 42.5 * 3.49 / 84 - 1.745 = 0.021, and that of row
    // 24 at 24.5 * 2.067 / 48 - 1.0335 = 0.022. Aiming at a centre rather than a cell's edge keeps
    // rounding from reading a neighbour.
    const ScreenPixels::Frame pixels = ScreenPixels::paint(*shown, time);
    const QPointF glass = MonitorFace::screenPlane(QSizeF(kW, kH)).map(QPointF(0.5 * 3.49 / 84 - 1.745 + 42 * 3.49 / 84,
                                                                              0.5 * 2.067 / 48 - 1.0335 + 24 * 2.067 / 48));
    // Pixels lie row after row, so with 84 columns this reads index 24 * 84 + 42 = 2058. The alpha
    // byte is forced to full, since the comparison is with an opaque colour on the stage.
    const QRgb expected = 0xFF000000u | pixels[24 * ScreenPixels::kWidth + 42];
    const QColor actual = image.pixelColor(static_cast<int>(glass.x() * picture.scale), static_cast<int>(glass.y() * picture.scale));
    EXPECT_TRUE(LayerPicture::near(actual, QColor::fromRgb(expected), 2))
        << LayerPicture::describe(actual) << " instead of " << LayerPicture::describe(QColor::fromRgb(expected));
}

INSTANTIATE_TEST_SUITE_P(Desks, DeskPicture, testing::ValuesIn(pictureCases()),
                         [](const testing::TestParamInfo<PictureCase>& info) {
                             // GoogleTest accepts letters, digits and underscores in a parameter's
                             // name, so the hyphens meant for the file name must go.
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// ---- what the scene leaves out ----

Desk only(std::initializer_list<std::pair<Decor, int>> decor, Mood mood = Mood::day)
{
    // Begins with the bare desk, which is unpowered and has no parts. A test that needs a running
    // computer or a lit monitor must set the power itself.
    Desk desk = bare(mood);
    for (const auto& [slot, variant] : decor)
        desk.setChoice(variant, slot);
    return desk;
}

QRect towerArea(double scale)
{
    const QRectF square = DeskScene::towerSquare(QSizeF(kW, kH));
    // Rounds outwards to whole pixels, so the rectangle covers the square even where its edges
    // fall inside a pixel.
    return QRectF(square.topLeft() * scale, square.size() * scale).toAlignedRect();
}

TEST(DeskScene, EmptyDeskIsTheRoomAlone)
{
    // At scale 2 the image has 1080 by 972 pixels, 1,049,760 in all, so fewer than 5,248 of them
    // may differ by more than 6. The sunset room is drawn from the art named base1.
    const QImage image = still(stateOf(bare(Mood::sunset)), 2);
    QImage room = canvas(2);
    {
        // The braces end the painter before the image is compared; a painter still active on it
        // could hold drawing back.
        QPainter painter(&room);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(0, 0, kW, kH), art().sprites().image(QStringLiteral("base1")));
    }
    // Resampled by another route, the room differs only in rounding.
    EXPECT_LT(differingPixels(image, room, 6), image.width() * image.height() / 200);
}

TEST(DeskScene, ChassisStandsInTheTowerSquare)
{
    Desk desk = bare();
    // One part alone, the case, so whatever differs from the bare desk is the case or its shadow.
    desk.components = {1};
    const QImage image = still(stateOf(desk), 2);
    const QRect changed = differingBounds(image, still(stateOf(bare()), 2));
    const QRect square = towerArea(2);
    // The case and its contact shadow, nothing outside the square and the shadow's blur.
    const int blur = static_cast<int>(3 * ContactShadow::kWideSoftRadius * kW / ArtGeometry::kSceneUnits * 2);
    // The margin is three times the shadow's wide soft radius, converted from scene units to
    // points by kW / kSceneUnits and doubled for the image's scale of 2.
    EXPECT_TRUE(square.adjusted(-blur, -blur, blur, blur).contains(changed))
        << changed.x() << "," << changed.y() << " " << changed.width() << "x" << changed.height();
    // Being inside the square is not enough, as a speck would be too: the case must also fill more
    // than half of the square's width.
    EXPECT_GT(changed.width(), square.width() / 2);
}

TEST(DeskScene, DecorWithoutAChassisHasNoTower)
{
    Desk decorOnly = Desk::starter();
    decorOnly.components.clear();
    decorOnly.powered = false;
    // The wallpaper alone would cover the whole wall behind a tower.
    decorOnly.setChoice(std::nullopt, Decor::paper);
    // Takes the decorated desk's mood, so that the room, the tower and the decor pictures share
    // one background and differences come from the objects alone.
    Desk caseOnly = bare(decorOnly.mood);
    caseOnly.components = {0};
    const QImage room = still(stateOf(bare(decorOnly.mood)));
    const QImage tower = still(stateOf(caseOnly));
    const QImage decor = still(stateOf(decorOnly));
    // Where a tower would stand, the decor covers little; the rest shows the room.
    int towerPixels = 0;
    int covered = 0;
    for (int y = 0; y < room.height(); ++y) {
        for (int x = 0; x < room.width(); ++x) {
            if (LayerPicture::near(tower.pixelColor(x, y), room.pixelColor(x, y), 3))
                continue;
            // A pixel counts as tower where the case alone changes the room. Of these, the ones
            // that the decor alone changes are counted as covered. Nearly all of them would be
            // covered if a case were drawn for a desk without one.
            ++towerPixels;
            if (!LayerPicture::near(decor.pixelColor(x, y), room.pixelColor(x, y), 3))
                ++covered;
        }
    }
    // Keeps the next check from passing on nothing: with no tower pixels found there would be
    // nothing to compare. The stage has 540 * 486 = 262,440 pixels.
    ASSERT_GT(towerPixels, 10000);
    EXPECT_LT(covered, towerPixels / 2);
}

TEST(DeskScene, TowerTakesTheRoomsLight)
{
    Desk desk = bare();
    desk.components = {0};
    // A point on the case, 30 points right of the square's centre and 40 above it. The drawings
    // are at scale 1, so the point is also the pixel to read.
    const QPoint probe = towerArea(1).center() + QPoint(30, -40);
    const QColor day = still(stateOf(desk)).pixelColor(probe);
    for (Mood mood : {Mood::sunset, Mood::night}) {
        desk.mood = mood;
        const QColor lit = still(stateOf(desk)).pixelColor(probe);
        // The day picture is the untinted reference: applying the mood's tint to its colour must
        // give the colour drawn under that mood at the same pixel.
        const QColor expected = Tint::forMood(mood).apply(day);
        EXPECT_TRUE(LayerPicture::near(lit, expected, 3))
            << LayerPicture::describe(lit) << " instead of " << LayerPicture::describe(expected);
    }
}

TEST(DeskScene, DroppingFadesTheTower)
{
    Desk desk = bare();
    desk.components = {0};
    DeskSceneState dropping = stateOf(desk);
    dropping.dropping = true;
    const QPoint probe = towerArea(1).center() + QPoint(30, -40);
    const QColor tower = still(stateOf(desk)).pixelColor(probe);
    const QColor room = still(stateOf(bare())).pixelColor(probe);
    const QColor faded = still(dropping).pixelColor(probe);
    // Ordinary blending of one channel, the tower's share plus the room's, rounded to the nearest
    // integer. With an opacity of 0.5, say, a tower value of 200 over a room value of 100 would
    // give 150.
    const auto mix = [](int a, int b) { return static_cast<int>(std::lround(DeskScene::kDroppingOpacity * a + (1 - DeskScene::kDroppingOpacity) * b)); };
    EXPECT_TRUE(LayerPicture::near(faded, QColor(mix(tower.red(), room.red()), mix(tower.green(), room.green()),
                                                 mix(tower.blue(), room.blue())),
                                   3))
        << LayerPicture::describe(faded);
}

// ---- the monitor ----

// The scene point at the centre of picture pixel (column, row) on the glass.
QPoint glassPixel(int column, int row, double scale)
{
    // Adding 0.5 aims at the cell's centre. The plane maps to points on the stage, which the scale
    // then turns into pixels. The cast drops the fraction, which names the pixel holding the point
    // because stage coordinates are not negative.
    const ArtGeometry::Rect glass = ArtGeometry::kScreenGlass;
    const QPointF plane(glass.x + (column + 0.5) * glass.width / ScreenPixels::kWidth,
                        glass.y + (row + 0.5) * glass.height / ScreenPixels::kHeight);
    const QPointF at = MonitorFace::screenPlane(QSizeF(kW, kH)).map(plane) * scale;
    return {static_cast<int>(at.x()), static_cast<int>(at.y())};
}

QColor framePixel(const ScreenPixels::Frame& frame, int column, int row)
{
    // Indexes the frame row by row and fills in the alpha byte, so that the colour compares as
    // opaque.
    return QColor::fromRgb(0xFF000000u | frame[static_cast<std::size_t>(row * ScreenPixels::kWidth + column)]);
}

struct MonitorCase {
    const char* name;
    Desk desk;
    // The scene expected on the glass, or none where the glass must look as it does without power.
    std::optional<MonitorScene> shown;
};

// No choice leaves the picture to the desk, "off" turns the screen off, and another string names a
// scene. The default parts are the weakest build, which limits the scenes within reach; the orbit
// row passes stronger ones for that reason.
Desk monitorDesk(bool powered, std::optional<QString> choice, std::vector<std::int64_t> parts = {0, 0, 0, 0, 0, 0, 0, 0})
{
    Desk desk = only({{Decor::screen, 0}});
    desk.components = std::move(parts);
    desk.powered = powered;
    desk.displayChoice = std::move(choice);
    return desk;
}

class MonitorPicture : public testing::TestWithParam<MonitorCase> {};

TEST_P(MonitorPicture, FillsTheGlassOnlyWhenOn)
{
    const MonitorCase& row = GetParam();
    const QImage image = still(stateOf(row.desk), 2);
    // The reference for a dark glass: the same desk without power. Rows that expect no scene must
    // match its middle pixel exactly and stop there, since there is no picture to compare.
    const QImage dark = still(stateOf(monitorDesk(false, std::nullopt)), 2);
    if (!row.shown) {
        EXPECT_EQ(image.pixel(glassPixel(42, 24, 2)), dark.pixel(glassPixel(42, 24, 2)));
        return;
    }
    // The expected frame is the one at time 0, because a still drawing does not run the monitor's
    // animation.
    const ScreenPixels::Frame frame = ScreenPixels::paint(*row.shown, 0);
    // The corners and the middle of the picture land on their cells of the glass.
    for (const QPoint cell : {QPoint(0, 0), QPoint(83, 0), QPoint(0, 47), QPoint(83, 47), QPoint(42, 24)}) {
        const QColor actual = image.pixelColor(glassPixel(cell.x(), cell.y(), 2));
        EXPECT_TRUE(LayerPicture::near(actual, framePixel(frame, cell.x(), cell.y()), 1))
            << "cell " << cell.x() << "," << cell.y() << " is " << LayerPicture::describe(actual);
    }
    // The power light glows green at its centre.
    const QPointF light = MonitorFace::lightPlane(QSizeF(kW, kH)).map(QPointF(0, 0)) * 2;
    // The light's own plane has its origin at the light's centre. The mapped point was doubled to
    // match the image's scale.
    EXPECT_TRUE(LayerPicture::near(image.pixelColor(light.toPoint()), MonitorFace::kPowerLight, 2));
    LayerPicture::save(image, QStringLiteral("monitor-%1").arg(QLatin1String(row.name)));
}

INSTANTIATE_TEST_SUITE_P(
    Choices, MonitorPicture,
    testing::Values(MonitorCase{"unpowered", monitorDesk(false, std::nullopt), std::nullopt},
                    MonitorCase{"off", monitorDesk(true, QStringLiteral("off")), std::nullopt},
                    MonitorCase{"automatic", monitorDesk(true, std::nullopt), MonitorScene::meadow},
                    MonitorCase{"sunset", monitorDesk(true, QStringLiteral("sunset")), MonitorScene::sunset},
                    // The weakest build no longer reaches the skyline: the meadow stands in.
                    MonitorCase{"lockedSkyline", monitorDesk(true, QStringLiteral("skyline")), MonitorScene::meadow},
                    MonitorCase{"orbit", monitorDesk(true, QStringLiteral("orbit"), {2, 2, 2, 5, 5, 5, 5, 2}),
                                MonitorScene::orbit}),
    [](const testing::TestParamInfo<MonitorCase>& info) { return info.param.name; });

TEST(DeskScene, ShownSceneIsNoneWithoutTheMonitor)
{
    Desk desk = monitorDesk(true, QStringLiteral("sunset"));
    EXPECT_EQ(desk.shownScene(), MonitorScene::sunset);
    // Only the monitor is taken away; nothing here turns the power off or clears the chosen scene,
    // and still no scene may be reported.
    desk.setChoice(std::nullopt, Decor::screen);
    EXPECT_EQ(desk.shownScene(), std::nullopt);
}

// ---- clocks ----

TEST(DeskScene, ClockShowsTheTimeOfDayWhileTheTimerRuns)
{
    // Both desks hold a timer and a clock and differ just in the focus session, which has 600
    // seconds left. What changes between the two pictures is therefore the session's doing.
    Desk idle = only({{Decor::timer, 0}, {Decor::clock, 0}});
    Desk running = idle;
    FocusSession session;
    session.end = kNow.addingSeconds(600);
    running.setFocus(session);
    const QImage idleImage = still(stateOf(idle), 2);
    const QImage runningImage = still(stateOf(running), 2);
    // The rectangle in pixels that an object's art takes up on the stage, at the scale of 2 used
    // here. frame gives an optional that is read unchecked, so the art asked for must exist.
    const auto area = [](Decor slot, Mood mood, int variant) {
        const QRectF rect = *LayerImage(ResourceNames::decor(slot, mood, variant), QSizeF(kW, kH), art().anchors(),
                                        art().sprites())
                                 .frame();
        return QRectF(rect.topLeft() * 2, rect.size() * 2).toAlignedRect();
    };
    const QRect changed = differingBounds(idleImage, runningImage);
    EXPECT_FALSE(changed.isEmpty()) << "the timer counts down";
    // The whole change must lie on the timer. The next check is not implied by this one, as the
    // two objects' rectangles could overlap.
    EXPECT_TRUE(area(Decor::timer, Mood::day, 0).contains(changed));
    EXPECT_FALSE(area(Decor::clock, Mood::day, 0).intersects(changed));

    // Without a timer on the desk, the clock shows the focus timer instead.
    Desk clockOnly = running;
    clockOnly.setChoice(std::nullopt, Decor::timer);
    Desk clockIdle = idle;
    // The timer is removed from both desks, so that its absence is not itself a difference and
    // just the clock's face is left to change.
    clockIdle.setChoice(std::nullopt, Decor::timer);
    EXPECT_TRUE(area(Decor::clock, Mood::day, 0).contains(differingBounds(still(stateOf(clockOnly), 2), still(stateOf(clockIdle), 2))));
}

TEST(DeskScene, ClocksShowTheReadingWhenThereIsOne)
{
    DeskSceneState state = stateOf(only({{Decor::clock, 0}}));
    const QImage drawnNow = still(state);
    // Three hours ahead of the moment drawn, far enough to move the hands or digits. The second
    // check then draws the same reading at two moments two hours apart and expects equal pixels.
    state.reading = kNow.addingSeconds(3 * 3600);
    EXPECT_GT(differingPixels(drawnNow, still(state)), 0);
    EXPECT_EQ(differingPixels(still(state), still(state, 1, kNow.addingSeconds(7200))), 0)
        << "with a reading the face ignores the moment of drawing";
}

// ---- motion ----

TEST(DeskScene, PlacingAnObjectDropsItInAndSettles)
{
    const Desk before = only({{Decor::keys, 0}});
    Desk after = before;
    after.setChoice(2, Decor::speaker);
    const FrameContext moving = frame(kNow, Animated::Yes);
    DeskScene scene(art());
    // The first update gives the scene its desk and the second, a second later, starts the
    // transition. The context's date stays at kNow throughout, so what differs between these
    // frames comes from the instants alone.
    scene.update(stateOf(before), moving, instant(0));
    scene.update(stateOf(after), moving, instant(1));
    EXPECT_EQ(differingPixels(live(scene, moving, instant(1)), still(stateOf(before))), 0) << "it starts unseen";
    const QImage halfway = live(scene, moving, instant(1.1));
    // A tenth of a second in, the picture must match neither end. One check alone would also pass
    // if the speaker had stayed unseen or had appeared at once.
    EXPECT_GT(differingPixels(halfway, still(stateOf(before))), 50);
    EXPECT_GT(differingPixels(halfway, still(stateOf(after))), 50);
    ASSERT_TRUE(scene.timeline(moving, instant(1.1)));
    EXPECT_EQ(scene.timeline(moving, instant(1.1))->rate(), DeskScene::kTransitionRate);
    // Three seconds after the change the transition is over, and the live frame must be the same
    // as a still drawing made for the new desk.
    EXPECT_FALSE(scene.isMoving(instant(4)));
    EXPECT_EQ(differingPixels(live(scene, moving, instant(4)), still(stateOf(after))), 0);
}

TEST(DeskScene, RemovingAnObjectFadesItOut)
{
    const Desk before = only({{Decor::books, 1}, {Decor::plant, 0}});
    Desk after = before;
    after.setChoice(std::nullopt, Decor::books);
    const FrameContext moving = frame(kNow, Animated::Yes);
    DeskScene scene(art());
    scene.update(stateOf(before), moving, instant(0));
    scene.update(stateOf(after), moving, instant(1));
    // At the instant of the change the books are still fully there, though the desk no longer has
    // them: the scene must go on drawing a removed object until its fade ends. The plant stays as
    // an object that must not be disturbed.
    EXPECT_EQ(differingPixels(live(scene, moving, instant(1)), still(stateOf(before))), 0);
    EXPECT_GT(differingPixels(live(scene, moving, instant(1.1)), still(stateOf(after))), 50);
    EXPECT_EQ(differingPixels(live(scene, moving, instant(4)), still(stateOf(after))), 0);
}

TEST(DeskScene, InterruptedPlacementTurnsBackWithoutAJump)
{
    const Desk before = only({{Decor::keys, 0}});
    Desk after = before;
    after.setChoice(1, Decor::pet);
    const FrameContext moving = frame(kNow, Animated::Yes);
    DeskScene scene(art());
    scene.update(stateOf(before), moving, instant(0));
    scene.update(stateOf(after), moving, instant(1));
    // Caught 0.08 seconds into the drop. The next update asks for the old desk at this very
    // instant, so the picture drawn before it and the one drawn after it can be compared with no
    // time passing between them.
    const QImage flying = live(scene, moving, instant(1.08));
    scene.update(stateOf(before), moving, instant(1.08));
    EXPECT_EQ(differingPixels(live(scene, moving, instant(1.08)), flying, 3), 0) << "the removal starts where the placing was";
    // Equal pixels at the turn could also mean that the motion had stopped, so 0.04 seconds later
    // the picture must have changed.
    EXPECT_GT(differingPixels(live(scene, moving, instant(1.12)), flying, 3), 0) << "and goes on moving";
    EXPECT_EQ(differingPixels(live(scene, moving, instant(5)), still(stateOf(before))), 0);
}

TEST(DeskScene, WithoutMotionEveryChangeIsImmediate)
{
    const Desk before = only({{Decor::keys, 0}, {Decor::mat, 0}});
    Desk after = before;
    after.setChoice(std::nullopt, Decor::mat);
    after.setChoice(1, Decor::mug);
    // Two ways to be without motion: a context that is not animated, and an animated one with
    // reduced motion. In both, the spring passed explicitly to the second update must be ignored
    // as well.
    for (const FrameContext& context : {frame(kNow, Animated::No), frame(kNow, Animated::Yes, true)}) {
        DeskScene scene(art());
        scene.update(stateOf(before), context, instant(0));
        scene.update(stateOf(after), context, instant(1), Transition::spring(0.31, 0.6));
        EXPECT_FALSE(scene.isMoving(instant(1)));
        EXPECT_FALSE(scene.timeline(context, instant(1)));
        EXPECT_EQ(differingPixels(live(scene, context, instant(1)), still(stateOf(after))), 0);
    }
}

TEST(DeskScene, RemovingTheMatLowersKeysAndMouseWithTheLiftSpring)
{
    const Desk withMat = only({{Decor::keys, 0}, {Decor::mouse, 0}, {Decor::mat, 0}});
    Desk withoutMat = withMat;
    withoutMat.setChoice(std::nullopt, Decor::mat);
    const FrameContext moving = frame(kNow, Animated::Yes);
    DeskScene scene(art());
    scene.update(stateOf(withMat), moving, instant(0));
    scene.update(stateOf(withoutMat), moving, instant(1));
    // The keys and the mouse move down from their lifted place, by the lift, as the mat fades.
    const QImage settled = live(scene, moving, instant(5));
    EXPECT_EQ(differingPixels(settled, still(stateOf(withoutMat))), 0);
    const QImage onlyKeys = still(stateOf(only({{Decor::keys, 0}, {Decor::mouse, 0}})), 2);
    // The bounds of the keys and mouse at rest, found as what they add to the bare room. The
    // raised bounds below are found the same way against a desk with just the mat, so the mat
    // itself drops out of both.
    const QRect keys = differingBounds(onlyKeys, still(stateOf(bare()), 2));
    DeskScene lifted(art());
    lifted.update(stateOf(withMat), frame(kNow), instant(0));
    const QImage matImage = live(lifted, frame(kNow), instant(0), 2);
    const QImage matAlone = still(stateOf(only({{Decor::mat, 0}})), 2);
    const QRect raised = differingBounds(matImage, matAlone);
    // Tops are compared because y grows downwards: the raised objects have the smaller top.
    // kMatLift is a fraction of the scene's width, hence the factor kW, and the 2 is the images'
    // scale. The 1.5 pixels allow for edges that resampling blurs.
    EXPECT_NEAR(keys.top() - raised.top(), ArtGeometry::kMatLift * kW * 2, 1.5);
}

struct PopCase {
    const char* name;
    Decor slot;
    DeskSceneState state;
    // The expected shift as a fraction of the scene's height, positive downwards. At scale 2, a
    // drop of 0.01 would be 0.01 * 486 * 2 = 9.72 pixels.
    double drop;
};

// With the three flags false this is the object at rest. Touching names the slot itself, so the
// touch goes to the object under test.
DeskSceneState popState(Decor slot, bool typing, bool petting, bool touching)
{
    DeskSceneState state = stateOf(only({{slot, 0}}));
    state.typing = typing;
    state.petting = petting;
    if (touching)
        state.touching = slot;
    return state;
}

// The vertical shift, in pixels, that best lays a region of one image over the other.
int bestShift(const QImage& moved, const QImage& resting, QRect region)
{
    // Clipping keeps the row and column loops inside both images, which must have one size and 32
    // bits a pixel, as canvas makes them.
    region &= moved.rect();
    int best = 0;
    qint64 bestError = -1;
    // Slides the resting picture from 30 pixels up to 30 down and sums the colour differences at
    // each step. The shift with the smallest sum is the answer, so a movement of more than 30
    // pixels is beyond what this can find.
    for (int shift = -30; shift <= 30; ++shift) {
        qint64 error = 0;
        // Every other pixel each way is plenty to find the shift.
        for (int y = region.top(); y <= region.bottom(); y += 2) {
            // A positive shift compares a row with one higher up in the resting picture, so it
            // means that the art moved down. Rows that would fall outside the image repeat its
            // edge row.
            const int from = std::clamp(y - shift, 0, resting.height() - 1);
            const auto* a = reinterpret_cast<const QRgb*>(moved.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(resting.constScanLine(from));
            for (int x = region.left(); x <= region.right(); x += 2) {
                error += std::abs(qRed(a[x]) - qRed(b[x])) + std::abs(qGreen(a[x]) - qGreen(b[x]))
                         + std::abs(qBlue(a[x]) - qBlue(b[x]));
            }
        }
        // The -1 means that no shift has been measured yet. On a tie the earlier shift, the more
        // negative one, is kept.
        if (bestError < 0 || error < bestError) {
            bestError = error;
            best = shift;
        }
    }
    return best;
}

class ObjectPop : public testing::TestWithParam<PopCase> {};

TEST_P(ObjectPop, MovesTheArtUpOrDown)
{
    const PopCase& row = GetParam();
    const QImage resting = still(popState(row.slot, false, false, false), 2);
    // The object's own rectangle limits the search. The rest of the stage stands still and, being
    // far larger, would pull the best shift to 0.
    const QRectF anchor = *LayerImage(ResourceNames::decor(row.slot, Mood::day, 0), QSizeF(kW, kH), art().anchors(),
                                      art().sprites())
                               .frame();
    const QRect region = QRectF(anchor.topLeft() * 2, anchor.size() * 2).toAlignedRect();
    EXPECT_NEAR(bestShift(still(row.state, 2), resting, region), row.drop * kH * 2, 1);

    // With reduce motion nothing moves.
    DeskScene reduced(art());
    // The state still says pressed, petted or touched; reduced motion alone must keep the art in
    // its resting place.
    reduced.update(row.state, frame(kNow, Animated::Yes, true), instant(0));
    EXPECT_EQ(bestShift(live(reduced, frame(kNow, Animated::Yes, true), instant(0), 2), resting, region), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Objects, ObjectPop,
    testing::Values(PopCase{"typingKeys", Decor::keys, popState(Decor::keys, true, false, false), DeskScene::kTypingPress},
                    PopCase{"pettedPet", Decor::pet, popState(Decor::pet, false, true, false), DeskScene::kPettingJump},
                    PopCase{"touchedMug", Decor::mug, popState(Decor::mug, false, false, true), DeskScene::kTouchHop},
                    PopCase{"pressedMouse", Decor::mouse, popState(Decor::mouse, false, false, true), DeskScene::kMousePress},
                    PopCase{"touchedPaper", Decor::paper, popState(Decor::paper, false, false, true), 0}),
    [](const testing::TestParamInfo<PopCase>& info) { return info.param.name; });

TEST(DeskScene, WallpaperOnlyFades)
{
    // The framed picture serves as the contrast. It goes through the same steps and must show
    // other bounds on its way, which proves that the comparison can tell a drop from a plain fade.
    for (Decor slot : {Decor::paper, Decor::frame}) {
        const Desk after = only({{slot, 1}});
        const FrameContext moving = frame(kNow, Animated::Yes);
        DeskScene scene(art());
        scene.update(stateOf(bare()), moving, instant(0));
        scene.update(stateOf(after), moving, instant(1));
        const QImage room = still(stateOf(bare()));
        // A tolerance of 1 rather than 3, because early in the fade an object's faint pixels
        // differ little from the room and would otherwise be missing from the bounds.
        const QRect halfway = differingBounds(live(scene, moving, instant(1.06)), room, 1);
        const QRect placed = differingBounds(still(stateOf(after)), room, 1);
        if (slot == Decor::paper) {
            EXPECT_EQ(halfway, placed) << "the wallpaper neither drops nor grows";
        } else {
            EXPECT_NE(halfway, placed) << "other objects drop in and grow";
        }
    }
}

// ---- the animated layers ----

TEST(DeskScene, SleepLettersRiseOnlyAboveTheSleepingPet)
{
    struct Row {
        int variant;
        bool petting;
        bool letters;
    };
    // The pet is alone on the desk, so a difference between the moving frame and the still drawing
    // can come just from its letters. Variant 0 is the sleeping one, and petting it must stop
    // them.
    for (const Row row : {Row{0, false, true}, Row{0, true, false}, Row{1, false, false}, Row{2, false, false}}) {
        DeskSceneState state = stateOf(only({{Decor::pet, row.variant}}));
        state.petting = row.petting;
        DeskScene scene(art());
        scene.update(state, frame(kNow, Animated::Yes), instant(0));
        const QImage moving = live(scene, frame(kNow, Animated::Yes), instant(0));
        EXPECT_EQ(differingPixels(moving, still(state)) > 0, row.letters)
            << "variant " << row.variant << (row.petting ? " petted" : "");
    }
}

struct RateCase {
    const char* name;
    Desk desk;
    FrameContext context;
    // The redraws per second expected, or none where the scene has nothing to animate and a host
    // needs no timer.
    std::optional<double> rate;
};

class SceneTimeline : public testing::TestWithParam<RateCase> {};

TEST_P(SceneTimeline, RunsAtItsQuickestAnimatedLayer)
{
    const RateCase& row = GetParam();
    DeskScene scene(art());
    scene.update(stateOf(row.desk), row.context, instant(0));
    const std::optional<DeskTimeline> timeline = scene.timeline(row.context, instant(0));
    // Asserted rather than expected, since a timeline that appears against the row would make the
    // read of the row's empty rate below undefined.
    ASSERT_EQ(timeline.has_value(), row.rate.has_value());
    if (timeline) {
        EXPECT_DOUBLE_EQ(timeline->rate(), *row.rate);
    }
}

// The miniDesk row has the same running computer as the first, yet expects one step per
// kMiniInterval: a shared mini timeline takes the place of the scene's own rate. In the
// darkMonitor row the screen has no power and the pet is not the sleeping one, so nothing runs.
INSTANTIATE_TEST_SUITE_P(
    Desks, SceneTimeline,
    testing::Values(RateCase{"runningPc", Desk::starter(), frame(kNow, Animated::Yes), DeskTimeline::kFanRate},
                    RateCase{"still", Desk::starter(), frame(kNow), std::nullopt},
                    RateCase{"reduced", Desk::starter(), frame(kNow, Animated::Yes, true), std::nullopt},
                    RateCase{"miniDesk", Desk::starter(), FrameContext{kNow, Animated::Yes, false, kNow.addingSeconds(-3)},
                             1 / DeskTimeline::kMiniInterval},
                    RateCase{"lights", only({{Decor::garland, 0}}), frame(kNow, Animated::Yes), DeskTimeline::kLightsRate},
                    RateCase{"monitor", monitorDesk(true, std::nullopt), frame(kNow, Animated::Yes), DeskTimeline::kFanRate},
                    RateCase{"darkMonitor", only({{Decor::screen, 0}, {Decor::pet, 1}}), frame(kNow, Animated::Yes),
                             std::nullopt}),
    [](const testing::TestParamInfo<RateCase>& info) { return info.param.name; });

TEST(DeskScene, CachedFramesMatchAFreshDrawing)
{
    // A live scene draws its still layers from images kept between frames; after the
    // state changes, nothing of the old picture may linger.
    const FrameContext still = frame(kNow);
    // The first frame is drawn for its side effect, filling the images the scene keeps. Without it
    // the later frame would be drawn afresh and could not show anything left over from the old
    // desk.
    DeskScene scene(art());
    scene.update(stateOf(Desk::starter()), still, instant(0));
    (void)live(scene, still, instant(0));
    Desk other = decorated();
    scene.update(stateOf(other), still, instant(1));
    const QImage cached = live(scene, still, instant(1));
    // The qualified name is needed because the local context is also called still and hides the
    // helper.
    const QImage fresh = DeskScenePictures::still(stateOf(other));
    // The monitor's sharp pixels may sample a neighbour where a cell edge falls exactly on
    // a pixel centre; anything left over from the old desk would differ in thousands.
    EXPECT_LE(differingPixels(cached, fresh), 4);
}

// A host lets its art go whenever nothing drawn from it is on screen; the next frame makes
// it again, and it must look exactly as before, still layers and all.
struct ReleaseCase {
    const char* name;
    double scale;
    Animated animated;
};

class ReleasedArt : public testing::TestWithParam<ReleaseCase> {};

TEST_P(ReleasedArt, DrawsTheSamePixelsAgain)
{
    const ReleaseCase& row = GetParam();
    // Caches of its own, since this test empties them and the shared ones serve the other drawings
    // of the program.
    ArtCaches own(ResourceBundle::artDirectory());
    const FrameContext context = frame(kNow, row.animated);
    DeskScene scene(own);
    scene.update(stateOf(decorated()), context, instant(0));
    const QImage before = live(scene, context, instant(0), row.scale);
    // Drawn from the shared art, not from the caches about to be released, so the comparison at
    // the end also shows that two separate sets of caches give the same pixels.
    const QImage stillBefore = still(stateOf(decorated()), row.scale);

    // Two releases, because images are kept in two places: the caches hold art and its resampled
    // copies, and the scene holds its drawn layers. With one of them skipped, the next frame could
    // be drawn from what was left.
    own.release();
    scene.releaseImages();
    EXPECT_EQ(own.sprites().totalCost(), 0);
    EXPECT_EQ(own.renders().totalCost(), 0);

    // The same context and instant as before, so exact equality is a fair demand even in the
    // moving row.
    EXPECT_EQ(differingPixels(live(scene, context, instant(0), row.scale), before, 0), 0);
    QImage stillAfter = canvas(row.scale);
    {
        QPainter painter(&stillAfter);
        DeskScene::paintStill(painter, QRectF(0, 0, kStageWidth, kStageHeight), stateOf(decorated()), kNow, own);
    }
    EXPECT_EQ(differingPixels(stillAfter, stillBefore, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, ReleasedArt,
                         testing::Values(ReleaseCase{"still1", 1, Animated::No}, ReleaseCase{"moving2", 2, Animated::Yes}),
                         [](const testing::TestParamInfo<ReleaseCase>& info) { return std::string(info.param.name); });

// A still drawing resamples the art it finds it needs all at once; it must draw exactly the
// pixels it draws from art made one piece at a time, as a live drawing makes it.
struct PreparedArtCase {
    const char* name;
    Desk desk;
    double scale;
};

class PreparedArt : public testing::TestWithParam<PreparedArtCase> {};

TEST_P(PreparedArt, DrawsTheSamePixelsAsArtMadeOneByOne)
{
    const PreparedArtCase& row = GetParam();
    const QRectF bounds(0, 0, kStageWidth, kStageHeight);
    // Draws the row's desk as a still from the caches it is given. The caches are the one thing
    // that differs between the two calls below.
    const auto stillWith = [&](ArtCaches& caches) {
        QImage image = canvas(row.scale);
        QPainter painter(&image);
        DeskScene::paintStill(painter, bounds, stateOf(row.desk), kNow, caches);
        painter.end();
        return image;
    };
    ArtCaches prepared(ResourceBundle::artDirectory());
    const QImage all = stillWith(prepared);

    ArtCaches oneByOne(ResourceBundle::artDirectory());
    DeskScene scene(oneByOne);
    const FrameContext context = frame(kNow, Animated::No);
    scene.update(stateOf(row.desk), context, instant(0));
    // The frame itself is thrown away. Drawing it live leaves the art in oneByOne made piece by
    // piece, and the still drawing that follows then finds it there instead of preparing it
    // together.
    live(scene, context, instant(0), row.scale);
    EXPECT_EQ(differingPixels(stillWith(oneByOne), all, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Desks, PreparedArt,
                         testing::Values(PreparedArtCase{"starter1", Desk::starter(), 1}, PreparedArtCase{"decorated1", decorated(), 1},
                                         PreparedArtCase{"decorated2", decorated(), 2}, PreparedArtCase{"decorated15", decorated(), 1.5},
                                         PreparedArtCase{"walls2", only({{Decor::paper, 1}, {Decor::garland, 2}, {Decor::ivy, 0}}, Mood::night), 2}),
                         [](const testing::TestParamInfo<PreparedArtCase>& info) { return std::string(info.param.name); });

// The art a window reads ahead for a desk is the art its drawing reads, no more and no less.
struct ShownArtCase {
    const char* name;
    Desk desk;
};

class ShownArt : public testing::TestWithParam<ShownArtCase> {};

TEST_P(ShownArt, IsWhatTheDeskIsDrawnFrom)
{
    const Desk& desk = GetParam().desk;
    // Both lists are sorted and joined into one string, so their order does not matter and a
    // failure prints the names that differ.
    QStringList names = ResourceNames::shown(desk);
    names.sort();
    const std::string listed = names.join(u' ').toStdString();
    // Reports what a drawing left behind: the names among the known art for which the caches now
    // hold a sprite.
    const auto read = [](ArtCaches& caches) {
        QStringList names;
        for (const QString& name : ResourceNames::art()) {
            if (caches.sprites().contains(name))
                names << name;
        }
        names.sort();
        return names.join(u' ').toStdString();
    };
    {
        // New caches for each drawing, here and in the loop below. Shared ones would also report
        // art read for earlier desks, and an unneeded name in the list could go unnoticed.
        ArtCaches own(ResourceBundle::artDirectory());
        QImage image = canvas(1);
        QPainter painter(&image);
        DeskScene::paintStill(painter, QRectF(0, 0, kStageWidth, kStageHeight), stateOf(desk), kNow, own);
        painter.end();
        EXPECT_EQ(read(own), listed) << "still";
    }
    // The live scene is checked with and without animation, as its moving layers are drawn another
    // way but must read the same art.
    for (const Animated animated : {Animated::No, Animated::Yes}) {
        ArtCaches own(ResourceBundle::artDirectory());
        DeskScene scene(own);
        const FrameContext context = frame(kNow, animated);
        scene.update(stateOf(desk), context, instant(0));
        live(scene, context, instant(0), 2);
        EXPECT_EQ(read(own), listed) << (animated == Animated::Yes ? "moving" : "live");
    }
}

INSTANTIATE_TEST_SUITE_P(Desks, ShownArt,
                         testing::Values(ShownArtCase{"starter", Desk::starter()}, ShownArtCase{"decorated", decorated()},
                                         ShownArtCase{"bare", bare(Mood::sunset)},
                                         ShownArtCase{"walls", only({{Decor::paper, 1}, {Decor::garland, 2}, {Decor::ivy, 0}}, Mood::day)}),
                         [](const testing::TestParamInfo<ShownArtCase>& info) { return std::string(info.param.name); });

TEST(DeskScene, StringLightsTwinkleOnTheirOwnFrames)
{
    DeskSceneState state = stateOf(only({{Decor::garland, 1}}, Mood::night));
    DeskScene scene(art());
    // The lights change on fifteenths of a second: first is 0.003 s into one of their frames.
    const Date first = kNow.addingSeconds(0.02);
    scene.update(state, frame(first, Animated::Yes), instant(0));
    const QImage a = live(scene, frame(first, Animated::Yes), instant(0));
    // kNow ends in 0.25 s, so first is at 0.27, in the light frame that runs from 4/15 = 0.267 to
    // 5/15 = 0.333. Adding 0.02 gives 0.29, the same frame; adding 0.2 gives 0.47, past 7/15 =
    // 0.467 and three frames on.
    const QImage sameFrame = live(scene, frame(first.addingSeconds(0.02), Animated::Yes), instant(0.02));
    const QImage nextFrame = live(scene, frame(first.addingSeconds(0.2), Animated::Yes), instant(0.2));
    EXPECT_EQ(differingPixels(a, sameFrame, 0), 0);
    EXPECT_GT(differingPixels(a, nextFrame, 0), 100);
    // Touched, every bulb swells and stops twinkling.
    state.touching = Decor::garland;
    scene.update(state, frame(first, Animated::Yes), instant(0.3));
    const QImage tapped = live(scene, frame(first.addingSeconds(0.3), Animated::Yes), instant(0.3));
    // The two dates, 0.57 and 1.17 s, lie in different light frames, 8 and 17. Equal pixels
    // therefore mean that the twinkling has stopped, not that the frame was the same.
    EXPECT_EQ(differingPixels(tapped, live(scene, frame(first.addingSeconds(0.9), Animated::Yes), instant(0.9)), 0), 0);
    EXPECT_GT(differingPixels(tapped, nextFrame, 0), 100);
}

// A live scene keeps its layers and the places of its animated parts from frame to frame
// while nothing moves; after a change it draws, and redraws, what a scene made for the new
// state does.
struct KeptLayersCase {
    const char* name;
    // Applied to the state after the scene has drawn it, so whatever the scene kept for the old
    // state has to be given up or proved still right.
    std::function<void(DeskSceneState&)> change;
    // Seconds after the frames before the change of the frame compared.
    double later = 0;
};

class KeptLayers : public testing::TestWithParam<KeptLayersCase> {};

TEST_P(KeptLayers, DrawWhatANewSceneDraws)
{
    const KeptLayersCase& row = GetParam();
    const QRectF stage(0, 0, kW, kH);
    DeskSceneState state = stateOf(decorated());
    // A fixed reading holds the clock faces still while the dates move on, so that they add no
    // differences of their own.
    state.reading = kNow;
    const auto moving = [](double seconds) { return frame(kNow.addingSeconds(seconds), Animated::Yes); };
    DeskScene kept(art());
    // Two frames and one question about the region fill what the scene keeps: its layers and the
    // places of its animated parts. Their results are not needed.
    kept.update(state, moving(0), instant(0));
    (void)live(kept, moving(0), instant(0));
    (void)live(kept, moving(0.1), instant(0.1));
    (void)kept.animatedRegion(stage, moving(0.1), instant(0.1), kNow);
    row.change(state);
    // Changed without motion, so that the next frame already shows the new state settled.
    kept.update(state, frame(kNow.addingSeconds(0.1)), instant(0.1));
    // Brings the animation back with the state unchanged. The update before it, made without
    // motion, has already settled the change, so no transition starts here.
    kept.update(state, moving(0.1), instant(0.1));
    const double at = 0.1 + row.later;
    // Made for the new state from the start, so that its lights start twinkling together.
    DeskScene made(art());
    made.update(state, moving(0), instant(0));
    (void)live(made, moving(0), instant(0));
    // Compared with tolerance 0: a kept layer that is out of date by one pixel fails. In the row
    // with no change the frame lies at 0.1 + 0.5 = 0.6 seconds, so old layers are used for a later
    // frame.
    EXPECT_EQ(differingPixels(live(kept, moving(at), instant(at)), live(made, moving(at), instant(at)), 0), 0);
    // A frame 0.04 seconds earlier. Both scenes must name the same region for that step, which
    // catches animated parts whose places were kept from the old state.
    const Date since = kNow.addingSeconds(at - 0.04);
    EXPECT_EQ(kept.animatedRegion(stage, moving(at), instant(at), since),
              made.animatedRegion(stage, moving(at), instant(at), since));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KeptLayers,
    testing::Values(KeptLayersCase{"nothingButTheFrame", [](DeskSceneState&) {}, 0.5},
                    KeptLayersCase{"night", [](DeskSceneState& state) { state.desk.mood = Mood::night; }},
                    KeptLayersCase{"garlandTakenDown",
                                   [](DeskSceneState& state) { state.desk.setChoice(std::nullopt, Decor::garland); }},
                    KeptLayersCase{"mugTakenAway",
                                   [](DeskSceneState& state) { state.desk.setChoice(std::nullopt, Decor::mug); }},
                    KeptLayersCase{"hotSteam", [](DeskSceneState& state) { state.hot = true; }, 0.2},
                    KeptLayersCase{"otherScreen",
                                   [](DeskSceneState& state) { state.desk.chooseScreen(MonitorScene::aquarium); }},
                    KeptLayersCase{"monitorTouched", [](DeskSceneState& state) { state.touching = Decor::screen; }},
                    KeptLayersCase{"garlandRestyled",
                                   [](DeskSceneState& state) {
                                       // The choice can be read without a check because the
                                       // decorated desk fills every slot. Adding 1 and taking the
                                       // remainder gives another variant and wraps past the last
                                       // one to 0.
                                       state.desk.setChoice((*state.desk.choice(Decor::garland) + 1) % kVariantsPerSlot,
                                                            Decor::garland);
                                   }},
                    KeptLayersCase{"newReading",
                                   [](DeskSceneState& state) { state.reading = kNow.addingSeconds(3600); }}),
    [](const testing::TestParamInfo<KeptLayersCase>& info) { return info.param.name; });

TEST(DeskScene, MatLiftsOnlyKeysAndMouse)
{
    const Desk withMat = only({{Decor::mat, 0}});
    EXPECT_DOUBLE_EQ(DeskScene::matLift(Decor::keys, withMat), ArtGeometry::kMatLift);
    EXPECT_DOUBLE_EQ(DeskScene::matLift(Decor::mouse, withMat), ArtGeometry::kMatLift);
    // The mug does not rise though the mat is there, and below the keys do not rise without a mat.
    // The last two lines pass an optional slot, where none gives no lift.
    EXPECT_DOUBLE_EQ(DeskScene::matLift(Decor::mug, withMat), 0);
    EXPECT_DOUBLE_EQ(DeskScene::matLift(Decor::keys, bare()), 0);
    EXPECT_DOUBLE_EQ(DeskScene::matLift(std::optional<Decor>(Decor::keys), withMat), ArtGeometry::kMatLift);
    EXPECT_DOUBLE_EQ(DeskScene::matLift(std::nullopt, withMat), 0);
}

} // namespace

// ---- redrawing only what changed ----

namespace {

// The whole stage as a rectangle to fit the scene in, and below as a region to redraw. Both are in
// points and must describe the same area.
const QRectF kStage(0, 0, kW, kH);
const QRegion kWhole(QRect(0, 0, kStageWidth, kStageHeight));

// The pixels of a region given in points, on a canvas of this scale.
QRegion inPixels(const QRegion& region, double scale)
{
    // Each rectangle is rounded outwards after scaling. At scale 1.5 the point at x = 1 spans 1.5
    // to 3, which gives pixels 1 and 2, so a pixel that a rectangle covers in part belongs to the
    // result.
    QRegion pixels;
    for (const QRect& rect : region)
        pixels += QRectF(QPointF(rect.topLeft()) * scale, QSizeF(rect.size()) * scale).toAlignedRect();
    return pixels;
}

// The pixels where two images of one size differ at all.
QRegion differingRegion(const QImage& a, const QImage& b)
{
    // Compares the raw 32-bit values with no tolerance, so a difference of 1 in one channel
    // counts. Reading the rows as QRgb relies on the 32-bit format canvas gives.
    QRegion region;
    for (int y = 0; y < a.height(); ++y) {
        const auto* left = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* right = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (left[x] != right[x])
                region += QRect(x, y, 1, 1);
        }
    }
    return region;
}

// What a host does with its kept frame: clears the region and draws the scene there again.
QImage redrawn(DeskScene& scene, QImage kept, const QRegion& region, const FrameContext& context, Instant at,
               const QRectF& bounds = kStage)
{
    // The kept image was passed by value, so the caller's frame stays as it was and can be used
    // again, for instance as the picture to compare with.
    redrawKept(kept, region, [&](QPainter& painter) { scene.paint(painter, bounds, context, at); });
    return kept;
}

struct RedrawCase {
    const char* name;
    Desk desk;
    double scale;
    // Seconds after kNow of the frame kept and of the next one.
    double from;
    // The two dates decide which layers take a step. kNow lies at 0.25 s, so from 0.74 to 0.76
    // runs from 0.99 to 1.01 and crosses a full second.
    double to;
    // The mini desk's shared timeline, or none.
    bool mini = false;
    // The mug's steam runs hot.
    bool hot = false;
    // A change of the state made, without motion, after a step before the frame kept.
    std::function<void(DeskSceneState&)> change = {};
    // Where the desk is fitted on the canvas.
    QRectF bounds = kStage;
};

// Nothing on the desk but the monitor, on and showing a scene.
Desk monitorOnly()
{
    // only gives a desk without power, so the monitor must be switched on here. With no computer
    // and no other decor, the glass is what moves.
    Desk desk = only({{Decor::screen, Desk::starterVariant(Decor::screen)}});
    desk.powered = true;
    desk.chooseScreen(MonitorScene::orbit);
    return desk;
}

FrameContext moving(Date now, bool mini)
{
    // The mini timeline starts three seconds before kNow, so the dates used in the tests lie well
    // inside it rather than at its first step.
    FrameContext context = frame(now, Animated::Yes);
    if (mini)
        context.miniTimelineStart = kNow.addingSeconds(-3);
    return context;
}

// A step of the fans alone: 0.42 s to 0.46 s past the second turns the fans' frame but not
// the lights', the steam's or the monitor's.
constexpr double kFanStepFrom = 0.17;
// At fifteen light frames a second, 0.42 * 15 = 6.3 and 0.46 * 15 = 6.9 fall in the same frame.
// Other values here must be checked in this way for each layer, or the step would no longer be the
// fans' alone.
constexpr double kFanStepTo = 0.21;

} // namespace

// The scene at the frame kept. A row that changes the desk first draws and works out a
// step for the desk as it was, and then changes the desk at once.
class FrameRedraw : public testing::TestWithParam<RedrawCase> {
protected:
    void SetUp() override
    {
        const RedrawCase& row = GetParam();
        state = stateOf(row.desk);
        state.reading = kNow;
        state.hot = row.hot;
        before = moving(kNow.addingSeconds(row.from), row.mini);
        after = moving(kNow.addingSeconds(row.to), row.mini);
        // The scene must know its state before it can be drawn or asked for a region; the tests
        // below rely on this having been done.
        scene.update(state, before, instant(0));
        if (row.change) {
            (void)redrawn(scene, canvas(row.scale), kWhole, before, instant(0), row.bounds);
            (void)scene.animatedRegion(row.bounds, after, instant(0), before.now);
            // By now the scene keeps layers and regions for the old desk. The update without
            // motion settles the change at once, and the second one returns to the animated
            // context, so the tests see an ordinary step rather than a transition.
            row.change(state);
            scene.update(state, frame(before.now), instant(0));
            scene.update(state, before, instant(0));
        }
    }

    // The frame kept and the next one, each drawn whole.
    [[nodiscard]] QImage keptFrame() { return whole(before, instant(0)); }
    // A second later by the scene's clock than the kept frame. Nothing is in transition, so the
    // frames differ by their dates alone.
    [[nodiscard]] QImage nextFrame() { return whole(after, instant(1)); }

    DeskSceneState state;
    FrameContext before;
    FrameContext after;
    DeskScene scene{art()};

private:
    QImage whole(const FrameContext& context, Instant at)
    {
        // Starts from an empty canvas and redraws all of it, so the result owes nothing to an
        // earlier frame.
        return redrawn(scene, canvas(GetParam().scale), kWhole, context, at, GetParam().bounds);
    }
};

TEST_P(FrameRedraw, RedrawingTheChangedAreasGivesTheNextFrame)
{
    const RedrawCase& row = GetParam();
    // The order is that of a host: draw the kept frame, ask what will change by the next date,
    // then draw. Asking after the next frame was drawn would test the scene in another condition.
    const QImage kept = keptFrame();
    const QRegion region = scene.animatedRegion(row.bounds, after, instant(1), before.now);
    const QImage next = nextFrame();
    // Every pixel that changed lies in the region...
    const QRegion changed = differingRegion(kept, next);
    // Two equal frames would satisfy the rest of the test without testing anything, so the step
    // must change at least one pixel.
    ASSERT_FALSE(changed.isEmpty());
    const QRegion missed = changed - inPixels(region, row.scale);
    EXPECT_TRUE(missed.isEmpty()) << "changed outside the region around " << missed.boundingRect().x() << ","
                                  << missed.boundingRect().y();
    // ...and drawing only the region over the kept frame gives the next frame exactly.
    const QRegion wrong = differingRegion(redrawn(scene, kept, region, after, instant(1), row.bounds), next);
    EXPECT_TRUE(wrong.isEmpty()) << "differs around " << wrong.boundingRect().x() << "," << wrong.boundingRect().y();
}

// A host drawing on its own thread redraws the region's rectangles, joined into a few, one
// at a time, each under a clip of its own: that too gives the next frame exactly, at the
// seams between them and where a joined rectangle takes in more than the region.
TEST_P(FrameRedraw, RedrawingTheJoinedRectanglesOneByOneGivesTheNextFrame)
{
    const RedrawCase& row = GetParam();
    QImage kept = keptFrame();
    const QRegion region = scene.animatedRegion(row.bounds, after, instant(1), before.now);
    const QImage next = nextFrame();
    // Works on the kept image in place, unlike redrawn. Each rectangle is painted separately, so
    // antialiased or resampled edges that cross a seam must come out the same from both sides.
    redrawKeptInRects(kept, joinedRects(region), [&](QPainter& painter) { scene.paint(painter, row.bounds, after, instant(1)); });
    const QRegion wrong = differingRegion(kept, next);
    EXPECT_TRUE(wrong.isEmpty()) << "differs around " << wrong.boundingRect().x() << "," << wrong.boundingRect().y();
}

// A host that repaints one rectangle a frame asks for the bounds alone: they are the
// region's bounding rectangle, and redrawing them over the kept frame gives the next one.
TEST_P(FrameRedraw, RedrawingTheChangedBoundsGivesTheNextFrame)
{
    const RedrawCase& row = GetParam();
    const QImage kept = keptFrame();
    // One rectangle is larger than the region wherever the changes lie apart, so pixels that did
    // not change are cleared and painted again here, and must return exactly as they were.
    const QRect bounds = scene.animatedBounds(row.bounds, after, instant(1), before.now);
    EXPECT_EQ(bounds, scene.animatedRegion(row.bounds, after, instant(1), before.now).boundingRect());
    EXPECT_EQ(scene.animatedBounds(row.bounds, after, instant(1)),
              scene.animatedRegion(row.bounds, after, instant(1)).boundingRect())
        << "without the frame before";
    const QImage next = nextFrame();
    const QRegion wrong = differingRegion(redrawn(scene, kept, bounds, after, instant(1), row.bounds), next);
    EXPECT_TRUE(wrong.isEmpty()) << "differs around " << wrong.boundingRect().x() << "," << wrong.boundingRect().y();
}

// The rows vary what could break the match: which layer steps, the scale, bounds that fall between
// pixels, several mini steps skipped at once, and a change of desk just before. Off the grid at
// scale 1.5, a left edge of 2.75 points lies at 4.125 pixels, so art and region edges meet in the
// middle of a pixel.
INSTANTIATE_TEST_SUITE_P(
    Steps, FrameRedraw,
    testing::Values(RedrawCase{"starterFanStep", Desk::starter(), 1, kFanStepFrom, kFanStepTo},
                    RedrawCase{"starterFanStepDoubled", Desk::starter(), 2, kFanStepFrom, kFanStepTo},
                    RedrawCase{"starterLightsStep", Desk::starter(), 1, 0.0, 0.05},
                    RedrawCase{"decoratedLightsStepDoubled", decorated(), 2, 0.0, 0.05},
                    RedrawCase{"starterSecond", Desk::starter(), 2, 0.0, 1.0},
                    RedrawCase{"decoratedFanStep", decorated(), 1, kFanStepFrom, kFanStepTo},
                    // The studio's size, fitted a fraction of a point off the pixels.
                    RedrawCase{"decoratedFanStepOffTheGridDoubled", decorated(), 2, kFanStepFrom, kFanStepTo, false,
                               false, {}, QRectF(5.5, 3.25, 392, 353)},
                    RedrawCase{"starterFanStepOffTheGridAtOneAndAHalf", Desk::starter(), 1.5, kFanStepFrom, kFanStepTo,
                               false, false, {}, QRectF(2.75, 1.5, 392, 353)},
                    RedrawCase{"decoratedSecond", decorated(), 1, 0.3, 1.3},
                    RedrawCase{"decoratedMonitorStep", decorated(), 2, 0.74, 0.76},
                    RedrawCase{"miniStep", Desk::starter(), 1, 0.0, DeskTimeline::kMiniInterval, true},
                    RedrawCase{"miniStepDecorated", decorated(), 2, 0.2, 0.2 + DeskTimeline::kMiniInterval, true},
                    RedrawCase{"miniStepHotSteam", Desk::starter(), 2, 0.6, 0.6 + DeskTimeline::kMiniInterval, true, true},
                    RedrawCase{"miniStepsSkipped", Desk::starter(), 1, 0.1, 0.1 + 3 * DeskTimeline::kMiniInterval, true},
                    RedrawCase{"hotSteamStep", Desk::starter(), 1, 0.05, 0.12, false, true},
                    RedrawCase{"miniStepAfterTheGarlandChanged", Desk::starter(), 1, 0.0, DeskTimeline::kMiniInterval,
                               true, false,
                               [](DeskSceneState& state) {
                                   // Built on the starter's variant, as the row's desk is the
                                   // starter. The new garland has its lights in other places, so
                                   // places kept from the old one would leave changed pixels
                                   // outside the region.
                                   state.desk.setChoice((Desk::starterVariant(Decor::garland) + 1) % kVariantsPerSlot,
                                                        Decor::garland);
                               }},
                    RedrawCase{"miniStepWhileTheMonitorIsTouched", monitorOnly(), 2, 0.2,
                               0.2 + DeskTimeline::kMiniInterval, true, false,
                               [](DeskSceneState& state) { state.touching = Decor::screen; }},
                    RedrawCase{"miniStepAfterTheTowerWasBuilt", only({{Decor::garland, 0}}), 2, 0.2,
                               0.2 + DeskTimeline::kMiniInterval, true, false,
                               [](DeskSceneState& state) {
                                   // The desk begins with lights alone and gains a running
                                   // computer. The fans were not among the animated parts worked
                                   // out before the change, so they have to be found anew.
                                   state.desk.components = Desk::starter().components;
                                   state.desk.powered = true;
                               }}),
    [](const testing::TestParamInfo<RedrawCase>& info) { return info.param.name; });

// While a change is under way every frame redraws the whole drawing; a still one, nothing.
TEST(DeskScene, ChangedBoundsAreTheWholeDrawingWhileAChangeIsUnderWay)
{
    const Desk before = only({{Decor::keys, 0}});
    Desk after = before;
    after.setChoice(2, Decor::speaker);
    const FrameContext motion = frame(kNow, Animated::Yes);
    DeskScene scene(art());
    scene.update(stateOf(before), motion, instant(0));
    scene.update(stateOf(after), motion, instant(1));
    // Asked 0.1 seconds into the drop. The date before is given too, but it must not narrow the
    // answer: a moving object can change pixels that no animated layer touches.
    const QRect whole = scene.animatedBounds(kStage, motion, instant(1.1), kNow.addingSeconds(-0.1));
    EXPECT_EQ(whole, scene.animatedRegion(kStage, motion, instant(1.1), kNow.addingSeconds(-0.1)).boundingRect());
    EXPECT_TRUE(whole.contains(DeskScene::sceneRect(kStage).toAlignedRect()));
    // Three seconds after the change, in a context without animation, both reasons to redraw are
    // gone and the bounds are empty.
    EXPECT_TRUE(scene.animatedBounds(kStage, frame(kNow), instant(4)).isEmpty());
}

TEST(DeskScene, AFanStepRedrawsOnlyInsideTheTower)
{
    DeskScene scene(art());
    const FrameContext before = moving(kNow.addingSeconds(kFanStepFrom), false);
    scene.update(stateOf(Desk::starter()), before, instant(0));
    (void)live(scene, before, instant(0));
    const QRegion region =
        scene.animatedRegion(kStage, moving(kNow.addingSeconds(kFanStepTo), false), instant(1), before.now);
    // towerSquare works in the fitted scene's own coordinates, from its top left corner, so the
    // result has to be moved to where the scene lies on the stage.
    const QRectF fitted = DeskScene::sceneRect(kStage);
    const QRectF tower = DeskScene::towerSquare(fitted.size()).translated(fitted.topLeft());
    EXPECT_FALSE(region.isEmpty());
    // The margin of 3 points allows for outward rounding and soft edges. The test after it asks
    // without a start date and must get more than this region, since the lights and the rest are
    // then included as well.
    EXPECT_TRUE((region - tower.toAlignedRect().adjusted(-3, -3, 3, 3)).isEmpty());
    // Without a date to start from, every animated layer is redrawn.
    EXPECT_FALSE((scene.animatedRegion(kStage, moving(kNow.addingSeconds(kFanStepTo), false), instant(1)) - region)
                     .isEmpty());
}

TEST(DeskScene, AMonitorStepRedrawsOnlyItsGlass)
{
    Desk desk = only({{Decor::screen, Desk::starterVariant(Decor::screen)}});
    desk.powered = true;
    desk.chooseScreen(MonitorScene::orbit);
    DeskScene scene(art());
    // Three monitor frames on, nothing else on the desk moves.
    const FrameContext before = moving(kNow.addingSeconds(0.05), false);
    const FrameContext after = moving(kNow.addingSeconds(0.3), false);
    scene.update(stateOf(desk), before, instant(0));
    // Drawn at scale 1, where a point is a pixel. That is why the image's differences can be
    // compared with areas in points below, with no conversion.
    const QImage kept = live(scene, before, instant(0));
    const QRegion region = scene.animatedRegion(kStage, after, instant(1), before.now);
    const QRectF fitted = DeskScene::sceneRect(kStage);
    const QRect glass = MonitorFace::glassArea(fitted.size()).translated(fitted.topLeft()).toAlignedRect();
    ASSERT_FALSE(region.isEmpty());
    // The region must stay within the glass, and below the pixels that really changed are held to
    // the same limit. The check that some did change keeps that second limit from passing on equal
    // frames.
    EXPECT_TRUE((region - glass.adjusted(-3, -3, 3, 3)).isEmpty());
    // The monitor's stand and frame, which the whole slot would take in, stay as they were.
    EXPECT_FALSE(differingRegion(kept, live(scene, after, instant(1))).isEmpty());
    EXPECT_TRUE((differingRegion(kept, live(scene, after, instant(1))) - glass.adjusted(-3, -3, 3, 3)).isEmpty());
}

// The string hangs right above the monitor: a step of the lights alone redraws around
// its bulbs, never the monitor's glass, whose face did not change; and redrawing that gives
// the next frame exactly, wherever the scene is fitted and at any size.
struct LightsStepCase {
    const char* name;
    int garland;
    double scale;
    QRectF bounds;
};

class LightsStep : public testing::TestWithParam<LightsStepCase> {};

TEST_P(LightsStep, LeavesTheMonitorGlassAlone)
{
    const LightsStepCase& row = GetParam();
    Desk desk = monitorOnly();
    desk.setChoice(row.garland, Decor::garland);
    DeskScene scene(art());
    // 0.25 s to 0.30 s past the second turns the lights' frame, not the monitor's.
    const FrameContext before = moving(kNow, false);
    const FrameContext after = moving(kNow.addingSeconds(0.05), false);
    // The test's precondition: both dates fall in one monitor frame. If the monitor's rate changed
    // so that they did not, the glass would rightly be redrawn, and the test stops here instead of
    // blaming the lights.
    ASSERT_EQ(before.frameDate(DeskTimeline::kMonitorRate), after.frameDate(DeskTimeline::kMonitorRate));
    scene.update(stateOf(desk), before, instant(0));
    // Both frames are painted at instant 1, so they differ in the date of their context and in
    // nothing else.
    const auto drawn = [&](QImage kept, const QRegion& region, const FrameContext& context) {
        redrawKept(kept, region, [&](QPainter& painter) { scene.paint(painter, row.bounds, context, instant(1)); });
        return kept;
    };
    const QRegion whole(QRect(0, 0, kStageWidth, kStageHeight));
    const QImage kept = drawn(canvas(row.scale), whole, before);
    const QRegion region = scene.animatedRegion(row.bounds, after, instant(1), before.now);
    const QRectF fitted = DeskScene::sceneRect(row.bounds);
    const QRect glass = MonitorFace::glassArea(fitted.size()).translated(fitted.topLeft()).toAlignedRect();
    ASSERT_FALSE(region.isEmpty());
    // No margin is allowed here, unlike in the tests of the fans and the monitor: the region may
    // not touch the glass even by one point, so the bulbs' rectangles must end above it.
    EXPECT_FALSE(region.intersects(glass)) << "reaches the glass at " << (region & glass).boundingRect().x() << ","
                                           << (region & glass).boundingRect().y();
    const QImage next = drawn(canvas(row.scale), whole, after);
    const QRegion missed = differingRegion(kept, next) - inPixels(region, row.scale);
    EXPECT_TRUE(missed.isEmpty()) << "changed outside the region around " << missed.boundingRect().x() << ","
                                  << missed.boundingRect().y();
    // Leaving the glass out must not cost correctness, so drawing the smaller region over the kept
    // frame still has to give the next frame to the pixel.
    const QRegion wrong = differingRegion(drawn(kept, region, after), next);
    EXPECT_TRUE(wrong.isEmpty()) << "differs around " << wrong.boundingRect().x() << "," << wrong.boundingRect().y();
}

INSTANTIATE_TEST_SUITE_P(
    Garlands, LightsStep,
    testing::Values(LightsStepCase{"first", 0, 1, kStage}, LightsStepCase{"second", 1, 1, kStage},
                    LightsStepCase{"thirdDoubled", 2, 2, kStage},
                    // The mini desk's size, off the canvas's corner by a fraction of a point.
                    LightsStepCase{"firstSmall", 0, 1, QRectF(5.5, 3.25, 250, 234)},
                    LightsStepCase{"thirdSmallDoubled", 2, 2, QRectF(5.5, 3.25, 250, 234)}),
    [](const testing::TestParamInfo<LightsStepCase>& info) { return info.param.name; });

TEST(DeskScene, ASteamStepRedrawsAroundThePuffsOfBothFrames)
{
    const Desk desk = only({{Decor::mug, Desk::starterVariant(Decor::mug)}});
    DeskScene scene(art());
    const FrameContext before = moving(kNow.addingSeconds(0.05), false);
    const FrameContext after = moving(kNow.addingSeconds(0.12), false);
    scene.update(stateOf(desk), before, instant(0));
    (void)live(scene, before, instant(0));
    const QRegion region = scene.animatedRegion(kStage, after, instant(1), before.now);
    const QRectF fitted = DeskScene::sceneRect(kStage);
    const Ambience steam(true, false, false);
    QRegion puffs;
    for (const FrameContext& step : {before, after}) {
        // The steam's time is taken from the date rounded to its own frame rate, as the scene
        // shows it in steps. Using the raw date would place the puffs slightly off those drawn.
        const double t = Ambience::time(step.frameDate(DeskTimeline::kAmbienceRate));
        for (int c = 0; c < Ambience::kCalmSteam.puffs; ++c)
            puffs += steam.puff(c, t, fitted.size()).rect.translated(fitted.topLeft()).toAlignedRect().adjusted(-4, -4, 4, 4);
    }
    ASSERT_FALSE(region.isEmpty());
    // The puffs of both frames count: the old ones have to be cleared and the new ones drawn. The
    // bounding rectangle is used, so the region may also cover the space between puffs, with 4
    // points to spare around them.
    EXPECT_TRUE((region - puffs.boundingRect()).isEmpty());
    // Without the frame before, everywhere the steam may go: more than the step's puffs.
    const QRect life = steam.area(fitted.size()).translated(fitted.topLeft()).toAlignedRect();
    // The steam's whole reach must not fit in the step's region, which shows that the step is the
    // narrower of the two. Without the date before, the region must cover that reach.
    EXPECT_FALSE((QRegion(life) - region).isEmpty());
    EXPECT_TRUE((QRegion(life) - scene.animatedRegion(kStage, after, instant(1))).isEmpty());
}

TEST(DeskScene, ANewReadingChangesOnlyTheClockFaces)
{
    // The starter desk's timer and clock show the reading; a minute later both change.
    DeskSceneState state = stateOf(Desk::starter());
    state.reading = kNow;
    const FrameContext still = frame(kNow);
    DeskScene scene(art());
    scene.update(state, still, instant(0));
    const QImage before = live(scene, still, instant(0));
    // The drawing context stays the same and just the reading moves on by 60 seconds, so neither
    // animation nor the moment of drawing can explain a changed pixel.
    state.reading = kNow.addingSeconds(60);
    scene.update(state, still, instant(1));
    const QImage after = live(scene, still, instant(1));
    const QRegion changed = differingRegion(before, after);
    ASSERT_FALSE(changed.isEmpty());
    // At scale 1 the changed pixels are points, so they can be subtracted from the face region
    // directly. Nothing may remain outside it, or a host that repaints just the faces would leave
    // old pixels behind.
    EXPECT_TRUE((changed - scene.faceRegion(kStage, instant(1))).isEmpty());
}


// The parameter is the scale, in pixels a point.
class OpaqueRoom : public testing::TestWithParam<double> {};

TEST_P(OpaqueRoom, NothingBeneathTheOpaqueRegionEverShows)
{
    // Whatever the desk shows, moving or still, every pixel of the region is opaque, so a
    // host may leave what lies beneath undrawn there.
    const double scale = GetParam();
    for (const Desk& desk : {Desk::starter(), decorated(), bare(Mood::night)}) {
        DeskScene scene(art());
        const FrameContext context = moving(kNow, false);
        scene.update(stateOf(desk), context, instant(0));
        const QImage drawn = redrawn(scene, canvas(scale), kWhole, context, instant(0));
        const QRegion region = scene.opaqueRegion(kStage, scale);
        // The room's floor and back wall are in it.
        const QRectF fitted = DeskScene::sceneRect(kStage);
        // The middle of the tower's place must be covered. An empty region would otherwise pass
        // the loop below, as it has no pixel to check.
        EXPECT_TRUE(region.contains(DeskScene::towerSquare(fitted.size()).translated(fitted.topLeft()).center().toPoint()));
        // The conversion rounds outwards, so at scale 1.5 pixels that a region's rectangle covers
        // in part must be opaque as well.
        for (const QRect& rect : inPixels(region, scale)) {
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                for (int x = rect.left(); x <= rect.right(); ++x)
                    ASSERT_EQ(qAlpha(drawn.pixel(x, y)), 255) << "at " << x << "," << y;
            }
        }
    }
}

TEST_P(OpaqueRoom, IsEveryPointAllOfWhosePixelsAndTheirNeighboursAreOpaque)
{
    // The region by its definition, point by point: a point counts when every pixel of the
    // room's art under it and under the points around it is opaque, the edge left off.
    const double scale = GetParam();
    for (const Mood mood : kAllMoods) {
        DeskScene scene(art());
        const FrameContext context = moving(kNow, false);
        scene.update(stateOf(bare(mood)), context, instant(0));
        const QRectF fitted = DeskScene::sceneRect(kStage);
        const QImage room = art()
                                .renders()
                                .art(ResourceNames::base(mood), PixelGrid(scale).pixels(fitted.size()), scale)
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_FALSE(room.isNull());
        const int width = static_cast<int>(std::floor(fitted.width()));
        const int height = static_cast<int>(std::floor(fitted.height()));
        QRegion expected;
        // Starts at 1 and ends before the last row, as the columns do, which leaves off the
        // outermost points: they have no neighbours on one side.
        for (int y = 1; y < height - 1; ++y) {
            for (int x = 1; x < width - 1; ++x) {
                // Looks at the point and its neighbours, from one point before to the end of the
                // one after. For y = 10 at scale 1.5 that is from floor(9 * 1.5) = 13 up to but
                // not including ceil(12 * 1.5) = 18, so rows 13 to 17. Both loops stop at the
                // first pixel that is not opaque.
                bool opaque = true;
                for (int py = static_cast<int>(std::floor((y - 1) * scale));
                     opaque && py < std::min(room.height(), static_cast<int>(std::ceil((y + 2) * scale))); ++py) {
                    for (int px = static_cast<int>(std::floor((x - 1) * scale));
                         opaque && px < std::min(room.width(), static_cast<int>(std::ceil((x + 2) * scale))); ++px)
                        opaque = qAlpha(room.pixel(px, py)) == 255;
                }
                if (opaque)
                    expected += QRect(x, y, 1, 1);
            }
        }
        // The points were counted from the room's own corner, so they are moved to where the room
        // lies on the stage, rounded up to a whole point.
        expected.translate(static_cast<int>(std::ceil(fitted.left())), static_cast<int>(std::ceil(fitted.top())));
        const QRegion region = scene.opaqueRegion(kStage, scale);
        EXPECT_FALSE(region.isEmpty());
        // The exclusive or holds the points found in just one of the two regions, so it is empty
        // exactly when they are equal. A region that is too small fails here as much as one that
        // is too large.
        EXPECT_TRUE(region.xored(expected).isEmpty()) << "mood " << rawValue(mood);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, OpaqueRoom, testing::Values(1.0, 2.0, 1.5),
                         [](const testing::TestParamInfo<double>& info) {
                             // Named in words because a parameter's name may not contain the point
                             // of 1.5.
                             return info.param == 1 ? std::string("plain") : info.param == 2 ? std::string("doubled")
                                                                                              : std::string("fractional");
                         });
