#pragma once

#include "FakeBusObject.h"

#include <QDBusConnection>
#include <QStringList>

#include <map>
#include <memory>

// Fake services on their own connection to the test's private bus. One connection can
// own several names; its signals then reach the program under test in the order sent.
class FakeBusService {
public:
    FakeBusService()
        : m_connection(QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                     QStringLiteral("fake-bus-service-%1").arg(++s_count)))
    {
    }

    ~FakeBusService()
    {
        for (const QString& name : std::as_const(m_names))
            m_connection.unregisterService(name);
        for (const auto& [path, object] : m_objects)
            m_connection.unregisterObject(path);
        QDBusConnection::disconnectFromBus(m_connection.name());
    }

    FakeBusService(const FakeBusService&) = delete;
    FakeBusService& operator=(const FakeBusService&) = delete;

    [[nodiscard]] bool own(const QString& name)
    {
        m_names << name;
        return m_connection.registerService(name);
    }

    // The service quits, or crashes, leaving its objects unanswered.
    void disown(const QString& name)
    {
        m_names.removeAll(name);
        m_connection.unregisterService(name);
    }

    // The object at the path, registered on first use.
    FakeBusObject& object(const QString& path)
    {
        auto& object = m_objects[path];
        if (!object) {
            object = std::make_unique<FakeBusObject>(m_connection, path);
            m_connection.registerVirtualObject(path, object.get());
        }
        return *object;
    }

private:
    static inline int s_count = 0;
    QDBusConnection m_connection;
    QStringList m_names;
    std::map<QString, std::unique_ptr<FakeBusObject>> m_objects;
};
