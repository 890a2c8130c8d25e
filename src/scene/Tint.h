#pragma once

#include "desk/Mood.h"

#include <QColor>
#include <QImage>

// A colour filter: a saturation change, then a multiply by a colour, then a brightness
// offset, the way the tower is set into the room's light. All three are affine maps of a
// straight (unpremultiplied) colour, which is why a premultiplied pixel takes the offset
// scaled by its alpha: its colour keeps lying within its alpha and edges get no halo.
struct Tint {
    double saturation = 1;
    QColor multiply{255, 255, 255};
    double brightness = 0;

    // More saturated at sunset, bluish and slightly darker at night, untouched by day.
    static constexpr double kSunsetSaturation = 1.13;
    static constexpr QColor kSunsetMultiply{0xFF, 0xDD, 0xDD};
    static constexpr QColor kNightMultiply{0xCB, 0xC3, 0xFF};
    static constexpr double kNightBrightness = -0.052;

    [[nodiscard]] static Tint forMood(Mood mood);

    [[nodiscard]] bool isIdentity() const;
    // The filtered colour, components clamped to 0..1; alpha is kept.
    [[nodiscard]] QColor apply(const QColor& colour) const;
    // Filters every pixel of a premultiplied image in place (other formats are converted).
    void apply(QImage& image) const;

    bool operator==(const Tint& other) const
    {
        return saturation == other.saturation && multiply == other.multiply && brightness == other.brightness;
    }
};
