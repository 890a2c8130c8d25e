#include "scene/StringLights.h"

#include "LayerPicture.h"
#include "scene/ArtCaches.h"
#include "scene/ArtGeometry.h"
#include "scene/LayerImage.h"
#include "scene/ResourceBundle.h"
#include "scene/ResourceNames.h"
#include "scene/Sprite.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using LayerPicture::kSceneHeight;
using LayerPicture::kSceneWidth;

const QRectF kScene(0, 0, kSceneWidth, kSceneHeight);
// A lights frame instant, so that small steps stay within one frame.
const Date kStart{788'918'400.0};

FrameContext moving(Date now, std::optional<Date> miniStart = std::nullopt)
{
    return FrameContext{now, Animated::Yes, false, miniStart};
}

FrameContext still(Date now)
{
    return FrameContext{now, Animated::No, false, std::nullopt};
}

QImage paintLights(StringLights& lights, const FrameContext& context)
{
    // The lights draw glows they make themselves: their cache needs no art.
    SpriteCache noArt{QString()};
    RenderCache glows(noArt);
    QImage image = LayerPicture::sceneCanvas();
    QPainter painter(&image);
    lights.paint(painter, kScene, context, glows);
    return image;
}

// The string runs down the wall toward the viewer; measured from that slope, it hangs in
// two swags whose lowest bulbs are the third and the eighth.
TEST(StringLights, TheThirdAndEighthBulbsHangLowest)
{
    const double u = kSceneWidth / ArtGeometry::kSceneUnits;
    for (int style = 0; style < 3; ++style) {
        const StringLights lights(style);
        std::vector<double> drops;
        for (int i = 0; i < ArtGeometry::kBulbCount; ++i) {
            const double along = 0.21 * (1 + 4 * i) - 4.23;
            drops.push_back(lights.bulbCentre(i, kScene.size()).y() - ArtGeometry::kXy * along * u);
        }
        std::vector<double> sorted = drops;
        std::sort(sorted.begin(), sorted.end());
        // The two swags are mirror images, so their lowest bulbs tie.
        EXPECT_NEAR(drops[2], sorted[9], 1e-9) << style;
        EXPECT_NEAR(drops[7], sorted[9], 1e-9) << style;
        EXPECT_GT(sorted[8] - sorted[7], 1) << style;
    }
}

struct LightsCase {
    const char* name;
    int style;
    Mood mood;
};

class StringLightsLook : public testing::TestWithParam<LightsCase> {};

// The core of every bulb is its style's colour at the mood's brightness times its twinkle.
TEST_P(StringLightsLook, BulbCoresShowColourAndBrightness)
{
    const LightsCase& c = GetParam();
    for (const bool tapped : {false, true}) {
        StringLights lights(c.style, c.mood, tapped);
        const QImage image = paintLights(lights, still(kStart));
        LayerPicture::save(image, QStringLiteral("lights-%1%2").arg(QLatin1String(c.name), tapped ? QStringLiteral("-tapped") : QString()));
        const double brightness = StringLights::kBrightness[static_cast<std::size_t>(rawValue(c.mood))];
        const QColor colour = StringLights::kColors[static_cast<std::size_t>(c.style)];
        for (int i = 0; i < ArtGeometry::kBulbCount; ++i) {
            SCOPED_TRACE(i);
            const double h = StringLights::twinkle(i, 0, tapped);
            if (tapped) {
                EXPECT_EQ(h, StringLights::kTappedScale);
            }
            const QPointF centre = lights.bulbCentre(i, kScene.size());
            QColor expected = colour;
            expected.setAlpha(static_cast<int>(std::lround(255 * std::min(1.0, h * brightness))));
            const QColor core = LayerPicture::pixel(image, static_cast<int>(centre.x()), static_cast<int>(centre.y()));
            // The neighbours' glows reach a little into a tapped bulb's core.
            EXPECT_TRUE(LayerPicture::near(core, expected, tapped ? 6 : 3)) << LayerPicture::describe(core);
            // The glow ends at the bulb's radius.
            const double radius = StringLights::bulbRadius(h, kScene.size());
            EXPECT_GT(qAlpha(image.pixel(static_cast<int>(centre.x() + radius * 0.8), static_cast<int>(centre.y()))), 0);
            // Neighbouring glows overlap sideways, so look above the bulb.
            EXPECT_TRUE(LayerPicture::isTransparent(image, static_cast<int>(centre.x()),
                                                    static_cast<int>(centre.y() - radius - 2)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, StringLightsLook,
                         testing::Values(LightsCase{"amber-day", 0, Mood::day},
                                         LightsCase{"lemon-sunset", 1, Mood::sunset},
                                         LightsCase{"rose-night", 2, Mood::night},
                                         LightsCase{"amber-night", 0, Mood::night}),
                         [](const testing::TestParamInfo<LightsCase>& info) {
                             std::string name = info.param.name;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

struct LayerCase {
    const char* name;
    double scale;
    // The scene's width in points: the mini desk's, the studio's and the reference size.
    double width;
};

class StringLightsLayer : public testing::TestWithParam<LayerCase> {};

// The lights drawn into a layer of their own, as the desk keeps them, come out exactly as
// when the painter itself draws every glow: the same canvas clipped to its whole self makes
// the painter do so. Every style, mood, the touched garland and many frames of the twinkle.
TEST_P(StringLightsLayer, MatchTheGlowsThePainterDraws)
{
    const LayerCase& c = GetParam();
    SpriteCache noArt{QString()};
    RenderCache glows(noArt);
    const QSizeF scene(c.width, c.width * kSceneHeight / kSceneWidth);
    // The layer lies around the bulbs, a whole number of device pixels in from the scene's corner.
    const QPoint corner(static_cast<int>(c.width * 0.16 * c.scale), static_cast<int>(c.width * 0.02 * c.scale));
    const QSize pixels(static_cast<int>(c.width * 0.7 * c.scale), static_cast<int>(c.width * 0.34 * c.scale));
    const auto draw = [&](StringLights& lights, const FrameContext& frame, bool clipped) {
        QImage layer(pixels, QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        layer.setDevicePixelRatio(c.scale);
        QPainter painter(&layer);
        if (clipped)
            painter.setClipRect(QRectF(QPointF(), layer.deviceIndependentSize()));
        painter.translate(-QPointF(corner) / c.scale);
        lights.paint(painter, QRectF(QPointF(), scene), frame, glows);
        return layer;
    };
    for (int style = 0; style < 3; ++style) {
        for (const Mood mood : kAllMoods) {
            for (const bool tapped : {false, true}) {
                SCOPED_TRACE(testing::Message() << "style " << style << " mood " << rawValue(mood) << " tapped " << tapped);
                StringLights lights(style, mood, tapped);
                StringLights reference(style, mood, tapped);
                ASSERT_EQ(draw(lights, still(kStart), false), draw(reference, still(kStart), true));
                // Past one whole twinkle, on the lights' own frames and between them.
                for (int frame = 0; frame < 50; ++frame) {
                    SCOPED_TRACE(frame);
                    const FrameContext moment = moving(kStart.addingSeconds(0.37 + frame * 0.061));
                    const QImage drawn = draw(lights, moment, false);
                    ASSERT_EQ(drawn, draw(reference, moment, true));
                    if (frame == 7 && style == 1 && !tapped)
                        LayerPicture::save(drawn, QStringLiteral("lights-layer-%1-mood%2").arg(QLatin1String(c.name)).arg(rawValue(mood)));
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, StringLightsLayer,
                         testing::Values(LayerCase{"mini", 1, 250}, LayerCase{"miniAtTwo", 2, 250},
                                         LayerCase{"studio", 1, 392}, LayerCase{"studioAtOneAndAHalf", 1.5, 392},
                                         LayerCase{"studioAtTwo", 2, 392}, LayerCase{"wide", 1.5, 1090}),
                         [](const testing::TestParamInfo<LayerCase>& info) { return std::string(info.param.name); });

TEST(StringLights, TwinkleRunsFromTheirFirstDrawing)
{
    StringLights lights(1, Mood::night);
    const QImage first = paintLights(lights, moving(kStart.addingSeconds(0.3)));
    ASSERT_TRUE(lights.start().has_value());
    EXPECT_EQ(*lights.start(), kStart.addingSeconds(0.3));
    // Within one frame of the lights' rate nothing changes; a frame later the bulbs have.
    EXPECT_EQ(paintLights(lights, moving(kStart.addingSeconds(0.3 + 0.03))), first);
    const QImage later = paintLights(lights, moving(kStart.addingSeconds(1.1)));
    LayerPicture::save(later, QStringLiteral("lights-lemon-night-moving"));
    EXPECT_NE(later, first);
    EXPECT_EQ(*lights.start(), kStart.addingSeconds(0.3));
}

TEST(StringLights, StandStillWithoutMotion)
{
    for (const FrameContext& context :
         {still(kStart), FrameContext{kStart, Animated::Yes, true, std::nullopt}}) {
        StringLights lights(0, Mood::day);
        const QImage first = paintLights(lights, context);
        FrameContext later = context;
        later.now = kStart.addingSeconds(7.77);
        EXPECT_EQ(paintLights(lights, later), first);
    }
}

// Under the mini desk the lights move on its 0.125 s steps, not at their own 15 a second.
TEST(StringLights, FollowTheMiniDesksSteps)
{
    const Date miniStart = kStart.addingSeconds(0.01);
    StringLights lights(2, Mood::sunset);
    const QImage first = paintLights(lights, moving(miniStart, miniStart));
    EXPECT_EQ(paintLights(lights, moving(miniStart.addingSeconds(0.1), miniStart)), first);
    EXPECT_NE(paintLights(lights, moving(miniStart.addingSeconds(0.13), miniStart)), first);
}

// The lights on the garland art, also for a person to judge where the bulbs sit: the
// bulbs hang along the garland, within its art.
TEST(StringLights, PicturesOnTheWall)
{
    ArtCaches bundle(ResourceBundle::artDirectory());
    for (Mood mood : kAllMoods) {
        for (int style = 0; style < 3; ++style) {
            const LayerImage garland(ResourceNames::decor(Decor::garland, mood, style), kScene.size(),
                                     bundle.anchors(), bundle.sprites());
            ASSERT_TRUE(garland.frame());
            QImage art = LayerPicture::sceneCanvas(QColor(0x30, 0x28, 0x30));
            {
                QPainter painter(&art);
                Sprite(ResourceNames::base(mood), bundle.sprites()).paint(painter, kScene);
                garland.paint(painter);
            }
            QImage image = art;
            QPainter painter(&image);
            StringLights lights(style, mood);
            lights.paint(painter, kScene, still(kStart), bundle.renders());
            painter.end();
            LayerPicture::save(image, QStringLiteral("lights-wall-mood%1-style%2").arg(rawValue(mood)).arg(style));

            const QRect changed = LayerPicture::differenceBounds(art, image);
            ASSERT_FALSE(changed.isEmpty()) << "mood " << rawValue(mood) << " style " << style;
            // The glow spills a little past the art, the lowest bulbs' glow most.
            const QRectF around = garland.frame()->adjusted(-24, -24, 24, 48);
            EXPECT_TRUE(around.contains(QRectF(changed)))
                << "mood " << rawValue(mood) << " style " << style << ": lights outside the garland "
                << changed.x() << "," << changed.y() << " " << changed.width() << "x" << changed.height() << " against "
                << garland.frame()->x() << "," << garland.frame()->y() << " " << garland.frame()->width() << "x"
                << garland.frame()->height();
            // The string spans most of the garland's width.
            EXPECT_GT(changed.width(), garland.frame()->width() * 0.6) << "mood " << rawValue(mood) << " style " << style;
        }
    }
}

} // namespace
