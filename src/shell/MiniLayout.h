#pragma once

#include "shell/MiniSize.h"

#include <QByteArray>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <cstdint>
#include <optional>

// Where the mini desk sits and how large it is: a screen, named by its display number, and
// an anchor in the free space of that screen's visible area once a margin and the panel
// itself are taken away. The anchor is two fractions: x from the left edge (0) to the right
// (1), y from the bottom edge (0) to the top (1), so a panel anchored to a bottom corner
// keeps its bottom edge when it grows or shrinks.
//
// Rectangles are in the desktop's own coordinates, which grow to the right and downward.
struct MiniLayout {
    // Space kept free between the panel and the edges of the visible area.
    static constexpr double kMargin = 12;
    // The desk's height is this fraction of the panel's width.
    static constexpr double kDeskRatio = 0.9;
    // The height of the bottom bar's strip, added below the desk while it is shown.
    static constexpr double kControlsHeight = 46;

    std::optional<std::uint32_t> displayID;
    QPointF anchor{1, 0};
    MiniSize size = MiniSize::medium;

    bool operator==(const MiniLayout&) const = default;

    // The panel's size for this layout: never rounded.
    [[nodiscard]] QSizeF panelSize(bool controlsHidden) const;

    // The panel's frame on a screen with the given visible area. The anchor is clamped to
    // 0...1 (a value that is not a number counts as 0), and the distances from the left
    // and bottom edges of the inset area are rounded to whole points, halves away from
    // zero. A visible area too small for the panel leaves it at the inset area's
    // bottom-left corner.
    [[nodiscard]] QRectF frame(const QRectF& in, bool controlsHidden) const;

    // Takes the anchor from where the panel's bottom-left corner is within the visible
    // area; the panel's own size is not read, the layout's size is. Screen and size stay.
    void setAnchor(const QRectF& from, bool controlsHidden, const QRectF& in);

    // The JSON stored under "miniLayout": "displayID" (only when present), "anchor"
    // [x, y] and "size" 200, 260 or 340.
    [[nodiscard]] QByteArray json() const;
    // Reads that JSON; nothing when it is not valid as a whole (a missing key, a wrong
    // type, a size other than the three, a display number out of range).
    [[nodiscard]] static std::optional<MiniLayout> fromJson(const QByteArray& data);
};
