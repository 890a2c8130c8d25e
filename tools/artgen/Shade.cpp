/*
 * Works out the art's colours and softens images. The colour functions are pure: they take a
 * colour and return a new one, with lift and line built on mix and dim. lit grades a colour for
 * sunset or night and leaves it alone by day. blur changes its image in place, running boxLine
 * over rows into a scratch buffer and over columns back again.
 */
#include "Shade.h"

#include "scene/Palette.h"

#include <algorithm>
#include <vector>
#include <cmath>

namespace Shade {

// Blends all four components, alpha included: t 0 gives a and 1 gives b. t is not clamped, so
// callers keep it in that range.
QColor mix(const QColor& a, const QColor& b, double t)
{
    const auto blend = [t](float x, float y) { return static_cast<float>(x + (y - x) * t); };
    return QColor::fromRgbF(blend(a.redF(), b.redF()), blend(a.greenF(), b.greenF()), blend(a.blueF(), b.blueF()),
                            blend(a.alphaF(), b.alphaF()));
}

QColor dim(const QColor& colour, double factor)
{
    // The clamp matters for factors above 1: 0.8 times 1.5 stops at 1.0.
    const auto scale = [factor](float x) { return static_cast<float>(std::clamp(x * factor, 0.0, 1.0)); };
    return QColor::fromRgbF(scale(colour.redF()), scale(colour.greenF()), scale(colour.blueF()), colour.alphaF());
}

QColor lift(const QColor& colour, double amount)
{
    // White takes on the colour's own alpha, so the mix changes only its lightness.
    QColor white(255, 255, 255, colour.alpha());
    return mix(colour, white, amount);
}

QColor withAlpha(const QColor& colour, double alpha)
{
    QColor out = colour;
    out.setAlphaF(static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
    return out;
}

QColor hex(const char* code) { return QColor::fromString(QLatin1StringView(code)); }

QColor line(const QColor& colour)
{
    // The ink share pulls every outline toward one dark tone, and the alpha becomes 0.85 whatever
    // the input had.
    QColor out = mix(dim(colour, 0.62), Palette::ink, 0.45);
    out.setAlphaF(0.85f);
    return out;
}

QColor lit(const QColor& colour, Mood mood)
{
    if (mood == Mood::day)
        return colour;
    struct Grade {
        double saturation;
        double multiply[3];
        double add[3];
    };
    // Close to the tint that the scene gives the tower, a little deeper, since the art
    // around the tower carries the room's light.
    const Grade grade = mood == Mood::sunset ? Grade{1.12, {1.0, 0.84, 0.80}, {0.035, 0.0, 0.015}}
                                             : Grade{0.9, {0.66, 0.645, 0.88}, {0.02, 0.02, 0.07}};
    double c[3] = {colour.redF(), colour.greenF(), colour.blueF()};
    const double grey = 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
    for (int i = 0; i < 3; ++i) {
        // Saturation moves each component away from grey or toward it, then the mood scales and
        // offsets it. White at night has no saturation to lose and becomes 0.68, 0.665, 0.95. The
        // clamp is the only step that is not affine.
        const double saturated = grey + (c[i] - grey) * grade.saturation;
        c[i] = std::clamp(saturated * grade.multiply[i] + grade.add[i], 0.0, 1.0);
    }
    return QColor::fromRgbF(static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]),
                            colour.alphaF());
}

namespace {

// One box pass along a line of premultiplied pixels, read from src and written to dst.
void boxLine(const QRgb* src, QRgb* dst, int count, int stride, int radius)
{
    if (radius < 1 || count < 2) {
        for (int i = 0; i < count; ++i)
            dst[i * stride] = src[i * stride];
        return;
    }
    // Keeps a running sum, so the cost per pixel does not grow with the radius. Indices past an
    // end repeat the end pixel: with radius 2 the first window of 5 holds pixel 0 three times. src
    // and dst must be separate, since pixels already passed are read again to leave the sum.
    const int window = 2 * radius + 1;
    long sum[4] = {0, 0, 0, 0};
    const auto add = [&](int i, int sign) {
        const QRgb p = src[std::clamp(i, 0, count - 1) * stride];
        sum[0] += sign * qAlpha(p);
        sum[1] += sign * qRed(p);
        sum[2] += sign * qGreen(p);
        sum[3] += sign * qBlue(p);
    };
    for (int i = -radius; i <= radius; ++i)
        add(i, 1);
    for (int i = 0; i < count; ++i) {
        dst[i * stride] = qRgba(static_cast<int>(sum[1] / window), static_cast<int>(sum[2] / window),
                                static_cast<int>(sum[3] / window), static_cast<int>(sum[0] / window));
        add(i + radius + 1, 1);
        add(i - radius, -1);
    }
}

} // namespace

void blur(QImage& image, double radius)
{
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    // A radius of 10 gives a box radius of 6, a window of 13. The minimum of 1 means that even
    // radius 0 softens slightly.
    const int box = std::max(1, static_cast<int>(std::lround(radius / 1.73)));
    const int w = image.width();
    const int h = image.height();
    std::vector<QRgb> scratch(static_cast<std::size_t>(w) * h);
    // Rows are addressed as y * w, which relies on 32-bit scanlines having no padding between
    // them.
    auto* pixels = reinterpret_cast<QRgb*>(image.bits());
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y)
            boxLine(pixels + static_cast<std::ptrdiff_t>(y) * w, scratch.data() + static_cast<std::ptrdiff_t>(y) * w, w, 1, box);
        for (int x = 0; x < w; ++x)
            boxLine(scratch.data() + x, pixels + x, h, w, box);
    }
}

} // namespace Shade
