// A stand-in for the desktop's tray host: it owns the StatusNotifier watcher name on the
// session bus and prints every item that registers, so a test can see the tray icon.
#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>

#include <cstdio>

// Items register through a slot, which stores them, prints them and announces them by signal;
// clients read the same list through a property. The property names and the slot signatures are
// the D-Bus contract, so they must keep their spelling.
class Watcher : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)
public:
    explicit Watcher(QObject* parent) : QDBusAbstractAdaptor(parent) {}

    // A host is reported from the start, so RegisterStatusNotifierHost has nothing to record.
    bool hostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    QStringList items() const { return m_items; }

public slots:
    // Qt fills in the trailing QDBusMessage itself; on the bus the method takes one string.
    void RegisterStatusNotifierItem(const QString& service, const QDBusMessage& message)
    {
        // A caller may pass an object path instead of a service name. The path then gets the
        // sender's bus name in front: "/StatusNotifierItem" from ":1.42" becomes
        // ":1.42/StatusNotifierItem".
        const QString item = service.startsWith(u'/') ? message.service() + service : service;
        m_items << item;
        std::printf("registered %s\n", qPrintable(item));
        std::fflush(stdout);
        emit StatusNotifierItemRegistered(item);
    }
    void RegisterStatusNotifierHost(const QString&) {}

signals:
    void StatusNotifierItemRegistered(const QString& service);
    void StatusNotifierItemUnregistered(const QString& service);
    void StatusNotifierHostRegistered();

private:
    QStringList m_items;
};

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QObject root;
    new Watcher(&root);
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The name is claimed last, so whoever sees it finds the object in place. A name that is
    // already taken ends the program with status 1.
    if (!bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &root, QDBusConnection::ExportAdaptors)
        || !bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"))) {
        std::fprintf(stderr, "cannot own the watcher name\n");
        return 1;
    }
    std::printf("watching\n");
    std::fflush(stdout);
    return app.exec();
}

#include "FakeStatusNotifierWatcher.moc"
