/*
 * Checks that fans painted under a clip match an unclipped painting inside that clip and leave the
 * background untouched outside it. For each case a clip region is built from the fans' reported
 * areas, and a mask records the pixels it lets through. The expected picture is then put together
 * from the unclipped painting and the background by that mask, and compared with the clipped
 * painting over 24 frames. The pictures are comparable because they start from the same
 * background() at the same scale.
 */
#include "scene/WorkingFans.h"

#include "LayerPicture.h"
#include "scene/Tint.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <optional>
#include <ostream>
#include <string>

namespace {

// How a host clips the painter around the fans.
enum class Clip {
    // The fans' own areas with a pixel's slack, as whole points: a kept frame's animated areas.
    fanAreas,
    // Those areas and a band across the tower joined to them.
    fanAreasAndBand,
    // The areas with a strip cut out through the case fans: part of a fan lies outside.
    cutThroughFans,
    // Two halves of the whole canvas.
    halves,
};

struct ClipCase {
    std::string name;
    double scale;
    int shell;
    std::optional<int> cooling;
    std::optional<int> graphics;
    Mood mood;
    Clip clip;
};

// GoogleTest finds this overload by argument type and prints the row's name in messages instead of
// its raw bytes.
void PrintTo(const ClipCase& row, std::ostream* out) { *out << row.name; }

// About 167.23 points, deliberately handled as a fraction: at scale 1.5 the square's edges do not
// fall on whole device pixels.
constexpr double kSide = 0.42660550458715596 * 392;
// The tower square's corner, as a layer lands it: off the points' grid.
constexpr QPointF kCorner{2.5, 1.5};

QImage background(double scale)
{
    // The 4 spare points hold the corner's offset of 2.5 and 1.5 with room left over. At scale 1.5
    // this gives 171.23 * 1.5 = 256.8, cut to 256 pixels.
    const int pixels = static_cast<int>((kSide + 4) * scale);
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < pixels; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < pixels; ++x)
            line[x] = qRgb((x * 7 + y * 3) & 0xff, (x * 13) & 0xff, (y * 5) & 0xff);
    }
    // Set after the fill, which counts device pixels. From here on a painter on this image works
    // in points.
    image.setDevicePixelRatio(scale);
    return image;
}

QRegion clipFor(const ClipCase& row, const WorkingFans& fans, const Tint& tint)
{
    // One device pixel expressed in points, so 0.5 at scale 2. toAlignedRect() then rounds
    // outwards to whole points.
    const double slack = 1 / row.scale;
    QRegion areas;
    // The areas are relative to the tower square, while the clip is set before the painter moves,
    // so they are shifted by kCorner here.
    for (const QRectF& area : fans.areas(kSide, row.scale, tint))
        areas |= area.translated(kCorner).adjusted(-slack, -slack, slack, slack).toAlignedRect();
    const QRect all(0, 0, static_cast<int>(kSide) + 4, static_cast<int>(kSide) + 4);
    switch (row.clip) {
    case Clip::fanAreas: return areas;
    case Clip::fanAreasAndBand: return areas | QRect(0, static_cast<int>(kSide * 0.4), all.width(), 9);
    case Clip::cutThroughFans: return areas.subtracted(QRect(0, static_cast<int>(kSide * 0.66), all.width(), 3));
    case Clip::halves:
        return QRegion(all.adjusted(0, 0, 0, -all.height() / 2)) | QRegion(all.adjusted(0, all.height() / 2, 0, 0));
    }
    return areas;
}

// Paints onto the background, clipped to the region in the host's way when one is given.
QImage paintFans(const ClipCase& row, const WorkingFans& fans, const Tint& tint, double time, double boost,
                 const std::optional<QRegion>& clip)
{
    QImage image = background(row.scale);
    QPainter painter(&image);
    if (clip)
        painter.setClipRegion(*clip);
    // Must follow setClipRegion(), or the region would be shifted by the corner a second time.
    painter.translate(kCorner);
    fans.paint(painter, QRectF(QPointF(), QSizeF(kSide, kSide)), time, boost, tint);
    return image;
}

// The pixels that a clip lets through, found by filling through it.
QImage throughClip(double scale, const QRegion& clip)
{
    QImage mask = background(scale);
    mask.fill(Qt::transparent);
    QPainter painter(&mask);
    painter.setClipRegion(clip);
    painter.fillRect(QRectF(0, 0, kSide + 4, kSide + 4), Qt::white);
    return mask;
}

class ClippedFans : public testing::TestWithParam<ClipCase> {};

TEST_P(ClippedFans, DrawInsideTheClipAsUnclippedAndNothingOutside)
{
    const ClipCase& row = GetParam();
    const WorkingFans fans(row.shell, row.cooling, row.graphics);
    const Tint tint = Tint::forMood(row.mood);
    const QRegion clip = clipFor(row, fans, tint);
    const QImage mask = throughClip(row.scale, clip);
    const QImage under = background(row.scale);
    int frames = 0;
    for (int step = 0; step < 12; ++step) {
        for (const double boost : {0.0, 0.6}) {
            const double time = step * 7.31 + boost;
            const QImage whole = paintFans(row, fans, tint, time, boost, std::nullopt);
            QImage expected = under;
            for (int y = 0; y < expected.height(); ++y) {
                for (int x = 0; x < expected.width(); ++x) {
                    // Any alpha above zero means the clip lets this pixel through. Writing to
                    // expected leaves under unchanged, since QImage copies its data on the first
                    // write.
                    if (qAlpha(mask.pixel(x, y)) != 0)
                        expected.setPixel(x, y, whole.pixel(x, y));
                }
            }
            const QImage drawn = paintFans(row, fans, tint, time, boost, clip);
            // Without this, fans that drew nothing would match the expected picture and the test
            // would pass emptily.
            ASSERT_NE(drawn, under) << "time " << time << ": the fans must show";
            ASSERT_EQ(drawn, expected) << "time " << time << " boost " << boost;
            if (++frames == 1)
                LayerPicture::save(drawn, QStringLiteral("fans-clipped-%1").arg(QString::fromStdString(row.name)));
        }
    }
}

// The names become test names and picture names, so they must be unique and free of spaces or
// punctuation. Each way of clipping runs at two or more scales.
INSTANTIATE_TEST_SUITE_P(
    Hosts, ClippedFans,
    testing::Values(ClipCase{"caseFansInTheirAreas", 1, 0, std::nullopt, std::nullopt, Mood::day, Clip::fanAreas},
                    ClipCase{"allFansInTheirAreas", 1, 1, 0, 2, Mood::night, Clip::fanAreas},
                    ClipCase{"pumpAndCardInTheirAreasHalfScale", 1.5, 2, 1, 4, Mood::sunset, Clip::fanAreas},
                    ClipCase{"allFansInTheirAreasDouble", 2, 0, 2, 5, Mood::day, Clip::fanAreas},
                    ClipCase{"areasAndBand", 1, 2, 0, 1, Mood::sunset, Clip::fanAreasAndBand},
                    ClipCase{"areasAndBandDouble", 2, 1, 1, 0, Mood::night, Clip::fanAreasAndBand},
                    ClipCase{"cutThroughFans", 1, 0, 0, 2, Mood::day, Clip::cutThroughFans},
                    ClipCase{"cutThroughFansHalfScale", 1.5, 1, 2, 3, Mood::night, Clip::cutThroughFans},
                    ClipCase{"halves", 1, 2, 1, 5, Mood::day, Clip::halves},
                    ClipCase{"halvesHalfScale", 1.5, 0, 0, 0, Mood::sunset, Clip::halves},
                    ClipCase{"halvesDouble", 2, 1, 2, 2, Mood::night, Clip::halves}),
    [](const testing::TestParamInfo<ClipCase>& info) { return info.param.name; });

} // namespace
