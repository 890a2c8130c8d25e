#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QTransform>

#include <cstdint>
#include <optional>
#include <vector>

// A small opaque picture stretched with sharp pixels over a slanted rectangle, pixel for
// pixel as Qt's raster engine draws it in bands (drawInUnsplitBands) with antialiased
// edges, for a fraction of the cost. Qt traces the slanted outline and fetches the picture
// through the transform on every draw; yet which of the picture's pixels lands on each
// device pixel, and how much of that pixel it covers, depends only on where the picture
// lies. So once the picture has been drawn twice at the same place, Qt is asked once to
// draw a few coded pictures there, at the same device pixels, whose colours spell out each
// device pixel's source pixel and whose alpha is its coverage; from then on a frame is one
// lookup and blend per device pixel. The table is checked against Qt's own drawing of the
// picture when it is made, and is not used if the two differ by a single pixel.
class SlantedPicture {
public:
    // The picture's pixels: width x height words 0x??RRGGBB row by row from the top-left,
    // the top byte ignored.
    struct Picture {
        QSize size;
        const std::uint32_t* pixels = nullptr;
    };

    // Draws the picture over the target rectangle, given in the coordinates of the plane,
    // which is laid over the painter's own: exactly what drawInUnsplitBands(painter, area,
    // ...) drawing an RGB32 image of it with drawImage(target, image), after
    // setTransform(plane, true) and without smoothing, would give. Returns false, having
    // drawn nothing, until it has a checked table for this place, and whenever the
    // painter's state is one it cannot match (not an ARGB32 premultiplied image, a scale
    // or a move by fractions of a pixel, an opacity, another composition mode, a clip that
    // is not one rectangle of whole pixels): the caller then draws with Qt.
    bool draw(QPainter& painter, const QRectF& area, const QTransform& plane, const QRectF& target,
              const Picture& picture);

    // Lets the table go; the next draws make it again.
    void release();

private:
    // What the table was made for: the painter's transform onto the device's pixels, the
    // area and the plane, the target, the picture's size and whether the edges are
    // antialiased.
    struct Place {
        QTransform device;
        QRectF area;
        QTransform plane;
        QRectF target;
        QSize size;
        bool antialiased = false;

        [[nodiscard]] bool operator==(const Place&) const = default;
    };
    // The device pixels of one row that the picture touches: from column left, one source
    // index and one coverage for each; a run wholly covered is copied, an edge's blended.
    struct Run {
        int y = 0;
        int left = 0;
        int count = 0;
        std::size_t first = 0;
        bool covered = false;
    };
    struct Table {
        Place place;
        // False when the table was found not to match Qt: the place is then left to Qt.
        bool usable = false;
        std::vector<Run> runs;
        std::vector<std::uint16_t> sources;
        std::vector<std::uint8_t> coverage;
    };

    // The table for the place, checked against Qt's drawing of the picture.
    [[nodiscard]] static Table make(const Place& place, const Picture& picture);
    // Lays the picture onto the image through the table, within the clip (in the image's
    // pixels), with the image's top-left corner at origin in device pixels.
    static void apply(const Table& table, QImage& image, QPoint origin, const QRect& clip, const Picture& picture);

    std::optional<Table> m_table;
    // The place of the last draw that had no table yet: a second draw there makes one.
    std::optional<Place> m_seen;
};
