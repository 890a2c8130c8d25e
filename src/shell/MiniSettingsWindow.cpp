/*
 * Builds a titled window around the settings form, and centres it on the primary screen once, in
 * the constructor.
 */
#include "shell/MiniSettingsWindow.h"

#include "shell/WindowAccessibility.h"

#include "desk/Localized.h"
#include "shell/DesktopController.h"
#include "shell/DesktopSettings.h"
#include "shell/ShellShortcuts.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

MiniSettingsWindow::MiniSettingsWindow(DesktopController& desktop)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("miniSettings"));
    WindowAccessibility::install();
    setWindowTitle(localized("미니 책상 설정"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The window follows the form's size hint and cannot be resized by hand.
    column->setSizeConstraint(QLayout::SetFixedSize);
    m_form = new DesktopSettings(desktop, this);
    column->addWidget(m_form);
    addShellShortcuts(*this, desktop);

    // Centred once, when it is first made; afterwards it stays where the user put it.
    adjustSize();
    // The centring needs the final size in rect(), so adjustSize has to come first.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
