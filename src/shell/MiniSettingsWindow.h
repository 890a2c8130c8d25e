#pragma once

#include <QWidget>

class DesktopController;
class DesktopSettings;

// The "미니 책상 설정" window: a small titled window with a close button only, holding the
// settings form and taking its size. Closing it only hides it.
class MiniSettingsWindow final : public QWidget {
    Q_OBJECT
public:
    explicit MiniSettingsWindow(DesktopController& desktop);

    DesktopSettings& form() const { return *m_form; }

private:
    DesktopSettings* m_form = nullptr;
};
