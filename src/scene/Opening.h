#pragma once

#include <QPainterPath>
#include <QRectF>

// The side window of the PC case, through which the installed parts show.
struct Opening {
    // The window polygon in a rectangle standing for the tower square.
    [[nodiscard]] static QPainterPath path(const QRectF& rect);
};
