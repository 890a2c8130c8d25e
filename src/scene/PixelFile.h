#pragma once

#include <QImage>
#include <QString>

// Art stored as the very pixels it is drawn from: a short header, then premultiplied 32-bit
// pixels in this machine's byte order, row after row, LZ4-compressed. Unpacking them is
// far quicker than decoding and premultiplying a PNG, and the files stay a small part of
// the raw pixels' size; the build writes these files beside the art's PNGs.
class PixelFile {
public:
    static constexpr const char* kExtension = ".pixels";

    // The file's image, premultiplied; a null image when the file is missing, torn,
    // corrupt or from another machine.
    [[nodiscard]] static QImage read(const QString& path);

    // Writes the image (converted to premultiplied pixels); false when the file could not
    // be written whole.
    [[nodiscard]] static bool write(const QImage& image, const QString& path);
};
