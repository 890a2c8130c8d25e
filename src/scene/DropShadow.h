#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPointF>

// A soft shadow cast by the opaque parts of an image: its silhouette in one colour,
// blurred and moved. Radii count as the blur's standard deviation, the way the desk's
// shadows and blurs are tuned; everything here is in the image's pixels.
struct DropShadow {
    QColor color;
    double radius = 0;
    QPointF offset;

    // The image with the shadow beneath it (or the shadow alone), on a margin wide enough
    // for the blur and the offset. origin receives where the source's top-left corner lies
    // in the result. The result keeps the source's pixel ratio.
    [[nodiscard]] QImage cast(const QImage& source, QPoint* origin, bool withSource = true) const;
};
