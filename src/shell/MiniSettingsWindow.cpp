#include "shell/MiniSettingsWindow.h"

#include "desk/Localized.h"
#include "shell/DesktopController.h"
#include "shell/ShellShortcuts.h"

MiniSettingsWindow::MiniSettingsWindow(DesktopController& desktop)
    : QWidget(nullptr, Qt::Window), m_desktop(desktop)
{
    setObjectName(QStringLiteral("miniSettings"));
    setWindowTitle(localized("미니 책상 설정"));
    addShellShortcuts(*this, desktop);
}
