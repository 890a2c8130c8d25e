#pragma once

#include <QImage>
#include <QString>

// Art stored as the very pixels it is drawn from: a short header, then premultiplied 32-bit
// pixels in this machine's byte order, row after row. Reading maps the file instead of
// decoding it, so an image costs no work until it is drawn and its pages come from the
// page cache; the build writes these files beside the art's PNGs.
class PixelFile {
public:
    static constexpr const char* kExtension = ".pixels";

    // The file's image, read-only and premultiplied, backed by the mapped file until the
    // last copy goes; a null image when the file is missing, torn or from another machine.
    [[nodiscard]] static QImage read(const QString& path);

    // Writes the image (converted to premultiplied pixels); false when the file could not
    // be written whole.
    [[nodiscard]] static bool write(const QImage& image, const QString& path);
};
