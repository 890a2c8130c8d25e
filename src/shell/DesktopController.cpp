#include "shell/DesktopController.h"

#include "shell/DisplayID.h"
#include "shell/MiniPanel.h"
#include "shell/MiniSettingsWindow.h"
#include "workbench/SessionEvents.h"
#include "shell/StudioWindow.h"
#include "desk/Clock.h"
#include "workbench/Feedback.h"
#include "workbench/Preferences.h"
#include "workbench/Workbench.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

constexpr int kTickMilliseconds = 1000;

QString key(const char* name) { return QString::fromLatin1(name); }

} // namespace

DesktopController::DesktopController(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services))
{
    Q_ASSERT(m_services.defaults && m_services.clock && m_services.makeGame);
    m_tick.setSingleShot(true);
    m_tick.setTimerType(Qt::PreciseTimer);
    connect(&m_tick, &QTimer::timeout, this, &DesktopController::runTick);
    connect(&m_obscured, &ObscuredWindows::changed, this, &DesktopController::scheduleVisibilityUpdate);

    QGuiApplication* application = qGuiApp;
    for (QScreen* screen : QGuiApplication::screens())
        watchScreen(screen);
    connect(application, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        watchScreen(screen);
        screensChanged();
    });
    connect(application, &QGuiApplication::screenRemoved, this, &DesktopController::screensChanged);
    connect(application, &QGuiApplication::primaryScreenChanged, this, &DesktopController::screensChanged);
}

DesktopController::~DesktopController()
{
    // The windows show the game; they go first.
    delete m_studio;
    delete m_panel;
    delete m_settings;
}

Workbench& DesktopController::game()
{
    if (!m_game)
        m_game = m_services.makeGame();
    return *m_game;
}

// ---- launch, reopen, quit -------------------------------------------------------------

void DesktopController::launch()
{
    if (m_services.skipLaunch)
        return;
    Preferences& store = defaults();
    if (const auto stored = store.data(key(kMiniLayoutKey))) {
        if (const auto layout = MiniLayout::fromJson(*stored))
            m_layout = *layout;
    }
    // The switches are only read here: writing them back would wait for the file.
    m_controlsHidden = store.boolValue(key(kControlsHiddenKey));
    m_animate = !store.boolValue(key(kMiniStillKey));
    emit changed();

    if (m_services.session) {
        SessionEvents::Handlers handlers;
        handlers.willSleep = [this] {
            setActivity(&DesktopActivity::systemAsleep, true);
            // The credit is in; the system may sleep now.
            m_services.session->allowSleep();
        };
        handlers.didWake = [this] { setActivity(&DesktopActivity::systemAsleep, false); };
        handlers.screenLocked = [this](bool locked) { setActivity(&DesktopActivity::displaysAsleep, locked); };
        handlers.sessionActive = [this](bool active) { setActivity(&DesktopActivity::switchedUser, !active); };
        m_services.session->start(std::move(handlers));
    }

    if (store.boolValue(key(kShowMiniOnLaunchKey))) {
        if (game().readError())
            showStudio();
        else
            showMini();
    } else {
        showStudio();
    }
}

void DesktopController::reopen() { showStudio(); }

void DesktopController::studioClosed()
{
    if (m_quit || m_mini)
        return;
    if (m_services.trayShown && !m_services.trayShown())
        emit quitRequested();
}

void DesktopController::quit()
{
    if (m_quit)
        return;
    m_quit = true;
    m_tick.stop();
    if (m_visible && m_game)
        m_game->suspendForeground(m_services.clock->instant());
}

void DesktopController::setActivity(bool DesktopActivity::*flag, bool value)
{
    m_activity.*flag = value;
    updateVisibility();
}

// ---- the two windows in use -----------------------------------------------------------

void DesktopController::showStudio()
{
    if (!m_studio)
        m_studio = makeStudioWindow();
    if (!m_studio)
        return;
    m_mini = false;
    emit changed();
    defaults().setBool(key(kShowMiniOnLaunchKey), false);
    setPassClicks(false);
    if (m_studio->isMinimized())
        m_studio->setWindowState(m_studio->windowState() & ~Qt::WindowMinimized);
    // A studio put away has given back its native window; a new one is followed the same.
    if (!m_studio->windowHandle())
        watchNativeWindow(m_studio);
    m_studio->show();
    m_studio->raise();
    m_studio->activateWindow();
    if (m_panel)
        m_panel->hide();
    updateVisibility();
}

void DesktopController::showMini()
{
    Workbench& workbench = game();
    // An open panel is the studio's sheet, so the panel alone tells whether one is attached.
    if (workbench.readError() || workbench.writeError() || workbench.panel()) {
        showStudio();
        return;
    }
    if (m_settings)
        m_settings->hide();
    if (!m_panel)
        m_panel = makeMiniPanel();
    if (!m_panel)
        return;
    if (!m_layout.displayID) {
        QScreen* screen = m_studio && m_studio->screen() ? m_studio->screen() : QGuiApplication::primaryScreen();
        m_layout.displayID = displayID(screen);
    }
    applyLayout();
    m_mini = true;
    emit changed();
    defaults().setBool(key(kShowMiniOnLaunchKey), true);
    m_panel->showFloating();
    if (m_studio)
        m_studio->hide();
    updateVisibility();
}

void DesktopController::showMiniSettings()
{
    if (!m_settings)
        m_settings = new MiniSettingsWindow(*this);
    m_settings->show();
    m_settings->raise();
    m_settings->activateWindow();
}

StudioWindow* DesktopController::makeStudioWindow()
{
    QWidget* content = m_services.studioContent ? m_services.studioContent(*this) : nullptr;
    auto* window = new StudioWindow(*this, content);
    watch(window);
    return window;
}

MiniPanel* DesktopController::makeMiniPanel()
{
    QWidget* content = m_services.miniContent ? m_services.miniContent(*this) : nullptr;
    auto* panel = new MiniPanel(*this, content);
    panel->setPassClicks(m_passClicks);
    watch(panel);
    return panel;
}

// ---- published fields -----------------------------------------------------------------

void DesktopController::setLayout(const MiniLayout& layout)
{
    m_layout = layout;
    emit changed();
}

void DesktopController::setControlsHidden(bool hidden)
{
    m_controlsHidden = hidden;
    defaults().setBool(key(kControlsHiddenKey), hidden);
    if (m_panel)
        applyLayout();
    emit changed();
}

void DesktopController::setPassClicks(bool pass)
{
    m_passClicks = pass;
    if (m_panel)
        m_panel->setPassClicks(pass);
    emit changed();
}

void DesktopController::setAnimate(bool animate)
{
    m_animate = animate;
    defaults().setBool(key(kMiniStillKey), !animate);
    emit changed();
}

void DesktopController::applyLayout()
{
    defaults().setData(key(kMiniLayoutKey), m_layout.json());
    if (!m_panel)
        return;
    const QList<QScreen*> screens = QGuiApplication::screens();
    // Every real screen has a number, so a layout without one matches none of them.
    const auto stored = std::ranges::find_if(
        screens, [this](const QScreen* screen) { return displayID(screen) == m_layout.displayID; });
    QScreen* screen = stored != screens.end() ? *stored : QGuiApplication::primaryScreen();
    if (!screen && !screens.isEmpty())
        screen = screens.first();
    if (!screen)
        return;
    m_panel->setFrame(m_layout.frame(screen->availableGeometry(), m_controlsHidden).toRect());
}

void DesktopController::savePanelPosition()
{
    if (!m_panel)
        return;
    QScreen* screen = panelScreen();
    if (!screen)
        return;
    m_layout.displayID = displayID(screen);
    m_layout.setAnchor(m_panel->geometry(), m_controlsHidden, screen->availableGeometry());
    emit changed();
    applyLayout();
}

void DesktopController::move(MiniCorner corner, QScreen* screen)
{
    m_layout.anchor = anchor(corner);
    m_layout.displayID = displayID(screen);
    emit changed();
    applyLayout();
}

void DesktopController::screensChanged()
{
    // A removed screen is still being taken apart when it is announced, and a new
    // arrangement arrives as a burst of changes: place the panel once they are done.
    if (m_placementQueued)
        return;
    m_placementQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_placementQueued = false;
        if (m_panel)
            applyLayout();
    });
}

void DesktopController::watchScreen(QScreen* screen)
{
    connect(screen, &QScreen::availableGeometryChanged, this, &DesktopController::screensChanged);
    connect(screen, &QScreen::geometryChanged, this, &DesktopController::screensChanged);
}

QScreen* DesktopController::panelScreen() const
{
    // The screen that shows the most of the panel, as after a drag across two screens.
    const QRect frame = m_panel->geometry();
    QScreen* best = nullptr;
    qint64 bestArea = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect shared = screen->geometry().intersected(frame);
        const qint64 area = shared.isEmpty() ? 0 : qint64(shared.width()) * shared.height();
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    if (!best)
        best = m_panel->screen();
    return best ? best : QGuiApplication::primaryScreen();
}

// ---- visibility and the tick ----------------------------------------------------------

void DesktopController::watch(QWidget* window)
{
    window->installEventFilter(this);
    watchNativeWindow(window);
}

void DesktopController::watchNativeWindow(QWidget* window)
{
    window->winId(); // the native window reports exposure
    if (QWindow* handle = window->windowHandle()) {
        handle->installEventFilter(this);
        m_obscured.watch(*handle);
    }
}

void DesktopController::releaseHiddenStudio()
{
    // A studio put away (closed, or replaced by the mini desk) draws nothing until it is
    // shown again, so its native window and the shared image behind it go meanwhile.
    if (!m_studio || m_studio->isVisible() || !m_studio->windowHandle())
        return;
    m_obscured.forget(*m_studio->windowHandle());
    m_studio->releaseNativeWindow();
}

bool DesktopController::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Expose:
        // The window paints what this event exposes as soon as the event reaches it. A
        // window that has just come into view decides so first, so that its views are
        // drawing again and that one paint is the whole window, not a frame without them
        // followed by a second with them.
        if (const auto* window = qobject_cast<const QWindow*>(watched); window && window->isExposed() && !m_visible)
            updateVisibility();
        scheduleVisibilityUpdate();
        break;
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowStateChange:
    case QEvent::Close: scheduleVisibilityUpdate(); break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

void DesktopController::scheduleVisibilityUpdate()
{
    // Window events arrive in bursts; decide once they have settled.
    if (m_visibilityQueued)
        return;
    m_visibilityQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_visibilityQueued = false;
        updateVisibility();
        releaseHiddenStudio();
    });
}

void DesktopController::updateVisibility()
{
    if (m_quit)
        return;
    QWidget* watched = m_mini ? static_cast<QWidget*>(m_panel.data()) : static_cast<QWidget*>(m_studio.data());
    const bool shown = watched && watched->isVisible() && !watched->isMinimized() && watched->windowHandle()
        && watched->windowHandle()->isExposed() && !m_obscured.isObscured(watched->windowHandle());
    const bool visible = shown && !m_activity.systemAsleep && !m_activity.displaysAsleep && !m_activity.switchedUser;
    if (visible == m_visible)
        return;
    m_visible = visible;
    emit changed();

    Workbench& workbench = game();
    workbench.feedback().setActive(visible);
    workbench.feedback().syncAudio();
    m_tick.stop();
    const auto instant = m_services.clock->instant();
    if (!visible) {
        workbench.suspendForeground(instant);
        return;
    }
    workbench.resume(instant, m_services.clock->now());
    m_tick.start(kTickMilliseconds);
}

void DesktopController::runTick()
{
    if (!m_visible || !m_game)
        return;
    m_game->tick(m_services.clock->instant(), m_services.clock->now());
    // One second from the start of each wait; a slow tick delays the next one.
    if (m_visible)
        m_tick.start(kTickMilliseconds);
}
