#pragma once

#include <QImage>

// A Gaussian blur of premultiplied pixels, approximated by three box passes in each
// direction. Everything outside the image counts as transparent, so a picture needs a
// transparent margin of about three sigmas for its blur not to be cut off.
class Blur {
public:
    // Blurs in place with the standard deviation given in pixels; an image that is not
    // ARGB32_Premultiplied is converted first. Sigma below a quarter pixel changes nothing.
    static void apply(QImage& image, double sigma);

    // The margin, in whole pixels, that a blur of this sigma spreads a shape by.
    [[nodiscard]] static int reach(double sigma);
};
