#pragma once

#include <QByteArray>
#include <QHash>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

struct Anchor;
using AnchorTable = QHash<QString, Anchor>;

// Where an art image sits in its drawing area: the centre and the size of the image, all
// as fractions of the area's width (x, width) and height (y, height).
struct Anchor {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    // The image's rectangle inside an area of this size, measured from its top-left corner.
    [[nodiscard]] QRectF rect(const QSizeF& area) const;

    // An anchor file holds a JSON array of exactly four numbers: x, y, width, height.
    [[nodiscard]] static std::optional<Anchor> decode(const QByteArray& json);

    // The one file in which the build writes a folder's anchors: a line per anchor, its
    // name, a space and the anchor file's JSON array.
    static constexpr const char* kTableFile = "anchors.table";

    // The folder's table file, read in one go, when it is there and every line decodes;
    // otherwise every "*.json" file directly in the folder, keyed by its name without the
    // extension, leaving out files that cannot be read or decoded.
    [[nodiscard]] static AnchorTable loadTable(const QString& directory);

    bool operator==(const Anchor&) const = default;
};
