#include "FontConfiguration.h"
#include "PaintTally.h"

#include "desk/Localized.h"
#include "desk/Storage.h"
#include "desk/SystemRandomSource.h"
#include "kit/Chip.h"
#include "platform/DesktopReduceMotion.h"
#include "platform/FreedesktopNotifications.h"
#include "platform/LogindSessionEvents.h"
#include "platform/OpenAlSoundOutput.h"
#include "platform/QuitSignals.h"
#include "platform/SettingsPreferences.h"
#include "platform/SilentHapticPerformer.h"
#include "platform/SingleInstance.h"
#include "platform/SystemClock.h"
#include "platform/SystemdUserTimers.h"
#include "platform/TimerScheduler.h"
#include "scene/ArtCaches.h"
#include "scene/FrameClock.h"
#include "scene/ResourceBundle.h"
#include "scene/ResourceNames.h"
#include "shell/DesktopController.h"
#include "shell/FileIconEngine.h"
#include "shell/FirstFrame.h"
#include "shell/MiniDesk.h"
#include "shell/MiniPanel.h"
#include "shell/StudioWindow.h"
#include "shell/TrayIcon.h"
#include "panels/ViewServices.h"
#include "studio/GameView.h"
#include "workbench/Workbench.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QIcon>
#include <QPointer>
#include <QThreadPool>

#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// The installed theme icon, or the one the build drew beside the program.
QIcon applicationIcon()
{
    QIcon icon = QIcon::fromTheme(QStringLiteral("hearthnook"));
    if (!icon.isNull())
        return icon;
    const QDir binary(QCoreApplication::applicationDirPath());
    for (const QString& share : {QStringLiteral("../share"), QStringLiteral("../../share")}) {
        const QString path = binary.filePath(share + QStringLiteral("/icons/hicolor/256x256/apps/hearthnook.png"));
        if (QFileInfo::exists(path))
            return QIcon(new FileIconEngine(path));
    }
    return {};
}

} // namespace

int main(int argc, char* argv[])
{
    // Reading the font configuration (its files and caches, some 7 ms) is the longest part
    // of the first use of a font. It is begun on a thread of its own while the connection to
    // the window system is made, so that the studio's first text finds it read; the library
    // guards its configuration for use from several threads.
    std::jthread fontConfiguration([] { FontConfiguration::readAhead(); });
#if defined(__GLIBC__)
    // Each thread that allocates would otherwise get an allocator arena of its own, and
    // every arena keeps memory once freed resident: the main thread keeps one, and the few
    // helper threads (bus, sound, export) share the other.
    mallopt(M_ARENA_MAX, 2);
#endif
    // The floating mini desk needs window hints that only X11 honours, so a Wayland
    // session runs the program through XWayland unless the user chose a platform.
    if (qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland") && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hearthnook"));
    QApplication::setApplicationDisplayName(localized("다락별"));
    QApplication::setApplicationVersion(QStringLiteral(HEARTHNOOK_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("hearthnook"));
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt's font database is first filled while the studio is built. Waiting here for the
    // configuration read ahead (long since read, as a rule) keeps a font call made before
    // it from reading a second one, which would list the symbols' web copies again.
    fontConfiguration.join();

    // One copy per user: a second launch shows the running copy's studio and ends here,
    // before it could read or write the shelf. A copy that could make sure of neither the
    // lock nor the socket runs without the shelf, as after an unreadable file, rather than
    // as a second writer.
    SingleInstance instance(SingleInstance::standardSocketName(), SingleInstance::standardLockFile());
    const SingleInstance::Outcome outcome = instance.tryBecomePrimary();
    if (outcome == SingleInstance::Outcome::handedOver)
        return 0;
    const bool withShelf = outcome == SingleInstance::Outcome::running;

    SystemClock clock;
    TimerScheduler scheduler;
    SettingsPreferences preferences;
    OpenAlSoundOutput sound(ResourceBundle::soundDirectory());
    SilentHapticPerformer haptics;
    // Notices still pending at quit are left to the session's user manager, where it has one.
    SystemdUserTimers userTimers;
    FreedesktopNotifications notifications(localized("다락별"), QDBusConnection::sessionBus(), &userTimers);
    SystemRandomSource random;
    LogindSessionEvents session(QDBusConnection::systemBus(), QDBusConnection::sessionBus());
    DesktopReduceMotion reduceMotion(QDBusConnection::sessionBus());

    // The one clock every animated drawing runs on. It carries the desktop's wish for less
    // motion, which every view asks it for.
    FrameClock frames(clock);
    frames.setReducesMotion(reduceMotion.isReduced());
    // The art every window draws from, kept here so that one owner decides when it goes.
    ArtCaches art(ResourceBundle::artDirectory());
    DesktopController::Services services;
    services.defaults = &preferences;
    services.clock = &clock;
    services.session = &session;
    services.skipLaunch = qEnvironmentVariableIsSet(DesktopController::kTestingVariable);
    Workbench* desktopGame = nullptr;
    services.makeGame = [&] {
        const Workbench::Services gameServices{&clock, &scheduler, &preferences, &sound, &haptics, &notifications, &random};
        auto game = withShelf ? std::make_unique<Workbench>(Storage{Storage::defaultFile()}, Desk::starter(), gameServices)
                              : Workbench::withoutShelf(Desk::starter(), gameServices);
        game->setReduceMotion(frames.reducesMotion());
        desktopGame = game.get();
        return game;
    };
    // The game screen copies the frame clock's switch into the workbench; until the studio
    // is made, the workbench is told directly.
    QPointer<GameView> gameView;
    reduceMotion.setChangeHandler([&](bool reduced) {
        frames.setReducesMotion(reduced);
        if (!gameView && desktopGame)
            desktopGame->setReduceMotion(reduced);
    });
    services.miniContent = [&](DesktopController& controller) {
        // As for the studio, the desk's art is read on other threads while the mini desk is
        // made and mapped, so that its first frame finds it decoded.
        art.sprites().prefetch(ResourceNames::shown(controller.game().currentDesk()));
        return new MiniDesk(controller, frames, clock, art);
    };
    services.studioContent = [&](DesktopController& controller) {
        auto* view = new GameView(ViewServices{&controller.game(), &clock, &frames, &random, nullptr, &art});
        // The scene is active while the studio is the window in use and seen.
        // A studio shown but not seen (covered, minimised, the screen locked) draws nothing.
        const auto followPhase = [view, &controller] {
            const bool active = StudioWindow::isSceneActive(controller);
            view->setSceneActive(active);
            view->setUpdatesEnabled(active);
        };
        QObject::connect(&controller, &DesktopController::changed, view, followPhase);
        followPhase();
        gameView = view;
        return view;
    };
    TrayIcon* trayIcon = nullptr;
    services.trayShown = [&trayIcon] { return trayIcon && trayIcon->isShown(); };
    DesktopController desktop(services);
    std::optional<TrayIcon> tray;

    // With neither window shown only the tray is left: nothing drawn from the art is on
    // screen, so the caches (the chips' shadows among them) go, and each is made again by
    // the next window to paint. The drawing threads idle in the shared pool end as well,
    // and with them what their stacks and their allocations hold; a task still running (an
    // export) keeps them all, and the next window to paint starts the threads again. That
    // is once a window has been shown and put away: before the first is shown nothing has
    // been drawn, and the art being read ahead for it is kept.
    QObject::connect(&desktop, &DesktopController::changed, &app, [&desktop, &art, wasShown = false]() mutable {
        const auto shown = [](const QWidget* window) { return window && window->isVisible(); };
        const bool anyShown = shown(desktop.studioWindow()) || shown(desktop.miniPanel());
        if (std::exchange(wasShown, anyShown) && !anyShown) {
            QThreadPool::globalInstance()->waitForDone(0);
            Chip::releaseShadows();
            art.release();
        }
    });

    QuitSignals quitSignals;
    // Leave the event loop directly: quit() would first ask every window to close, and one
    // that declines would cancel the quit. aboutToQuit still runs on the way out.
    const auto leave = [] { QCoreApplication::exit(0); };
    QObject::connect(&quitSignals, &QuitSignals::quitRequested, &app, leave);
    QObject::connect(&desktop, &DesktopController::quitRequested, &app, leave);
    QObject::connect(&instance, &SingleInstance::showStudioRequested, &desktop, &DesktopController::reopen);
    QObject::connect(&app, &QApplication::aboutToQuit, &desktop, [&desktop] {
        if (StudioWindow* studio = desktop.studioWindow())
            studio->saveFrame();
        desktop.quit();
    });

    // The benchmarks in bench/ count the frames drawn.
    std::optional<PaintTally> tally;
    if (qEnvironmentVariableIsSet(PaintTally::kVariable))
        tally.emplace(qEnvironmentVariable(PaintTally::kVariable));

    desktop.launch();
    // The tray icon, its pictures and its menu are no part of the first frame, nor is the
    // icon the window manager shows for the windows (finding it searches the icon theme):
    // they are made once the window shown at launch has painted.
    const auto shownAtLaunch = [&desktop]() -> QWidget* {
        for (QWidget* window : {static_cast<QWidget*>(desktop.studioWindow()), static_cast<QWidget*>(desktop.miniPanel())}) {
            if (window && window->isVisible())
                return window;
        }
        return nullptr;
    };
    FirstFrame::then(shownAtLaunch(), [&] {
        QApplication::setWindowIcon(applicationIcon());
        tray.emplace(desktop);
        trayIcon = &*tray;
    });
    const int code = app.exec();
    // Everything is saved by now. A sound library stuck while letting go of its device
    // must not keep this copy, and with it the lock, alive: past the limit the process
    // ends without the rest of its teardown (the preferences are synced as they change).
    if (!sound.close())
        std::_Exit(code);
    return code;
}
