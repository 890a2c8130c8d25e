/*
 * Turns the stored anchor and size into a panel frame on a screen's visible area, and a frame back
 * into an anchor. Both directions go through freeSpace, which takes the margin and the panel off
 * that area, so frame and setAnchor measure against the same room and must change together.
 * Anchors grow upward while rectangles grow downward, so both flip y at the inset area's bottom
 * edge. json and fromJson carry the same three fields, and fromJson gives either a whole layout or
 * nothing.
 */
#include "shell/MiniLayout.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace {

// The visible area less the margin, and the room it leaves around the panel on each axis.
struct FreeSpace {
    QRectF inset;
    double width = 0;
    double height = 0;
};

FreeSpace freeSpace(const QRectF& visible, QSizeF panel)
{
    const double margin = MiniLayout::kMargin;
    FreeSpace space;
    space.inset = QRectF(visible.x() + margin, visible.y() + margin, visible.width() - 2 * margin,
                         visible.height() - 2 * margin);
    const double width = space.inset.width() - panel.width();
    const double height = space.inset.height() - panel.height();
    // Written so that a value that is not a number also becomes 0.
    space.width = width > 0 ? width : 0;
    space.height = height > 0 ? height : 0;
    return space;
}

// std::clamp would pass a NaN straight through, as every ordering comparison with it is false.
double unitClamped(double value) { return std::isnan(value) ? 0 : std::clamp(value, 0.0, 1.0); }

// The inset area's bottom edge: the line the anchor's y counts up from.
double bottomEdge(const QRectF& rect) { return rect.y() + rect.height(); }

} // namespace

QSizeF MiniLayout::panelSize(bool controlsHidden) const
{
    // The medium width of 260 gives a desk 234 high, and a panel of 280 with the bar's strip.
    const double width = rawValue(size);
    return {width, width * kDeskRatio + (controlsHidden ? 0 : kControlsHeight)};
}

QRectF MiniLayout::frame(const QRectF& in, bool controlsHidden) const
{
    const QSizeF panel = panelSize(controlsHidden);
    const FreeSpace space = freeSpace(in, panel);
    // std::round rounds halves away from zero.
    const double left = std::round(unitClamped(anchor.x()) * space.width);
    const double up = std::round(unitClamped(anchor.y()) * space.height);
    const double x = space.inset.x() + left;
    // On a 1920 by 1080 area at the origin, a medium panel with its bar has 1636 by 776 free;
    // anchor (1, 0) puts it at x = 12 + 1636 = 1648 and y = 1068 - 0 - 280 = 788.
    const double y = bottomEdge(space.inset) - up - panel.height();
    return {x, y, panel.width(), panel.height()};
}

void MiniLayout::setAnchor(const QRectF& from, bool controlsHidden, const QRectF& in)
{
    const FreeSpace space = freeSpace(in, panelSize(controlsHidden));
    // Without free room the fraction would divide by zero, so 0 is stored, which frame reads as
    // the left edge.
    const double x = space.width == 0 ? 0 : unitClamped((from.x() - space.inset.x()) / space.width);
    // Only the dragged frame's origin counts; its height is the layout's own.
    const double bottom = from.y() + panelSize(controlsHidden).height();
    const double y = space.height == 0 ? 0 : unitClamped((bottomEdge(space.inset) - bottom) / space.height);
    anchor = QPointF(x, y);
}

QByteArray MiniLayout::json() const
{
    QJsonObject object;
    if (displayID)
        object[QStringLiteral("displayID")] = static_cast<qint64>(*displayID);
    object[QStringLiteral("anchor")] = QJsonArray{anchor.x(), anchor.y()};
    object[QStringLiteral("size")] = rawValue(size);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<MiniLayout> MiniLayout::fromJson(const QByteArray& data)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    MiniLayout layout;

    const QJsonValue display = object.value(QStringLiteral("displayID"));
    if (!display.isUndefined() && !display.isNull()) {
        // Fractions, negatives and numbers above 4294967295, the largest 32-bit unsigned value,
        // are refused before the cast, which is undefined out of range.
        const double number = display.toDouble(-1);
        if (!display.isDouble() || number < 0 || number > 4294967295.0 || std::trunc(number) != number)
            return std::nullopt;
        layout.displayID = static_cast<std::uint32_t>(number);
    }

    const QJsonValue anchor = object.value(QStringLiteral("anchor"));
    const QJsonArray pair = anchor.toArray();
    if (!anchor.isArray() || pair.size() != 2 || !pair[0].isDouble() || !pair[1].isDouble())
        return std::nullopt;
    // Kept as read, even outside 0 to 1, since frame clamps it on use.
    layout.anchor = QPointF(pair[0].toDouble(), pair[1].toDouble());

    const QJsonValue size = object.value(QStringLiteral("size"));
    if (!size.isDouble())
        return std::nullopt;
    // Compared as a number first: a huge value must not reach the integer conversion.
    const auto found = std::ranges::find_if(
        kAllMiniSizes, [number = size.toDouble()](MiniSize candidate) { return rawValue(candidate) == number; });
    if (found == kAllMiniSizes.end())
        return std::nullopt;
    layout.size = *found;
    return layout;
}
