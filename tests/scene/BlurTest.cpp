/*
 * Exercises Blur::apply in two ways: by properties a blurred picture must have (ink kept, spread,
 * reach, colour no brighter than its alpha), and by exact comparison with lineByLine, a slow
 * reference written here. Blur::apply changes the image in place, so the tests measure or copy
 * what they need before calling it. The BlurBoxes cases pair a sigma with the box radii it should
 * lead to, since the reference takes radii and not a sigma.
 */
#include "scene/Blur.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

QImage dot(int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setPixel(side / 2, side / 2, qRgba(255, 255, 255, 255));
    return image;
}

// Two measures of the same alpha channel; colour plays no part in either.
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
    // The variance is weighted by alpha. An image without any ink would divide zero by zero here,
    // so callers pass one that has some.
    return {total, moment / total};
}

TEST(Blur, SpreadsLikeAGaussianAndKeepsTheInk)
{
    // A bright block, so that rounding each pass to 8 bits loses little.
    for (double sigma : {2.0, 4.0, 9.0}) {
        // The block covers 78 to 82 around column 80, which is also the middle spreadOf uses (161
        // / 2). It has 78 clear pixels on each side, more than eight times the largest sigma, so
        // no ink is lost at the borders.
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
        // Variances add when a picture is blurred, so the block's own must come off first. Five
        // equal columns have variance (4 + 1 + 0 + 1 + 4) / 5 = 2; with sigma 2 the result should
        // be near 6, and sqrt(6 - 2) gives sigma back.
        EXPECT_NEAR(std::sqrt(after.variance - before.variance), sigma, 0.12 * sigma) << sigma;
    }
}

TEST(Blur, StaysWithinItsReach)
{
    QImage image = dot(101);
    Blur::apply(image, 5);
    const int reach = Blur::reach(5);
    // The dot sits at (50, 50), so the first pixel past the reach must hold no alpha at all. The
    // reach has to stay below 50 for these reads to fall inside the image.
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
            // Red starts equal to alpha at 200, the most a premultiplied channel may hold, so a
            // channel that drifts from its alpha shows here. One level is allowed for rounding.
            ASSERT_LE(qRed(pixel), qAlpha(pixel) + 1) << x << "," << y;
        }
    }
}

// The blur as first written: three box passes along each row, then three down each column,
// one line at a time, each pixel rounded to the nearest of its box's mean.
QImage lineByLine(QImage image, const std::vector<int>& radii)
{
    // Reads from its own copy of the line and writes to a second one, so no box takes in a pixel
    // this pass has already blurred.
    const auto pass = [](std::vector<QRgb> line, int radius) {
        const int count = static_cast<int>(line.size());
        // A 32-bit fixed-point 1 / (2 * radius + 1). Adding half before the shift rounds to
        // nearest: with radius 1, a sum of 4 gives 1.33 + 0.5, so 1, and a sum of 5 gives 1.67 +
        // 0.5, so 2.
        const std::uint64_t reciprocal = (std::uint64_t{1} << 32) / static_cast<std::uint64_t>(2 * radius + 1);
        std::vector<QRgb> out(line.size());
        for (int i = 0; i < count; ++i) {
            QRgb pixel = 0;
            for (int c = 0; c < 4; ++c) {
                std::uint64_t sum = 0;
                // The box is cut off at the ends of the line but the divisor stays the full width,
                // so what lies outside counts as transparent and ink fades near the borders.
                for (int j = std::max(0, i - radius); j <= std::min(count - 1, i + radius); ++j)
                    sum += (line[static_cast<std::size_t>(j)] >> (8 * c)) & 0xFFu;
                pixel |= static_cast<QRgb>(std::min<std::uint64_t>((sum * reciprocal + (std::uint64_t{1} << 31)) >> 32, 255))
                         << (8 * c);
            }
            out[static_cast<std::size_t>(i)] = pixel;
        }
        return out;
    };
    // Rows come before columns, and the order matters to the last bit because each pass rounds to
    // 8 bits. The image was taken by value and scanLine detaches it, so the caller's pixels stay
    // as they were.
    for (int radius : radii) {
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            const std::vector<QRgb> out = pass(std::vector<QRgb>(row, row + image.width()), radius);
            std::copy(out.begin(), out.end(), row);
        }
    }
    for (int radius : radii) {
        for (int x = 0; x < image.width(); ++x) {
            std::vector<QRgb> column;
            for (int y = 0; y < image.height(); ++y)
                column.push_back(image.pixel(x, y));
            const std::vector<QRgb> out = pass(column, radius);
            for (int y = 0; y < image.height(); ++y)
                reinterpret_cast<QRgb*>(image.scanLine(y))[x] = out[static_cast<std::size_t>(y)];
        }
    }
    return image;
}

struct BoxCase {
    const char* name;
    QSize size;
    double sigma;
    // The three box radii that sigma gives.
    std::vector<int> radii;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages.
void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }

class BlurBoxes : public testing::TestWithParam<BoxCase> {};

// However the passes are laid over memory, every pixel is what blurring line by line gives,
// so the shadows drawn from them never change.
TEST_P(BlurBoxes, GiveExactlyTheLineByLineBlur)
{
    const BoxCase& c = GetParam();
    QImage image(c.size, QImage::Format_ARGB32_Premultiplied);
    // A fixed seed gives the same noise on each run; the unsigned arithmetic below wraps around
    // modulo 2^32.
    std::uint32_t seed = 12345;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int alpha = static_cast<int>(seed >> 24);
            image.setPixel(x, y, qPremultiply(qRgba(static_cast<int>(seed >> 16) & 0xFF, static_cast<int>(seed >> 8) & 0xFF, 90, alpha)));
        }
    }
    // The reference has to be made before Blur::apply overwrites its input.
    const QImage expected = lineByLine(image, c.radii);
    Blur::apply(image, c.sigma);
    EXPECT_TRUE(image == expected);
}

// With radius 130 a box spans 261 pixels and can sum to 261 * 255 = 66555, more than 65535; the
// row is 300 wide so that such a box fits. Radii 8 and 9 on a 5 x 6 image make boxes wider than
// the whole line.
INSTANTIATE_TEST_SUITE_P(
    Sizes, BlurBoxes,
    testing::Values(BoxCase{"small", {23, 17}, 2.0, {1, 1, 2}}, BoxCase{"wide", {61, 9}, 4.0, {3, 3, 4}},
                    BoxCase{"tall", {7, 53}, 3.0, {2, 2, 3}},
                    BoxCase{"radius_past_the_edges", {5, 6}, 9.0, {8, 8, 9}},
                    BoxCase{"sums_past_sixteen_bits", {300, 7}, 130.0, {129, 129, 130}}),
    [](const testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

TEST(Blur, TinyRadiusChangesNothing)
{
    QImage image = dot(9);
    const QImage before = image;
    Blur::apply(image, 0.1);
    EXPECT_EQ(image, before);
}

} // namespace
