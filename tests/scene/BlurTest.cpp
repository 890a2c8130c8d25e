#include "scene/Blur.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

namespace {

QImage dot(int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setPixel(side / 2, side / 2, qRgba(255, 255, 255, 255));
    return image;
}

struct Spread {
    double total;
    double variance;
};

// The alpha's sum and its spread along x around the middle.
Spread spreadOf(const QImage& image)
{
    double total = 0;
    double moment = 0;
    const int middle = image.width() / 2;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const double alpha = qAlpha(image.pixel(x, y));
            total += alpha;
            moment += alpha * (x - middle) * (x - middle);
        }
    }
    return {total, moment / total};
}

TEST(Blur, SpreadsLikeAGaussianAndKeepsTheInk)
{
    // A bright block, so that rounding each pass to 8 bits loses little.
    for (double sigma : {2.0, 4.0, 9.0}) {
        QImage image(161, 161, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        for (int y = 78; y <= 82; ++y) {
            for (int x = 78; x <= 82; ++x)
                image.setPixel(x, y, qRgba(255, 255, 255, 255));
        }
        const Spread before = spreadOf(image);
        Blur::apply(image, sigma);
        const Spread after = spreadOf(image);
        EXPECT_NEAR(after.total / before.total, 1, 0.03) << sigma;
        EXPECT_NEAR(std::sqrt(after.variance - before.variance), sigma, 0.12 * sigma) << sigma;
    }
}

TEST(Blur, StaysWithinItsReach)
{
    QImage image = dot(101);
    Blur::apply(image, 5);
    const int reach = Blur::reach(5);
    EXPECT_EQ(qAlpha(image.pixel(50 + reach + 1, 50)), 0);
    EXPECT_EQ(qAlpha(image.pixel(50, 50 - reach - 1)), 0);
}

TEST(Blur, KeepsPixelsPremultiplied)
{
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (int y = 10; y < 30; ++y) {
        for (int x = 10; x < 30; ++x)
            image.setPixel(x, y, qRgba(200, 120, 40, 200));
    }
    Blur::apply(image, 3);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const QRgb pixel = image.pixel(x, y);
            ASSERT_LE(qRed(pixel), qAlpha(pixel) + 1) << x << "," << y;
        }
    }
}

TEST(Blur, TinyRadiusChangesNothing)
{
    QImage image = dot(9);
    const QImage before = image;
    Blur::apply(image, 0.1);
    EXPECT_EQ(image, before);
}

} // namespace
