/*
 * Checks where a monitor scene's preview lands in its frame, how its pixels are scaled, and when
 * it animates. The painting tests go through one helper that draws onto a fresh canvas at a given
 * moment, then compare the result with frames taken straight from ScreenPixels. A still preview is
 * expected to equal the frame for scene time 0.
 */
#include "scene/ScreenPreview.h"

#include "LayerPicture.h"
#include "scene/ScreenPixels.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

constexpr Date kNow{800'000'123.4};

QImage preview(const ScreenPreview& screen, QSize size, Date now, bool reduceMotion, bool windowActive)
{
    QImage image = LayerPicture::canvas(size.width(), size.height());
    QPainter painter(&image);
    screen.paint(painter, QRectF(QPointF(), QSizeF(size)), now, reduceMotion, windowActive);
    return image;
}

TEST(ScreenPreview, FitsItsAspectCentred)
{
    // The ratio is 168:96, or 1.75, so a height of 100 gives a width of 175.
    const QRectF wide = ScreenPreview::fitted(QRectF(0, 0, 400, 100));
    EXPECT_DOUBLE_EQ(wide.height(), 100);
    EXPECT_DOUBLE_EQ(wide.width(), 175);
    EXPECT_DOUBLE_EQ(wide.center().x(), 200);
    const QRectF tall = ScreenPreview::fitted(QRectF(10, 0, 168, 400));
    EXPECT_DOUBLE_EQ(tall.width(), 168);
    EXPECT_DOUBLE_EQ(tall.height(), 96);
    EXPECT_DOUBLE_EQ(tall.center().y(), 200);
}

TEST(ScreenPreview, ShowsThePixelsSharpAtTwicetheirSize)
{
    // An inactive screen ignores kNow, which makes frame 0 the reference.
    const ScreenPreview screen(MonitorScene::aquarium, false);
    const QImage image = preview(screen, {168, 96}, kNow, false, true);
    const ScreenPixels::Frame frame = ScreenPixels::paint(MonitorScene::aquarium, 0);
    for (int y = 0; y < 96; y += 3) {
        for (int x = 0; x < 168; x += 3) {
            // Halving maps each 2x2 block to one scene pixel: (3, 3) reads (1, 1). Steps of 3 land
            // on both even and odd positions within the blocks.
            const QRgb expected = 0xFF000000u | frame[static_cast<std::size_t>((y / 2) * ScreenPixels::kWidth + x / 2)];
            ASSERT_EQ(image.pixel(x, y), expected) << x << "," << y;
        }
    }
}

struct MotionCase {
    const char* name;
    bool active;
    bool reduceMotion;
    bool windowActive;
    bool moves;
};

class ScreenPreviewMotion : public testing::TestWithParam<MotionCase> {};

TEST_P(ScreenPreviewMotion, MovesOnlyWhenActiveVisibleAndAllowed)
{
    const MotionCase& row = GetParam();
    const ScreenPreview screen(MonitorScene::railway, row.active);
    EXPECT_EQ(screen.isMoving(row.reduceMotion, row.windowActive), row.moves);
    const QImage now = preview(screen, {84, 48}, kNow, row.reduceMotion, row.windowActive);
    const QImage still = ScreenPixels::image(ScreenPixels::paint(MonitorScene::railway, 0));
    // The picture at 123.4 must match the one for 123.375, so moving scenes advance in steps.
    const QImage moving = ScreenPixels::image(
        ScreenPixels::paint(MonitorScene::railway, ScreenPixels::sceneTime(Date{800'000'123.375})));
    // QImage equality also compares formats, hence the conversion.
    EXPECT_EQ(now.convertToFormat(QImage::Format_RGB32), row.moves ? moving : still);
}

// Each later row flips one condition of the first, and that alone must stop the motion.
INSTANTIATE_TEST_SUITE_P(States, ScreenPreviewMotion,
                         testing::Values(MotionCase{"active", true, false, true, true},
                                         MotionCase{"card", false, false, true, false},
                                         MotionCase{"reduced", true, true, true, false},
                                         MotionCase{"hiddenWindow", true, false, false, false}),
                         [](const testing::TestParamInfo<MotionCase>& info) { return info.param.name; });

} // namespace
