/*
 * Filters colours by a saturation mix, a per-channel multiply and a brightness offset. Saturation
 * and multiply are folded into one 3x3 matrix that the single-colour and the image path both use,
 * and the offset is added after it. The colour path works in floating point on straight colour,
 * the image path in integers on premultiplied pixels. An identity filter leaves both early.
 */
#include "scene/Tint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace {

// Rec. 709 luma weights: the grey that a saturation of 0 leaves.
constexpr std::array<double, 3> kLuma{0.2126, 0.7152, 0.0722};

using Matrix = std::array<std::array<double, 3>, 3>;

// Saturation followed by the multiply, as one matrix on straight RGB.
Matrix matrixOf(const Tint& tint)
{
    const std::array<double, 3> factor{tint.multiply.redF(), tint.multiply.greenF(), tint.multiply.blueF()};
    Matrix m{};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            // The weights of a row sum to 1 before the multiply, so saturation alone leaves greys
            // as they are. At 1.13 the red row is about 1.1024, -0.0930 and -0.0094.
            const double saturated = (1 - tint.saturation) * kLuma[column] + (row == column ? tint.saturation : 0);
            m[row][column] = factor[row] * saturated;
        }
    }
    return m;
}

} // namespace

Tint Tint::forMood(Mood mood)
{
    switch (mood) {
    case Mood::sunset: return Tint{kSunsetSaturation, kSunsetMultiply, 0};
    case Mood::night: return Tint{1, kNightMultiply, kNightBrightness};
    case Mood::day: break;
    }
    return {};
}

bool Tint::isIdentity() const
{
    return saturation == 1 && multiply == QColor(255, 255, 255) && brightness == 0;
}

QColor Tint::apply(const QColor& colour) const
{
    if (isIdentity())
        return colour;
    const Matrix m = matrixOf(*this);
    const std::array<double, 3> in{colour.redF(), colour.greenF(), colour.blueF()};
    std::array<float, 3> out{};
    for (std::size_t row = 0; row < 3; ++row) {
        const double value = m[row][0] * in[0] + m[row][1] * in[1] + m[row][2] * in[2] + brightness;
        out[row] = static_cast<float>(std::clamp(value, 0.0, 1.0));
    }
    return QColor::fromRgbF(out[0], out[1], out[2], colour.alphaF());
}

void Tint::apply(QImage& image) const
{
    if (image.isNull() || isIdentity())
        return;
    // The loop below reads 32-bit words and clamps to alpha, so another format is converted first
    // and the caller's image keeps the new one.
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    // Fixed point with 16 fractional bits keeps the per-pixel work in integers.
    constexpr double kOne = 65536;
    const Matrix m = matrixOf(*this);
    std::array<std::array<std::int32_t, 3>, 3> fixed{};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column)
            fixed[row][column] = static_cast<std::int32_t>(std::lround(m[row][column] * kOne));
    }
    const auto offset = static_cast<std::int32_t>(std::lround(brightness * kOne));
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = row[x];
            const std::int32_t alpha = qAlpha(pixel);
            if (alpha == 0)
                continue;
            const std::array<std::int32_t, 3> in{qRed(pixel), qGreen(pixel), qBlue(pixel)};
            std::array<std::int32_t, 3> out{};
            for (std::size_t c = 0; c < 3; ++c) {
                // Adding 1 << 15, half of one, makes the shift round to nearest. The night offset
                // of -0.052 becomes -3408, which takes about 13 levels from an opaque pixel and
                // about 7 from one of alpha 128.
                const std::int64_t value = std::int64_t{fixed[c][0]} * in[0] + std::int64_t{fixed[c][1]} * in[1]
                                           + std::int64_t{fixed[c][2]} * in[2] + std::int64_t{offset} * alpha
                                           + (1 << 15);
                // The upper limit is alpha, not 255, because a premultiplied channel above its
                // alpha is not a valid colour.
                out[c] = static_cast<std::int32_t>(std::clamp<std::int64_t>(value >> 16, 0, alpha));
            }
            row[x] = qRgba(out[0], out[1], out[2], alpha);
        }
    }
}
