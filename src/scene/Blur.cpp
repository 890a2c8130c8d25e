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

// The rounded mean of every sum a box of this width can hold, to the nearest 1 / 2^32 of
// the box, so that each channel of a pass is one look-up instead of a multiply.
std::vector<std::uint8_t> means(int box)
{
    const std::uint64_t reciprocal = (std::uint64_t{1} << 32) / static_cast<std::uint64_t>(box);
    std::vector<std::uint8_t> table(static_cast<std::size_t>(255 * box + 1));
    for (std::size_t sum = 0; sum < table.size(); ++sum) {
        const std::uint64_t value = (sum * reciprocal + (std::uint64_t{1} << 31)) >> 32;
        table[sum] = static_cast<std::uint8_t>(std::min<std::uint64_t>(value, 255));
    }
    return table;
}

// One box pass down every column of rows bytes wide at once, channel by channel, a row at a
// time: the source rows are read whole and in order, which is what lets the compiler do
// many channels in one instruction (wider ones where the processor has them). Outside the
// rows everything counts as transparent.
__attribute__((target_clones("avx2", "default"))) void boxColumns(const std::uint8_t* source, int bytes, int rows,
                                                                  std::uint8_t* target, std::ptrdiff_t targetStride,
                                                                  int radius, std::uint32_t* sums)
{
    const int box = 2 * radius + 1;
    // Below 2^16 a sum's rounded mean is worked out in 32-bit lanes: the reciprocal split
    // in halves gives exactly the 64-bit product's rounding. Larger boxes look theirs up.
    const bool narrow = 255 * box < 65536;
    const std::uint64_t reciprocal = (std::uint64_t{1} << 32) / static_cast<std::uint64_t>(box);
    const auto high = static_cast<std::uint32_t>(reciprocal >> 16);
    const auto low = static_cast<std::uint32_t>(reciprocal & 0xFFFFu);
    const std::vector<std::uint8_t> mean = narrow ? std::vector<std::uint8_t>() : means(box);
    const auto rowOf = [&](int y) { return source + static_cast<std::ptrdiff_t>(y) * bytes; };
    std::fill(sums, sums + bytes, 0u);
    for (int y = 0; y < std::min(radius, rows); ++y) {
        const std::uint8_t* row = rowOf(y);
        for (int i = 0; i < bytes; ++i)
            sums[i] += row[i];
    }
    for (int y = 0; y < rows; ++y) {
        if (y + radius < rows) {
            const std::uint8_t* entering = rowOf(y + radius);
            for (int i = 0; i < bytes; ++i)
                sums[i] += entering[i];
        }
        std::uint8_t* out = target + static_cast<std::ptrdiff_t>(y) * targetStride;
        if (narrow) {
            for (int i = 0; i < bytes; ++i) {
                const std::uint32_t sum = sums[i];
                const std::uint32_t value = (sum * high + ((sum * low) >> 16) + 32768u) >> 16;
                out[i] = static_cast<std::uint8_t>(std::min(value, 255u));
            }
        } else {
            for (int i = 0; i < bytes; ++i)
                out[i] = mean[sums[i]];
        }
        if (y - radius >= 0) {
            const std::uint8_t* leaving = rowOf(y - radius);
            for (int i = 0; i < bytes; ++i)
                sums[i] -= leaving[i];
        }
    }
}

// The pixels with rows and columns swapped, in tiles that stay in the cache.
void transpose(const std::uint32_t* source, std::ptrdiff_t sourceStride, int width, int height, std::uint32_t* target,
               std::ptrdiff_t targetStride)
{
    constexpr int kTile = 32;
    for (int top = 0; top < height; top += kTile) {
        for (int left = 0; left < width; left += kTile) {
            for (int y = top; y < std::min(top + kTile, height); ++y) {
                for (int x = left; x < std::min(left + kTile, width); ++x)
                    target[x * targetStride + y] = source[y * sourceStride + x];
            }
        }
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
    const std::ptrdiff_t stride = image.bytesPerLine() / 4;
    auto* pixels = reinterpret_cast<std::uint32_t*>(image.bits());
    const std::array<int, kPasses> radii = boxRadii(std::min(sigma, kLargestSigma));
    const auto size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<std::uint32_t> turned(size);
    std::vector<std::uint32_t> source(size);
    std::vector<std::uint32_t> sums(static_cast<std::size_t>(std::max(width, height)) * 4);
    const auto bytes = [](std::vector<std::uint32_t>& v) { return reinterpret_cast<std::uint8_t*>(v.data()); };
    // Along the rows first: on the image turned on its side, each row is a column.
    transpose(pixels, stride, width, height, turned.data(), height);
    for (int radius : radii) {
        if (radius <= 0)
            continue;
        source = turned;
        boxColumns(bytes(source), 4 * height, width, bytes(turned), 4 * static_cast<std::ptrdiff_t>(height), radius,
                   sums.data());
    }
    transpose(turned.data(), height, height, width, pixels, stride);
    // Then down the columns.
    for (int radius : radii) {
        if (radius <= 0)
            continue;
        for (int y = 0; y < height; ++y) {
            const std::uint32_t* row = pixels + y * stride;
            std::copy(row, row + width, source.begin() + static_cast<std::ptrdiff_t>(y) * width);
        }
        boxColumns(bytes(source), 4 * width, height, reinterpret_cast<std::uint8_t*>(pixels), 4 * stride, radius,
                   sums.data());
    }
}
