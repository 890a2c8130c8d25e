#pragma once

#include "ArtBook.h"
#include "Iso.h"

#include "desk/Decor.h"

// The ten objects on the walls, the wallpaper among them.
void paintWallObject(Iso& iso, Decor slot, int variant);
// A card drawing of its own for the slots whose scene art reads badly alone (the
// wallpaper, the string lights); empty for the others.
ArtBook::Picture wallCard(Decor slot, int variant);
