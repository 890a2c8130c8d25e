#pragma once

#include "desk/Decor.h"
#include "desk/Part.h"

// A short-lived desk reaction. Two reactions are equal when they are the same kind with
// the same payload (a note, a part or a slot).
struct Reaction {
    enum class Kind { music, snap, placed, touch, friendPet, coffee, fan, screen, celebrate };

    Kind kind = Kind::celebrate;
    int note = 0;
    Part part = Part::chassis;
    Decor slot = Decor::screen;

    static Reaction music(int note) { return Reaction{Kind::music, note, Part::chassis, Decor::screen}; }
    static Reaction snap(Part part) { return Reaction{Kind::snap, 0, part, Decor::screen}; }
    static Reaction placed(Decor slot) { return Reaction{Kind::placed, 0, Part::chassis, slot}; }
    static Reaction touch(Decor slot) { return Reaction{Kind::touch, 0, Part::chassis, slot}; }
    static Reaction friendPet() { return Reaction{Kind::friendPet}; }
    static Reaction coffee() { return Reaction{Kind::coffee}; }
    static Reaction fan() { return Reaction{Kind::fan}; }
    static Reaction screen() { return Reaction{Kind::screen}; }
    static Reaction celebrate() { return Reaction{Kind::celebrate}; }

    // How long the reaction shows on the desk, in milliseconds, unless its caller asks for
    // another time.
    int milliseconds() const;

    bool operator==(const Reaction& other) const
    {
        if (kind != other.kind)
            return false;
        switch (kind) {
        case Kind::music: return note == other.note;
        case Kind::snap: return part == other.part;
        case Kind::placed:
        case Kind::touch: return slot == other.slot;
        default: return true;
        }
    }
};
