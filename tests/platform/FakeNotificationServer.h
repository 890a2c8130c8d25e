/*
 * Hands out notice ids and tracks which are still open, so a test can tell whether a new notice
 * replaces an old one or stands alone. Nothing is offered on the bus until start() succeeds, which
 * lets a test play a bus without the service. Notify and CloseNotification arrive over D-Bus and
 * fill the records, while dismiss() is called by the test directly and sends the same closing
 * signal with another reason.
 */
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariantMap>

#include <vector>

// A freedesktop notification server on its own connection to the test's private bus,
// writing down what it is asked to show and close.
class FakeNotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Notice {
        uint id = 0;
        QString appName;
        uint replacesId = 0;
        QString appIcon;
        QString summary;
        QString body;
        QVariantMap hints;
        int expireTimeout = 0;
    };

    FakeNotificationServer()
        : m_connection(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-notification-server")))
    {
    }

    ~FakeNotificationServer() override
    {
        m_connection.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        QDBusConnection::disconnectFromBus(m_connection.name());
    }

    bool start()
    {
        // The object goes up before the name, so a client that sees the name appear finds the
        // slots already there.
        return m_connection.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                           QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals)
            && m_connection.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }

    const std::vector<Notice>& notices() const { return m_notices; }
    const std::vector<uint>& closed() const { return m_closed; }

    // The user dismisses a notice.
    void dismiss(uint id)
    {
        m_open.remove(id);
        emit NotificationClosed(id, 2);
    }

public slots:
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
                const QString& body, const QStringList& /*actions*/, const QVariantMap& hints, int expireTimeout)
    {
        // An id is reused only while its notice is open. The first notice gets 1 and replacing 1
        // returns 1 again, but after dismiss(1) the same request gets 2. Ids start at 1 because 0
        // means that nothing is replaced.
        const uint id = replacesId != 0 && m_open.contains(replacesId) ? replacesId : ++m_lastId;
        m_open.insert(id);
        m_notices.push_back(Notice{id, appName, replacesId, appIcon, summary, body, hints, expireTimeout});
        return id;
    }

    void CloseNotification(uint id)
    {
        // Recorded even for an id that is not open, though the signal then stays away.
        m_closed.push_back(id);
        if (m_open.remove(id))
            emit NotificationClosed(id, 3);
    }

    QStringList GetCapabilities() { return {QStringLiteral("body"), QStringLiteral("sound")}; }

    // Qt D-Bus sends the return value first and the reference parameters after it, so the reply
    // carries four strings.
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion)
    {
        vendor = QStringLiteral("Hearthnook tests");
        version = QStringLiteral("1");
        specVersion = QStringLiteral("1.2");
        return QStringLiteral("fake-notification-server");
    }

signals:
    void NotificationClosed(uint id, uint reason);

private:
    QDBusConnection m_connection;
    std::vector<Notice> m_notices;
    std::vector<uint> m_closed;
    QSet<uint> m_open;
    uint m_lastId = 0;
};
