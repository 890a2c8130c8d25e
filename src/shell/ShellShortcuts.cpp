/*
 * Gives a window one QAction per key sequence, owned by that window, whose trigger calls straight
 * into the desktop controller.
 */
#include "shell/ShellShortcuts.h"

#include "shell/DesktopController.h"

#include <QAction>
#include <QWidget>

namespace {

void add(QWidget& window, const QKeySequence& keys, std::function<void()> action)
{
    auto* command = new QAction(&window);
    command->setShortcut(keys);
    command->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(command, &QAction::triggered, &window, std::move(action));
    window.addAction(command);
}

} // namespace

void addShellShortcuts(QWidget& window, DesktopController& desktop)
{
    // The lambdas hold the controller by reference, so it has to outlive the window that owns the
    // actions.
    add(window, QKeySequence(Qt::CTRL | Qt::Key_1), [&desktop] { desktop.showStudio(); });
    add(window, QKeySequence(Qt::CTRL | Qt::Key_2), [&desktop] { desktop.showMini(); });
    add(window, QKeySequence(Qt::CTRL | Qt::Key_Comma), [&desktop] { desktop.showMiniSettings(); });
    add(window, QKeySequence(Qt::CTRL | Qt::Key_Q), [&desktop] { emit desktop.quitRequested(); });
}
