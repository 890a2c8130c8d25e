#pragma once

#include <QWidget>

class DesktopController;

// The small window that configures the mini desk.
class MiniSettingsWindow final : public QWidget {
    Q_OBJECT
public:
    explicit MiniSettingsWindow(DesktopController& desktop);

private:
    DesktopController& m_desktop;
};
