#pragma once

#include "desk/Storage.h"
#include "workbench/Feedback.h"
#include "workbench/Workbench.h"

#include "fakes/FakeClock.h"
#include "fakes/FakeNotificationCenter.h"
#include "fakes/FakePreferences.h"
#include "fakes/FakeRandomSource.h"
#include "fakes/FakeScheduler.h"
#include "fakes/RecordingHaptics.h"
#include "fakes/RecordingSoundOutput.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>

// A workbench on fakes: stepped time, a recording sound output, a private data folder
// that holds the default shelf file.
class WorkbenchFixture : public ::testing::Test {
protected:
    // The starter desk holding exactly these objects, each in its first variant.
    static Desk deskHolding(std::initializer_list<Decor> objects)
    {
        Desk desk = Desk::starter();
        for (const Decor slot : kAllDecor)
            desk.setChoice(std::nullopt, slot);
        for (const Decor slot : objects)
            desk.setChoice(0, slot);
        return desk;
    }

    WorkbenchFixture()
    {
        ::setenv("XDG_DATA_HOME", m_folder.path().toLocal8Bit().constData(), 1);
    }

    std::unique_ptr<Workbench> make(std::optional<Storage> storage, const Desk& desk = Desk::starter())
    {
        auto workbench = std::make_unique<Workbench>(storage, desk, services());
        workbench->feedback().setActive(true);
        workbench->feedback().syncAudio();
        m_sound.takeCalls();
        return workbench;
    }

    // A workbench that saves to the default shelf file.
    std::unique_ptr<Workbench> makeSaving(const Desk& desk = Desk::starter()) { return make(defaultStorage(), desk); }

    Workbench::Services services()
    {
        return {&m_clock, &m_scheduler, &m_preferences, &m_sound, &m_haptics, &m_notifications, &m_random};
    }

    static Storage defaultStorage() { return Storage{Storage::defaultFile()}; }
    static QString shelfPath() { return Storage::defaultFile(); }

    static QByteArray fileBytes()
    {
        QFile file(shelfPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    static Shelf savedShelf()
    {
        const auto loaded = defaultStorage().load();
        EXPECT_EQ(loaded.status, Storage::Loaded::Status::loaded);
        return loaded.shelf.value_or(Shelf{});
    }

    // The cues played since the last call, as "name rate".
    QStringList cues()
    {
        QStringList played;
        for (const QString& call : m_sound.takeCalls()) {
            if (call.startsWith(QStringLiteral("play ")))
                played << call.mid(5);
        }
        return played;
    }

    // A desk under construction: the given number of starter parts, not powered.
    static Desk deskWithParts(int parts)
    {
        Desk desk = Desk::starter();
        desk.components.assign(static_cast<std::size_t>(parts), 0);
        desk.powered = parts == 8 && false;
        return desk;
    }

    QTemporaryDir m_folder;
    FakeClock m_clock;
    FakeScheduler m_scheduler{&m_clock};
    FakePreferences m_preferences;
    RecordingSoundOutput m_sound;
    RecordingHaptics m_haptics;
    FakeNotificationCenter m_notifications;
    FakeRandomSource m_random;
};

// Counts how often a signal fires.
class SignalCount {
public:
    template <typename Sender, typename Signal>
    SignalCount(Sender* sender, Signal signal)
    {
        QObject::connect(sender, signal, [this] { ++m_count; });
    }
    int take() { return std::exchange(m_count, 0); }

private:
    int m_count = 0;
};
