#pragma once

#include "workbench/NotificationCenter.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <functional>
#include <map>

class QDBusMessage;
class QDBusPendingCall;
class QTimer;
class SystemdUserTimers;

// Notifications through the freedesktop Notifications service on the session bus. The
// service cannot hold a notice for later, so pending requests wait here, on timers that
// follow the wall clock. Where the session has a systemd user manager, each pending
// request is also handed to it as a timer of its own, which shows the notice should the
// program have quit by then; showing it here, or dropping it, stops that timer. Every bus
// call is asynchronous.
class FreedesktopNotifications final : public QObject, public NotificationCenter {
    Q_OBJECT
public:
    // Notices carry the application's name; the bus is normally the session bus.
    // The user manager's timers are used only when they are given and available.
    FreedesktopNotifications(QString applicationName, QDBusConnection bus, SystemdUserTimers* timers = nullptr,
                             QObject* parent = nullptr);
    ~FreedesktopNotifications() override;

    // Granted when the service answers, failed when there is none; never refused, since
    // the service has no way to ask the user.
    void requestAuthorization(std::function<void(Authorization)> answer) override;
    // At its time the notice is shown with the default notification sound, replacing the
    // notice that the same identifier showed before.
    void add(const NotificationRequest& request, std::function<void()> failed) override;
    void remove(const QStringList& identifiers) override;

    // The identifiers of the requests still waiting for their time.
    QStringList pendingIdentifiers() const;

private:
    struct Pending {
        QString title;
        QString body;
        // Wall-clock milliseconds since the Unix epoch.
        qint64 due = 0;
        std::function<void()> failed;
        QTimer* timer = nullptr;
    };

    void arm(Pending& pending);
    void fire(const QString& identifier);
    void send(const QString& identifier, const Pending& pending);
    static void discard(Pending& pending);
    // Sends a call and hands its outcome to done on the main thread, never at once.
    void callAsync(const QDBusMessage& call, std::function<void(const QDBusPendingCall&)> done);

private slots:
    void forgetNotice(uint id, uint reason);

private:
    const QString m_applicationName;
    QDBusConnection m_bus;
    SystemdUserTimers* m_timers = nullptr;
    std::map<QString, Pending> m_pending;
    // The server's id of the notice each identifier showed last, so the next one replaces it.
    std::map<QString, uint> m_shown;
};
