#pragma once

#include "Iso.h"

#include "desk/Part.h"

// The case of a chassis model, drawn in the tower camera.
void paintCase(Iso& iso, int model);
// A part model as seen through the case's side window.
void paintPart(Iso& iso, Part part, int model);
