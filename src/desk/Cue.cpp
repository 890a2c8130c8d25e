/*
 * Maps cues to sound file names, and build positions or keyboard notes to cues. The two numeric
 * mappings add an offset to the first cue of a run, so snap0 to snap7 and tone0 to tone7 must stay
 * consecutive and in order in the enum.
 */
#include "desk/Cue.h"

QString rawValue(Cue cue)
{
    switch (cue) {
    case Cue::select: return QStringLiteral("select");
    case Cue::bead: return QStringLiteral("bead");
    case Cue::boot: return QStringLiteral("boot");
    case Cue::cup: return QStringLiteral("cup");
    case Cue::pet: return QStringLiteral("pet");
    case Cue::snap0: return QStringLiteral("snap0");
    case Cue::snap1: return QStringLiteral("snap1");
    case Cue::snap2: return QStringLiteral("snap2");
    case Cue::snap3: return QStringLiteral("snap3");
    case Cue::snap4: return QStringLiteral("snap4");
    case Cue::snap5: return QStringLiteral("snap5");
    case Cue::snap6: return QStringLiteral("snap6");
    case Cue::snap7: return QStringLiteral("snap7");
    case Cue::tone0: return QStringLiteral("tone0");
    case Cue::tone1: return QStringLiteral("tone1");
    case Cue::tone2: return QStringLiteral("tone2");
    case Cue::tone3: return QStringLiteral("tone3");
    case Cue::tone4: return QStringLiteral("tone4");
    case Cue::tone5: return QStringLiteral("tone5");
    case Cue::tone6: return QStringLiteral("tone6");
    case Cue::tone7: return QStringLiteral("tone7");
    }
    return {};
}

// A part at build position 2 gives snap2. There is no range check: the position must lie between 0
// and 7.
Cue snapCue(Part part) { return static_cast<Cue>(static_cast<int>(Cue::snap0) + buildPosition(part)); }

std::optional<Cue> toneCue(int note)
{
    // Without this test note 8 would be cast to a number past tone7, which names no cue.
    if (note < 0 || note >= kToneCount)
        return std::nullopt;
    return static_cast<Cue>(static_cast<int>(Cue::tone0) + note);
}
