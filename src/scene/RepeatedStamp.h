#pragma once

#include <QPainter>
#include <QRect>
#include <QRectF>
#include <QTransform>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// One small drawing made again on every frame at the same place of a kept frame (the
// monitor's power light), over pixels that are mostly the same each time. What Qt drew
// there is kept with the pixels it was drawn over: drawn again at the same device place,
// with the same hints, over the very same pixels, its pixels are copied in rather than
// rasterised anew, which gives exactly what Qt would draw. Anywhere else, and on any
// painter but a plain one on a premultiplied image, it is simply drawn.
class RepeatedStamp {
public:
    // Draws paint(painter), a drawing that always draws the same and lies within area (in
    // the painter's points, under its transform when called) and depends on nothing but
    // the painter's state and the pixels beneath it there.
    void draw(QPainter& painter, const QRectF& area, const std::function<void(QPainter&)>& paint);
    // Forgets what was drawn.
    void release() { m_kept.reset(); }

private:
    struct Kept {
        QTransform device;
        QPainter::RenderHints hints;
        QRect pixels;
        std::vector<std::uint32_t> before;
        std::vector<std::uint32_t> after;
    };
    std::optional<Kept> m_kept;
};
