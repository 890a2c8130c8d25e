#include "scene/PixelGrid.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <cstdint>
#include <string>

namespace {

// A picture with every kind of pixel: opaque, clear and partly covered, in many colours.
QImage speckled(QSize size, double ratio)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    std::uint32_t seed = 7;
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            seed = seed * 1664525 + 1013904223;
            const int alpha = x % 5 == 0 ? 0 : (x % 7 == 0 ? 255 : static_cast<int>(seed >> 24));
            line[x] = qPremultiply(qRgba(static_cast<int>(seed >> 8) & 255, static_cast<int>(seed >> 16) & 255,
                                         static_cast<int>(seed) & 255, alpha));
        }
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

struct DrawCase {
    const char* name;
    // The target's pixels per point, and the image's.
    double targetRatio;
    double imageRatio;
    QPointF corner;
    double opacity;
    // Clip the painter to two separate rectangles.
    bool regionClip;
    QImage::Format target;
};

class DrawAt : public testing::TestWithParam<DrawCase> {};

// Drawing through the grid under a smoothing painter gives exactly what the painter drew
// before, whether or not the image falls one to one on the pixels, and leaves the hint set.
TEST_P(DrawAt, DrawsWhatTheSmoothingPainterDraws)
{
    const DrawCase& test = GetParam();
    const QImage image = speckled(QSize(150, 130), test.imageRatio);
    QImage base = speckled(QSize(260, 240), 1).convertToFormat(test.target);
    base.setDevicePixelRatio(test.targetRatio);
    QImage expected = base;
    QImage actual = base;
    const auto draw = [&](QImage& target, bool throughGrid) {
        QPainter painter(&target);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.setOpacity(test.opacity);
        if (test.regionClip)
            painter.setClipRegion(QRegion(3, 5, 70, 110) + QRegion(90, 0, 20, 120));
        if (throughGrid) {
            PixelGrid(painter).drawAt(painter, test.corner, image);
            EXPECT_TRUE(painter.testRenderHint(QPainter::SmoothPixmapTransform));
        } else {
            painter.drawImage(test.corner, image);
        }
    };
    draw(expected, false);
    draw(actual, true);
    EXPECT_EQ(actual, expected);
}

INSTANTIATE_TEST_SUITE_P(
    PixelGrid, DrawAt,
    testing::Values(DrawCase{"onePixelPerPoint", 1, 1, QPointF(4, 7), 1, false, QImage::Format_ARGB32_Premultiplied},
                    DrawCase{"faded", 1, 1, QPointF(4, 7), 0.55, false, QImage::Format_ARGB32_Premultiplied},
                    DrawCase{"clippedToARegion", 1, 1, QPointF(4, 7), 1, true, QImage::Format_ARGB32_Premultiplied},
                    DrawCase{"ontoAnOpaqueTarget", 1, 1, QPointF(4, 7), 0.8, true, QImage::Format_RGB32},
                    DrawCase{"twoPixelsPerPoint", 2, 2, QPointF(4.5, 7), 1, true, QImage::Format_ARGB32_Premultiplied},
                    // Off the pixel grid, or made for other pixels, the image is resampled.
                    DrawCase{"betweenPixels", 1, 1, QPointF(4.5, 7.25), 1, false, QImage::Format_ARGB32_Premultiplied},
                    DrawCase{"madeForOtherPixels", 2, 1, QPointF(4, 7), 1, false,
                             QImage::Format_ARGB32_Premultiplied}),
    [](const testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

} // namespace
