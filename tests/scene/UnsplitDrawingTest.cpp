#include "scene/UnsplitDrawing.h"

#include "scene/ArtGeometry.h"
#include "scene/MonitorFace.h"
#include "scene/ScreenPixels.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QThreadPool>

#include <functional>
#include <optional>
#include <string>

namespace {

constexpr QSize kPoints(160, 120);
const QSizeF kScene(150, 135);

// A canvas with a background that changes from pixel to pixel, so that a band edge drawn
// twice or left out shows in the blend.
QImage canvas(double scale)
{
    QImage image((QSizeF(kPoints) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qPremultiply(qRgba((x * 7) % 256, (y * 5) % 256, ((x + y) * 3) % 256, 96 + (x * y) % 160));
    }
    image.setDevicePixelRatio(scale);
    return image;
}

// The monitor's picture of a running scene, drawn slanted over its glass.
void monitorFace(QPainter& painter)
{
    static const MonitorFace face(MonitorScene::railway, true);
    face.draw(painter, kScene, 1234.5);
}

// The same picture drawn in one call, as it was drawn before it came in bands.
void monitorPictureAtOnce(QPainter& painter)
{
    static const QImage picture = ScreenPixels::image(ScreenPixels::paint(MonitorScene::railway, 1234.5));
    painter.setTransform(MonitorFace::screenPlane(kScene), true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const ArtGeometry::Rect glass = ArtGeometry::kScreenGlass;
    painter.drawImage(QRectF(glass.x, glass.y, glass.width, glass.height), picture);
}

// A translucent polygon turned a little, smoothly blended at its edges.
void turnedPolygon(QPainter& painter)
{
    painter.translate(80, 60);
    painter.rotate(17);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 120, 200, 150));
    painter.drawPolygon(QPolygonF({QPointF(-60, -30), QPointF(50, -45), QPointF(65, 35), QPointF(-40, 50)}));
}

struct BandCase {
    const char* name;
    // Draws the picture from the painter's origin.
    std::function<void(QPainter&)> draw;
    // Where the picture lies, in the painter's coordinates.
    QRectF area;
    double scale;
    // Moved by a fraction of a point, so the bands' edges fall between points.
    QPointF offset;
    // The painter's clip before the drawing; none when empty.
    QRegion clip;
    // The painter is turned, so no band would be a rectangle of pixels.
    bool turned = false;
    double opacity = 1;
};

QImage drawn(const BandCase& row, bool inBands)
{
    QImage image = canvas(row.scale);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (!row.clip.isEmpty())
        painter.setClipRegion(row.clip);
    painter.translate(row.offset);
    if (row.turned) {
        painter.translate(80, 60);
        painter.rotate(3);
        painter.translate(-80, -60);
    }
    if (row.opacity < 1)
        painter.setOpacity(row.opacity);
    if (inBands)
        drawInUnsplitBands(painter, row.area, [&](QPainter& band) {
            band.save();
            row.draw(band);
            band.restore();
        });
    else
        row.draw(painter);
    return image;
}

// The first pixel at which two images differ, or none.
std::string firstDifference(const QImage& a, const QImage& b)
{
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                return std::to_string(x) + "," + std::to_string(y);
        }
    }
    return {};
}

class DrawingInBands : public testing::TestWithParam<BandCase> {};

TEST_P(DrawingInBands, GivesTheSamePixelsAsDrawingAtOnce)
{
    const BandCase& row = GetParam();
    const QImage once = drawn(row, false);
    const QImage banded = drawn(row, true);
    ASSERT_EQ(once.size(), banded.size());
    EXPECT_EQ(firstDifference(once, banded), "");
    // The drawing did reach the canvas.
    EXPECT_NE(firstDifference(once, canvas(row.scale)), "");
}

TEST_P(DrawingInBands, OnAPoolThreadGivesTheSamePixels)
{
    const BandCase& row = GetParam();
    const QImage once = drawn(row, false);
    QImage banded;
    drawUnsplit([&] { banded = drawn(row, true); });
    EXPECT_EQ(firstDifference(once, banded), "");
}

const QRectF kPolygonArea(0, 0, 160, 120);
const QRectF kGlass = MonitorFace::glassArea(kScene);
// The face's power light lies beyond its glass.
const QRectF kFace(QPointF(), kScene);

INSTANTIATE_TEST_SUITE_P(
    Drawings, DrawingInBands,
    testing::Values(
        BandCase{"monitor", monitorFace, kFace, 1, {}, {}},
        BandCase{"monitorDoubled", monitorFace, kFace, 2, {}, {}},
        BandCase{"monitorAtAQuarterMore", monitorFace, kFace, 1.25, QPointF(0.3, 0.7), {}},
        BandCase{"monitorAtHalfMoreMoved", monitorFace, kFace, 1.5, QPointF(0.45, 0.2), {}},
        BandCase{"monitorTrebled", monitorFace, kFace, 3, QPointF(0.5, 0.5), {}},
        BandCase{"monitorUnderARectangle", monitorFace, kFace, 2, QPointF(0.5, 0.5),
                 QRegion(55, 30, 60, 25)},
        BandCase{"monitorUnderTwoRectangles", monitorFace, kFace, 1.5, {},
                 QRegion(0, 0, 60, 50) + QRegion(70, 45, 50, 40)},
        BandCase{"monitorTurned", monitorFace, kFace, 1, {}, {}, true},
        BandCase{"pictureAsItWasDrawn", monitorPictureAtOnce, kGlass, 2, QPointF(0.25, 0.75),
                 {}},
        BandCase{"polygon", turnedPolygon, kPolygonArea, 1, {}, {}},
        BandCase{"polygonDoubledAndMoved", turnedPolygon, kPolygonArea, 2, QPointF(0.5, 0.25), {}},
        BandCase{"polygonAtAQuarterMore", turnedPolygon, kPolygonArea, 1.25, QPointF(0.1, 0.9),
                 QRegion(10, 5, 120, 90)},
        BandCase{"polygonDoubledUnderTwoRectangles", turnedPolygon, kPolygonArea, 2, QPointF(0.5, 0),
                 QRegion(5, 5, 60, 50) + QRegion(80, 40, 70, 70)},
        BandCase{"polygonDoubledUnderARectangle", turnedPolygon, kPolygonArea, 2, QPointF(0, 0.5),
                 QRegion(40, 20, 70, 60)},
        BandCase{"polygonHalfSeen", turnedPolygon, kPolygonArea, 1, {}, {}, false, 0.5},
        BandCase{"monitorDoubledHalfSeen", monitorFace, kFace, 2, {}, QRegion(20, 10, 100, 80), false, 0.6}),
    [](const testing::TestParamInfo<BandCase>& info) { return info.param.name; });

// The monitor's face, drawn in bands on this thread, has the pixels of its picture and
// power light drawn in one call each.
TEST(MonitorFaceInBands, DrawsWhatOneCallDraws)
{
    for (const double scale : {1.0, 1.25, 2.0}) {
        QImage once = canvas(scale);
        QImage face = canvas(scale);
        {
            QPainter painter(&once);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            painter.save();
            monitorPictureAtOnce(painter);
            painter.restore();
            painter.setTransform(MonitorFace::lightPlane(kScene), true);
            painter.setPen(Qt::NoPen);
            painter.setBrush(MonitorFace::kPowerLight);
            painter.drawEllipse(QPointF(0, 0), ArtGeometry::kScreenLightRadius, ArtGeometry::kScreenLightRadius);
        }
        {
            QPainter painter(&face);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            monitorFace(painter);
        }
        EXPECT_EQ(firstDifference(once, face), "") << scale;
    }
}

// Where a painter's clip counts as one rectangle of whole device pixels, which a drawing in
// bands may then fill straight into its image's rows.
struct ClipCase {
    const char* name;
    double scale;
    std::function<void(QPainter&)> clip;
    std::optional<QRect> pixels;
};

class WholePixelClip : public testing::TestWithParam<ClipCase> {};

TEST_P(WholePixelClip, IsTheClipsOwnRectangleOrNone)
{
    const ClipCase& row = GetParam();
    QImage image = canvas(row.scale);
    QPainter painter(&image);
    row.clip(painter);
    EXPECT_EQ(wholePixelClip(painter, image), row.pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Clips, WholePixelClip,
    testing::Values(
        ClipCase{"none", 1, [](QPainter&) {}, QRect(0, 0, 160, 120)},
        ClipCase{"rectangle", 1, [](QPainter& painter) { painter.setClipRect(QRect(10, 20, 30, 40)); }, QRect(10, 20, 30, 40)},
        ClipCase{"rectangleDoubled", 2, [](QPainter& painter) { painter.setClipRect(QRect(10, 20, 30, 40)); },
                 QRect(20, 40, 60, 80)},
        ClipCase{"reachingPastTheImage", 1, [](QPainter& painter) { painter.setClipRect(QRect(150, 100, 30, 40)); },
                 QRect(150, 100, 10, 20)},
        ClipCase{"halfPixels", 1, [](QPainter& painter) { painter.setClipRect(QRectF(10.5, 20, 30, 40)); }, std::nullopt},
        ClipCase{"twoRectangles", 1,
                 [](QPainter& painter) { painter.setClipRegion(QRegion(0, 0, 40, 30) + QRegion(60, 10, 40, 50)); },
                 std::nullopt},
        // Two rectangles narrowed to a part of one: the bounds of each, intersected.
        ClipCase{"narrowedToOneOfTwo", 1,
                 [](QPainter& painter) {
                     painter.setClipRegion(QRegion(0, 0, 40, 30) + QRegion(60, 10, 40, 50));
                     painter.setClipRect(QRect(0, 35, 160, 10), Qt::IntersectClip);
                 },
                 QRect(0, 35, 100, 10)}),
    [](const testing::TestParamInfo<ClipCase>& info) { return info.param.name; });

} // namespace
