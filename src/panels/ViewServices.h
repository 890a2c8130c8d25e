#pragma once

#include "scene/Anchor.h"

class ArtCaches;
class Clock;
class FrameClock;
class RandomSource;
class Workbench;

// What every studio view and panel page is built with; none of it is owned by the view.
struct ViewServices {
    Workbench* game = nullptr;
    // Wall-clock dates and the steady instant (for projecting visible time).
    const Clock* clock = nullptr;
    // The one clock every animation runs on, and the reduce-motion switch they all obey.
    FrameClock* frames = nullptr;
    RandomSource* random = nullptr;
    // Where the hot spots and snap places sit; null reads the art's own anchors.
    const AnchorTable* anchors = nullptr;
    // The art every picture is drawn from; one for the whole program.
    ArtCaches* art = nullptr;
};
