#pragma once

#include <QWidget>

class DesktopController;

// The studio: a normal resizable window with a slim title bar of its own (the studio
// label and the button that floats the mini desk) above the game screen. Closing it only
// hides it.
class StudioWindow final : public QWidget {
    Q_OBJECT
public:
    StudioWindow(DesktopController& desktop, QWidget* content);

    // Whether the game screen's scene is active: the studio is seen and the mini desk is
    // not in use.
    static bool isSceneActive(const DesktopController& desktop);
    // Whether Qt's own widgets take the dark palette: the current desk's mood is night.
    bool isDark() const { return m_dark; }

    // Remembers the window's frame for the next run.
    void saveFrame();

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Follows the current desk's mood with the colour scheme.
    void followMood();

    DesktopController& m_desktop;
    bool m_dark = false;
};
