#include "scene/PixelFile.h"

#include <QFile>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include <lz4.h>
#include <lz4hc.h>

namespace {

// The header: a tag, a word that reads differently under the other byte order, the size,
// and how many compressed bytes follow it.
struct Header {
    std::array<char, 4> tag;
    std::uint32_t order;
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t packed;
};
static_assert(sizeof(Header) == 20, "the header has no padding");

// The tag also tells these files from the uncompressed ones an older build wrote.
constexpr std::array<char, 4> kTag{'H', 'N', 'P', 'Z'};
constexpr std::uint32_t kOrder = 0x01020304;
// Larger art than this is a broken file, not a picture. At this side the pixels still fit
// the int sizes LZ4 works in.
constexpr std::uint32_t kLargestSide = 16384;

} // namespace

QImage PixelFile::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < static_cast<qint64>(sizeof(Header)))
        return {};
    // Read in place from the page cache; the mapping goes with the file once the pixels
    // are unpacked.
    const uchar* bytes = file.map(0, file.size());
    if (bytes == nullptr)
        return {};
    Header header{};
    std::memcpy(&header, bytes, sizeof header);
    if (header.tag != kTag || header.order != kOrder || header.width == 0 || header.height == 0
        || header.width > kLargestSide || header.height > kLargestSide)
        return {};
    const qint64 unpacked = qint64{header.width} * header.height * 4;
    if (header.packed == 0 || header.packed != file.size() - static_cast<qint64>(sizeof(Header))
        || header.packed > static_cast<std::uint32_t>(LZ4_compressBound(static_cast<int>(unpacked))))
        return {};
    QImage image(static_cast<int>(header.width), static_cast<int>(header.height), QImage::Format_ARGB32_Premultiplied);
    // Rows of 32-bit pixels need no padding, so the pixels are one run of bytes.
    if (image.isNull() || image.sizeInBytes() != unpacked)
        return {};
    const int made = LZ4_decompress_safe(reinterpret_cast<const char*>(bytes) + sizeof(Header),
                                         reinterpret_cast<char*>(image.bits()), static_cast<int>(header.packed),
                                         static_cast<int>(unpacked));
    if (made != unpacked)
        return {};
    return image;
}

bool PixelFile::write(const QImage& image, const QString& path)
{
    if (image.isNull() || image.width() > static_cast<int>(kLargestSide) || image.height() > static_cast<int>(kLargestSide))
        return false;
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (pixels.sizeInBytes() != qint64{pixels.width()} * pixels.height() * 4)
        return false;
    const int unpacked = static_cast<int>(pixels.sizeInBytes());
    std::vector<char> packed(static_cast<std::size_t>(LZ4_compressBound(unpacked)));
    // Unpacking is as fast whatever the level, so the art is packed as tightly as LZ4 can.
    const int size = LZ4_compress_HC(reinterpret_cast<const char*>(pixels.constBits()), packed.data(), unpacked,
                                     static_cast<int>(packed.size()), LZ4HC_CLEVEL_MAX);
    if (size <= 0)
        return false;
    const Header header{kTag, kOrder, static_cast<std::uint32_t>(pixels.width()),
                        static_cast<std::uint32_t>(pixels.height()), static_cast<std::uint32_t>(size)};
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    if (file.write(reinterpret_cast<const char*>(&header), sizeof header) != sizeof header)
        return false;
    if (file.write(packed.data(), size) != size)
        return false;
    return file.flush();
}
