/*
 * Compares ScaledSprite::draw with QPainter's own smooth drawImage, pixel for pixel, on copies of
 * the same canvas. For each case the parameterised test draws 150 rounds of random sprites,
 * stretches and positions, with prepare giving both painters the same state. A second test covers
 * what the random rounds leave out: sprites at exactly their own device size and sprites cut by
 * the canvas's edges.
 */
#include "scene/ScaledSprite.h"

#include <QPainter>
#include <QRadialGradient>

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

enum class Art { glow, edgeToEdge, speckled };
enum class Beneath { clear, busy };
// Each state but plain changes one thing about the painter, and the sprite must still match
// drawImage under it.
enum class State { plain, clipped, antialiased, faded, turned, addition };

struct DrawCase {
    const char* name;
    double scale;
    Art art;
    Beneath beneath;
    State state;
    // The stretch of the image on the device, from and to.
    double least;
    double most;
};

// A premultiplied image of the kind asked for: a round glow with clear pixels around it, a
// picture whose pixels reach all its edges, or scattered pixels of every alpha.
QImage art(Art kind, int side, std::mt19937& random)
{
    // Three rows taller than wide, so that mixing up width and height shows in the result.
    QImage image(side, side + 3, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    std::uniform_int_distribution<int> byte(0, 255);
    switch (kind) {
    case Art::glow: {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const QPointF centre(side / 2.0, (side + 3) / 2.0);
        // The glow ends 1.5 pixels inside the left and right sides and 3 inside the top and
        // bottom, which leaves the clear border.
        QRadialGradient gradient(centre, side / 2.0 - 1.5);
        const QColor inner(byte(random), byte(random), byte(random), byte(random));
        // The outer colour keeps the inner one's channels and drops only the alpha, so the glow
        // fades without shifting towards black.
        QColor outer = inner;
        outer.setAlpha(0);
        gradient.setColorAt(0, inner);
        gradient.setColorAt(0.1, inner);
        gradient.setColorAt(1, outer);
        painter.setBrush(gradient);
        painter.drawEllipse(centre, side / 2.0 - 1.5, side / 2.0 - 1.5);
        break;
    }
    case Art::edgeToEdge: {
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, side, side);
        gradient.setColorAt(0, QColor(255, 40, 90, 255));
        gradient.setColorAt(0.6, QColor(20, 200, 120, 120));
        gradient.setColorAt(1, QColor(90, 60, 255, 30));
        painter.fillRect(image.rect(), gradient);
        break;
    }
    case Art::speckled:
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // About a third of the pixels, 90 values of 256, stay clear.
                if (byte(random) < 90)
                    continue;
                const int alpha = byte(random);
                // setPixel stores the word as it is in this format, so the channels are
                // premultiplied here. A channel of 200 at alpha 100 becomes 200 * 100 / 255 = 78,
                // and rounding down never lets it exceed the alpha.
                image.setPixel(x, y, qRgba(byte(random) * alpha / 255, byte(random) * alpha / 255,
                                           byte(random) * alpha / 255, alpha));
            }
        }
        break;
    }
    return image;
}

QImage canvas(const DrawCase& c, std::mt19937& random)
{
    // The logical size is 160 by 120 at each scale; at 1.5 the image holds 240 by 180 device
    // pixels.
    QImage image(static_cast<int>(160 * c.scale), static_cast<int>(120 * c.scale), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(c.scale);
    image.fill(Qt::transparent);
    if (c.beneath == Beneath::busy) {
        QPainter painter(&image);
        std::uniform_real_distribution<double> unit(0, 1);
        // Translucent rectangles laid over each other give the ground many different alphas. Some
        // run past the canvas's edges and are cut there.
        for (int i = 0; i < 12; ++i) {
            const QColor colour(static_cast<int>(unit(random) * 255), static_cast<int>(unit(random) * 255),
                                static_cast<int>(unit(random) * 255), static_cast<int>(unit(random) * 255));
            painter.fillRect(QRectF(unit(random) * 150, unit(random) * 110, unit(random) * 70, unit(random) * 50), colour);
        }
    }
    return image;
}

void prepare(QPainter& painter, const DrawCase& c, QPointF origin)
{
    // The move comes first, so the clip rectangle and the rotation below are taken in the moved
    // coordinates.
    painter.translate(origin);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    switch (c.state) {
    case State::plain: break;
    case State::clipped: painter.setClipRect(QRectF(20.5, 10.25, 90, 70)); break;
    case State::antialiased: painter.setRenderHint(QPainter::Antialiasing); break;
    case State::faded: painter.setOpacity(0.6); break;
    case State::turned: painter.rotate(7); break;
    case State::addition: painter.setCompositionMode(QPainter::CompositionMode_Plus); break;
    }
}

class ScaledSpriteDrawing : public testing::TestWithParam<DrawCase> {};

// Drawn over and over at every stretch and position, the sprite gives exactly the pixels of
// the painter's own smooth drawImage, on a plain painter and on every other alike.
TEST_P(ScaledSpriteDrawing, GivesThePaintersOwnPixels)
{
    const DrawCase& c = GetParam();
    // A fixed seed makes a failing round come back on the next run.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0, 1);
    std::uniform_int_distribution<int> sides(9, 44);
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE(round);
        const ScaledSprite sprite(art(c.art, sides(random), random));
        const QImage start = canvas(c, random);
        // A layer's painter is moved by whole device pixels.
        const QPointF origin(-std::floor(unit(random) * 20 * c.scale) / c.scale, -std::floor(unit(random) * 20 * c.scale) / c.scale);
        // The stretch counts device pixels per image pixel, so the logical size divides it by the
        // scale: an image 20 wide at stretch 1.2 and scale 2 is 12 units wide and covers 24 device
        // pixels.
        const double stretch = c.least + (c.most - c.least) * unit(random);
        const QSizeF size = QSizeF(sprite.image().size()) * (stretch / c.scale);
        // The position is not rounded, so the target's edges fall between device pixels.
        const QRectF target(QPointF(30 + unit(random) * 80, 20 + unit(random) * 50), size);

        QImage expected = start;
        {
            QPainter painter(&expected);
            prepare(painter, c, origin);
            painter.drawImage(target, sprite.image(), QRectF(QPointF(), QSizeF(sprite.image().size())));
        }
        // Painting detaches the copy from the shared image data, so start is still the untouched
        // canvas here.
        QImage drawn = start;
        {
            QPainter painter(&drawn);
            prepare(painter, c, origin);
            sprite.draw(painter, target);
        }
        // ASSERT ends the case at its first wrong round, and the trace above names that round.
        ASSERT_EQ(drawn, expected) << "stretch " << stretch << " at " << target.x() << "," << target.y() << " size "
                                   << target.width() << "x" << target.height();
    }
}

// Apart from muchLarger and muchSmaller, every stretch range stays between a half and a double;
// those two lie wholly outside it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScaledSpriteDrawing,
    testing::Values(DrawCase{"glowGrownAndShrunk", 1, Art::glow, Beneath::clear, State::plain, 0.8, 1.2},
                    DrawCase{"glowOverOthers", 1, Art::glow, Beneath::busy, State::plain, 0.8, 1.2},
                    DrawCase{"glowAtOneAndAHalf", 1.5, Art::glow, Beneath::busy, State::plain, 0.8, 1.6},
                    DrawCase{"glowAtTwo", 2, Art::glow, Beneath::busy, State::plain, 0.55, 1.9},
                    DrawCase{"glowHalvedToDoubled", 1, Art::glow, Beneath::busy, State::plain, 0.51, 1.99},
                    DrawCase{"edgeToEdge", 1, Art::edgeToEdge, Beneath::busy, State::plain, 0.7, 1.4},
                    DrawCase{"edgeToEdgeAtTwo", 2, Art::edgeToEdge, Beneath::clear, State::plain, 0.7, 1.4},
                    DrawCase{"speckled", 1, Art::speckled, Beneath::busy, State::plain, 0.6, 1.8},
                    DrawCase{"speckledAtOneAndAHalf", 1.5, Art::speckled, Beneath::busy, State::plain, 0.6, 1.8},
                    DrawCase{"muchLarger", 1, Art::glow, Beneath::busy, State::plain, 2.2, 3.5},
                    DrawCase{"muchSmaller", 2, Art::speckled, Beneath::busy, State::plain, 0.2, 0.45},
                    DrawCase{"clipped", 1, Art::glow, Beneath::busy, State::clipped, 0.8, 1.2},
                    DrawCase{"antialiased", 1.5, Art::glow, Beneath::busy, State::antialiased, 0.8, 1.2},
                    DrawCase{"faded", 1, Art::speckled, Beneath::busy, State::faded, 0.8, 1.2},
                    DrawCase{"turned", 2, Art::glow, Beneath::busy, State::turned, 0.8, 1.2},
                    DrawCase{"added", 1, Art::glow, Beneath::busy, State::addition, 0.8, 1.2}),
    [](const testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

// Drawn at its own size on the device, or cut at the canvas's edges, it still gives the
// painter's pixels.
TEST(ScaledSprite, UnstretchedOrCutAtTheEdgeGivesThePaintersOwnPixels)
{
    std::mt19937 random(3);
    for (const double scale : {1.0, 1.5, 2.0}) {
        const ScaledSprite sprite(art(Art::glow, 24, random));
        // Dividing by the scale makes the stretch exactly 1: the image of 24 by 27 is 12 by 13.5
        // units at scale 2.
        const QSizeF own = QSizeF(sprite.image().size()) / scale;
        // The first two targets lie inside the canvas, one between pixels and one on whole units.
        // The others cross the left edge, the bottom right corner and the top edge at all three
        // scales.
        for (const QRectF& target : {QRectF(QPointF(40.3, 30.6), own), QRectF(QPointF(40, 30), own),
                                     QRectF(QPointF(-7.3, 20.2), own * 1.1), QRectF(QPointF(150.6, 110.2), own * 0.9),
                                     QRectF(QPointF(60.1, -9.8), own * 1.3)}) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << " at " << target.x() << "," << target.y());
            // Only canvas reads this case, and it looks at the scale and at what lies beneath; the
            // other values just fill the row.
            const DrawCase c{"", scale, Art::glow, Beneath::busy, State::plain, 1, 1};
            const QImage start = canvas(c, random);
            QImage expected = start;
            {
                QPainter painter(&expected);
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                painter.drawImage(target, sprite.image(), QRectF(QPointF(), QSizeF(sprite.image().size())));
            }
            QImage drawn = start;
            {
                QPainter painter(&drawn);
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                sprite.draw(painter, target);
            }
            // EXPECT lets the remaining targets and scales run after a mismatch.
            EXPECT_EQ(drawn, expected);
        }
    }
}

} // namespace
