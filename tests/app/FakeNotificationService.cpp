// A stand-in for the desktop's notification server: it owns the freedesktop Notifications
// name on the session bus, answers the server-information question and prints every
// notice it is asked to show, one line each, so a test can see what the program sent.
#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QStringList>
#include <QVariantMap>

#include <cstdio>

// The adaptor hangs on a plain QObject, and Qt exports its public slots and signals under the
// interface named in Q_CLASSINFO. The slot names and parameter types therefore are the D-Bus
// contract: renaming one or changing a type breaks the callers.
class Notifications : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    explicit Notifications(QObject* parent) : QDBusAbstractAdaptor(parent) {}

public slots:
    // Qt sends the return value as the first reply argument and the reference parameters after it,
    // so the caller gets name, vendor, version and specification version in that order.
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion)
    {
        vendor = QStringLiteral("Hearthnook tests");
        version = QStringLiteral("1");
        specVersion = QStringLiteral("1.2");
        std::printf("asked for server information\n");
        // Output to a pipe is buffered in blocks, so without the flush a waiting test would not
        // see the line in time.
        std::fflush(stdout);
        return QStringLiteral("stand-in");
    }

    QStringList GetCapabilities() { return {QStringLiteral("body"), QStringLiteral("sound")}; }

    // A nonzero replaces is reused as the ID without a lookup; otherwise the counter moves on.
    // Three calls with replaces 0, 1 and 0 return 1, 1 and 2.
    uint Notify(const QString& application, uint replaces, const QString& icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int timeout)
    {
        Q_UNUSED(actions)
        Q_UNUSED(timeout)
        const uint id = replaces != 0 ? replaces : ++m_last;
        std::printf("notify id=%u app=%s icon=%s entry=%s summary=%s body=%s\n", id, qPrintable(application),
                    qPrintable(icon), qPrintable(hints.value(QStringLiteral("desktop-entry")).toString()),
                    qPrintable(summary), qPrintable(body));
        std::fflush(stdout);
        return id;
    }

    void CloseNotification(uint id)
    {
        std::printf("close id=%u\n", id);
        std::fflush(stdout);
        // Reason 3 is the specification's code for a notice closed by this call.
        emit NotificationClosed(id, 3);
    }

signals:
    void NotificationClosed(uint id, uint reason);
    void ActionInvoked(uint id, const QString& action);

private:
    uint m_last = 0;
};

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QObject root;
    // root owns the adaptor, and ExportAdaptors finds it as a child of the registered object.
    new Notifications(&root);
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The object is registered before the name, so a client that sees the name appear can already
    // reach the object.
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &root, QDBusConnection::ExportAdaptors)
        || !bus.registerService(QStringLiteral("org.freedesktop.Notifications"))) {
        std::fprintf(stderr, "cannot own the notifications name\n");
        return 1;
    }
    std::printf("serving\n");
    std::fflush(stdout);
    return app.exec();
}

#include "FakeNotificationService.moc"
