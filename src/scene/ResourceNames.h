#pragma once

#include "desk/Cue.h"
#include "desk/Decor.h"
#include "desk/Mood.h"
#include "desk/Part.h"

#include <QString>
#include <QStringList>

#include <array>

struct Desk;

// The names of the bundle's images and sounds, built from the desk vocabulary with
// decimal digits and nothing between the pieces.
namespace ResourceNames {

// Catalogue models per part, in build order; each model has its own art.
inline constexpr std::array<int, 8> kModelCounts{3, 3, 3, 6, 6, 6, 6, 3};
constexpr int modelCount(Part part) { return kModelCounts[static_cast<std::size_t>(buildPosition(part))]; }

inline constexpr char kPrizeMachine[] = "prize-machine";
inline constexpr char kMemoThumbnail[] = "thumb-memo";
inline constexpr char kMusic[] = "WarmLight";
inline constexpr int kToneCount = ::kToneCount;

// "base2": the room in a mood.
QString base(Mood mood);
// "mug21": the mug at sunset, variant 1.
QString decor(Decor slot, Mood mood, int variant);
// "thumb-mug2": the catalogue card of a decor variant.
QString thumbnail(Decor slot, int variant);
// "socket3": the socket of processor model 3, seen from above.
QString socket(int processor);

// Every image of the "Art" folder.
QStringList art();
// The images a desk is drawn from: its room, each object placed on it and each part
// installed in its tower.
QStringList shown(const Desk& desk);
// The images that have an anchor file: decor, case and part art.
QStringList anchored();
// Every short cue of the "Sounds" folder (the music loop is not a cue).
QStringList cues();

} // namespace ResourceNames
