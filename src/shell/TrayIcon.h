#pragma once

#include <QObject>

#include <memory>

class DesktopController;
class QImage;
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

    // The icon's picture at a size: the ink symbol inside a cream rim, so it reads on
    // light and dark panels alike (a tray cannot tell the program its panel's colour).
    static QImage picture(int pixels);

private:
    DesktopController& m_desktop;
    std::unique_ptr<QMenu> m_menu;
    QSystemTrayIcon* m_icon = nullptr;
};
