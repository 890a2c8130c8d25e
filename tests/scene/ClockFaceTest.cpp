/*
 * Checks ClockFace from its readings to its pixels. A face gets its session when built and the
 * time and zone with each call, so the session builders and the fixed instant kNow make every
 * reading repeatable. Digital faces are probed cell by cell and the analog dial at clock angles,
 * both by mapping points through ClockFace::plane, the same mapping for the places to look at as
 * for the size painted. The last group ties the two levels together: shownAt must change exactly
 * when the picture does.
 */
#include "scene/ClockFace.h"

#include "LayerPicture.h"
#include "scene/ArtCaches.h"
#include "scene/ArtGeometry.h"
#include "scene/Palette.h"
#include "scene/ResourceBundle.h"
#include "scene/Sprite.h"
#include "scene/LayerImage.h"
#include "scene/ResourceNames.h"

#include <QDate>
#include <QDateTime>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using LayerPicture::kSceneHeight;
using LayerPicture::kSceneWidth;

// Seoul keeps no daylight saving time, so a fixed offset is its zone.
const QTimeZone kZone(9 * 3600);

// Seconds are added after the conversion because they may carry a fraction, such as 59.9, which
// the whole-second epoch value would drop.
Date localDate(int hour, int minute, double second = 0)
{
    const QDateTime local(QDate(2025, 3, 14), QTime(hour, minute), kZone);
    return Date::fromUnix(static_cast<double>(local.toSecsSinceEpoch()) + second);
}

// The instant that running counts from, on a whole minute. Tests that step away from it can
// therefore reason in plain seconds: 60 seconds later is the next minute.
const Date kNow = localDate(14, 20);

// With neither an end nor a held time set, the face shows the time of day.
FocusSession idle()
{
    return FocusSession{};
}

// The end is an absolute instant, so secondsLeft holds true at kNow and shrinks as the face is
// asked about later times. A negative value puts the end in the past.
FocusSession running(double secondsLeft)
{
    FocusSession session;
    session.end = kNow.addingSeconds(secondsLeft);
    return session;
}

// What is left is stored as a plain number of seconds, with no end instant, so it doesn't depend
// on the time asked about.
FocusSession paused(double held)
{
    FocusSession session;
    session.held = held;
    return session;
}

// Held at zero, which the face must show as 00:00 rather than fall back to the time of day as an
// idle session does.
FocusSession finished()
{
    FocusSession session;
    session.held = 0.0;
    session.completed = 1;
    return session;
}

// The expected readout is five characters, two digits on either side of a colon; the test relies
// on that layout.
struct ReadoutCase {
    const char* name;
    FocusSession session;
    Date now;
    const char* readout;
};

class ClockFaceReadout : public testing::TestWithParam<ReadoutCase> {};

TEST_P(ClockFaceReadout, ShowsTimeOfDayWhileIdleAndTimeLeftOtherwise)
{
    const ReadoutCase& c = GetParam();
    const ClockFace face(0, true, c.session);
    EXPECT_EQ(face.readout(c.now, kZone).toStdString(), c.readout);
    const QString text = QString::fromLatin1(c.readout);
    // The digits are taken from value and the text from readout, so the two ways of asking must
    // agree.
    const std::array<int, 4> digits = ClockFace::digits(face.value(c.now, kZone));
    // The index skips the colon: digits 0 and 1 are characters 0 and 1, digits 2 and 3 are
    // characters 3 and 4.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(digits[static_cast<std::size_t>(i)], text[i < 2 ? i : i + 1].digitValue()) << i;
}

// Time of day is cut down to the minute, so 23:59:59.9 is still 23:59. Time left goes the other
// way: 754.3 held seconds become 755, which is 12 * 60 + 35. A phase past its end stops at zero
// and doesn't go negative.
INSTANTIATE_TEST_SUITE_P(
    Sessions, ClockFaceReadout,
    testing::Values(ReadoutCase{"idleMorning", idle(), localDate(9, 5, 42.9), "09:05"},
                    ReadoutCase{"idleMidnight", idle(), localDate(0, 0), "00:00"},
                    ReadoutCase{"idleLastMinute", idle(), localDate(23, 59, 59.9), "23:59"},
                    // Seconds left round up, so the first second of a phase shows its length.
                    ReadoutCase{"runningFull", running(1499.2), kNow, "25:00"},
                    ReadoutCase{"runningJustUnder", running(1498.7), kNow, "24:59"},
                    ReadoutCase{"runningLastSecond", running(0.3), kNow, "00:01"},
                    ReadoutCase{"runningPastItsEnd", running(-12), kNow, "00:00"},
                    ReadoutCase{"pausedHeld", paused(754.3), kNow, "12:35"},
                    ReadoutCase{"finished", finished(), kNow, "00:00"}),
    [](const testing::TestParamInfo<ReadoutCase>& info) { return std::string(info.param.name); });

TEST(ClockFace, PausedTimerHoldsStill)
{
    // The same value 95 seconds later shows that a held session ignores the time passed in.
    const ClockFace face(1, true, paused(600));
    EXPECT_EQ(face.value(kNow, kZone), face.value(kNow.addingSeconds(95), kZone));
}

TEST(ClockFace, LongestPhaseFitsItsDigits)
{
    FocusSession session;
    session.workMinutes = FocusSession::kMaxWorkMinutes;
    // Minutes don't carry into hours: 5400 seconds read 90:00, which still fits two digits.
    session.end = kNow.addingSeconds(90 * 60);
    EXPECT_EQ(ClockFace(0, true, session).readout(kNow, kZone), QStringLiteral("90:00"));
}

TEST(ClockFace, AnUnplaceableDateShowsMidnight)
{
    EXPECT_EQ(ClockFace::timeOfDay(Date{std::nan("")}, kZone), QTime(0, 0));
    // For a finite date far out of range the test asks for some valid time, not for a particular
    // one.
    EXPECT_EQ(ClockFace::timeOfDay(Date{1e300}, kZone).isValid(), true);
}

// A face is named by its style and by whether it is the timer (table true) or the clock (table
// false); both have a style 0 and a style 2, in different colours.
struct FaceCase {
    const char* name;
    int style;
    bool table;
    QColor colour;
};

// The colours are written out here, so a change to a face's colour has to be made in this table
// too.
const FaceCase kDigitalFaces[] = {
    {"timer0", 0, true, QColor(0xFF, 0xDB, 0x8A)},
    {"timer1", 1, true, QColor(0x9E, 0xFF, 0xE5)},
    {"timer2", 2, true, QColor(0xFF, 0xAE, 0xCC)},
    {"clock0", 0, false, QColor(0x5D, 0x38, 0x40)},
    {"clock2", 2, false, QColor(0xFF, 0xCB, 0xF7)},
};

// The centre of cell (column, row) of a digital face, in scene pixels.
QPoint cellCentre(const ClockFace& face, const ArtGeometry::DigitalFace& geometry, int column, int row)
{
    // The face's origin is its middle, so half of 17 columns and half of 5 rows come off, and the
    // added 0.5 moves from a cell's corner to its centre. Column 8, row 2 lands on (0, 0), and
    // column 0 lies eight cell widths to the left.
    const QPointF plane((column - 8.5 + 0.5) * geometry.cellWidth, (row - 2.5 + 0.5) * geometry.rowHeight);
    return face.plane(QSizeF(kSceneWidth, kSceneHeight)).map(plane).toPoint();
}

// The timer shares one geometry among its styles, while the two digital clock styles have one
// each. This has to match the geometry the face paints with, or the probes miss the cells.
const ArtGeometry::DigitalFace& geometryOf(const FaceCase& c)
{
    if (c.table)
        return ArtGeometry::kTimerFace;
    return c.style == 2 ? ArtGeometry::kClockFace2 : ArtGeometry::kClockFace0;
}

class ClockFaceDigits : public testing::TestWithParam<FaceCase> {};

// Every one of the 17 x 5 cells is lit exactly when the digit font or the colon says so.
TEST_P(ClockFaceDigits, LightsTheFontsCellsInTheFacesColour)
{
    const FaceCase& c = GetParam();
    // Each tuple is a session, a time and the four digits expected. Between them they show all ten
    // digits, so each glyph of the font gets painted. Held time 3 * 60 + 17 reads 03:17, and
    // 1498.7 seconds round up to 1499, which reads 24:59.
    for (const auto& [session, now, shown] :
         {std::tuple{idle(), localDate(9, 5), std::array<int, 4>{0, 9, 0, 5}},
          std::tuple{running(1498.7), kNow, std::array<int, 4>{2, 4, 5, 9}},
          std::tuple{running(1499.2), kNow, std::array<int, 4>{2, 5, 0, 0}},
          std::tuple{paused(3 * 60 + 17), kNow, std::array<int, 4>{0, 3, 1, 7}},
          std::tuple{idle(), localDate(18, 46), std::array<int, 4>{1, 8, 4, 6}}}) {
        const ClockFace face(c.style, c.table, session);
        QImage image = LayerPicture::sceneCanvas();
        QPainter painter(&image);
        face.paint(painter, QRectF(0, 0, kSceneWidth, kSceneHeight), now, kZone);
        // Ends painting before the image is saved and probed.
        painter.end();
        // The colon is taken out because the label becomes part of the saved picture's name.
        const std::string label = std::string(c.name) + "-" + face.readout(now, kZone).remove(u':').toStdString();
        LayerPicture::save(image, QString::fromStdString("clockface-" + label));
        SCOPED_TRACE(label);

        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 17; ++column) {
                // The colon is two cells, in rows 1 and 3 of its own column; digits are worked out
                // separately below.
                bool lit = column == ClockFace::kColonColumn && (row == 1 || row == 3);
                for (int i = 0; i < 4; ++i) {
                    const int first = ClockFace::kDigitColumns[static_cast<std::size_t>(i)];
                    if (column >= first && column < first + 3) {
                        const int bits = ClockFace::kDigitFont[static_cast<std::size_t>(shown[static_cast<std::size_t>(i)])]
                                                              [static_cast<std::size_t>(row)];
                        // A font row is three bits with the leftmost column highest: 4 >> 0 is 4,
                        // then 2, then 1. A row of 5 lights the two outer columns and leaves the
                        // middle dark.
                        lit = bits & (4 >> (column - first));
                    }
                }
                // The middle of the cell is sampled, away from its edges, where smoothing or
                // rounding could mix colours.
                const QPoint centre = cellCentre(face, geometryOf(c), column, row);
                if (lit) {
                    EXPECT_TRUE(LayerPicture::near(LayerPicture::pixel(image, centre.x(), centre.y()), c.colour))
                        << column << "," << row << " " << LayerPicture::describe(LayerPicture::pixel(image, centre.x(), centre.y()));
                } else {
                    EXPECT_TRUE(LayerPicture::isTransparent(image, centre.x(), centre.y())) << column << "," << row;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, ClockFaceDigits, testing::ValuesIn(kDigitalFaces),
                         [](const testing::TestParamInfo<FaceCase>& info) { return std::string(info.param.name); });

// The analog dial is small on the desk, so its checks look at a scene ten times the
// reference size (a scene unit is 1000 pixels), through an 820-pixel window on the dial.
constexpr double kDialScale = 10;
// At 1000 pixels to a scene unit this is 0.82 units, so from the dial's centre the window shows
// points up to 0.41 away in each direction.
constexpr int kDialWindow = 820;

QSizeF dialScene()
{
    return QSizeF(kSceneWidth * kDialScale, kSceneHeight * kDialScale);
}

// Where the window's top-left corner lies in that scene.
QPointF dialWindowCorner(const ClockFace& face)
{
    // The face's origin is the dial's centre, so stepping back by half the window puts that centre
    // at (410, 410) in the window.
    return face.plane(dialScene()).map(QPointF(0, 0)) - QPointF(kDialWindow / 2.0, kDialWindow / 2.0);
}

// A point on the dial at a clock angle (0 is twelve, clockwise, in radians) and a radius in
// scene units, in the window's pixels.
QPoint dialPoint(const ClockFace& face, double angle, double radius)
{
    // Angle 0 gives (0, -radius), straight up, and a quarter turn gives (radius, 0), which is
    // three o'clock.
    const QPointF scene = face.plane(dialScene()).map(QPointF(std::sin(angle) * radius, -std::cos(angle) * radius));
    return (scene - dialWindowCorner(face)).toPoint();
}

// Paints the enlarged scene shifted so that the dial falls inside a small image, which avoids
// holding the whole scene in memory. The name is used for saving the picture.
QImage paintDial(const ClockFace& face, Date now, const QString& name)
{
    QImage image = LayerPicture::canvas(kDialWindow, kDialWindow);
    QPainter painter(&image);
    // The shift has to use the same corner as dialPoint, or the probes would look at the wrong
    // pixels.
    painter.translate(-dialWindowCorner(face));
    face.paint(painter, QRectF(QPointF(0, 0), dialScene()), now, kZone);
    painter.end();
    LayerPicture::save(image, name);
    return image;
}

constexpr double kPi = ArtGeometry::kPi;

TEST(ClockFace, AnalogHourHandSitsBetweenTheHours)
{
    // At half past three the hour hand has turned 3.5 * 30 = 105 degrees.
    const ClockFace face(ClockFace::kAnalogStyle, false, idle());
    const QImage image = paintDial(face, localDate(3, 30), QStringLiteral("clockface-analog-0330"));
    // Halfway between three and four: 105 degrees, so a few degrees either side is still on
    // the hand while three o'clock and 120 degrees are off it.
    for (double degrees : {102.0, 105.0, 108.0}) {
        const QPoint on = dialPoint(face, degrees * kPi / 180, 0.13);
        EXPECT_TRUE(LayerPicture::near(LayerPicture::pixel(image, on.x(), on.y()), ClockFace::kClockInk)) << degrees;
    }
    for (double degrees : {90.0, 120.0}) {
        const QPoint off = dialPoint(face, degrees * kPi / 180, 0.13);
        EXPECT_TRUE(LayerPicture::isTransparent(image, off.x(), off.y())) << degrees;
    }
    // The minute hand points at six and reaches further than the hour hand.
    const QPoint six = dialPoint(face, kPi, 0.26);
    EXPECT_TRUE(LayerPicture::near(LayerPicture::pixel(image, six.x(), six.y()), ClockFace::kClockInk));
    // Same direction as the hour hand but further out. The hand covers radius 0.13 and must have
    // ended by 0.22, while the minute hand still shows at 0.26.
    const QPoint beyondHour = dialPoint(face, 105 * kPi / 180, 0.22);
    EXPECT_TRUE(LayerPicture::isTransparent(image, beyondHour.x(), beyondHour.y()));
    // Radius 0 makes the angle irrelevant. The dot's colour has to be the one left visible at the
    // centre, whatever else is painted there.
    const QPoint centre = dialPoint(face, 0, 0);
    EXPECT_TRUE(LayerPicture::near(LayerPicture::pixel(image, centre.x(), centre.y()), ClockFace::kCentreDot));
}

// The two lists are read separately, so a case may leave one of them empty: a full arc has no open
// angles and an idle face no covered ones.
struct ArcCase {
    const char* name;
    FocusSession session;
    // Clock angles in degrees that the arc covers, and ones it leaves out.
    std::vector<double> covered;
    std::vector<double> open;
};

class ClockFaceArc : public testing::TestWithParam<ArcCase> {};

TEST_P(ClockFaceArc, SpansThePhaseLeftClockwiseFromTwelve)
{
    const ArcCase& c = GetParam();
    const ClockFace face(ClockFace::kAnalogStyle, false, c.session);
    const QImage image = paintDial(face, kNow, QStringLiteral("clockface-analog-") + QLatin1String(c.name));
    // Probes lie on the arc's own radius, and those near its end keep a few degrees away from it
    // so that edge smoothing doesn't decide the result.
    for (double degrees : c.covered) {
        const QPoint p = dialPoint(face, degrees * kPi / 180, ArtGeometry::kClockArcRadius);
        EXPECT_TRUE(LayerPicture::near(LayerPicture::pixel(image, p.x(), p.y()), Palette::tangerine)) << degrees;
    }
    for (double degrees : c.open) {
        const QPoint p = dialPoint(face, degrees * kPi / 180, ArtGeometry::kClockArcRadius);
        EXPECT_TRUE(LayerPicture::isTransparent(image, p.x(), p.y())) << degrees;
    }
}

// The arc is the share of a 25-minute phase still left. 25 * 15 = 375 of 1500 seconds is a
// quarter, 90 degrees, so 85 is covered and 100 is open. 25 * 30 = 750 seconds is half, ending at
// 180 degrees.
INSTANTIATE_TEST_SUITE_P(Phases, ClockFaceArc,
                         testing::Values(ArcCase{"idle", idle(), {}, {10, 90, 180, 350}},
                                         ArcCase{"full", running(25 * 60), {5, 90, 180, 270, 355}, {}},
                                         // A quarter left: twelve round to three.
                                         ArcCase{"quarter", running(25 * 15), {5, 45, 85}, {100, 180, 270, 350}},
                                         ArcCase{"pausedHalf", paused(25 * 30), {10, 170}, {190, 270, 350}},
                                         ArcCase{"finished", finished(), {}, {10, 90, 180, 350}}),
                         [](const testing::TestParamInfo<ArcCase>& info) { return std::string(info.param.name); });

// The faces in place on the desk art, also for a person to judge how the digits sit in
// their displays: the faces draw only inside the timer's and the clock's art.
TEST(ClockFace, PicturesOnTheDesk)
{
    ArtCaches bundle(ResourceBundle::artDirectory());
    for (Mood mood : kAllMoods) {
        const QRectF scene(0, 0, kSceneWidth, kSceneHeight);
        // The mood's number serves twice: as the art's variant and, below, as the style of both
        // faces, so the digits meet the art they are drawn for.
        const int variant = rawValue(mood);
        const LayerImage timer(ResourceNames::decor(Decor::timer, mood, variant), scene.size(), bundle.anchors(),
                               bundle.sprites());
        const LayerImage clock(ResourceNames::decor(Decor::clock, mood, variant), scene.size(), bundle.anchors(),
                               bundle.sprites());
        QImage art = LayerPicture::sceneCanvas(QColor(0x30, 0x28, 0x30));
        {
            // Draws the desk and the two objects without their faces; this is the picture the
            // second one is compared with.
            QPainter painter(&art);
            Sprite(ResourceNames::base(mood), bundle.sprites()).paint(painter, scene);
            timer.paint(painter);
            clock.paint(painter);
        }
        // The copy shares its pixels until painting begins and then gets its own, so art stays
        // free of faces for the comparison.
        QImage image = art;
        QPainter painter(&image);
        ClockFace(variant, true, running(1498.7)).paint(painter, scene, kNow, kZone);
        ClockFace(variant, false, idle()).paint(painter, scene, localDate(10, 10), kZone);
        painter.end();
        LayerPicture::save(image, QStringLiteral("clockface-desk-mood%1").arg(rawValue(mood)));

        // The frames are optional and are dereferenced below, so the test stops here if either is
        // absent.
        ASSERT_TRUE(timer.frame() && clock.frame());
        const QRect changed = LayerPicture::differenceBounds(art, image);
        // Something must have been drawn, or the check on where it was drawn would have nothing to
        // judge.
        EXPECT_FALSE(changed.isEmpty()) << "mood " << rawValue(mood);
        // Two pixels are added on each side of the joint frame for smoothed edges and rounding.
        const QRectF objects = timer.frame()->united(*clock.frame()).adjusted(-2, -2, 2, 2);
        EXPECT_TRUE(objects.contains(QRectF(changed))) << "mood " << rawValue(mood) << ": a face drew outside its object";
    }
}

} // namespace

namespace {

// Both instants are asked of one face, so a difference between them comes from time alone.
struct ShownCase {
    const char* name;
    int style;
    bool table;
    FocusSession session;
    // Two instants, seconds after kNow, and whether the face shows the same at both.
    double first;
    double second;
    bool same;
};

// Paints on a canvas with nothing else in it, so that comparing two images compares the faces
// themselves.
QImage paintedFace(const ClockFace& face, Date now)
{
    QImage image = LayerPicture::canvas(kSceneWidth, kSceneHeight);
    QPainter painter(&image);
    face.paint(painter, QRectF(0, 0, kSceneWidth, kSceneHeight), now, kZone);
    return image;
}

} // namespace

class ClockFaceShown : public testing::TestWithParam<ShownCase> {};

// What a face shows names its picture: the same text, the same picture; a new minute or a
// second of a running phase, a new text.
TEST_P(ClockFaceShown, NamesThePictureItDraws)
{
    const ShownCase& c = GetParam();
    const ClockFace face(c.style, c.table, c.session);
    const Date first = kNow.addingSeconds(c.first);
    const Date second = kNow.addingSeconds(c.second);
    // The text and the picture are each held to the same expectation. A text that stays while the
    // picture changes would leave a stale picture in use wherever the text serves as its key.
    EXPECT_EQ(face.shownAt(first, kZone) == face.shownAt(second, kZone), c.same);
    const bool samePicture = paintedFace(face, first) == paintedFace(face, second);
    EXPECT_EQ(samePicture, c.same);
}

// Idle faces change at the minute, so 58 and 61 seconds differ while 1 and 58 don't. Running ones
// change as the rounded-up second does: of 600 seconds, 599.9 and 599.6 both show as 600, but
// 599.8 and 598.8 show as 600 and 599.
INSTANTIATE_TEST_SUITE_P(
    Faces, ClockFaceShown,
    testing::Values(ShownCase{"idleDigitsWithinAMinute", 0, false, idle(), 1, 58, true},
                    ShownCase{"idleDigitsAcrossAMinute", 0, false, idle(), 58, 61, false},
                    ShownCase{"idleDialWithinAMinute", ClockFace::kAnalogStyle, false, idle(), 2, 59, true},
                    ShownCase{"idleDialAcrossAMinute", ClockFace::kAnalogStyle, false, idle(), 59, 60, false},
                    ShownCase{"runningTimerEachSecond", 1, true, running(600), 0.2, 1.2, false},
                    ShownCase{"runningTimerWithinASecond", 1, true, running(600), 0.1, 0.4, true},
                    ShownCase{"runningDialEachSecond", ClockFace::kAnalogStyle, false, running(600), 0.2, 1.2, false},
                    ShownCase{"pausedTimerHolds", 2, true, paused(300), 0, 30, true}),
    [](const testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.name); });
