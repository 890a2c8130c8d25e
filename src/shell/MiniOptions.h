#pragma once

class DesktopController;
class QMenu;

// The mini desk's options, shown in its own menu and at the top of the tray menu while
// the mini desk is in use.
namespace MiniOptions {

void fill(QMenu& menu, DesktopController& desktop);

} // namespace MiniOptions
