#include "shell/TrayIcon.h"

#include "desk/Localized.h"
#include "kit/Symbols.h"
#include "scene/Palette.h"
#include "shell/DesktopController.h"
#include "shell/DesktopMenu.h"

#include <QMenu>
#include <QSystemTrayIcon>

TrayIcon::TrayIcon(DesktopController& desktop, QObject* parent)
    : QObject(parent), m_desktop(desktop), m_menu(std::make_unique<QMenu>())
{
    m_menu->setObjectName(QStringLiteral("desktopMenu"));
    DesktopMenu::fill(*m_menu, desktop);
    connect(m_menu.get(), &QMenu::aboutToShow, this, [this] { DesktopMenu::fill(*m_menu, m_desktop); });
    connect(&desktop, &DesktopController::changed, this, [this] {
        if (!m_menu->isVisible())
            DesktopMenu::fill(*m_menu, m_desktop);
    });
    m_icon = new QSystemTrayIcon(Symbols::icon(u"desktopcomputer", Palette::ink), this);
    m_icon->setToolTip(localized("다락별"));
    m_icon->setContextMenu(m_menu.get());
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            m_icon->contextMenu()->popup(QCursor::pos());
    });
    m_icon->show();
}

TrayIcon::~TrayIcon() = default;

bool TrayIcon::isShown() const { return m_icon && m_icon->isVisible() && QSystemTrayIcon::isSystemTrayAvailable(); }
