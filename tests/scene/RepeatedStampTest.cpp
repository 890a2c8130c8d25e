/*
 * Draws a small slanted disc over random pixels for twelve frames, once through RepeatedStamp and
 * once straight through QPainter, and requires equal images after every frame. One stamp object
 * lives through all frames of a case, so whatever it keeps from earlier frames is put to the test,
 * while both canvases are made anew each time. A counter in the drawing callback tells how often
 * the stamp really asked for the drawing, and the case says how often that must be.
 */
#include "scene/RepeatedStamp.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// The stamp's rectangle spans x 11.5 to 19.5 and y 12.25 to 28.25 when it stands still. The clip
// of around holds all of it, while cutting ends at x 16 and so runs through it.
enum class Clip { none, around, cutting };

struct StampCase {
    const char* name;
    double scale;
    Clip clip;
    // Every how many frames the pixels beneath change (0: never) and the stamp moves.
    int changeEvery;
    int moveEvery;
    double opacity;
    // Frames on which Qt draws the stamp: the first, and one after each change of what it
    // is drawn over or where.
    int expectedDrawings;
};

// Divisible by both 3 and 4, so the table can write the expected drawings as kFrames / 3 and
// kFrames / 4 without a rest.
constexpr int kFrames = 12;
constexpr int kSide = 40;

// A background of random pixels of every alpha, the same for the same seed.
void paintBeneath(QImage& image, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = byte(random);
            // Premultiplied because the canvas format needs colour channels no larger than the
            // alpha.
            row[x] = qPremultiply(qRgba(byte(random), byte(random), byte(random), alpha));
        }
    }
}

QImage canvas(double scale)
{
    QImage image(static_cast<int>(kSide * scale), static_cast<int>(kSide * scale), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    return image;
}

// The light as the monitor draws it: a slanted, antialiased disc.
void light(QPainter& painter, QPointF centre)
{
    // Combined with the transform already set, so an offset the painter carries still holds. The
    // -0.3 lifts a point 2 to the right of the centre by 0.6.
    painter.setTransform(QTransform(1, -0.3, 0, 1, centre.x(), centre.y()), true);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(140, 230, 160, 230));
    painter.drawEllipse(QPointF(0, 0), 2.3, 2.3);
}

} // namespace

class RepeatedStampDrawing : public testing::TestWithParam<StampCase> {};

TEST_P(RepeatedStampDrawing, GivesWhatQtDrawsFrameAfterFrame)
{
    const StampCase& c = GetParam();
    RepeatedStamp stamp;
    int drawings = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        // Whole division keeps a seed for a stretch of frames: with changeEvery 3, frames 0 to 2
        // use seed 0 and frames 3 to 5 use seed 1.
        const unsigned seed = c.changeEvery > 0 ? static_cast<unsigned>(frame / c.changeEvery) : 0;
        const QPointF centre(15.5 + (c.moveEvery > 0 ? 0.4 * (frame / c.moveEvery) : 0), 20.25);
        QImage stamped = canvas(c.scale);
        QImage plain = canvas(c.scale);
        paintBeneath(stamped, seed);
        paintBeneath(plain, seed);
        const auto prepare = [&](QPainter& painter) {
            painter.setOpacity(c.opacity);
            if (c.clip == Clip::around)
                painter.setClipRect(QRect(2, 2, 34, 34));
            else if (c.clip == Clip::cutting)
                painter.setClipRect(QRect(5, 5, 11, 25));
        };
        {
            QPainter painter(&stamped);
            prepare(painter);
            stamp.draw(painter, QRectF(centre.x() - 4, centre.y() - 8, 8, 16), [&](QPainter& lit) {
                ++drawings;
                light(lit, centre);
            });
        }
        {
            QPainter painter(&plain);
            prepare(painter);
            light(painter, centre);
        }
        ASSERT_TRUE(stamped == plain) << "frame " << frame;
    }
    EXPECT_EQ(drawings, c.expectedDrawings);
}

// A clip that cuts the stamp and an opacity below 1 expect a drawing on every frame, though
// nothing moves or changes beneath.
INSTANTIATE_TEST_SUITE_P(
    Cases, RepeatedStampDrawing,
    testing::Values(StampCase{"stillAtOne", 1, Clip::none, 0, 0, 1, 1},
                    StampCase{"stillAtTwo", 2, Clip::none, 0, 0, 1, 1},
                    StampCase{"stillAtOneAndAHalf", 1.5, Clip::none, 0, 0, 1, 1},
                    StampCase{"insideAClip", 2, Clip::around, 0, 0, 1, 1},
                    StampCase{"cutByTheClip", 1, Clip::cutting, 0, 0, 1, kFrames},
                    StampCase{"overChangingPixels", 1, Clip::none, 3, 0, 1, kFrames / 3},
                    StampCase{"moving", 2, Clip::none, 0, 4, 1, kFrames / 4},
                    StampCase{"faded", 1, Clip::none, 0, 0, 0.5, kFrames}),
    [](const testing::TestParamInfo<StampCase>& info) { return std::string(info.param.name); });
