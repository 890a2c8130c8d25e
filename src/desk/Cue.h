#pragma once

#include "desk/Part.h"

#include <QString>

#include <array>
#include <optional>

// The short sounds the program plays. Each cue's raw value is the name of its sound file
// in the "Sounds" folder, so the name lives here and nowhere else.
enum class Cue {
    select,
    bead,
    boot,
    cup,
    pet,
    // A part seating, by its position in build order; snap2 also marks a placed decor.
    snap0,
    snap1,
    snap2,
    snap3,
    snap4,
    snap5,
    snap6,
    snap7,
    // The keyboard's eight notes, lowest first; the other objects borrow some of them.
    tone0,
    tone1,
    tone2,
    tone3,
    tone4,
    tone5,
    tone6,
    tone7,
};

inline constexpr std::array<Cue, 21> kAllCues{
    Cue::select, Cue::bead,  Cue::boot,  Cue::cup,   Cue::pet,   Cue::snap0, Cue::snap1,
    Cue::snap2,  Cue::snap3, Cue::snap4, Cue::snap5, Cue::snap6, Cue::snap7, Cue::tone0,
    Cue::tone1,  Cue::tone2, Cue::tone3, Cue::tone4, Cue::tone5, Cue::tone6, Cue::tone7,
};

inline constexpr int kToneCount = 8;

// The sound file's name without its extension: "select", "snap3", "tone7".
QString rawValue(Cue cue);
// The cue of a part seating into the tower.
Cue snapCue(Part part);
// The cue of a keyboard note, or nothing for a note the keyboard does not have.
std::optional<Cue> toneCue(int note);
