#pragma once

#include "desk/Desk.h"
#include "desk/Part.h"

#include <optional>

// What a tower drawing shows; the caller sets all of it.
struct TowerState {
    // Whose parts are drawn.
    Desk desk;
    // The part being worked on: its socket is outlined and the parts in front of it are
    // left out.
    std::optional<Part> slot;
    // A card is held over the tower: the outline turns white and the slot's part fades further.
    bool dropping = false;
    // The part being seated: drawn raised and without its fans; a case being seated is
    // drawn slightly smaller.
    std::optional<Part> installed;
    // The fans' boost.
    bool spinning = false;
    // Whether the fans and lights may show (they also need a powered desk).
    bool illuminated = false;

    bool operator==(const TowerState&) const = default;
};
