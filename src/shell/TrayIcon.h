#pragma once

#include <QObject>

#include <memory>

class DesktopController;
class QMenu;
class QSystemTrayIcon;

// The status-area item: the product's icon and name with the desktop menu. Where the
// desktop has no tray, the program works from its windows and a second launch.
class TrayIcon final : public QObject {
    Q_OBJECT
public:
    explicit TrayIcon(DesktopController& desktop, QObject* parent = nullptr);
    ~TrayIcon() override;

    QMenu& menu() const { return *m_menu; }
    bool isShown() const;

private:
    DesktopController& m_desktop;
    std::unique_ptr<QMenu> m_menu;
    QSystemTrayIcon* m_icon = nullptr;
};
