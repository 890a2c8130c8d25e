/*
 * Draws the source shifted on a larger clear canvas, tints it through its own alpha, blurs it,
 * then lays the unshifted source on top if asked.
 */
#include "scene/DropShadow.h"

#include "scene/Blur.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

QImage DropShadow::cast(const QImage& source, QPoint* origin, bool withSource) const
{
    if (source.isNull())
        return {};
    // Everything here counts in pixels, so the source is drawn one to one.
    QImage plain = source;
    plain.setDevicePixelRatio(1);
    const int reach = Blur::reach(radius);
    const auto whole = [](double value) {
        return static_cast<int>(std::ceil(std::clamp(std::abs(value), 0.0, 4096.0)));
    };
    // The offset widens only the side it points to: with a reach of 6 and an offset of (0, 3),
    // bottom is 9 and the others 6.
    const int left = reach + whole(std::min(0.0, offset.x()));
    const int top = reach + whole(std::min(0.0, offset.y()));
    const int right = reach + whole(std::max(0.0, offset.x()));
    const int bottom = reach + whole(std::max(0.0, offset.y()));
    QImage result(source.width() + left + right, source.height() + top + bottom, QImage::Format_ARGB32_Premultiplied);
    if (result.isNull())
        return {};
    result.fill(Qt::transparent);
    {
        QPainter painter(&result);
        painter.drawImage(QPointF(left + offset.x(), top + offset.y()), plain);
        // SourceIn keeps the alpha already drawn and swaps the colour, so the margin stays clear.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(result.rect(), color);
    }
    Blur::apply(result, radius);
    if (withSource) {
        QPainter painter(&result);
        painter.drawImage(QPoint(left, top), plain);
    }
    // Set last, because an earlier ratio would scale both painters' coordinates.
    result.setDevicePixelRatio(source.devicePixelRatio());
    if (origin != nullptr)
        *origin = QPoint(left, top);
    return result;
}
