#pragma once

class DesktopController;
class QWidget;

// The menu commands as keyboard shortcuts of a shell window: Ctrl+1 the studio, Ctrl+2
// the mini desk, Ctrl+comma the mini desk settings, Ctrl+Q quit.
void addShellShortcuts(QWidget& window, DesktopController& desktop);
