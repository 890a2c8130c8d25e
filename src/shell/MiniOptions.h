#pragma once

#include "desk/Mood.h"
#include "shell/MiniCorner.h"

#include <QList>
#include <QString>

class DesktopController;
class QMenu;
class QScreen;

// The mini desk's options: back to the studio, the desk's time of day, the Pomodoro
// settings, the corner and screen, the size, and the bottom bar, animation and
// click-through switches. They fill the menu behind the mini desk's "..." button and the
// top of the tray menu while the mini desk is in use, the only way back while clicks
// pass through the mini desk.
namespace MiniOptions {

// Adds the items to the end of the menu, as the state is now; menus rebuild them each
// time they open. The position submenu offers every screen when there are two or more.
void fill(QMenu& menu, DesktopController& desktop);
void fill(QMenu& menu, DesktopController& desktop, const QList<QScreen*>& screens);

// Turns the current desk to the next time of day with the cup cue; nothing while an
// install or power-on runs.
void cycleMood(DesktopController& desktop);
// Shows the studio with the focus-timer panel open.
void openFocusSettings(DesktopController& desktop);
// Moves the mini desk to a corner of the screen it is stored for.
void place(DesktopController& desktop, MiniCorner corner);

// The name of a time of day as the mood item offers it.
QString moodName(Mood mood);
// A screen's name for people: its maker and model, else its output's name; the output is
// added when two screens would read the same.
QString screenTitle(const QScreen* screen);

} // namespace MiniOptions
