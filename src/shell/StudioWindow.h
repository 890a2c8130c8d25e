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

    // A sheet covers the game screen (the mini desk cannot be shown then).
    bool hasSheet() const { return m_sheet; }
    void setHasSheet(bool sheet) { m_sheet = sheet; }

    // Remembers the window's frame for the next run.
    void saveFrame();

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    DesktopController& m_desktop;
    bool m_sheet = false;
};
