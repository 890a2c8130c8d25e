#pragma once

#include <QPoint>

#include <optional>

class QWindow;

// What the shell asks of an X11 desktop beyond Qt's own window flags. Every function does
// nothing (or answers nothing) when the program does not run on X11, as under the
// offscreen platform of the tests.
namespace X11Desktop {

// True when the program talks to an X server.
bool isActive();

// Asks the window manager to keep the window on every workspace, above other windows and
// out of the taskbar and the pager. The window manager drops these wishes whenever the
// window is hidden, so this is called before every show.
void floatEverywhere(QWindow& window);

// Whether the primary mouse button is held down right now, read from the server itself:
// while the window manager moves a window it holds the pointer, and the program sees no
// button release of its own. Nothing when there is no X server.
std::optional<bool> isPrimaryButtonDown();

// Where the window's top-left corner is on the desktop, asked of the server; nothing when
// there is no X server.
std::optional<QPoint> position(QWindow& window);

// Adds visibility changes to what the server reports of the window, keeping the events
// Qt asked for.
void reportVisibility(QWindow& window);

// True when a compositing manager runs, so that transparent parts of a window show what
// lies behind it; without one they show black.
bool hasCompositor();

} // namespace X11Desktop
