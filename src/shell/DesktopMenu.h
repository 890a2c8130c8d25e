#pragma once

class DesktopController;
class QMenu;

// The tray menu: the mini desk's options while it is in use, else the two ways to show
// the desk; then the mini desk settings and quit. Rebuilt each time it opens.
namespace DesktopMenu {

void fill(QMenu& menu, DesktopController& desktop);

} // namespace DesktopMenu
