#include "platform/FreedesktopNotifications.h"

#include "platform/SystemdUserTimers.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDateTime>
#include <QTimer>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

// A bus call that takes longer than this counts as failed; the caller never waits for it.
constexpr int kCallTimeoutMs = 10'000;

// Timers are re-armed at least this often, so a notice is not held back by a system
// sleep (timers do not run while the machine sleeps) and no delay overflows a timer.
constexpr qint64 kLongestWaitMs = 60'000;

qint64 wallClockMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

FreedesktopNotifications::FreedesktopNotifications(QString applicationName, QDBusConnection bus,
                                                   SystemdUserTimers* timers, QObject* parent)
    : QObject(parent)
    , m_applicationName(std::move(applicationName))
    , m_bus(std::move(bus))
    , m_timers(timers && timers->isAvailable() ? timers : nullptr)
{
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                  SLOT(forgetNotice(uint, uint)));
    // A restarted service numbers its notices anew; an old id could name another
    // program's notice.
    auto* watcher = new QDBusServiceWatcher(kService, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, [this] { m_shown.clear(); });
}

FreedesktopNotifications::~FreedesktopNotifications() = default;

void FreedesktopNotifications::requestAuthorization(std::function<void(Authorization)> answer)
{
    const QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("GetServerInformation"));
    callAsync(call, [answer = std::move(answer)](const QDBusPendingCall& reply) {
        answer(reply.isError() ? Authorization::failed : Authorization::granted);
    });
}

void FreedesktopNotifications::add(const NotificationRequest& request, std::function<void()> failed)
{
    const auto earlier = m_pending.find(request.identifier);
    if (earlier != m_pending.end()) {
        discard(earlier->second);
        m_pending.erase(earlier);
    }
    // A phase can end centuries ahead; clamp before converting so the due time stays a
    // plain 64-bit count of milliseconds. Ten thousand years is "never" here.
    constexpr double kLongestDelayMs = 1000.0 * 86400 * 366 * 10000;
    const double delayMs = std::isfinite(request.delaySeconds)
        ? std::clamp(request.delaySeconds * 1000, 0.0, kLongestDelayMs)
        : 0;

    Pending pending;
    pending.title = request.title;
    pending.body = request.body;
    const qint64 now = wallClockMs();
    pending.due = now + std::llround(delayMs);
    if (m_timers)
        m_timers->start(request.identifier, pending.due, now, m_applicationName, request.title, request.body);
    pending.failed = std::move(failed);
    pending.timer = new QTimer(this);
    pending.timer->setSingleShot(true);
    pending.timer->setTimerType(Qt::PreciseTimer);
    connect(pending.timer, &QTimer::timeout, this, [this, identifier = request.identifier] { fire(identifier); });
    arm(m_pending.emplace(request.identifier, std::move(pending)).first->second);
}

void FreedesktopNotifications::remove(const QStringList& identifiers)
{
    for (const QString& identifier : identifiers) {
        const auto pending = m_pending.find(identifier);
        if (pending == m_pending.end())
            continue;
        if (m_timers)
            m_timers->stop(identifier);
        discard(pending->second);
        m_pending.erase(pending);
    }
}

QStringList FreedesktopNotifications::pendingIdentifiers() const
{
    QStringList identifiers;
    for (const auto& entry : m_pending)
        identifiers.append(entry.first);
    return identifiers;
}

void FreedesktopNotifications::arm(Pending& pending)
{
    const qint64 wait = std::clamp(pending.due - wallClockMs(), qint64{0}, kLongestWaitMs);
    pending.timer->start(static_cast<int>(wait));
}

void FreedesktopNotifications::fire(const QString& identifier)
{
    const auto entry = m_pending.find(identifier);
    if (entry == m_pending.end())
        return;
    if (wallClockMs() < entry->second.due) {
        arm(entry->second);
        return;
    }
    Pending pending = std::move(entry->second);
    m_pending.erase(entry);
    // Shown here, so the user manager's copy must not show it again.
    if (m_timers)
        m_timers->stop(identifier);
    discard(pending);
    send(identifier, pending);
}

void FreedesktopNotifications::send(const QString& identifier, const Pending& pending)
{
    const auto shown = m_shown.find(identifier);
    const uint replaces = shown == m_shown.end() ? 0 : shown->second;
    QVariantMap hints;
    // The freedesktop sound theme's sound for a new message: what servers play for an
    // ordinary notice.
    hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar{1}));
    // The server shows the program's installed icon and groups notices by its desktop entry.
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("hearthnook"));

    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    call << m_applicationName << replaces << QStringLiteral("hearthnook") << pending.title << pending.body << QStringList() << hints
         << qint32{-1};
    callAsync(call, [this, identifier, failed = pending.failed](const QDBusPendingCall& finished) {
        const QDBusPendingReply<uint> reply = finished;
        if (reply.isError()) {
            if (failed)
                failed();
            return;
        }
        m_shown[identifier] = reply.value();
    });
}

void FreedesktopNotifications::callAsync(const QDBusMessage& call, std::function<void(const QDBusPendingCall&)> done)
{
    // Without a bus there is no pending call to watch; the failure still arrives later,
    // as every answer does.
    if (!m_bus.isConnected()) {
        QMetaObject::invokeMethod(
            this, [done = std::move(done)] { done(QDBusPendingCall::fromError(QDBusError(QDBusError::Disconnected, {}))); },
            Qt::QueuedConnection);
        return;
    }
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [done = std::move(done)](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                done(*finished);
            });
}

void FreedesktopNotifications::discard(Pending& pending)
{
    if (!pending.timer)
        return;
    // The timer may be the one whose timeout is being handled right now.
    pending.timer->stop();
    pending.timer->disconnect();
    pending.timer->deleteLater();
    pending.timer = nullptr;
}

void FreedesktopNotifications::forgetNotice(uint id, uint)
{
    std::erase_if(m_shown, [id](const auto& entry) { return entry.second == id; });
}
