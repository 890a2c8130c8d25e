#pragma once

#include "desk/Storage.h"
#include "scene/ArtCaches.h"
#include "scene/FrameClock.h"
#include "scene/ResourceBundle.h"
#include "shell/DeskHandle.h"
#include "shell/DesktopController.h"
#include "shell/DisplayID.h"
#include "shell/MiniDesk.h"
#include "shell/MiniPanel.h"
#include "workbench/Workbench.h"

#include "fakes/FakeClock.h"
#include "fakes/FakeNotificationCenter.h"
#include "fakes/FakePreferences.h"
#include "fakes/FakeRandomSource.h"
#include "fakes/FakeScheduler.h"
#include "fakes/FakeSessionEvents.h"
#include "fakes/RecordingSoundOutput.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A desktop whose mini desk shows the real mini desk view, on the three screens of
// screens.json: "Main" (0, 0, 1440 x 875, the primary one), "Side" to its right
// (1440, 0, 1280 x 800) and "West" to its left (-1024, 100, 1024 x 768). The offscreen
// platform orders its screens by name, and the first is the primary one.
class MiniDeskFixture : public ::testing::Test {
protected:
    MiniDeskFixture()
    {
        ::setenv("XDG_DATA_HOME", m_folder.path().toLocal8Bit().constData(), 1);
    }

    ~MiniDeskFixture() override
    {
        m_desktop.reset();
        m_frames.reset();
    }

    DesktopController& make()
    {
        m_desktop = std::make_unique<DesktopController>(desktopServices());
        return *m_desktop;
    }

    // The services the program hands its desktop, over this fixture's fakes; a test adds
    // what it needs before it builds the desktop.
    DesktopController::Services desktopServices()
    {
        m_frames = std::make_unique<FrameClock>(m_clock);
        DesktopController::Services services;
        services.defaults = &m_defaults;
        services.clock = &m_clock;
        services.session = &m_session;
        services.makeGame = [this] {
            return std::make_unique<Workbench>(Storage{Storage::defaultFile()}, Desk::starter(),
                                               Workbench::Services{&m_clock, &m_scheduler, &m_gamePreferences, &m_sound,
                                                                   nullptr, &m_notifications, &m_random});
        };
        services.miniContent = [this](DesktopController& desktop) {
            return new MiniDesk(desktop, *m_frames, m_clock, m_art);
        };
        return services;
    }

    // Launches into the mini desk and waits until it counts as visible.
    DesktopController& launchMini()
    {
        m_defaults.setBool(QString::fromLatin1(DesktopController::kShowMiniOnLaunchKey), true);
        DesktopController& desktop = make();
        desktop.launch();
        EXPECT_TRUE(desktop.mini());
        EXPECT_TRUE(settle([&] { return desktop.visible(); }));
        return desktop;
    }

    MiniPanel& panel() const { return *m_desktop->miniPanel(); }
    MiniDesk& view() const { return *panel().findChild<MiniDesk*>(); }

    static QScreen* screen(const char* name)
    {
        for (QScreen* screen : QGuiApplication::screens())
            if (screen->name() == QLatin1String(name))
                return screen;
        ADD_FAILURE() << "no screen " << name;
        return QGuiApplication::primaryScreen();
    }

    std::optional<MiniLayout> storedLayout() const
    {
        const auto data = m_defaults.data(QString::fromLatin1(DesktopController::kMiniLayoutKey));
        return data ? MiniLayout::fromJson(*data) : std::nullopt;
    }

    void storeLayout(const QByteArray& json)
    {
        m_defaults.setData(QString::fromLatin1(DesktopController::kMiniLayoutKey), json);
    }

    // Runs the event loop until the condition holds or a second passes.
    static bool settle(const std::function<bool()>& condition)
    {
        for (int i = 0; i < 100 && !condition(); ++i)
            QTest::qWait(10);
        return condition();
    }

    // Lets queued work (menu actions, screen changes) run.
    static void drain() { QTest::qWait(1); }

    QTemporaryDir m_folder;
    FakeClock m_clock;
    FakeScheduler m_scheduler{&m_clock};
    FakePreferences m_defaults;
    FakePreferences m_gamePreferences;
    FakeNotificationCenter m_notifications;
    FakeRandomSource m_random;
    FakeSessionEvents m_session;
    RecordingSoundOutput m_sound;
    ArtCaches m_art{ResourceBundle::artDirectory()};
    std::unique_ptr<FrameClock> m_frames;
    std::unique_ptr<DesktopController> m_desktop;
};
