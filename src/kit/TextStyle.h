#pragma once

#include "kit/Fonts.h"

#include <QFont>

// One size and weight of the rounded face. The type scale names the styles the views share;
// a view that needs another weight of a named size asks for it here rather than restating
// the size, so the scale stays the one place where text sizes are chosen.
struct TextStyle {
    double size = 0;
    Fonts::Weight weight = Fonts::Weight::regular;

    [[nodiscard]] constexpr TextStyle weighted(Fonts::Weight other) const { return {size, other}; }
    [[nodiscard]] constexpr TextStyle medium() const { return weighted(Fonts::Weight::medium); }
    [[nodiscard]] constexpr TextStyle semibold() const { return weighted(Fonts::Weight::semibold); }
    [[nodiscard]] constexpr TextStyle bold() const { return weighted(Fonts::Weight::bold); }
    [[nodiscard]] constexpr TextStyle heavy() const { return weighted(Fonts::Weight::heavy); }

    // Shrink-to-fit and layout-scaled text starts from a named size and is scaled here.
    [[nodiscard]] constexpr TextStyle scaled(double factor) const { return {size * factor, weight}; }

    [[nodiscard]] QFont font() const { return Fonts::rounded(size, weight); }
};
