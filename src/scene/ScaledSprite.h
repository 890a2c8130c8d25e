#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>

#include <utility>
#include <vector>

// A premultiplied image drawn over and over, stretched smoothly to a size of its own each
// time (a bulb's glow at its twinkle). It knows, row by row, which of its pixels are not
// clear, so that a drawing onto a plain premultiplied image can leave alone the pixels that
// only clear ones would reach: it fetches and blends only the rest, and comes to the very
// same pixels as the raster engine's smooth drawImage. On any other painter it draws
// through the painter.
class ScaledSprite {
public:
    ScaledSprite() = default;
    explicit ScaledSprite(QImage image);

    [[nodiscard]] const QImage& image() const { return m_image; }
    [[nodiscard]] bool isNull() const { return m_image.isNull(); }

    // Draws the whole image stretched over the target, as
    // painter.drawImage(target, image(), image().rect()) draws it with smooth transforms.
    void draw(QPainter& painter, const QRectF& target) const;

private:
    // Draws straight into the painter's image when the painter is one whose smooth drawing
    // is reproduced here; returns false, having drawn nothing, for any other.
    [[nodiscard]] bool blendInto(QPainter& painter, const QRectF& target) const;

    QImage m_image;
    // For each row, its first pixel that is not clear and one past its last (equal when
    // the whole row is clear).
    std::vector<std::pair<int, int>> m_rows;
};
