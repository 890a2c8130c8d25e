/*
 * A call takes one of three ways: draw plainly and forget what was kept, copy the kept result in,
 * or draw and record the pixels from before and after. Only one recording is held, so a change of
 * place, hints or background replaces it. Copying bypasses the painter, so the conditions that let
 * it stand in for a real drawing are checked first on every call.
 */
#include "scene/RepeatedStamp.h"

#include "scene/PainterState.h"
#include "scene/RectClips.h"

#include <QImage>
#include <QPaintDevice>

#include <algorithm>
#include <cstring>

namespace {

// Antialiased edges may reach a pixel past the drawing's bounds: two keep to the safe side.
constexpr int kMargin = 2;

void read(const QImage& image, const QRect& pixels, std::vector<std::uint32_t>& into)
{
    into.resize(static_cast<std::size_t>(pixels.width()) * static_cast<std::size_t>(pixels.height()));
    for (int y = 0; y < pixels.height(); ++y) {
        // Rows are fetched one by one because the rectangle is only part of the image; in the
        // vector they lie end to end. An area of 10 by 10 whole device pixels, grown by kMargin on
        // each side, takes 14 * 14 = 196 values.
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(pixels.top() + y)) + pixels.left();
        std::copy_n(row, pixels.width(), into.begin() + static_cast<std::ptrdiff_t>(y) * pixels.width());
    }
}

bool matches(const QImage& image, const QRect& pixels, const std::vector<std::uint32_t>& kept)
{
    // The kept vector must have been read from a rectangle of the same size, which draw() ensures
    // by comparing the rectangles first.
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(pixels.top() + y)) + pixels.left();
        if (std::memcmp(row, kept.data() + static_cast<std::ptrdiff_t>(y) * pixels.width(),
                        static_cast<std::size_t>(pixels.width()) * sizeof(std::uint32_t))
            != 0)
            return false;
    }
    return true;
}

void write(QImage& image, const QRect& pixels, const std::vector<std::uint32_t>& kept)
{
    for (int y = 0; y < pixels.height(); ++y) {
        // scanLine() would detach an image that shares its data and so write into a new copy;
        // draw() lets only detached images get here.
        auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(pixels.top() + y)) + pixels.left();
        std::copy_n(kept.begin() + static_cast<std::ptrdiff_t>(y) * pixels.width(), pixels.width(), row);
    }
}

} // namespace

void RepeatedStamp::draw(QPainter& painter, const QRectF& area, const std::function<void(QPainter&)>& paint)
{
    const auto drawn = [&] {
        const PainterState state(painter);
        paint(painter);
    };
    QPaintDevice* device = painter.device();
    auto* image = device != nullptr && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
    // The drawing's device pixels, wholly inside the image and the clip.
    const QRect pixels =
        painter.deviceTransform().mapRect(area).toAlignedRect().adjusted(-kMargin, -kMargin, kMargin, kMargin);
    // The null test comes first because later ones use the image. Opacity and composition mode are
    // not recorded, so they must have their plain values. The clip is tested because copied rows
    // would ignore it, and the rectangle is mapped back since liesInClip() expects the painter's
    // points.
    if (image == nullptr || image->format() != QImage::Format_ARGB32_Premultiplied || !image->isDetached()
        || painter.opacity() != 1 || painter.compositionMode() != QPainter::CompositionMode_SourceOver
        || painter.deviceTransform().type() > QTransform::TxScale || !image->rect().contains(pixels)
        || (painter.hasClipping()
            && !liesInClip(painter, {painter.deviceTransform().inverted().mapRect(QRectF(pixels))}))) {
        m_kept.reset();
        drawn();
        return;
    }
    // The pixels beneath matter because soft edges blend with them: over another background the
    // same drawing gives other results. The cheap comparisons come before the one that reads
    // memory.
    if (m_kept && m_kept->device == painter.deviceTransform() && m_kept->hints == painter.renderHints()
        && m_kept->pixels == pixels && matches(*image, pixels, m_kept->before)) {
        write(*image, pixels, m_kept->after);
        return;
    }
    Kept kept{painter.deviceTransform(), painter.renderHints(), pixels, {}, {}};
    // The background has to be read before drawing, which overwrites it.
    read(*image, pixels, kept.before);
    drawn();
    read(*image, pixels, kept.after);
    // Stored last, so a drawing that throws leaves the earlier recording whole.
    m_kept = std::move(kept);
}
