#include "scene/RectClips.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <string>
#include <vector>

namespace {

// A cover shaped like the desk's room: a slanted top edge (a stair of one-row runs) over a
// block, with a one-pixel seam running down through it.
QRegion room()
{
    QRegion cover;
    for (int y = 0; y < 40; ++y)
        cover += QRect(40 - y, y, 200, 1);
    cover += QRect(0, 40, 240, 160);
    return cover - QRegion(120, 20, 1, 180);
}

struct OpenCase {
    const char* name;
    QRegion region;
    QRegion cover;
    // The rectangles left to draw.
    std::vector<QRect> open;
};

class OpenRects : public testing::TestWithParam<OpenCase> {};

TEST_P(OpenRects, LeavesOneRectangleAroundEachOpenPartAndNothingUnder)
{
    const OpenCase& test = GetParam();
    const QRegion open = openRects(test.region, test.cover);
    QRegion expected;
    for (const QRect& rect : test.open)
        expected += rect;
    EXPECT_EQ(open, expected);
    // Whatever the cover leaves open is drawn, and nothing outside the region.
    EXPECT_TRUE((test.region - test.cover - open).isEmpty());
    EXPECT_TRUE((open - test.region).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    RectClips, OpenRects,
    testing::Values(
        OpenCase{"noCover", QRegion(10, 10, 30, 20), QRegion(), {QRect(10, 10, 30, 20)}},
        OpenCase{"whollyCovered", QRegion(150, 60, 40, 40), room(), {}},
        // A seam through the cover leaves its own column, not the whole rectangle.
        OpenCase{"acrossTheSeam", QRegion(100, 60, 40, 40), room(), {QRect(120, 60, 1, 40)}},
        // Over the slanted edge the open part is one rectangle, not a stair of rows.
        OpenCase{"overTheSlantedEdge", QRegion(0, 0, 30, 30), room(), {QRect(0, 0, 30, 30)}},
        OpenCase{"besideTheCover", QRegion(QRect(150, 60, 40, 40)) + QRect(250, 60, 20, 20), room(),
                 {QRect(250, 60, 20, 20)}},
        // The open parts of two rectangles are kept apart.
        OpenCase{"twoRectanglesOverTheSeam", QRegion(QRect(110, 50, 20, 20)) + QRect(110, 100, 20, 10), room(),
                 {QRect(120, 50, 1, 20), QRect(120, 100, 1, 10)}},
        // Side by side in one band, each keeps its own open part; the rows open across the
        // whole width above the edge are drawn as one piece.
        OpenCase{"sideBySideOverTheEdgeAndTheSeam", QRegion(QRect(0, 0, 30, 30)) + QRect(100, 10, 40, 20), room(),
                 {QRect(0, 0, 30, 11), QRect(0, 11, 29, 19), QRect(120, 20, 1, 10)}}),
    [](const testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

// What a widget under an opaque picture shows once the picture is drawn over it.
QImage composed(const QRegion& painted, const QImage& below, const QRegion& cover)
{
    QImage image(below.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    drawInRects(painter, painted, [&] { painter.drawImage(0, 0, below); });
    painter.setClipRegion(cover);
    painter.fillRect(image.rect(), Qt::white);
    return image;
}

TEST(RectClips, DrawingOnlyTheOpenRectanglesShowsWhatDrawingTheRegionShows)
{
    QImage below(260, 220, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < below.height(); ++y) {
        for (int x = 0; x < below.width(); ++x)
            below.setPixel(x, y, qRgb(x, y, (x * y) % 256));
    }
    const QRegion cover = room();
    const QRegion region = QRegion(0, 0, 60, 30) + QRect(100, 60, 40, 40) + QRect(150, 120, 30, 30);
    EXPECT_EQ(composed(openRects(region, cover), below, cover), composed(region, below, cover));
}

} // namespace
