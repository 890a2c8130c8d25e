#include "scene/FanBlades.h"

#include "LayerPicture.h"
#include "scene/ArtGeometry.h"
#include "scene/Tint.h"
#include "scene/WorkingFans.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <ostream>
#include <string>

namespace {

using namespace ArtGeometry;

// How the painter stands when the fans are drawn.
enum class Placement {
    // The tower's square at a corner between pixels, as a host's layer lands it.
    offGrid,
    // The case springing back after a tap: scaled about the square's centre.
    springing,
    // A host redrawing only part of its kept frame: clipped through the fans.
    clipped,
    // A window and viewport between the world and the device, which the pixel placement
    // cannot see through: the blades are placed by the painter itself.
    viewed,
};

struct BladesCase {
    std::string name;
    double scale;
    // The tower square's side in points.
    double side;
    // The side face (cooler and card fans) rather than the front (case fans).
    bool sideFace;
    double fanScale;
    Placement placement;
    Mood mood;
};

void PrintTo(const BladesCase& row, std::ostream* out) { *out << row.name; }

// The fan's plane, from its unit disc to the square's points, as the tower lays it out.
QTransform fanPlane(const BladesCase& row)
{
    const double unit = row.side / kTowerUnits;
    const Point origin = row.sideFace ? kCoolerFan : caseFan(0);
    const QTransform face(row.sideFace ? kXx * unit : kYx * unit, row.sideFace ? kXy * unit : kYy * unit, 0,
                          kUpright * unit, row.side / 2 + origin.x * unit, row.side / 2 + origin.y * unit);
    return QTransform::fromScale(row.fanScale, row.fanScale) * face * QTransform::fromTranslate(0.3, 0.45);
}

FanBlades::Brushes brushesFor(Mood mood)
{
    const Tint tint = Tint::forMood(mood);
    const WorkingFans::Colors& colours = WorkingFans::kShellColors[1];
    return {tint.apply(colours.accent), tint.apply(colours.blade), tint.apply(WorkingFans::kHousing)};
}

// The housing the blades turn over, with a pattern so that any change of coverage shows.
QImage housing(const BladesCase& row)
{
    const int pixels = static_cast<int>(row.side * row.scale) + 4;
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < pixels; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < pixels; ++x)
            line[x] = qRgb((x * 37 + y * 11) & 0xff, (x * 5 + y * 29) & 0xff, (x ^ y) & 0xff);
    }
    image.setDevicePixelRatio(row.scale);
    return image;
}

void place(QPainter& painter, const BladesCase& row, const QTransform& plane)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.translate(0.37, 1.0 / 3);
    switch (row.placement) {
    case Placement::offGrid: break;
    case Placement::springing:
        painter.translate(row.side / 2, row.side / 2);
        painter.scale(0.93, 0.93);
        painter.translate(-row.side / 2, -row.side / 2);
        break;
    case Placement::clipped: {
        // A band through the fan's hub, its edges between pixels.
        const QPointF hub = plane.map(QPointF(0, 0));
        painter.setClipRect(QRectF(0, hub.y() - 0.3 * plane.m22(), row.side, 0.45 * plane.m22()));
        break;
    }
    case Placement::viewed: {
        const QRect all(0, 0, painter.device()->width(), painter.device()->height());
        painter.setWindow(all.translated(3, -2));
        painter.setViewport(all);
        break;
    }
    }
}

// Each blade under a transform of its own, one fill after another.
void paintOneByOne(QPainter& painter, const QTransform& plane, double rotation, const FanBlades::Brushes& brushes)
{
    const QTransform base = painter.transform();
    for (int index = 0; index < FanBlades::kCount; ++index) {
        painter.setTransform(QTransform().rotateRadians(rotation + index * 2 * kPi / FanBlades::kCount) * plane * base);
        painter.setBrush(FanBlades::brush(brushes, index).color());
        painter.drawPolygon(FanBlades::outline());
    }
    painter.setTransform(base);
}

class BladesInPixels : public testing::TestWithParam<BladesCase> {};

TEST_P(BladesInPixels, FillTheSamePixelsAsEachBladeUnderItsOwnTransform)
{
    const BladesCase& row = GetParam();
    const QTransform plane = fanPlane(row);
    const FanBlades::Brushes brushes = brushesFor(row.mood);
    const QImage under = housing(row);
    int frames = 0;
    // Frames across the fans' period, turning and boosted, both ways round.
    for (int step = 0; step < 40; ++step) {
        for (const double boost : {0.0, 0.37, 1.0}) {
            const double time = step * 5.0137 + boost;
            const double direction = step % 2 == 0 ? 1 : -1;
            const double rotation = step % 3 + direction * WorkingFans::bladeAngle(time, boost);
            QImage expected = under;
            {
                QPainter painter(&expected);
                place(painter, row, plane);
                paintOneByOne(painter, plane, rotation, brushes);
            }
            QImage drawn = under;
            {
                QPainter painter(&drawn);
                place(painter, row, plane);
                const QTransform before = painter.transform();
                painter.setBrush(Qt::red);
                FanBlades::paint(painter, plane, rotation, brushes);
                EXPECT_EQ(painter.transform(), before);
                EXPECT_EQ(painter.brush().color(), QColor(Qt::red));
            }
            ASSERT_NE(drawn, under) << "time " << time << ": the blades must show";
            ASSERT_EQ(drawn, expected) << "time " << time << " boost " << boost;
            if (++frames == 1)
                LayerPicture::save(drawn, QStringLiteral("fan-blades-%1").arg(QString::fromStdString(row.name)));
        }
    }
}

std::vector<BladesCase> bladesCases()
{
    // The mini desk's and the studio's tower squares, and a large one.
    constexpr double kMini = 0.42660550458715596 * 250;
    constexpr double kStudio = 0.42660550458715596 * 392;
    return {
        {"miniCaseFan", 1, kMini, false, kCaseFanScale, Placement::offGrid, Mood::day},
        {"miniCardFanNight", 1, kMini, true, kCardFanScale, Placement::offGrid, Mood::night},
        {"miniCoolerHalfScale", 1.5, kMini, true, kCoolerFanScale, Placement::offGrid, Mood::sunset},
        {"miniCaseFanDouble", 2, kMini, false, kCaseFanScale, Placement::offGrid, Mood::day},
        {"studioCaseFan", 1, kStudio, false, kCaseFanScale, Placement::offGrid, Mood::sunset},
        {"studioCardFanHalfScale", 1.5, kStudio, true, kCardFanScale, Placement::offGrid, Mood::day},
        {"studioCoolerDouble", 2, kStudio, true, kCoolerFanScale, Placement::offGrid, Mood::night},
        {"studioSpringing", 1, kStudio, false, kCaseFanScale, Placement::springing, Mood::day},
        {"studioSpringingHalfScale", 1.5, kStudio, true, kCoolerFanScale, Placement::springing, Mood::night},
        {"miniSpringingDouble", 2, kMini, false, kCaseFanScale, Placement::springing, Mood::sunset},
        {"studioClippedHalfScale", 1.5, kStudio, false, kCaseFanScale, Placement::clipped, Mood::day},
        {"miniClipped", 1, kMini, true, kCardFanScale, Placement::clipped, Mood::sunset},
        {"studioViewed", 1, kStudio, false, kCaseFanScale, Placement::viewed, Mood::day},
        {"largeViewedDouble", 2, 480, true, kCoolerFanScale, Placement::viewed, Mood::night},
        {"largeCaseFanHalfScale", 1.5, 480, false, kCaseFanScale, Placement::offGrid, Mood::day},
    };
}

INSTANTIATE_TEST_SUITE_P(Fans, BladesInPixels, testing::ValuesIn(bladesCases()),
                         [](const testing::TestParamInfo<BladesCase>& info) { return info.param.name; });

} // namespace
