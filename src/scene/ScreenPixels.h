#pragma once

#include "desk/Date.h"
#include "desk/MonitorScene.h"

#include <QImage>

#include <array>
#include <cstdint>
#include <initializer_list>

// The painting context of the monitor's pixel-art scenes: an 84 x 48 frame of opaque
// 0x00RRGGBB words, stored row by row from the top-left corner, and the scene time in
// seconds. Every painter is a pure function of the scene and the time, so all faces and
// previews that show one scene at one instant show the identical frame.
//
// The painters follow integer pixel arithmetic exactly: reals become integers by
// truncation toward zero, remainders take the sign of the dividend, and every fill is
// clipped to the frame, so a shape that drifts off an edge just loses those pixels.
struct ScreenPixels {
    static constexpr int kWidth = 84;
    static constexpr int kHeight = 48;
    using Frame = std::array<std::uint32_t, kWidth * kHeight>;

    // The seconds after which every scene starts over.
    static constexpr double kScenePeriod = 3600;

    Frame pixels{};
    double time = 0;

    // A fresh frame of the scene at the time; a time that is not finite paints as time 0.
    [[nodiscard]] static Frame paint(MonitorScene scene, double time);
    // The same frame, painted over every pixel of one the caller keeps.
    static void paint(MonitorScene scene, double time, Frame& frame);

    // The frame as an opaque 84 x 48 image for nearest-neighbour drawing; a null image
    // only when the image memory cannot be allocated.
    [[nodiscard]] static QImage image(const Frame& frame);

    // The scene time of a date: its seconds since 2001-01-01 00:00:00 UTC modulo the
    // period, in 0 <= t < 3600 (dates before the reference count back from the hour).
    [[nodiscard]] static double sceneTime(Date date);

    // Writes one pixel; does nothing outside the frame.
    void set(int x, int y, std::uint32_t colour);
    // Fills columns left..right of rows top..bottom (inclusive), clipped to the frame.
    void fill(int left, int right, int top, int bottom, std::uint32_t colour);
    // A filled pixel disc: radius 1 is a five-pixel plus sign.
    void fillDisc(int cx, int cy, int radius, std::uint32_t colour);
    // Horizontal bands over all rows: row y takes colour number (y * n) / 48.
    void fillSky(std::initializer_list<std::uint32_t> colours);
    // The 49 twinkling stars in the top rows (rows > 0), following the time.
    void stars(int rows, int seed);
    // The 16-column cloud with a flat bottom on the base row and a darker underside.
    void mound(int x, int base, std::uint32_t fill, std::uint32_t underside);
};
