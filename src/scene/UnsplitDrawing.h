#pragma once

#include <functional>

// Qt's raster engine splits every fill taller than a few dozen rows across the global
// thread pool and waits for the pieces; for the desk's small fills the hand-over costs
// more than the filling, most of it in waking threads (about a quarter of the animated
// mini desk's CPU time). Fills made on one of the pool's own threads are never split, so
// this runs the drawing there while the calling thread waits (nothing else may touch what
// it draws meanwhile); when no pool thread is free it draws on the calling thread.
void drawUnsplit(const std::function<void()>& draw);
