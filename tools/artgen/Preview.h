#pragma once

#include "ArtBook.h"

#include <QImage>

// Whole desks put together from the art the way the scene draws them, with stand-ins for
// what code draws over the art (monitor picture, clock faces, fans, bulbs), to judge the
// art in place.
QImage scenePreview(const ArtBook& book);
