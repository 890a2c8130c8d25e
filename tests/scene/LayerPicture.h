#pragma once

#include <QColor>
#include <QDir>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>

// Pictures of the painted layers for a person to look at, written under the build folder.
// The tests' pixel checks read the same images.
namespace LayerPicture {

// The desk drawing's reference size: W = 1090 makes one scene unit exactly 100 points.
inline constexpr int kSceneWidth = 1090;
inline constexpr int kSceneHeight = 981;

inline QImage canvas(int width, int height, QColor background = Qt::transparent)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    return image;
}

inline QImage sceneCanvas(QColor background = Qt::transparent)
{
    return canvas(kSceneWidth, kSceneHeight, background);
}

inline QString folder()
{
    return QStringLiteral(HEARTHNOOK_SCENE_PICTURES);
}

// Saves the image as <name>.png in the pictures folder; a failure fails the test.
inline void save(const QImage& image, const QString& name)
{
    QDir().mkpath(folder());
    const QString path = QDir(folder()).filePath(name + QStringLiteral(".png"));
    EXPECT_TRUE(image.save(path, "PNG")) << path.toStdString();
}

// The straight (unpremultiplied) colour of a pixel.
inline QColor pixel(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

inline bool isTransparent(const QImage& image, int x, int y)
{
    return qAlpha(image.pixel(x, y)) == 0;
}

// Whether two colours differ by at most tolerance in every channel, alpha included.
inline bool near(QColor a, QColor b, int tolerance = 2)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

// The smallest rectangle holding every pixel in which two images of one size differ by
// more than the tolerance; empty when they agree.
inline QRect differenceBounds(const QImage& a, const QImage& b, int tolerance = 3)
{
    QRect bounds;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (!near(a.pixelColor(x, y), b.pixelColor(x, y), tolerance))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

inline std::string describe(QColor colour)
{
    return colour.name(QColor::HexArgb).toStdString();
}

} // namespace LayerPicture
