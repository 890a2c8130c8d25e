#pragma once

#include "desk/Date.h"
#include "desk/Decor.h"
#include "desk/Desk.h"
#include "desk/Part.h"

#include <optional>

// What one desk drawing shows. The caller fills all of it; export and the desk collection
// fill only the desk, so the interaction fields stay at rest.
struct DeskSceneState {
    // What is drawn: mood, installed parts, decor, power, monitor choice, focus timer.
    Desk desk;
    // The part being seated, drawn raised in the tower.
    std::optional<Part> installed;
    // The fans' boost (a tap on the tower, the power-on celebration).
    bool spinning = false;
    // The pet jumps up and its sleeping letters stop.
    bool petting = false;
    // The keyboard moves down a little.
    bool typing = false;
    // The mug steams more.
    bool hot = false;
    // The touched object moves a little.
    std::optional<Decor> touching;
    // A card is held over the stage: the tower is drawn faded.
    bool dropping = false;
    // The now that the clock faces show; none shows the moment of drawing.
    std::optional<Date> reading;

    bool operator==(const DeskSceneState&) const = default;
};
