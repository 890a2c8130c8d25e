#include "scene/ScaledSprite.h"

#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The raster engine's fixed point: 16 bits of fraction.
constexpr int kFixedScale = 1 << 16;
constexpr int kHalfPoint = 1 << 15;
// Rows longer than this are left to the engine, which splits long rows in its own way.
constexpr int kLongestRow = 256;

// The weights of a pixel's left and right columns, each in four 16-bit lanes.
struct Weights {
    std::array<std::uint16_t, 8> lanes;
};

// Each channel of a premultiplied pixel times a / 255, rounded as the raster engine rounds.
inline std::uint32_t byteMul(std::uint32_t x, std::uint32_t a)
{
    std::uint64_t t = ((std::uint64_t(x) | (std::uint64_t(x) << 24)) & 0x00ff00ff00ff00ffULL) * a;
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
    t &= 0x00ff00ff00ff00ffULL;
    return std::uint32_t(t) | std::uint32_t(t >> 24);
}


// One column of a row blended between its two image rows, as its red and blue, and alpha
// and green halves.
[[gnu::always_inline]] inline void blendColumn(const std::uint32_t* upper, const std::uint32_t* lower, int column,
                                               std::uint32_t disty, std::uint32_t* pair)
{
    const std::uint32_t idisty = 256 - disty;
    const std::uint32_t t = upper[column];
    const std::uint32_t b = lower[column];
    pair[0] = (((t & 0xff00ff) * idisty + (b & 0xff00ff) * disty) >> 8) & 0xff00ff;
    pair[1] = ((((t >> 8) & 0xff00ff) * idisty + ((b >> 8) & 0xff00ff) * disty) >> 8) & 0xff00ff;
}

#if defined(__SSE2__)
// Two neighbouring pixels of a row, each blended from its pair of columns at its weights:
// the first and third lanes hold the pixels.
[[gnu::always_inline]] inline __m128i twoPixels(const std::uint32_t* columns, const Weights* weights, int fx, int fdx,
                                                __m128i redBlueLanes, __m128i alphaGreenLanes)
{
    const __m128i p0 = _mm_mullo_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(columns + 2 * (fx >> 16))),
                                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights[0].lanes.data())));
    const __m128i p1 = _mm_mullo_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(columns + 2 * ((fx + fdx) >> 16))),
                                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights[1].lanes.data())));
    const __m128i sum = _mm_add_epi16(_mm_unpacklo_epi64(p0, p1), _mm_unpackhi_epi64(p0, p1));
    const __m128i halves = _mm_or_si128(_mm_and_si128(_mm_srli_epi16(sum, 8), redBlueLanes), _mm_and_si128(sum, alphaGreenLanes));
    return _mm_or_si128(halves, _mm_srli_epi64(halves, 32));
}
#endif

} // namespace

ScaledSprite::ScaledSprite(QImage image) : m_image(std::move(image))
{
    if (m_image.isNull())
        return;
    if (m_image.format() != QImage::Format_ARGB32_Premultiplied)
        m_image = m_image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    m_rows.reserve(static_cast<std::size_t>(m_image.height()));
    for (int y = 0; y < m_image.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(m_image.constScanLine(y));
        int first = 0;
        int end = m_image.width();
        while (first < end && row[first] == 0)
            ++first;
        while (end > first && row[end - 1] == 0)
            --end;
        m_rows.emplace_back(first, end);
    }
}

void ScaledSprite::draw(QPainter& painter, const QRectF& target) const
{
    if (m_image.isNull())
        return;
    if (!blendInto(painter, target))
        painter.drawImage(target, m_image, QRectF(QPointF(), QSizeF(m_image.size())));
}

bool ScaledSprite::blendInto(QPainter& painter, const QRectF& target) const
{
    // Only a plain smooth drawing onto a premultiplied image, scaled and moved but not
    // clipped, faded or turned, takes the path reproduced below; anything else is the
    // painter's to draw.
    QPaintDevice* device = painter.device();
    if (device == nullptr || device->devType() != QInternal::Image)
        return false;
    auto* canvas = static_cast<QImage*>(device);
    if (canvas->format() != QImage::Format_ARGB32_Premultiplied || !canvas->isDetached())
        return false;
    const QPainter::RenderHints hints = painter.renderHints();
    if (!hints.testFlag(QPainter::SmoothPixmapTransform) || hints.testFlag(QPainter::Antialiasing)
        || painter.hasClipping() || painter.opacity() != 1
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    if (m_image.devicePixelRatio() != 1 || !(target.width() > 0) || !(target.height() > 0))
        return false;
    const QTransform& matrix = painter.deviceTransform();
    if (matrix.type() > QTransform::TxScale || !(matrix.m11() > 0) || !(matrix.m22() > 0))
        return false;

    // The image's pixels are found from the device's through the inverse of this mapping,
    // built and inverted step by step as the engine does, so that every rounding agrees.
    const QRectF source(QPointF(), QSizeF(m_image.size()));
    QTransform mapping = matrix;
    mapping.translate(target.x(), target.y());
    mapping.scale(target.width() / source.width(), target.height() / source.height());
    mapping.translate(-source.x(), -source.y());
    QTransform nudge;
    nudge.translate(1.0 / kFixedScale, 1.0 / kFixedScale);
    const QTransform inverse = (nudge * mapping).inverted();
    // A drawing that ends up unscaled on the device is copied, not filtered.
    if (inverse.type() != QTransform::TxScale)
        return false;
    const double m11 = inverse.m11();
    const double m12 = inverse.m12();
    const double m21 = inverse.m21();
    const double m22 = inverse.m22();
    const double dx = inverse.dx();
    const double dy = inverse.dy();
    const double f1 = m11 * m11 + m21 * m21;
    const double f2 = m12 * m12 + m22 * m22;
    if (!(f1 < 1e4 && f2 < 1e4 && f1 > 1.0 / 65536 && f2 > 1.0 / 65536 && std::abs(dx) < 1e4 && std::abs(dy) < 1e4))
        return false;
    const int fdx = static_cast<int>(m11 * kFixedScale);
    // A drawing shrunk to less than half its width is filtered another way.
    if (fdx <= 0 || fdx > 2 * kFixedScale)
        return false;

    // The device pixels drawn: the target's corners, rounded.
    const QPointF topLeft = matrix.map(target.topLeft());
    const QPointF bottomRight = matrix.map(target.bottomRight());
    const int x1 = qRound(topLeft.x());
    const int y1 = qRound(topLeft.y());
    const int x2 = qRound(bottomRight.x());
    const int y2 = qRound(bottomRight.y());
    // A drawing cut at the image's edges starts its rows elsewhere: the engine's to draw.
    if (x2 <= x1 || y2 <= y1 || x1 < 0 || y1 < 0 || x2 > canvas->width() || y2 > canvas->height()
        || x2 - x1 > kLongestRow)
        return false;

    const int width = m_image.width();
    const int height = m_image.height();
    const int length = x2 - x1;
    // Every row starts at the same column of the image, and steps across it alike: where
    // each pixel falls between two columns, and with what weight, is worked out once.
    const double cx = x1 + 0.5;
    const int startX = static_cast<int>((m21 * (y1 + 0.5) + m11 * cx + dx) * kFixedScale) - kHalfPoint;
    const int offset = startX >> 16;
    const int count = static_cast<int>((qint64(length) * fdx + kFixedScale - 1) / kFixedScale) + 2;
    const int fx0 = startX - offset * kFixedScale;
    // Each row is first blended between its two image rows, column by column, into a pair
    // of red and blue, and alpha and green halves; the pairs are then blended two by two.
    std::array<std::uint32_t, 2 * (2 * kLongestRow + 16)> columns;
    std::array<Weights, kLongestRow> weights;
    for (int i = 0; i < length; ++i) {
        const int fx = fx0 + i * fdx;
        const std::uint16_t right = static_cast<std::uint16_t>((fx & 0xffff) >> 8);
        const std::uint16_t left = static_cast<std::uint16_t>(256 - right);
        weights[static_cast<std::size_t>(i)] = Weights{{left, left, left, left, right, right, right, right}};
    }
    // For each column, the first pixel whose left column is that one or later.
    std::array<int, 2 * kLongestRow + 8> reaching;
    for (int column = 0, i = 0; column <= count; ++column) {
        while (i < length && ((fx0 + i * fdx) >> 16) < column)
            ++i;
        reaching[static_cast<std::size_t>(column)] = i;
    }
    const uchar* const pixels = m_image.constBits();
    const std::ptrdiff_t pixelsStride = m_image.bytesPerLine();
    const std::ptrdiff_t stride = canvas->bytesPerLine();
    uchar* const bits = canvas->bits();
    for (int y = y1; y < y2; ++y) {
        const double cy = y + 0.5;
        // The columns' start does not depend on the row, as the mapping has no shear.
        Q_ASSERT(static_cast<int>((m21 * cy + m11 * cx + dx) * kFixedScale) - kHalfPoint == startX);
        const int fy = static_cast<int>((m22 * cy + m12 * cx + dy) * kFixedScale) - kHalfPoint;
        int top = fy >> 16;
        int bottom = top + 1;
        if (top < 0)
            top = bottom = 0;
        else if (top >= height - 1)
            top = bottom = height - 1;
        // The columns whose pixels are not clear in either image row; all others blend to
        // clear pixels, which leave the canvas as it is. Columns past the image's edges
        // repeat its edge pixels.
        const auto& upperRow = m_rows[static_cast<std::size_t>(top)];
        const auto& lowerRow = m_rows[static_cast<std::size_t>(bottom)];
        const int first = std::min(upperRow.first, lowerRow.first);
        const int end = std::max(upperRow.second, lowerRow.second);
        if (first >= end)
            continue;
        const int from = first == 0 ? 0 : std::clamp(first - offset, 0, count);
        const int to = end == width ? count : std::clamp(end - offset, 0, count);
        if (from >= to)
            continue;
        const auto* upper = reinterpret_cast<const std::uint32_t*>(pixels + pixelsStride * top);
        const auto* lower = reinterpret_cast<const std::uint32_t*>(pixels + pixelsStride * bottom);
        const std::uint32_t disty = static_cast<std::uint32_t>(fy & 0xffff) >> 8;
        const std::uint32_t idisty = 256 - disty;
        int f = from;
        // Columns past the image's edges are clamped one by one; those within it four at a
        // time, the last four reaching past `to` when the image has the columns.
        while (f < to && offset + f < 0)
            blendColumn(upper, lower, std::clamp(offset + f, 0, width - 1), disty, columns.data() + 2 * f), ++f;
#if defined(__SSE2__)
        {
            const __m128i colourMask = _mm_set1_epi32(0x00ff00ff);
            const __m128i below = _mm_set1_epi16(static_cast<short>(disty));
            const __m128i above = _mm_set1_epi16(static_cast<short>(idisty));
            const int inside = width - offset;
            for (; f < to && f + 4 <= inside; f += 4) {
                const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + offset + f));
                const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + offset + f));
                const __m128i ag = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_srli_epi16(t, 8), above),
                                                                _mm_mullo_epi16(_mm_srli_epi16(b, 8), below)),
                                                  8);
                const __m128i rb = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(t, colourMask), above),
                                                                _mm_mullo_epi16(_mm_and_si128(b, colourMask), below)),
                                                  8);
                auto* pairs = reinterpret_cast<__m128i*>(columns.data() + 2 * f);
                _mm_storeu_si128(pairs, _mm_unpacklo_epi32(rb, ag));
                _mm_storeu_si128(pairs + 1, _mm_unpackhi_epi32(rb, ag));
            }
        }
#endif
        for (; f < to; ++f)
            blendColumn(upper, lower, std::clamp(offset + f, 0, width - 1), disty, columns.data() + 2 * f);
        // Clear columns on either side of those worked out, for the pairs that reach them:
        // one before, and after them as many as four pixels at a time may reach.
        if (from > 0) {
            columns[static_cast<std::size_t>(2 * from - 2)] = 0;
            columns[static_cast<std::size_t>(2 * from - 1)] = 0;
        }
        std::fill_n(columns.begin() + 2 * to, 16, 0U);

        // Only the pixels whose pair of columns reaches those worked out can change: from
        // the first whose left column is at least one before `from` to the last whose left
        // column is before `to`.
        int i = reaching[static_cast<std::size_t>(std::max(from - 1, 0))];
        const int stop = reaching[static_cast<std::size_t>(to)];
        auto* row = reinterpret_cast<std::uint32_t*>(bits + stride * y) + x1;
#if defined(__SSE2__)
        {
            const __m128i colourMask = _mm_set1_epi32(0x00ff00ff);
            // The red and blue halves shifted down, the alpha and green halves kept in place.
            const __m128i redBlueLanes = _mm_setr_epi32(-1, 0, -1, 0);
            const __m128i alphaGreenLanes = _mm_setr_epi32(0, static_cast<int>(0xff00ff00), 0, static_cast<int>(0xff00ff00));
            const __m128i opaque = _mm_set1_epi16(255);
            const __m128i half = _mm_set1_epi16(0x80);
            int fx = fx0 + i * fdx;
            // The last four may reach past `stop`: those pixels blend to clear ones, which
            // leave what lies beneath exactly as it was.
            for (; i < stop && i + 4 <= length; i += 4, fx += 4 * fdx) {
                const __m128i low = twoPixels(columns.data(), weights.data() + i, fx, fdx, redBlueLanes, alphaGreenLanes);
                const __m128i high = twoPixels(columns.data(), weights.data() + i + 2, fx + 2 * fdx, fdx, redBlueLanes,
                                               alphaGreenLanes);
                const __m128i pixel = _mm_unpacklo_epi64(_mm_shuffle_epi32(low, _MM_SHUFFLE(3, 1, 2, 0)),
                                                         _mm_shuffle_epi32(high, _MM_SHUFFLE(3, 1, 2, 0)));
                if (_mm_movemask_epi8(_mm_cmpeq_epi32(pixel, _mm_setzero_si128())) == 0xffff)
                    continue;
                // Over what lies beneath: each of its channels times one less the pixel's alpha.
                // Over clear pixels, as most of a glow falls, that leaves the pixels as they are.
                const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
                if (_mm_movemask_epi8(_mm_cmpeq_epi32(under, _mm_setzero_si128())) == 0xffff) {
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), pixel);
                    continue;
                }
                __m128i alpha = _mm_srli_epi32(pixel, 24);
                alpha = _mm_sub_epi16(opaque, _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16)));
                __m128i underRb = _mm_mullo_epi16(_mm_and_si128(under, colourMask), alpha);
                __m128i underAg = _mm_mullo_epi16(_mm_srli_epi16(under, 8), alpha);
                underRb = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(underRb, _mm_srli_epi16(underRb, 8)), half), 8);
                underAg = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(underAg, _mm_srli_epi16(underAg, 8)), half), 8);
                const __m128i kept = _mm_or_si128(underRb, _mm_slli_epi16(underAg, 8));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_add_epi32(pixel, kept));
            }
        }
#endif
        for (; i < stop; ++i) {
            const int fx = fx0 + i * fdx;
            const std::size_t x = static_cast<std::size_t>(fx >> 16);
            const std::uint32_t distx = static_cast<std::uint32_t>(fx & 0xffff) >> 8;
            const std::uint32_t idistx = 256 - distx;
            const std::uint32_t rb = (columns[2 * x] * idistx + columns[2 * x + 2] * distx) & 0xff00ff00;
            const std::uint32_t ag = (columns[2 * x + 1] * idistx + columns[2 * x + 3] * distx) & 0xff00ff00;
            const std::uint32_t pixel = (rb >> 8) | ag;
            if (pixel == 0)
                continue;
            row[i] = pixel + byteMul(row[i], 255 - (pixel >> 24));
        }
    }
    return true;
}
