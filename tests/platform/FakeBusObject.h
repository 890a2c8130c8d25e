#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <map>
#include <utility>
#include <vector>

// One object of a fake service: it answers the methods a test gives it, serves its
// properties through org.freedesktop.DBus.Properties and emits signals. A method it was
// not given fails as unknown, as on a real service without it.
class FakeBusObject final : public QDBusVirtualObject {
public:
    // Takes the call and returns the reply or the error to send back.
    using Method = std::function<QDBusMessage(const QDBusMessage& call)>;

    FakeBusObject(QDBusConnection connection, QString path)
        : m_connection(std::move(connection))
        , m_path(std::move(path))
    {
    }

    const QString& path() const { return m_path; }

    void answer(const QString& interface, const QString& member, Method method)
    {
        m_methods[{interface, member}] = std::move(method);
    }

    // Sets a property without announcing it, as its state before anybody asked.
    void setProperty(const QString& interface, const QString& name, const QVariant& value)
    {
        m_properties[interface][name] = value;
    }

    // Sets a property and announces the new value.
    void changeProperty(const QString& interface, const QString& name, const QVariant& value)
    {
        setProperty(interface, name, value);
        emitSignal(kProperties, QStringLiteral("PropertiesChanged"),
                   {interface, QVariantMap{{name, value}}, QStringList{}});
    }

    // Sets a property and announces only that it changed, as some services do.
    void invalidateProperty(const QString& interface, const QString& name, const QVariant& value)
    {
        setProperty(interface, name, value);
        emitSignal(kProperties, QStringLiteral("PropertiesChanged"), {interface, QVariantMap{}, QStringList{name}});
    }

    void emitSignal(const QString& interface, const QString& name, const QVariantList& arguments)
    {
        QDBusMessage signal = QDBusMessage::createSignal(m_path, interface, name);
        signal.setArguments(arguments);
        m_connection.send(signal);
    }

    // How often a method was called, whether or not it was answered.
    int calls(const QString& member) const
    {
        int count = 0;
        for (const QDBusMessage& call : m_calls)
            count += call.member() == member ? 1 : 0;
        return count;
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.type() != QDBusMessage::MethodCallMessage)
            return false;
        m_calls.push_back(message);
        connection.send(reply(message));
        return true;
    }

private:
    static inline const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

    QDBusMessage reply(const QDBusMessage& call) const
    {
        const QVariantList arguments = call.arguments();
        if (call.interface() == kProperties && call.member() == u"Get" && arguments.size() == 2) {
            const auto properties = m_properties.find(arguments[0].toString());
            if (properties != m_properties.end() && properties->second.contains(arguments[1].toString()))
                return call.createReply(QVariant::fromValue(QDBusVariant(properties->second.value(arguments[1].toString()))));
            return call.createErrorReply(QDBusError::UnknownProperty, QStringLiteral("no such property"));
        }
        if (call.interface() == kProperties && call.member() == u"GetAll" && arguments.size() == 1) {
            const auto properties = m_properties.find(arguments[0].toString());
            return call.createReply(properties != m_properties.end() ? properties->second : QVariantMap{});
        }
        const auto method = m_methods.find({call.interface(), call.member()});
        if (method == m_methods.end())
            return call.createErrorReply(QDBusError::UnknownMethod, QStringLiteral("no such method"));
        return method->second(call);
    }

    QDBusConnection m_connection;
    const QString m_path;
    std::map<std::pair<QString, QString>, Method> m_methods;
    std::map<QString, QVariantMap> m_properties;
    std::vector<QDBusMessage> m_calls;
};
