#include "scene/PixelFile.h"

#include <QFile>

#include <array>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The header: a tag, a word that reads differently under the other byte order, and the size.
struct Header {
    std::array<char, 4> tag;
    std::uint32_t order;
    std::uint32_t width;
    std::uint32_t height;
};
static_assert(sizeof(Header) == 16, "the pixels start on a 16-byte boundary");

constexpr std::array<char, 4> kTag{'H', 'N', 'P', 'X'};
constexpr std::uint32_t kOrder = 0x01020304;
// Larger art than this is a broken file, not a picture.
constexpr std::uint32_t kLargestSide = 16384;

struct Mapping {
    void* address;
    std::size_t length;
};

void unmap(void* info)
{
    auto* mapping = static_cast<Mapping*>(info);
    munmap(mapping->address, mapping->length);
    delete mapping;
}

} // namespace

QImage PixelFile::read(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const int descriptor = open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return {};
    struct stat status {};
    void* address = MAP_FAILED;
    std::size_t length = 0;
    if (fstat(descriptor, &status) == 0 && status.st_size >= static_cast<off_t>(sizeof(Header))) {
        length = static_cast<std::size_t>(status.st_size);
        address = mmap(nullptr, length, PROT_READ, MAP_PRIVATE, descriptor, 0);
    }
    // The mapping stays valid once the file is closed.
    close(descriptor);
    if (address == MAP_FAILED)
        return {};
    Header header{};
    std::memcpy(&header, address, sizeof header);
    const bool sane = header.tag == kTag && header.order == kOrder && header.width > 0 && header.height > 0
                      && header.width <= kLargestSide && header.height <= kLargestSide
                      && length == sizeof(Header) + std::size_t{header.width} * header.height * 4;
    if (!sane) {
        munmap(address, length);
        return {};
    }
    const auto* pixels = static_cast<const uchar*>(address) + sizeof(Header);
    auto* mapping = new Mapping{address, length};
    QImage image(pixels, static_cast<int>(header.width), static_cast<int>(header.height),
                 static_cast<qsizetype>(header.width) * 4, QImage::Format_ARGB32_Premultiplied, unmap, mapping);
    // An image that could not be made never calls its cleanup.
    if (image.isNull())
        unmap(mapping);
    return image;
}

bool PixelFile::write(const QImage& image, const QString& path)
{
    if (image.isNull())
        return false;
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const Header header{kTag, kOrder, static_cast<std::uint32_t>(pixels.width()),
                        static_cast<std::uint32_t>(pixels.height())};
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    if (file.write(reinterpret_cast<const char*>(&header), sizeof header) != sizeof header)
        return false;
    const qint64 row = qint64{pixels.width()} * 4;
    for (int y = 0; y < pixels.height(); ++y) {
        if (file.write(reinterpret_cast<const char*>(pixels.constScanLine(y)), row) != row)
            return false;
    }
    return file.flush();
}
