#include "shell/MiniOptions.h"

#include "desk/Localized.h"
#include "shell/DesktopController.h"
#include "workbench/Workbench.h"

#include <QMenu>

namespace MiniOptions {

void fill(QMenu& menu, DesktopController& desktop)
{
    menu.addAction(localized("작업실 열기"), &desktop, [&desktop] { desktop.showStudio(); });
    menu.addAction(localized("분위기 바꾸기"), &desktop, [&desktop] { desktop.game().cycleMood(); });
}

} // namespace MiniOptions
