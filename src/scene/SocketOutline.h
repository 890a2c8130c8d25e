#pragma once

#include "desk/Part.h"

#include <QPainterPath>
#include <QRectF>

// The outline of the socket that a part goes into, seen through the case's side window:
// a rounded rectangle sheared down to the right like the window's plane.
struct SocketOutline {
    Part part = Part::chassis;

    // The outline in a rectangle standing for the tower square.
    [[nodiscard]] QPainterPath path(const QRectF& rect) const;
};
