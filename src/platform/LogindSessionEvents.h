#pragma once

#include "workbench/SessionEvents.h"

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <cstddef>

class QDBusMessage;

// Session events from logind (sleep, wake and whether the user's session is the active
// one) and from the session's screen saver (lock and blanking). A sleep is delayed
// through a logind "delay" inhibitor while willSleep is handled; a new one is taken after
// every wake. A missing bus or service leaves the session awake, unlocked and active.
// Every bus call is asynchronous.
class LogindSessionEvents final : public QObject, public SessionEvents {
    Q_OBJECT
public:
    // logind lives on the system bus and the screen saver on the session bus; tests hand
    // in one private bus for both. The session is looked up by this process's id first,
    // then by the given session id (XDG_SESSION_ID), then as logind's "auto" session.
    LogindSessionEvents(QDBusConnection systemBus, QDBusConnection sessionBus,
                        QString sessionId = qEnvironmentVariable("XDG_SESSION_ID"),
                        QObject* parent = nullptr);
    ~LogindSessionEvents() override;

    void start(Handlers handlers) override;
    void allowSleep() override;
    bool isScreenLocked() const override;
    bool isSessionActive() const override;

    // Whether a sleep delay is held right now.
    bool holdsSleepDelay() const;
    // The logind object of the session being watched; empty until it is found.
    QString sessionPath() const;

private slots:
    void prepareForSleep(bool sleeping);
    void screenSaverChanged(bool active);
    void sessionPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                  const QStringList& invalidated);

private:
    void takeSleepDelay();
    void readScreenSaver(std::size_t index);
    void findSessionByProcess();
    void findSessionById(const QString& id, bool orElseAuto);
    void findAutoSession();
    void watchSession(const QString& path);
    void readSession();
    void applySession(const QVariantMap& properties);
    void updateLocked();
    void updateActive(bool active);

    QDBusConnection m_systemBus;
    QDBusConnection m_sessionBus;
    const QString m_sessionId;
    Handlers m_handlers;
    bool m_started = false;
    // The delay that holds a coming sleep; invalid when none is held.
    QDBusUnixFileDescriptor m_sleepDelay;
    bool m_delayRequested = false;
    bool m_asleep = false;
    bool m_screenSaverActive = false;
    bool m_lockedHint = false;
    bool m_locked = false;
    bool m_active = true;
    QString m_sessionPath;
};
