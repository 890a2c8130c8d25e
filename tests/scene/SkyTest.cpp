#include "scene/Sky.h"

#include "LayerPicture.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using LayerPicture::near;
using LayerPicture::pixel;

QImage paintSky(int mood, QSize size, qreal ratio = 1)
{
    QImage image = LayerPicture::canvas(static_cast<int>(size.width() * ratio), static_cast<int>(size.height() * ratio));
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    Sky(mood).paint(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image;
}

// Colour a over b at an opacity, as the painter blends it.
QColor over(QColor a, QColor b, double opacity)
{
    const auto mix = [&](int x, int y) { return static_cast<int>(std::lround(x * opacity + y * (1 - opacity))); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

struct MoodCase {
    const char* name;
    int mood;
    QColor top;
    QColor middle;
    QColor bottom;
    double glow;
};

class SkyMood : public testing::TestWithParam<MoodCase> {};

TEST_P(SkyMood, GradientRunsThroughTheMoodsColours)
{
    const MoodCase& c = GetParam();
    const QImage image = paintSky(c.mood, {800, 600});
    LayerPicture::save(image, QStringLiteral("sky-%1").arg(QLatin1String(c.name)));
    EXPECT_TRUE(near(pixel(image, 400, 0), c.top, 1)) << LayerPicture::describe(pixel(image, 400, 0));
    EXPECT_TRUE(near(pixel(image, 20, 300), c.middle, 1)) << LayerPicture::describe(pixel(image, 20, 300));
    EXPECT_TRUE(near(pixel(image, 400, 599), c.bottom, 1)) << LayerPicture::describe(pixel(image, 400, 599));
    // The glow is white at its opacity in the middle of the frame.
    EXPECT_TRUE(near(pixel(image, 400, 300), over(Qt::white, c.middle, c.glow), 2))
        << LayerPicture::describe(pixel(image, 400, 300));
    // And gone 250 points from it.
    EXPECT_TRUE(near(pixel(image, 400 + 260, 300), c.middle, 1));
}

TEST_P(SkyMood, StarsArePlusesOfTheirColour)
{
    const MoodCase& c = GetParam();
    const QSize size(800, 600);
    const QImage image = paintSky(c.mood, size);
    const double unit = std::min(Sky::kLargestStarUnit, Sky::kStarUnit * size.width());
    for (int i = 0; i < static_cast<int>(Sky::kStars.size()); ++i) {
        SCOPED_TRACE(i);
        const Sky::Star& star = Sky::kStars[static_cast<std::size_t>(i)];
        const double g = star.scale * unit;
        const int x = static_cast<int>(star.x * size.width());
        const int y = static_cast<int>(star.y * size.height());
        // The sky beside the star, outside its arms.
        const QColor sky = pixel(image, static_cast<int>(x + 4 * g), y);
        const bool warm = c.mood != 2 && i % 4 == 1;
        const QColor colour = warm ? Sky::kWarmStar : QColor(Qt::white);
        EXPECT_TRUE(near(pixel(image, x, y), over(colour, sky, Sky::kStarOpacity), 3))
            << LayerPicture::describe(pixel(image, x, y));
        // The tall arm reaches 3.5 g up, the wide arm only 2.5 g sideways; the small stars'
        // arms are too thin for their pixels to be covered whole.
        if (star.scale >= 1) {
            EXPECT_TRUE(near(pixel(image, x, static_cast<int>(y - 3 * g)), pixel(image, x, y), 1));
            EXPECT_TRUE(near(pixel(image, static_cast<int>(x + 3.5 * g), y), sky, 1));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moods, SkyMood,
    testing::Values(MoodCase{"day", 0, QColor(0xFFF1D6), QColor(0xFFDBA9), QColor(0xFCBA85), 0.38},
                    MoodCase{"sunset", 1, QColor(0xFFE0BC), QColor(0xFFB492), QColor(0xDC8990), 0.38},
                    MoodCase{"night", 2, QColor(0x302F62), QColor(0x67578D), QColor(0xB07C99), 0.08},
                    // A stored value out of range still gets the day sky.
                    MoodCase{"outOfRange", 7, QColor(0xFFF1D6), QColor(0xFFDBA9), QColor(0xFCBA85), 0.38}),
    [](const testing::TestParamInfo<MoodCase>& info) { return std::string(info.param.name); });

struct FrameCase {
    const char* name;
    QSize size;
    std::vector<int> hidden;
};

class SkyFrame : public testing::TestWithParam<FrameCase> {};

// A wide frame leaves the stars in the left middle out, where the game screen's panel sits.
TEST_P(SkyFrame, WideFramesSkipTheLeftMiddleStars)
{
    const FrameCase& c = GetParam();
    const QImage image = paintSky(2, c.size);
    LayerPicture::save(image, QStringLiteral("sky-night-%1").arg(QLatin1String(c.name)));
    for (int i = 0; i < static_cast<int>(Sky::kStars.size()); ++i) {
        const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), i) != c.hidden.end();
        EXPECT_EQ(Sky::showsStar(i, QSizeF(c.size)), !hidden) << i;
        const Sky::Star& star = Sky::kStars[static_cast<std::size_t>(i)];
        const int x = static_cast<int>(star.x * c.size.width());
        const int y = static_cast<int>(star.y * c.size.height());
        const QColor beside = pixel(image, x + 14, y);
        EXPECT_EQ(near(pixel(image, x, y), beside, 2), hidden) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, SkyFrame,
                         testing::Values(FrameCase{"square", {600, 600}, {}},
                                         FrameCase{"justWideEnough", {960, 600}, {}},
                                         FrameCase{"wide", {1200, 600}, {0, 1, 2, 3}}),
                         [](const testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

// The cached image is made at the device's pixel ratio, so it matches a direct painting
// pixel for pixel rather than being a stretched low-resolution copy.
TEST(Sky, CacheIsMadeAtTheDevicePixelRatio)
{
    const QImage cached = paintSky(1, {500, 400}, 2);
    QImage direct = LayerPicture::canvas(1000, 800);
    direct.setDevicePixelRatio(2);
    QPainter painter(&direct);
    Sky::paintDirect(painter, QRectF(0, 0, 500, 400), 1);
    painter.end();
    LayerPicture::save(cached, QStringLiteral("sky-sunset-ratio2"));
    int differing = 0;
    for (int y = 0; y < 800; ++y) {
        for (int x = 0; x < 1000; ++x)
            differing += near(cached.pixelColor(x, y), direct.pixelColor(x, y), 1) ? 0 : 1;
    }
    EXPECT_EQ(differing, 0);
}

// A sky made ahead on another thread paints exactly what one made at its first paint does;
// made ahead for another frame or ratio, the paint makes its own.
struct PreparedCase {
    const char* name;
    int mood;
    QSizeF prepared;
    qreal preparedRatio;
    QSize painted;
    qreal ratio;
};

class PreparedSky : public testing::TestWithParam<PreparedCase> {};

TEST_P(PreparedSky, PaintsWhatAnUnpreparedSkyPaints)
{
    const PreparedCase& c = GetParam();
    const QImage plain = paintSky(c.mood, c.painted, c.ratio);
    QImage image = LayerPicture::canvas(static_cast<int>(c.painted.width() * c.ratio), static_cast<int>(c.painted.height() * c.ratio));
    image.setDevicePixelRatio(c.ratio);
    const Sky sky(c.mood);
    sky.prepare(c.prepared, c.preparedRatio);
    QPainter painter(&image);
    sky.paint(painter, QRectF(QPointF(0, 0), QSizeF(c.painted)));
    // Again from the image it kept.
    sky.paint(painter, QRectF(QPointF(0, 0), QSizeF(c.painted)));
    painter.end();
    EXPECT_TRUE(image == plain);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, PreparedSky,
    testing::Values(PreparedCase{"day", 0, {460, 716}, 1, {460, 716}, 1}, PreparedCase{"night2", 2, {460, 716}, 2, {460, 716}, 2},
                    PreparedCase{"sunsetFraction", 1, {420.5, 600.25}, 1.5, {420, 600}, 1.5},
                    PreparedCase{"otherSize", 1, {400, 700}, 1, {460, 716}, 1},
                    PreparedCase{"otherRatio", 2, {460, 716}, 1, {460, 716}, 2}),
    [](const testing::TestParamInfo<PreparedCase>& info) { return std::string(info.param.name); });

// Letting the image go, or a new mood, also drops one being made ahead.
TEST(Sky, APreparedImageGoesWithTheCacheAndTheMood)
{
    Sky sky(0);
    sky.prepare({300, 200}, 1);
    sky.releaseCache();
    EXPECT_TRUE(paintSky(0, {300, 200}) == [&] {
        QImage image = LayerPicture::canvas(300, 200);
        QPainter painter(&image);
        sky.paint(painter, QRectF(0, 0, 300, 200));
        return image;
    }());
    sky.prepare({300, 200}, 1);
    sky.setMood(2);
    QImage image = LayerPicture::canvas(300, 200);
    QPainter painter(&image);
    sky.paint(painter, QRectF(0, 0, 300, 200));
    painter.end();
    EXPECT_TRUE(image == paintSky(2, {300, 200}));
}

TEST(Sky, PaintsOnlyItsFrame)
{
    QImage image = LayerPicture::canvas(300, 300);
    QPainter painter(&image);
    const Sky sky(0);
    // Twice: the second time from the cache.
    sky.paint(painter, QRectF(50, 60, 200, 100));
    sky.paint(painter, QRectF(50, 60, 200, 100));
    painter.end();
    EXPECT_TRUE(LayerPicture::isTransparent(image, 49, 100));
    EXPECT_TRUE(LayerPicture::isTransparent(image, 100, 161));
    EXPECT_TRUE(LayerPicture::isTransparent(image, 251, 100));
    for (const QPoint corner : {QPoint(50, 60), QPoint(249, 60), QPoint(50, 159), QPoint(249, 159)})
        EXPECT_EQ(qAlpha(image.pixel(corner)), 255);
}

struct CachedCase {
    const char* name;
    QSizeF frame;
    double ratio;
    double opacity;
    QImage::Format target;
};

class SkyCached : public testing::TestWithParam<CachedCase> {};

// Drawn from its cache the sky gives exactly what its image, made straight into clear
// pixels, gives when drawn: at any opacity, onto any target, and with edges left partly
// covered by a frame of a fraction of a pixel.
TEST_P(SkyCached, DrawsWhatItsImageDraws)
{
    const CachedCase& test = GetParam();
    const QSize pixels(static_cast<int>(std::ceil(test.frame.width() * test.ratio)),
                       static_cast<int>(std::ceil(test.frame.height() * test.ratio)));
    QImage made(pixels, QImage::Format_ARGB32_Premultiplied);
    made.setDevicePixelRatio(test.ratio);
    made.fill(Qt::transparent);
    {
        QPainter painter(&made);
        Sky::paintDirect(painter, QRectF(QPointF(), test.frame), 2);
    }
    const QSize targetPixels = pixels + QSize(20, 20);
    QImage expected(targetPixels, test.target);
    expected.setDevicePixelRatio(test.ratio);
    expected.fill(QColor(0x40, 0x90, 0x20));
    QImage actual = expected;
    const QPointF corner(4, 6);
    const Sky sky(2);
    const auto draw = [&](QImage& target, const std::function<void(QPainter&)>& paint) {
        QPainter painter(&target);
        painter.setOpacity(test.opacity);
        paint(painter);
    };
    // Twice: the second time from the cache made by the first.
    for (int time = 0; time < 2; ++time) {
        draw(expected, [&](QPainter& painter) { painter.drawImage(corner, made); });
        draw(actual, [&](QPainter& painter) { sky.paint(painter, QRectF(corner, test.frame)); });
    }
    EXPECT_EQ(actual, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sky, SkyCached,
    testing::Values(CachedCase{"opaque", QSizeF(300, 200), 1, 1, QImage::Format_RGB32},
                    CachedCase{"opaqueOntoClearPixels", QSizeF(300, 200), 1, 1, QImage::Format_ARGB32_Premultiplied},
                    CachedCase{"twoPixelsPerPoint", QSizeF(300, 200), 2, 1, QImage::Format_RGB32},
                    CachedCase{"faded", QSizeF(300, 200), 1, 0.6, QImage::Format_RGB32},
                    CachedCase{"partlyCoveredEdges", QSizeF(300.5, 200.25), 1, 1, QImage::Format_RGB32}),
    [](const testing::TestParamInfo<CachedCase>& info) { return std::string(info.param.name); });

} // namespace
