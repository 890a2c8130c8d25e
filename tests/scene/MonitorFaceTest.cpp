/*
 * Checks how a monitor's picture is laid on the slanted glass of the desk drawing, and which
 * moment of its scene it shows. The drawing tests render one face on a clear scene canvas, then
 * map points through the same planes to find the pixels to read. The time tests draw nothing: they
 * compare the scene time derived from a frame context with a worked value.
 */
#include "scene/MonitorFace.h"

#include "DeskScenePictures.h"
#include "LayerPicture.h"
#include "scene/ArtGeometry.h"
#include "scene/ScreenPixels.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

using namespace DeskScenePictures;

namespace {

// The canvas and the planes must use this one size, or the mapped points would miss the pixels
// they are meant to read.
const QSizeF kScene(LayerPicture::kSceneWidth, LayerPicture::kSceneHeight);

// Draws one face alone on a transparent canvas, so any pixel with alpha came from the face.
QImage face(const MonitorFace& monitor, double time)
{
    QImage image = LayerPicture::sceneCanvas();
    QPainter painter(&image);
    monitor.draw(painter, kScene, time);
    return image;
}

// The canvas pixel under the middle of a screen pixel. Adding 0.5 aims at the middle of the cell,
// which leaves room for rounding to a whole point without reaching a neighbour's colour.
QPoint cellCentre(int column, int row)
{
    const ArtGeometry::Rect glass = ArtGeometry::kScreenGlass;
    const QPointF plane(glass.x + (column + 0.5) * glass.width / ScreenPixels::kWidth,
                        glass.y + (row + 0.5) * glass.height / ScreenPixels::kHeight);
    return MonitorFace::screenPlane(kScene).map(plane).toPoint();
}

TEST(MonitorFace, StretchesEveryPixelSharpOverTheGlass)
{
    const MonitorFace monitor(MonitorScene::railway, true);
    const double time = 2015.83;
    const QImage image = face(monitor, time);
    const ScreenPixels::Frame frame = ScreenPixels::paint(MonitorScene::railway, time);
    // Steps of 7 rows and 5 columns sample the whole glass without reading every cell.
    for (int row = 0; row < ScreenPixels::kHeight; row += 7) {
        for (int column = 0; column < ScreenPixels::kWidth; column += 5) {
            // The frame's values are compared as opaque colours, so full alpha is added before the
            // match with the image's ARGB value.
            const QRgb expected = 0xFF000000u | frame[static_cast<std::size_t>(row * ScreenPixels::kWidth + column)];
            // Nearest neighbour: the cell's middle is the pixel's colour exactly.
            ASSERT_EQ(image.pixel(cellCentre(column, row)), expected) << column << "," << row;
        }
    }
    LayerPicture::save(image, QStringLiteral("monitor-face-railway"));
}

TEST(MonitorFace, LeavesTheSceneClearAroundTheGlassAndLight)
{
    const QImage image = face(MonitorFace(MonitorScene::meadow, false), 0);
    // Just outside the glass's corners the canvas stays clear.
    const QTransform plane = MonitorFace::screenPlane(kScene);
    const ArtGeometry::Rect glass = ArtGeometry::kScreenGlass;
    for (const QPointF corner : {QPointF(glass.x - 0.05, glass.y - 0.05), QPointF(glass.x + glass.width + 0.05, glass.y - 0.05),
                                 QPointF(glass.x - 0.05, glass.y + glass.height + 0.05)}) {
        EXPECT_TRUE(LayerPicture::isTransparent(image, plane.map(corner).toPoint().x(), plane.map(corner).toPoint().y()));
    }
    // The picture's top edge drops 0.244 points per point to the right, like the desk's plane.
    const QPointF left = plane.map(QPointF(glass.x, glass.y));
    const QPointF right = plane.map(QPointF(glass.x + glass.width, glass.y));
    EXPECT_NEAR((right.y() - left.y()) / (right.x() - left.x()), 0.244, 0.001);
    // The glass spans 0.277 of the scene's width, about 302 of its 1090 points.
    EXPECT_NEAR((right.x() - left.x()) / kScene.width(), 0.277, 0.001);
}

TEST(MonitorFace, PowerLightIsAGreenDot)
{
    const QImage image = face(MonitorFace(MonitorScene::orbit, false), 0);
    // The light's plane has its origin at the middle of the light.
    const QPoint centre = MonitorFace::lightPlane(kScene).map(QPointF(0, 0)).toPoint();
    EXPECT_TRUE(LayerPicture::near(image.pixelColor(centre), MonitorFace::kPowerLight, 1));
    // A light of radius 0.046 units: clear one tenth of a unit away.
    const QPoint beside = MonitorFace::lightPlane(kScene).map(QPointF(0.1, 0)).toPoint();
    EXPECT_TRUE(LayerPicture::isTransparent(image, beside.x(), beside.y()));
}

// One frame context and the scene time, in seconds, that the face should show for it.
struct FaceTimeCase {
    const char* name;
    bool animate;
    FrameContext frame;
    double time;
};

class MonitorFaceTime : public testing::TestWithParam<FaceTimeCase> {};

TEST_P(MonitorFaceTime, FollowsTheMonitorsFrames)
{
    const FaceTimeCase& row = GetParam();
    // Doubles near 800 million are about 0.0000001 apart, so the subtraction in the expected
    // values cannot be exact; the tolerance allows for that.
    EXPECT_NEAR(MonitorFace(MonitorScene::meadow, row.animate).time(row.frame), row.time, 1e-6);
}

// 800000000.3 s after the reference is 800.3 s into its hour; the monitors' frames fall on
// eighths of a second, the mini desk's on eighths from its own start.
constexpr Date kFaceNow{800'000'000.3};

// 222222 whole hours are 799999200 s, so the moving cases expect 800.25 and 800.2. The mini desk's
// frames start at .2 and the next would come at .325, after the present .3, so it still shows its
// first. The still face gives 0 even though its frame is animated.
INSTANTIATE_TEST_SUITE_P(
    Frames, MonitorFaceTime,
    testing::Values(FaceTimeCase{"still", false, frame(kFaceNow, Animated::Yes), 0},
                    FaceTimeCase{"eightPerSecond", true, frame(kFaceNow, Animated::Yes), 800'000'000.25 - 222'222 * 3600.0},
                    FaceTimeCase{"miniDesk", true, FrameContext{kFaceNow, Animated::Yes, false, Date{800'000'000.2}},
                                 800'000'000.2 - 222'222 * 3600.0}),
    [](const testing::TestParamInfo<FaceTimeCase>& info) { return info.param.name; });

} // namespace
