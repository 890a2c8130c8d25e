#pragma once

#include "desk/Date.h"
#include "desk/Desk.h"
#include "desk/DurableFile.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSizeF>
#include <QString>

#include <optional>

class ArtCaches;

// A picture of one desk to save or share, and the file name it is offered under. The
// postcard is the window sky of the desk's mood behind a still drawing of the desk with a
// soft shadow, in one of two shapes: a square, or a tall phone wallpaper that shows the
// desk lower down.
struct DeskImage {
    static constexpr QSizeF kSquare{540, 540};
    static constexpr QSizeF kWallpaper{430, 932};
    // Pixels per point of the rendered picture.
    static constexpr double kScale = 3;
    static constexpr double kSquareInset = 19;
    static constexpr double kWallpaperInset = 12;
    static constexpr double kWallpaperDrop = 72;
    static constexpr double kShadowOpacity = 0.25;
    static constexpr double kShadowRadius = 12;
    static constexpr double kShadowDrop = 17;
    // The longest file name most Linux file systems take, in bytes.
    static constexpr int kMaxFileNameBytes = 255;
    static constexpr const char* kExtension = ".png";

    // What a failed save or share ran into.
    struct Failure {
        enum class Kind { encode, write };
        Kind kind;
        std::optional<DurableFile::Error> error;
        [[nodiscard]] QString describe() const;
    };

    // The rendered postcard.
    QImage image;
    // The file name without its extension.
    QString name;

    // The postcard's size in points.
    [[nodiscard]] static QSizeF frameSize(bool wallpaper) { return wallpaper ? kWallpaper : kSquare; }
    // Where the desk drawing goes in the postcard, before it is fitted at 10 : 9.
    [[nodiscard]] static QRectF deskArea(bool wallpaper);
    // Paints the postcard into a frame of frameSize() at the painter's origin; now is the
    // moment the clocks on the desk show.
    static void paintPostcard(QPainter& painter, const Desk& desk, bool wallpaper, Date now, ArtCaches& art);
    // The postcard at kScale: 1620 x 1620 or 1290 x 2796 pixels; a null image only when
    // the memory for it cannot be had.
    [[nodiscard]] static QImage render(const Desk& desk, bool wallpaper, Date now, ArtCaches& art);

    // The picture with its name: "다락별-", the desk's name with every "/", ":", "\" and
    // control or format character made a hyphen, "-" and the shape's name; cut, when it
    // is too long, so that it and kExtension fit kMaxFileNameBytes of UTF-8.
    [[nodiscard]] static DeskImage fileName(const QImage& image, const QString& deskName, bool wallpaper);
    // The desk's name with the characters a file name cannot carry made hyphens.
    [[nodiscard]] static QString sanitized(const QString& deskName);

    // The name followed by kExtension.
    [[nodiscard]] QString suggestedFileName() const { return name + QString::fromLatin1(kExtension); }
    // The picture as PNG bytes; none when the image cannot be encoded.
    [[nodiscard]] std::optional<QByteArray> exportPNG() const;
    // Writes the PNG durably to the path; nothing is written when it cannot be encoded.
    [[nodiscard]] std::optional<Failure> save(const QString& path, const DurableFile& writer = DurableFile()) const;
};
