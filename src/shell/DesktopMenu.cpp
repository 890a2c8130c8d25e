/*
 * Turns the controller's current mode into menu entries whose actions call straight back into it;
 * quit only emits quitRequested and leaves the shutdown to whoever listens.
 */
#include "shell/DesktopMenu.h"

#include "desk/Localized.h"
#include "shell/DesktopController.h"
#include "shell/MiniOptions.h"

#include <QMenu>

namespace DesktopMenu {

void fill(QMenu& menu, DesktopController& desktop)
{
    // Without this, a second fill would append to the first.
    menu.clear();
    if (desktop.mini()) {
        MiniOptions::fill(menu, desktop);
    } else {
        menu.addAction(localized("작업실 열기"), &desktop, [&desktop] { desktop.showStudio(); });
        menu.addAction(localized("미니 책상 띄우기"), &desktop, [&desktop] { desktop.showMini(); });
    }
    menu.addSeparator();
    menu.addAction(localized("미니 책상 설정…"), &desktop, [&desktop] { desktop.showMiniSettings(); });
    menu.addAction(localized("다락별 종료"), &desktop, [&desktop] { emit desktop.quitRequested(); });
}

} // namespace DesktopMenu
