#include "scene/Tint.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

TEST(Tint, LeavesTheDayAlone)
{
    EXPECT_TRUE(Tint::forMood(Mood::day).isIdentity());
    EXPECT_EQ(Tint::forMood(Mood::day).apply(QColor(12, 34, 56, 78)), QColor(12, 34, 56, 78));
}

TEST(Tint, NightMultipliesAndDarkens)
{
    const QColor white = Tint::forMood(Mood::night).apply(Qt::white);
    EXPECT_NEAR(white.redF(), 0xCB / 255.0 - 0.052, 0.002);
    EXPECT_NEAR(white.greenF(), 0xC3 / 255.0 - 0.052, 0.002);
    EXPECT_NEAR(white.blueF(), 1 - 0.052, 0.002);
    // Black cannot get darker.
    EXPECT_EQ(Tint::forMood(Mood::night).apply(Qt::black), QColor(Qt::black));
}

TEST(Tint, SunsetKeepsGreysGrey)
{
    const QColor grey = Tint{Tint::kSunsetSaturation, Qt::white, 0}.apply(QColor(128, 128, 128));
    EXPECT_EQ(grey, QColor(128, 128, 128));
    const QColor red = Tint{Tint::kSunsetSaturation, Qt::white, 0}.apply(QColor(200, 100, 100));
    EXPECT_GT(red.red() - red.green(), 100) << "more saturated";
}

// A half-transparent pixel must come out as the straight colour's tint, at the same alpha:
// an offset added to premultiplied values would brighten or darken edges twice as much.
TEST(Tint, FiltersPremultipliedPixelsLikeTheirStraightColour)
{
    for (Mood mood : kAllMoods) {
        const Tint tint = Tint::forMood(mood);
        QImage image(3, 1, QImage::Format_ARGB32_Premultiplied);
        const QColor colours[] = {QColor(240, 180, 90, 128), QColor(30, 60, 200, 64), QColor(250, 250, 250, 255)};
        for (int x = 0; x < 3; ++x)
            image.setPixelColor(x, 0, colours[x]);
        tint.apply(image);
        for (int x = 0; x < 3; ++x) {
            const QColor expected = tint.apply(colours[x]);
            const QColor actual = image.pixelColor(x, 0);
            EXPECT_EQ(actual.alpha(), colours[x].alpha());
            // Premultiplying at 8 bits loses a little of a faint pixel's colour.
            const int tolerance = 255 / colours[x].alpha() + 1;
            EXPECT_NEAR(actual.red(), expected.red(), tolerance) << x;
            EXPECT_NEAR(actual.green(), expected.green(), tolerance) << x;
            EXPECT_NEAR(actual.blue(), expected.blue(), tolerance) << x;
        }
    }
}

} // namespace
