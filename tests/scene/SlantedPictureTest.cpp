#include "scene/SlantedPicture.h"

#include "scene/ArtGeometry.h"
#include "scene/MonitorFace.h"
#include "scene/ScreenPixels.h"
#include "scene/UnsplitDrawing.h"
#include "scene/UnsplitDrawing.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <iterator>
#include <optional>

namespace {

// The monitor's glass in a scene of this size: the picture the table is made for.
const QSizeF kScene(300, 270);
const QRectF kGlass(ArtGeometry::kScreenGlass.x, ArtGeometry::kScreenGlass.y, ArtGeometry::kScreenGlass.width,
                    ArtGeometry::kScreenGlass.height);

enum class Under { clear, pattern };

struct SlantCase {
    const char* name;
    double scale;
    // Where the scene's corner lies on the canvas, in points.
    QPointF corner;
    // A clip set in points before the scene's corner is moved to; none for no clip.
    std::optional<QRectF> clip;
    Under under;
    // Whether the painter's state is one the table serves.
    bool served;
    double opacity = 1;
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    QImage::Format format = QImage::Format_ARGB32_Premultiplied;
    // A region the clip is narrowed to, in points; none for no more.
    std::optional<QRegion> narrowed = std::nullopt;
};

QImage canvas(const SlantCase& row)
{
    QImage image((QSizeF(320, 290) * row.scale).toSize(), row.format);
    image.setDevicePixelRatio(row.scale);
    if (row.under == Under::clear) {
        image.fill(Qt::transparent);
        return image;
    }
    // Every colour and alpha, so that a partly covered pixel's blend shows any rounding.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qPremultiply(qRgba((x * 13) & 255, (y * 29) & 255, ((x ^ y) * 7) & 255, (x * 3 + y * 5) & 255)));
    }
    return image;
}

// The painter as a live desk hands it to the face: the desk's hints, the frame's clip, the
// scene's corner.
void prepare(QPainter& painter, const SlantCase& row)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (row.clip)
        painter.setClipRect(*row.clip);
    if (row.narrowed)
        painter.setClipRegion(*row.narrowed, Qt::IntersectClip);
    painter.setOpacity(row.opacity);
    painter.setCompositionMode(row.mode);
    painter.translate(row.corner);
}

SlantedPicture::Picture picture(const ScreenPixels::Frame& frame)
{
    return {QSize(ScreenPixels::kWidth, ScreenPixels::kHeight), frame.data()};
}

// Qt's own drawing of the frame, in bands: the picture stretched with sharp pixels over
// the glass.
void drawWithQt(QPainter& painter, const ScreenPixels::Frame& frame)
{
    const QImage image = ScreenPixels::image(frame);
    drawInUnsplitBands(painter, MonitorFace::glassArea(kScene), [&](QPainter& band) {
        band.save();
        band.setTransform(MonitorFace::screenPlane(kScene), true);
        band.setRenderHint(QPainter::SmoothPixmapTransform, false);
        band.drawImage(kGlass, image);
        band.restore();
    });
}

bool drawSlanted(SlantedPicture& slanted, QPainter& painter, const ScreenPixels::Frame& frame)
{
    return slanted.draw(painter, MonitorFace::glassArea(kScene), MonitorFace::screenPlane(kScene), kGlass,
                        picture(frame));
}

SlantCase narrowedClip()
{
    SlantCase row{"clipNarrowedToPartOfOneOfTwo", 1, QPointF(10, 10), QRectF(0, 60, 320, 20), Under::pattern, false};
    row.narrowed = QRegion(0, 0, 130, 50) + QRegion(170, 0, 150, 290);
    return row;
}

class SlantedPictureDrawing : public testing::TestWithParam<SlantCase> {};

TEST_P(SlantedPictureDrawing, GivesQtsPixelsFrameAfterFrame)
{
    const SlantCase& row = GetParam();
    const QImage under = canvas(row);
    SlantedPicture slanted;
    // The scene's frames change under a table made for the first.
    const double times[] = {0.0, 0.0, 1532.625, 2.5, 3599.875};
    for (std::size_t step = 0; step < std::size(times); ++step) {
        const double time = times[step];
        const ScreenPixels::Frame frame = ScreenPixels::paint(MonitorScene::railway, time);
        QImage expected = under.copy();
        {
            QPainter painter(&expected);
            prepare(painter, row);
            drawWithQt(painter, frame);
        }
        QImage drawn = under.copy();
        bool served = false;
        {
            QPainter painter(&drawn);
            prepare(painter, row);
            served = drawSlanted(slanted, painter, frame);
            if (!served)
                drawWithQt(painter, frame);
        }
        ASSERT_EQ(drawn, expected) << "at " << time;
        // The first draw at a place only marks it; from the second on the table serves.
        EXPECT_EQ(served, row.served && step > 0) << "step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, SlantedPictureDrawing,
    testing::Values(
        SlantCase{"scale1", 1, QPointF(10, 10), std::nullopt, Under::clear, true},
        SlantCase{"scale1OverArt", 1, QPointF(10, 10), std::nullopt, Under::pattern, true},
        SlantCase{"scale2OverArt", 2, QPointF(10, 10), std::nullopt, Under::pattern, true},
        SlantCase{"scale3", 3, QPointF(7, 12), std::nullopt, Under::pattern, true},
        SlantCase{"fractionalCornerAtScale2", 2, QPointF(10.5, 9.5), std::nullopt, Under::pattern, true},
        // The frame's clip cuts the glass across and down, on whole pixels.
        SlantCase{"clipAcrossTheGlass", 1, QPointF(10, 10), QRectF(100, 40, 60, 30), Under::pattern, true},
        SlantCase{"clipAtScale2", 2, QPointF(10, 10), QRectF(95, 51, 40, 18), Under::pattern, true},
        SlantCase{"clipOnHalfPointsAtScale2", 2, QPointF(10, 10), QRectF(95.5, 51, 40, 17.5), Under::pattern, true},
        SlantCase{"clipOffTheGlass", 1, QPointF(10, 10), QRectF(0, 200, 50, 50), Under::pattern, true},
        // States Qt alone draws: the table would not give its pixels there.
        SlantCase{"clipOnHalfPixels", 1, QPointF(10, 10), QRectF(100.5, 40, 60, 30), Under::pattern, false},
        SlantCase{"scaleOneAndAHalf", 1.5, QPointF(10, 10), std::nullopt, Under::pattern, false},
        SlantCase{"offPixelsAtScale1", 1, QPointF(10.37, 9.81), std::nullopt, Under::pattern, false},
        // Narrowed to a part of one of two rectangles, the clip's bounds reach across both
        // and across the glass the clip leaves out.
        narrowedClip(),
        SlantCase{"fading", 1, QPointF(10, 10), std::nullopt, Under::pattern, false, 0.5},
        SlantCase{"otherBlend", 1, QPointF(10, 10), std::nullopt, Under::pattern, false, 1,
                  QPainter::CompositionMode_Plus},
        SlantCase{"opaqueCanvas", 1, QPointF(10, 10), std::nullopt, Under::pattern, false, 1,
                  QPainter::CompositionMode_SourceOver, QImage::Format_RGB32}),
    [](const testing::TestParamInfo<SlantCase>& info) { return info.param.name; });

TEST(SlantedPicture, MakesItsTableAgainWhenThePictureMoves)
{
    const SlantCase row{"moving", 1, QPointF(10, 10), std::nullopt, Under::pattern, true};
    const QImage under = canvas(row);
    const ScreenPixels::Frame frame = ScreenPixels::paint(MonitorScene::meadow, 40);
    SlantedPicture slanted;
    // A picture under way is at each place once and is left to Qt; one that stops at a
    // place is served there from its second frame on.
    const std::pair<double, bool> steps[] = {{0, false}, {1, false}, {2, false}, {2, true}, {2, true}, {0, false}};
    for (const auto& [drop, served] : steps) {
        QImage drawn = under.copy();
        QImage expected = under.copy();
        QPainter painter(&drawn);
        prepare(painter, row);
        painter.translate(0, drop);
        EXPECT_EQ(drawSlanted(slanted, painter, frame), served) << drop;
        if (!served)
            drawWithQt(painter, frame);
        painter.end();
        QPainter reference(&expected);
        prepare(reference, row);
        reference.translate(0, drop);
        drawWithQt(reference, frame);
        reference.end();
        ASSERT_EQ(drawn, expected) << drop;
    }
}

} // namespace

