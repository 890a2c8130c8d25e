#pragma once

#include "desk/Mood.h"

#include <QColor>
#include <QImage>

// Colour arithmetic for the art: mixing, shading and the lighting of a mood.
namespace Shade {

QColor mix(const QColor& a, const QColor& b, double t);
// Multiplies the colour's components (below 1 darkens), keeping its alpha.
QColor dim(const QColor& colour, double factor);
// Moves the colour toward white by the given amount (0 .. 1).
QColor lift(const QColor& colour, double amount);
QColor withAlpha(const QColor& colour, double alpha);
QColor hex(const char* code);

// The outline of a shape of this colour: a darker, warmer version of it.
QColor line(const QColor& colour);

// A colour in a mood's light: day stays as drawn, sunset turns warm and rosy, night turns
// dim and blue. The map is affine, so gradients and blends of lit colours come out lit.
QColor lit(const QColor& colour, Mood mood);

// A gaussian-like blur (three box passes each way) of a premultiplied image, in place.
void blur(QImage& image, double radius);

} // namespace Shade
