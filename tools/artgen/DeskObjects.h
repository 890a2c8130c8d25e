#pragma once

#include "Iso.h"

#include "desk/Decor.h"

// The ten objects on the desk top, each standing on its contact shadow.
void paintDeskObject(Iso& iso, Decor slot, int variant);
