#pragma once

#include "scene/ScreenPixels.h"

#include <cstdint>
#include <initializer_list>

// The monitor scenes painted the plain way, every layer of every frame from a black frame,
// one shape after the other. The scene painters must give exactly these frames, however
// they share work between frames.
struct ReferenceScreen {
    ScreenPixels::Frame pixels{};
    double time = 0;

    // The frame of the scene at the time; a time that is not finite paints as time 0.
    [[nodiscard]] static ScreenPixels::Frame paint(MonitorScene scene, double time);

    void set(int x, int y, std::uint32_t colour);
    void fill(int left, int right, int top, int bottom, std::uint32_t colour);
    void fillDisc(int cx, int cy, int radius, std::uint32_t colour);
    void fillSky(std::initializer_list<std::uint32_t> colours);
    void stars(int rows, int seed);
    void mound(int x, int base, std::uint32_t fill, std::uint32_t underside);

    void paintHills(int variant);
    void paintAquarium();
    void paintRailway();
    void paintSkyline();
    void paintAurora();
    void paintOrbit();
};
