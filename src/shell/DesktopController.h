#pragma once

#include "shell/DesktopActivity.h"
#include "shell/MiniCorner.h"
#include "shell/MiniLayout.h"
#include "shell/MiniPanel.h"
#include "shell/MiniSettingsWindow.h"
#include "shell/ObscuredWindows.h"
#include "shell/StudioWindow.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

class Clock;
class Preferences;
class QScreen;
class SessionEvents;
class QWidget;
class Workbench;

// Owns everything in the shell: the studio window, the floating mini desk and its settings
// window, the one game, the visibility decision and the one-second tick.
class DesktopController final : public QObject {
    Q_OBJECT
public:
    struct Services {
        // The shell's preferences ("showMiniOnLaunch", "miniLayout", ...).
        Preferences* defaults = nullptr;
        const Clock* clock = nullptr;
        // Makes the game on first use.
        std::function<std::unique_ptr<Workbench>()> makeGame;
        // The desktop session's sleep, lock and switch events; may be missing.
        SessionEvents* session = nullptr;
        // Makes the studio's content below its title bar, given this controller.
        std::function<QWidget*(DesktopController&)> studioContent;
        // Makes the mini desk's content, given this controller.
        std::function<QWidget*(DesktopController&)> miniContent;
        // Whether the tray shows the program's icon; without one, closing the studio
        // while the mini desk is put away quits. Missing means there is a tray.
        std::function<bool()> trayShown;
        // Skips every launch step, for tests that drive the controller themselves; the
        // program sets it when kTestingVariable is in its environment.
        bool skipLaunch = false;
    };

    static constexpr const char* kShowMiniOnLaunchKey = "showMiniOnLaunch";
    static constexpr const char* kMiniLayoutKey = "miniLayout";
    static constexpr const char* kControlsHiddenKey = "miniControlsHidden";
    static constexpr const char* kMiniStillKey = "miniStill";
    static constexpr const char* kStudioFrameKey = "HearthnookStudio";
    // The environment variable under which the program skips every launch step.
    static constexpr const char* kTestingVariable = "HEARTHNOOK_TESTING";

    explicit DesktopController(Services services, QObject* parent = nullptr);
    ~DesktopController() override;

    // Reads the preferences, starts listening to the session and shows the window in use.
    void launch();
    // A second launch of the program: show the studio.
    void reopen();
    // Credits the visible time and saves; run once, when the program quits.
    void quit();
    // The user closed the studio window: it is put away, and with neither a tray icon nor
    // the mini desk left to reach the program by, the program quits as the quit command does.
    void studioClosed();

    void showStudio();
    void showMini();
    void showMiniSettings();

    // The one game, made on first use.
    Workbench& game();
    bool hasGame() const { return m_game != nullptr; }

    bool mini() const { return m_mini; }
    bool visible() const { return m_visible; }
    const DesktopActivity& activity() const { return m_activity; }
    ObscuredWindows& obscuredWindows() { return m_obscured; }
    const MiniLayout& layout() const { return m_layout; }
    void setLayout(const MiniLayout& layout);
    bool controlsHidden() const { return m_controlsHidden; }
    void setControlsHidden(bool hidden);
    bool passClicks() const { return m_passClicks; }
    void setPassClicks(bool pass);
    bool animate() const { return m_animate; }
    void setAnimate(bool animate);

    // Stores the layout and places the mini desk on the layout's screen, or on the primary
    // screen while that one is missing (the stored screen is kept for its return).
    void applyLayout();
    // Turns the mini desk's dragged position into the layout: the screen it is on and
    // its anchor there; then applies it, so a panel dropped in the margin snaps inside.
    void savePanelPosition();
    // Sends the mini desk to a corner of a screen and remembers that screen.
    void move(MiniCorner corner, QScreen* screen);
    // Screens were added, removed, rearranged or resized: the mini desk is placed again.
    void screensChanged();

    // Decides whether the window in use is seen and starts or stops the tick.
    void updateVisibility();

    StudioWindow* studioWindow() const { return m_studio; }
    MiniPanel* miniPanel() const { return m_panel; }
    MiniSettingsWindow* settingsWindow() const { return m_settings; }
    Preferences& defaults() const { return *m_services.defaults; }
    bool isTickRunning() const { return m_tick.isActive(); }

signals:
    // One of mini, visible, layout, controlsHidden, passClicks or animate was assigned.
    void changed();
    // The user asked to quit from a menu or a shortcut.
    void quitRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    StudioWindow* makeStudioWindow();
    MiniPanel* makeMiniPanel();
    void watch(QWidget* window);
    void watchNativeWindow(QWidget* window);
    void releaseHiddenStudio();
    void scheduleVisibilityUpdate();
    void runTick();
    void setActivity(bool DesktopActivity::*flag, bool value);
    void watchScreen(QScreen* screen);
    QScreen* panelScreen() const;

    Services m_services;
    std::unique_ptr<Workbench> m_game;
    QPointer<StudioWindow> m_studio;
    QPointer<MiniPanel> m_panel;
    QPointer<MiniSettingsWindow> m_settings;
    DesktopActivity m_activity;
    QTimer m_tick;
    bool m_visibilityQueued = false;
    // A window the X server reports as fully covered counts as not visible.
    ObscuredWindows m_obscured;
    bool m_placementQueued = false;
    bool m_mini = false;
    bool m_visible = false;
    MiniLayout m_layout;
    bool m_controlsHidden = false;
    bool m_passClicks = false;
    bool m_animate = true;
    bool m_quit = false;
};
