/*
 * Checks the short burst of three glyphs that rises from a tapped point. A moment is first turned
 * into progress from 0 to 1, and progress into each glyph's frame and opacity, so the table tests
 * both steps in turn. The later tests cover the fade, the end of the run and the painted result.
 * All moments are counted from one fixed start, so no test depends on the clock.
 */
#include "scene/Pop.h"

#include "LayerPicture.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// An arbitrary fixed moment; the tests use only the seconds after it.
constexpr Date kStart{800'000'000};

// The expected centre relative to the tapped point, and the side of the square frame.
struct GlyphSpot {
    double x;
    double y;
    double side;
};

// Only the left and middle glyphs are listed, since the right one is checked as the left's mirror
// image. The opacity holds for all three.
struct BurstCase {
    const char* name;
    double seconds;
    bool reduce;
    double progress;
    GlyphSpot left;
    GlyphSpot middle;
    double opacity;
};

class PopBurst : public testing::TestWithParam<BurstCase> {};

// Where each glyph's centre is, relative to the tapped point (y grows downward), at
// moments along the run.
TEST_P(PopBurst, PlacesTheThreeGlyphs)
{
    const BurstCase& c = GetParam();
    const Pop pop(Glyph::Kind::star, kStart, c.reduce);
    const double p = pop.progress(kStart.addingSeconds(c.seconds));
    EXPECT_NEAR(p, c.progress, 1e-6);
    const Pop::PlacedGlyph left = pop.glyph(p, 0);
    const Pop::PlacedGlyph middle = pop.glyph(p, 1);
    const Pop::PlacedGlyph right = pop.glyph(p, 2);
    EXPECT_NEAR(left.frame.center().x(), c.left.x, 1e-4);
    EXPECT_NEAR(left.frame.center().y(), c.left.y, 1e-4);
    EXPECT_DOUBLE_EQ(left.frame.width(), c.left.side);
    EXPECT_DOUBLE_EQ(left.frame.height(), c.left.side);
    // Mirrored across the tapped point: x changes sign while y stays the same.
    EXPECT_NEAR(right.frame.center().x(), -c.left.x, 1e-4);
    EXPECT_NEAR(right.frame.center().y(), c.left.y, 1e-4);
    EXPECT_NEAR(middle.frame.center().x(), c.middle.x, 1e-9);
    EXPECT_NEAR(middle.frame.center().y(), c.middle.y, 1e-4);
    EXPECT_DOUBLE_EQ(middle.frame.width(), c.middle.side);
    for (const Pop::PlacedGlyph& glyph : {left, middle, right}) {
        EXPECT_NEAR(glyph.opacity, c.opacity, 1e-5);
        EXPECT_EQ(glyph.kind, Glyph::Kind::star);
    }
}

// With progress p the left glyph sits at (-(6 + 32p), -43p) and the middle one at (0, -66p). At p
// = 2/3 the middle is at -44, still opaque. Reduced motion holds p at 0.35 whatever the time: 6 +
// 32 * 0.35 = 17.2 and 66 * 0.35 = 23.1. Moments before the start or after the end stay at 0 or 1.
INSTANTIATE_TEST_SUITE_P(
    Moments, PopBurst,
    testing::Values(BurstCase{"start", 0, false, 0, {-6, 0, 15}, {0, 0, 25}, 1},
                    BurstCase{"beforeStart", -0.2, false, 0, {-6, 0, 15}, {0, 0, 25}, 1},
                    BurstCase{"twoThirds", Pop::kDuration * 2 / 3, false, 2.0 / 3, {-(32.0 * 2 / 3 + 6), -43.0 * 2 / 3, 15},
                              {0, -44, 25}, 1},
                    BurstCase{"end", 0.64, false, 1, {-38, -43, 15}, {0, -66, 25}, 0},
                    BurstCase{"long after", 5, false, 1, {-38, -43, 15}, {0, -66, 25}, 0},
                    BurstCase{"reduced at start", 0, true, 0.35, {-17.2, -15.05, 15}, {0, -23.1, 25}, 1},
                    BurstCase{"reduced much later", 30, true, 0.35, {-17.2, -15.05, 15}, {0, -23.1, 25}, 1}),
    [](const testing::TestParamInfo<BurstCase>& info) {
        // Test names may not hold spaces, so "long after" becomes "longafter".
        std::string name = info.param.name;
        std::erase(name, ' ');
        return name;
    });

TEST(Pop, FadesOnlyInTheLastThirdOfItsRun)
{
    const Pop pop(Glyph::Kind::heart, kStart, false);
    EXPECT_DOUBLE_EQ(pop.glyph(pop.progress(kStart.addingSeconds(0.42)), 1).opacity, 1);
    const double fading = pop.glyph(pop.progress(kStart.addingSeconds(0.55)), 1).opacity;
    EXPECT_GT(fading, 0);
    EXPECT_LT(fading, 1);
    EXPECT_FALSE(pop.isFinished(kStart.addingSeconds(0.6)));
    EXPECT_TRUE(pop.isFinished(kStart.addingSeconds(0.64)));
    // A reduced pop stands still and does not finish by itself, so its owner cannot wait for
    // isFinished to take it away.
    EXPECT_FALSE(Pop(Glyph::Kind::heart, kStart, true).isFinished(kStart.addingSeconds(60)));
}

// The drawing: the middle glyph covers the tapped point at the start and nothing is left
// once the run is over.
TEST(Pop, DrawsAtTheTappedPointAndVanishes)
{
    const Pop pop(Glyph::Kind::heart, kStart, false);
    QImage start = LayerPicture::canvas(160, 160);
    {
        // The inner scope ends the painter before the image is saved and read.
        QPainter painter(&start);
        pop.paint(painter, QPointF(80, 110), kStart);
    }
    LayerPicture::save(start, QStringLiteral("pop-start"));
    EXPECT_FALSE(LayerPicture::isTransparent(start, 80, 108));
    // Nothing far above the point yet.
    EXPECT_TRUE(LayerPicture::isTransparent(start, 80, 30));

    QImage rising = LayerPicture::canvas(160, 160);
    {
        QPainter painter(&rising);
        pop.paint(painter, QPointF(80, 110), kStart.addingSeconds(0.4));
    }
    LayerPicture::save(rising, QStringLiteral("pop-rising"));
    bool drawnHigh = false;
    // Row 70 lies 40 above the tapped point. The run lasts more than 0.6 s and at most 0.64 s, so
    // after 0.4 s the middle glyph's centre is 41 to 44 above it. The row is scanned because a
    // single probe could fall on a clear cell.
    for (int x = 60; x < 100; ++x)
        drawnHigh = drawnHigh || !LayerPicture::isTransparent(rising, x, 70);
    EXPECT_TRUE(drawnHigh);

    QImage over = LayerPicture::canvas(160, 160);
    {
        QPainter painter(&over);
        pop.paint(painter, QPointF(80, 110), kStart.addingSeconds(Pop::kDuration));
    }
    // Equal to an untouched canvas in every pixel, so a finished pop may not leave even a faint
    // trace.
    EXPECT_EQ(over, LayerPicture::canvas(160, 160));
}

} // namespace
