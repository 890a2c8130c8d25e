/*
 * Checks the confetti as a function of time: Celebration::piece gives one piece's state at an
 * elapsed time, or nothing while its wave has yet to leave, so the tests can probe chosen instants
 * without running an animation. The last test paints the shower through drawConfetti and reads
 * pixels back.
 */
#include "scene/Celebration.h"

#include "scene/Palette.h"

#include "LayerPicture.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr QSizeF kStage{400, 600};

std::vector<int> launched(double elapsed)
{
    std::vector<int> indices;
    for (int i = 0; i < Celebration::kPieceCount; ++i) {
        if (Celebration::piece(i, elapsed, kStage))
            indices.push_back(i);
    }
    return indices;
}

TEST(Celebration, TheFirstWaveLeavesTheLaunchPointInTangerine)
{
    const std::vector<int> first = launched(0);
    ASSERT_EQ(first.size(), 12u);
    for (int i : first) {
        // The index modulo 5 picks the wave, so the first one holds 0, 5, 10 and so on up to 55:
        // twelve pieces of the sixty.
        EXPECT_EQ(i % 5, 0);
        const auto piece = Celebration::piece(i, 0, kStage);
        EXPECT_DOUBLE_EQ(piece->centre.x(), 0.5 * kStage.width());
        EXPECT_DOUBLE_EQ(piece->centre.y(), 0.39 * kStage.height());
        EXPECT_EQ(piece->color, Palette::tangerine);
        EXPECT_DOUBLE_EQ(piece->angle, i);
    }
}

TEST(Celebration, LaterWavesFollowEveryNinetyTwoMilliseconds)
{
    // A wave is out at the very instant of its delay and not just before it.
    EXPECT_EQ(launched(0.0919).size(), 12u);
    const std::vector<int> two = launched(0.092);
    EXPECT_EQ(two.size(), 24u);
    const auto second = Celebration::piece(1, 0.092, kStage);
    ASSERT_TRUE(second);
    EXPECT_DOUBLE_EQ(second->centre.x(), 0.5 * kStage.width());
    EXPECT_NEAR(second->centre.y(), 0.39 * kStage.height(), 1e-9);
    EXPECT_EQ(second->color, Celebration::kColors[1]);
    // The fifth and last wave leaves at 4 * 0.092 = 0.368 seconds, which makes 5 * 12 = 60 pieces.
    EXPECT_EQ(launched(0.092 * 4).size(), 60u);
}

TEST(Celebration, PiecesRiseFirstAndThenFallOutOfTheStage)
{
    for (int i = 0; i < Celebration::kPieceCount; ++i) {
        const double leaves = Celebration::kWaveDelay * (i % 5);
        // Measured from the piece's own departure, so that pieces of different waves are compared
        // at the same point of their flight.
        const auto early = Celebration::piece(i, leaves + 0.2, kStage);
        ASSERT_TRUE(early);
        EXPECT_LT(early->centre.y(), 0.39 * kStage.height()) << i;
        const auto late = Celebration::piece(i, 3, kStage);
        EXPECT_GT(late->centre.y(), kStage.height()) << i;
        // Every piece keeps turning with the shared spin.
        EXPECT_DOUBLE_EQ(late->angle, i + Celebration::kSpin * 3);
    }
}

TEST(Celebration, DrawsTheShowerOnATransparentCanvas)
{
    const Date start{800'000'000};
    const Celebration celebration(start);
    QImage launch = LayerPicture::canvas(static_cast<int>(kStage.width()), static_cast<int>(kStage.height()));
    {
        QPainter painter(&launch);
        celebration.drawConfetti(painter, kStage, start);
    }
    // This is the launch point in pixels: 0.5 * 400 and 0.39 * 600.
    const QColor centre = LayerPicture::pixel(launch, 200, 234);
    EXPECT_GT(centre.alpha(), 200);
    EXPECT_TRUE(LayerPicture::near(QColor(centre.red(), centre.green(), centre.blue()), Palette::tangerine, 3))
        << LayerPicture::describe(centre);
    EXPECT_TRUE(LayerPicture::isTransparent(launch, 20, 20));

    QImage shower = LayerPicture::canvas(static_cast<int>(kStage.width()), static_cast<int>(kStage.height()));
    {
        QPainter painter(&shower);
        celebration.drawConfetti(painter, kStage, start.addingSeconds(0.8));
    }
    LayerPicture::save(shower, QStringLiteral("confetti-0.8s"));
    // Sixty whole pieces cover 60 * 54 = 3240 pixels, of which this grid would meet about 810. The
    // bound of 405 leaves room for pieces that overlap.
    int covered = 0;
    for (int y = 0; y < shower.height(); y += 2) {
        for (int x = 0; x < shower.width(); x += 2)
            covered += LayerPicture::isTransparent(shower, x, y) ? 0 : 1;
    }
    // Sixty pieces of 9 x 6 points, sampled on every fourth pixel.
    EXPECT_GT(covered, 60 * 54 / 4 / 2);
}

} // namespace
