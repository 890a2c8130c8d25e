#pragma once

#include <QColor>

// The seven colours that the desk, the studio, its panels and the mini desk share.
struct Palette {
    static constexpr QColor ink{80, 51, 42};
    static constexpr QColor cocoa{144, 104, 83};
    static constexpr QColor taupe{139, 115, 100};
    static constexpr QColor cream{255, 251, 242};
    static constexpr QColor sand{245, 233, 216};
    static constexpr QColor tangerine{255, 132, 75};
    static constexpr QColor rust{200, 85, 37};

    // An opaque sRGB colour from components between 0 and 1.
    static QColor color(double red, double green, double blue)
    {
        return QColor::fromRgbF(static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue));
    }
};
