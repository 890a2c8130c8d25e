#pragma once

#include "desk/Desk.h"
#include "panels/ViewServices.h"
#include "scene/ArtCaches.h"
#include "scene/FrameClock.h"
#include "scene/ResourceBundle.h"
#include "workbench/ClockReading.h"

#include "workbench/WorkbenchFixture.h"

#include <QDateTime>
#include <QTimeZone>

#include <memory>

// A workbench on fakes for the views that show the focus timer, with helpers for sessions
// that run, pause or have finished on the fake clock.
class FocusViewFixture : public WorkbenchFixture {
public:
    enum class State { idle, running, paused, finished };

    // A session of the mode in the state; seconds is the time left of a running phase (from
    // the fake clock's now) or the time held by a paused one.
    FocusSession session(FocusMode mode, State state, double seconds = 0) const
    {
        switch (state) {
        case State::idle: {
            FocusSession idle;
            idle.mode = mode;
            return idle;
        }
        case State::running: return running(mode, seconds);
        case State::paused: return paused(mode, seconds);
        case State::finished: return finished(mode);
        }
        return {};
    }

protected:
    void start(const Desk& desk = Desk::starter()) { m_game = make(std::nullopt, desk); }

    ViewServices services() { return ViewServices{m_game.get(), &m_clock, &m_frames, &m_random, nullptr, &m_art}; }

    static Desk deskWith(const FocusSession& session, Mood mood = Mood::day)
    {
        Desk desk = Desk::starter();
        desk.mood = mood;
        desk.setFocus(session);
        return desk;
    }
    // A phase of the mode that ends this many seconds after the fake clock's now.
    FocusSession running(FocusMode mode, double secondsLeft) const
    {
        FocusSession session;
        session.mode = mode;
        session.end = m_clock.now().addingSeconds(secondsLeft);
        return session;
    }
    static FocusSession paused(FocusMode mode, double held)
    {
        FocusSession session;
        session.mode = mode;
        session.held = held;
        return session;
    }
    static FocusSession finished(FocusMode mode)
    {
        FocusSession session;
        session.mode = mode;
        session.held = 0;
        return session;
    }
    // Moves the wall clock and the reading along, as the tick does.
    void pass(double seconds)
    {
        m_clock.advance(seconds);
        m_game->reading().setDate(m_clock.now());
    }
    // A date at a local time of day.
    static Date localDate(int year, int month, int day, int hour, int minute)
    {
        const QDateTime local(QDate(year, month, day), QTime(hour, minute), QTimeZone::systemTimeZone());
        return Date::fromUnix(static_cast<double>(local.toSecsSinceEpoch()));
    }

    ArtCaches m_art{ResourceBundle::artDirectory()};
    FrameClock m_frames{m_clock};
    std::unique_ptr<Workbench> m_game;
};
