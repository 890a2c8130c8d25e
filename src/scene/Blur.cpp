#include "scene/Blur.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int kPasses = 3;
constexpr double kSmallestSigma = 0.25;
// Larger blurs than this are no longer soft shadows but a programming error; they are
// capped so that the box widths stay sane.
constexpr double kLargestSigma = 512;

// Box radii whose three passes have the variance of the Gaussian.
std::array<int, kPasses> boxRadii(double sigma)
{
    const double ideal = std::sqrt(12 * sigma * sigma / kPasses + 1);
    int lower = static_cast<int>(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const double m = (12 * sigma * sigma - kPasses * lower * lower - 4.0 * kPasses * lower - 3.0 * kPasses)
                     / (-4.0 * lower - 4);
    const int smaller = static_cast<int>(std::lround(std::clamp(m, 0.0, double(kPasses))));
    std::array<int, kPasses> radii{};
    for (int i = 0; i < kPasses; ++i)
        radii[static_cast<std::size_t>(i)] = ((i < smaller ? lower : upper) - 1) / 2;
    return radii;
}

// One box pass over a line of count pixels, from a contiguous source into a target whose
// pixels are spaced by stride.
void boxLine(const std::uint32_t* source, std::uint32_t* target, int count, int stride, int radius)
{
    const int width = 2 * radius + 1;
    // Fixed-point reciprocal of the box width, so each pixel costs a multiply, not a divide.
    const std::uint64_t reciprocal = (std::uint64_t{1} << 32) / static_cast<std::uint64_t>(width);
    std::array<std::uint32_t, 4> sum{};
    const auto add = [&](std::uint32_t pixel) {
        for (int c = 0; c < 4; ++c)
            sum[static_cast<std::size_t>(c)] += (pixel >> (8 * c)) & 0xFFu;
    };
    const auto remove = [&](std::uint32_t pixel) {
        for (int c = 0; c < 4; ++c)
            sum[static_cast<std::size_t>(c)] -= (pixel >> (8 * c)) & 0xFFu;
    };
    for (int i = 0; i < std::min(radius, count); ++i)
        add(source[i]);
    for (int i = 0; i < count; ++i) {
        const int entering = i + radius;
        if (entering < count)
            add(source[entering]);
        std::uint32_t pixel = 0;
        for (int c = 0; c < 4; ++c) {
            const std::uint64_t value = (sum[static_cast<std::size_t>(c)] * reciprocal + (std::uint64_t{1} << 31)) >> 32;
            pixel |= static_cast<std::uint32_t>(std::min<std::uint64_t>(value, 255)) << (8 * c);
        }
        target[i * stride] = pixel;
        const int leaving = i - radius;
        if (leaving >= 0)
            remove(source[leaving]);
    }
}

} // namespace

int Blur::reach(double sigma)
{
    if (!(sigma >= kSmallestSigma))
        return 0;
    return static_cast<int>(std::ceil(3 * std::min(sigma, kLargestSigma)));
}

void Blur::apply(QImage& image, double sigma)
{
    if (image.isNull() || !(sigma >= kSmallestSigma))
        return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    const int width = image.width();
    const int height = image.height();
    const int stride = static_cast<int>(image.bytesPerLine() / 4);
    auto* pixels = reinterpret_cast<std::uint32_t*>(image.bits());
    std::vector<std::uint32_t> line(static_cast<std::size_t>(std::max(width, height)));
    const std::array<int, kPasses> radii = boxRadii(std::min(sigma, kLargestSigma));
    for (int radius : radii) {
        if (radius <= 0)
            continue;
        for (int y = 0; y < height; ++y) {
            std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
            std::copy(row, row + width, line.begin());
            boxLine(line.data(), row, width, 1, radius);
        }
    }
    for (int radius : radii) {
        if (radius <= 0)
            continue;
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y)
                line[static_cast<std::size_t>(y)] = pixels[static_cast<std::ptrdiff_t>(y) * stride + x];
            boxLine(line.data(), pixels + x, height, stride, radius);
        }
    }
}
