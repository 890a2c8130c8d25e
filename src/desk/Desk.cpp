/*
 * Builds the desk a new player starts with, choosing a variant for each slot from a fixed table.
 */
#include "desk/Desk.h"

#include "desk/Localized.h"
#include "desk/Part.h"

int Desk::starterVariant(Decor slot)
{
    switch (slot) {
    case Decor::screen: return 1;
    case Decor::keys: return 1;
    case Decor::mat: return 1;
    case Decor::mouse: return 1;
    case Decor::mug: return 2;
    case Decor::drapes: return 2;
    case Decor::garland: return 1;
    case Decor::ivy: return 1;
    case Decor::frame: return 2;
    case Decor::clock: return 2;
    case Decor::memo: return 2;
    case Decor::paper: return 1;
    default: return 0;
    }
}

Desk Desk::starter()
{
    Desk desk;
    desk.name = localized("나의 책상");
    desk.id = QUuid::createUuid();
    desk.components.assign(kAllParts.size(), 0);
    desk.powered = true;
    // Marked as current so that normalize() does not run the placement migration on it.
    desk.placementVersion = kPlacementVersion;
    for (Decor slot : kAllDecor) {
        const int variant = starterVariant(slot);
        // Leaves the slot empty rather than storing a variant its list does not have.
        if (variant < static_cast<int>(items(slot).size()))
            desk.decor[rawValue(slot)] = variant;
    }
    desk.mood = Mood::night;
    return desk;
}
