#include "platform/LogindSessionEvents.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

#include <array>
#include <utility>

namespace {

const QString kLogindService = QStringLiteral("org.freedesktop.login1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString kManagerInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString kSessionInterface = QStringLiteral("org.freedesktop.login1.Session");
// logind's name for the caller's session, or the user's graphical one when the caller
// runs outside any session (started by the user's service manager, say).
const QString kAutoSessionPath = QStringLiteral("/org/freedesktop/login1/session/auto");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

const QString kWhat = QStringLiteral("sleep");
const QString kWho = QStringLiteral("Hearthnook");
const QString kWhy = QStringLiteral("Saving the time the desk was on screen");
const QString kMode = QStringLiteral("delay");

struct ScreenSaver {
    QString service;
    QString path;
    QString interface;
};

// KDE, Xfce and most others speak the freedesktop interface; GNOME Shell its own, with
// the same signal and method.
const std::array<ScreenSaver, 2> kScreenSavers{{
    {QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
     QStringLiteral("org.freedesktop.ScreenSaver")},
    {QStringLiteral("org.gnome.ScreenSaver"), QStringLiteral("/org/gnome/ScreenSaver"),
     QStringLiteral("org.gnome.ScreenSaver")},
}};

// A call that takes longer than this counts as failed; nothing ever waits for it.
constexpr int kCallTimeoutMs = 5'000;

} // namespace

LogindSessionEvents::LogindSessionEvents(QDBusConnection systemBus, QDBusConnection sessionBus,
                                         QString sessionId, QObject* parent)
    : QObject(parent)
    , m_systemBus(std::move(systemBus))
    , m_sessionBus(std::move(sessionBus))
    , m_sessionId(std::move(sessionId))
{
}

LogindSessionEvents::~LogindSessionEvents() = default;

void LogindSessionEvents::start(Handlers handlers)
{
    Q_ASSERT(!m_started);
    m_started = true;
    m_handlers = std::move(handlers);

    if (m_systemBus.isConnected()) {
        m_systemBus.connect(kLogindService, kManagerPath, kManagerInterface, QStringLiteral("PrepareForSleep"),
                            this, SLOT(prepareForSleep(bool)));
        takeSleepDelay();
        findSessionByProcess();
    }

    if (m_sessionBus.isConnected()) {
        for (const ScreenSaver& saver : kScreenSavers) {
            m_sessionBus.connect(saver.service, saver.path, saver.interface, QStringLiteral("ActiveChanged"), this,
                                 SLOT(screenSaverChanged(bool)));
            // A screen saver that quits or crashes while active would otherwise leave the
            // screen locked for good.
            auto* watcher =
                new QDBusServiceWatcher(saver.service, m_sessionBus, QDBusServiceWatcher::WatchForUnregistration, this);
            connect(watcher, &QDBusServiceWatcher::serviceUnregistered, this, [this] { screenSaverChanged(false); });
        }
        readScreenSaver(0);
    }
}

void LogindSessionEvents::allowSleep()
{
    // Outside a sleep the delay is kept for the next one.
    if (m_asleep)
        m_sleepDelay = QDBusUnixFileDescriptor();
}

bool LogindSessionEvents::isScreenLocked() const
{
    return m_locked;
}

bool LogindSessionEvents::isSessionActive() const
{
    return m_active;
}

bool LogindSessionEvents::holdsSleepDelay() const
{
    return m_sleepDelay.isValid();
}

QString LogindSessionEvents::sessionPath() const
{
    return m_sessionPath;
}

void LogindSessionEvents::takeSleepDelay()
{
    if (m_sleepDelay.isValid() || m_delayRequested)
        return;
    m_delayRequested = true;
    QDBusMessage call = QDBusMessage::createMethodCall(kLogindService, kManagerPath, kManagerInterface,
                                                       QStringLiteral("Inhibit"));
    call << kWhat << kWho << kWhy << kMode;
    auto* watcher = new QDBusPendingCallWatcher(m_systemBus.asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        m_delayRequested = false;
        const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *finished;
        // A delay granted after the sleep has begun would only hold the machine up; the
        // next wake takes a fresh one.
        if (reply.isError() || m_asleep)
            return;
        m_sleepDelay = reply.value();
    });
}

void LogindSessionEvents::prepareForSleep(bool sleeping)
{
    if (sleeping == m_asleep)
        return;
    m_asleep = sleeping;
    if (sleeping) {
        if (m_handlers.willSleep)
            m_handlers.willSleep();
        else
            allowSleep();
        return;
    }
    // A handler that never allowed the sleep must not keep the old delay past the wake.
    m_sleepDelay = QDBusUnixFileDescriptor();
    takeSleepDelay();
    if (m_handlers.didWake)
        m_handlers.didWake();
}

void LogindSessionEvents::readScreenSaver(std::size_t index)
{
    if (index >= kScreenSavers.size())
        return;
    const ScreenSaver& saver = kScreenSavers[index];
    QDBusMessage call =
        QDBusMessage::createMethodCall(saver.service, saver.path, saver.interface, QStringLiteral("GetActive"));
    // Asking must not start a screen saver that is not running.
    call.setAutoStartService(false);
    auto* watcher = new QDBusPendingCallWatcher(m_sessionBus.asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, index](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusPendingReply<bool> reply = *finished;
        if (reply.isError())
            readScreenSaver(index + 1);
        else
            screenSaverChanged(reply.value());
    });
}

void LogindSessionEvents::screenSaverChanged(bool active)
{
    m_screenSaverActive = active;
    updateLocked();
}

void LogindSessionEvents::findSessionByProcess()
{
    QDBusMessage call = QDBusMessage::createMethodCall(kLogindService, kManagerPath, kManagerInterface,
                                                       QStringLiteral("GetSessionByPID"));
    call << static_cast<uint>(QCoreApplication::applicationPid());
    auto* watcher = new QDBusPendingCallWatcher(m_systemBus.asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *finished;
        if (!reply.isError())
            watchSession(reply.value().path());
        else if (!m_sessionId.isEmpty())
            findSessionById(m_sessionId, true);
        else
            findAutoSession();
    });
}

void LogindSessionEvents::findSessionById(const QString& id, bool orElseAuto)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(kLogindService, kManagerPath, kManagerInterface, QStringLiteral("GetSession"));
    call << id;
    auto* watcher = new QDBusPendingCallWatcher(m_systemBus.asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, orElseAuto](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *finished;
        // An id inherited from another session (through a terminal multiplexer, say) may
        // be unknown here. Without any session there is nobody to switch away from, so
        // it stays active.
        if (!reply.isError())
            watchSession(reply.value().path());
        else if (orElseAuto)
            findAutoSession();
    });
}

void LogindSessionEvents::findAutoSession()
{
    // The "auto" object answers for a session, but its changes are announced on the
    // session's own path, so only its id is read here.
    QDBusMessage call =
        QDBusMessage::createMethodCall(kLogindService, kAutoSessionPath, kPropertiesInterface, QStringLiteral("Get"));
    call << kSessionInterface << QStringLiteral("Id");
    auto* watcher = new QDBusPendingCallWatcher(m_systemBus.asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *finished;
        if (reply.isError())
            return;
        const QString id = reply.value().variant().toString();
        if (!id.isEmpty())
            findSessionById(id, false);
    });
}

void LogindSessionEvents::watchSession(const QString& path)
{
    if (path.isEmpty() || !m_sessionPath.isEmpty())
        return;
    m_sessionPath = path;
    m_systemBus.connect(kLogindService, path, kPropertiesInterface, QStringLiteral("PropertiesChanged"),
                        {kSessionInterface}, QString(), this,
                        SLOT(sessionPropertiesChanged(QString, QVariantMap, QStringList)));
    readSession();
}

void LogindSessionEvents::readSession()
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(kLogindService, m_sessionPath, kPropertiesInterface, QStringLiteral("GetAll"));
    call << kSessionInterface;
    auto* watcher = new QDBusPendingCallWatcher(m_systemBus.asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusPendingReply<QVariantMap> reply = *finished;
        if (!reply.isError())
            applySession(reply.value());
    });
}

void LogindSessionEvents::sessionPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                                   const QStringList& invalidated)
{
    if (interface != kSessionInterface)
        return;
    applySession(changed);
    if (invalidated.contains(QStringLiteral("Active")) || invalidated.contains(QStringLiteral("LockedHint")))
        readSession();
}

void LogindSessionEvents::applySession(const QVariantMap& properties)
{
    const auto active = properties.constFind(QStringLiteral("Active"));
    if (active != properties.cend() && active->typeId() == QMetaType::Bool)
        updateActive(active->toBool());
    // Desktops that lock without a screen saver service still set the session's hint.
    const auto lockedHint = properties.constFind(QStringLiteral("LockedHint"));
    if (lockedHint != properties.cend() && lockedHint->typeId() == QMetaType::Bool) {
        m_lockedHint = lockedHint->toBool();
        updateLocked();
    }
}

void LogindSessionEvents::updateLocked()
{
    const bool locked = m_screenSaverActive || m_lockedHint;
    if (locked == m_locked)
        return;
    m_locked = locked;
    if (m_handlers.screenLocked)
        m_handlers.screenLocked(locked);
}

void LogindSessionEvents::updateActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    if (m_handlers.sessionActive)
        m_handlers.sessionActive(active);
}
