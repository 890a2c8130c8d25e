/*
 * Judges painted contact shadows by the alpha and colour found at points on the desk. The helper
 * shadow paints one onto an otherwise transparent canvas, and onGround turns ground coordinates
 * into pixels through ContactShadow::ground, so probes can be given in the units the objects are
 * placed in. The tests compare darkness, colour and limits, not whole pictures.
 */
#include "scene/ContactShadow.h"

#include "LayerPicture.h"
#include "scene/ArtGeometry.h"
#include "scene/RenderCache.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

const QSizeF kScene(LayerPicture::kSceneWidth, LayerPicture::kSceneHeight);

QImage shadow(std::optional<Decor> object, Mood mood)
{
    // The shadow is made from its shape alone: its cache needs no art.
    SpriteCache noArt{QString()};
    // Built from noArt, which is declared first and so is destroyed after it.
    RenderCache made(noArt);
    QImage image = LayerPicture::sceneCanvas();
    QPainter painter(&image);
    ContactShadow(object, mood).paint(painter, kScene, made);
    return image;
}

QPoint onGround(double x, double y) { return ContactShadow::ground(kScene).map(QPointF(x, y)).toPoint(); }

TEST(ContactShadow, WallObjectsCastNone)
{
    // Wall objects must report both no shadow and no area.
    for (Decor slot : kWallDecor) {
        EXPECT_TRUE(ContactShadow(slot, Mood::day).isEmpty());
        EXPECT_TRUE(ContactShadow(slot, Mood::day).bounds(kScene).isEmpty());
    }
}

TEST(ContactShadow, DarkestUnderTheObjectInTheMoodsColour)
{
    for (Mood mood : kAllMoods) {
        const QImage image = shadow(Decor::mug, mood);
        // The mug's foot is a circle of diameter 1.2 around (3.24, -1.805).
        const QColor middle = image.pixelColor(onGround(3.24, -1.805));
        // The foot's radius is 0.6, so this point lies 0.7 beyond its rim. The soft edge may leave
        // a trace there, hence a limit and not zero.
        const QColor outside = image.pixelColor(onGround(3.24 - 1.3, -1.805));
        EXPECT_GT(middle.alpha(), 150);
        EXPECT_LT(outside.alpha(), 20);
        const QColor expected = ContactShadow(Decor::mug, mood).color();
        // Alpha is dropped so that the colour alone is compared; the tolerance of 3 absorbs 8-bit
        // rounding.
        EXPECT_TRUE(LayerPicture::near(QColor(middle.red(), middle.green(), middle.blue()), expected, 3))
            << LayerPicture::describe(middle);
    }
    LayerPicture::save(shadow(Decor::mug, Mood::day), QStringLiteral("contact-shadow-mug"));
}

TEST(ContactShadow, MonitorIsDarkestUnderItsFeet)
{
    const QImage image = shadow(Decor::screen, Mood::day);
    const ArtGeometry::Rect foot = ArtGeometry::kScreenFeet[0];
    const int underFoot = qAlpha(image.pixel(onGround(foot.x + foot.width / 2, foot.y + foot.height / 2)));
    const int between = qAlpha(image.pixel(onGround(-1.1, 0.98)));
    // The shadow may continue between the feet, but must be lighter there by more than 40 levels.
    EXPECT_GT(underFoot, between + 40);
    LayerPicture::save(image, QStringLiteral("contact-shadow-screen"));
}

TEST(ContactShadow, StaysWithinItsBounds)
{
    for (std::optional<Decor> object : {std::optional<Decor>(), std::optional<Decor>(Decor::mat),
                                        std::optional<Decor>(Decor::plant)}) {
        const QImage image = shadow(object, Mood::night);
        // Rounds outwards, so a pixel the bounds cover in part counts as inside.
        const QRect bounds = ContactShadow(object, Mood::night).bounds(kScene).toAlignedRect();
        // Checks every second pixel both ways, a quarter of the image.
        for (int y = 0; y < image.height(); y += 2) {
            for (int x = 0; x < image.width(); x += 2) {
                if (!bounds.contains(x, y)) {
                    ASSERT_EQ(qAlpha(image.pixel(x, y)), 0) << x << "," << y;
                }
            }
        }
    }
}

} // namespace
