/*
 * Serves settings from a map in memory, announces changes to them and counts how often they are
 * read.
 */
#pragma once

#include "FakeBusService.h"

#include <QDBusMetaType>
#include <QMap>
#include <QVariantMap>

// The desktop portal's Settings interface with the settings a test gives it. ReadAll
// answers only for the groups asked for, as the portal does.
class FakePortalSettings {
public:
    static inline const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
    static inline const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
    using Groups = QMap<QString, QVariantMap>;

    FakePortalSettings(FakeBusService& bus, Groups groups)
        : m_object(bus.object(QStringLiteral("/org/freedesktop/portal/desktop")))
        , m_groups(std::move(groups))
    {
        // Qt D-Bus can put the nested map into a reply only once its type is registered.
        qDBusRegisterMetaType<Groups>();
        m_object.answer(kInterface, QStringLiteral("ReadAll"), [this](const QDBusMessage& call) {
            Groups answer;
            // Unknown groups are skipped without an error; if none is known, the reply is an empty
            // map.
            for (const QString& group : call.arguments().value(0).toStringList()) {
                if (m_groups.contains(group))
                    answer.insert(group, m_groups.value(group));
            }
            return call.createReply(QVariant::fromValue(answer));
        });
    }

    void change(const QString& group, const QString& key, const QVariant& value)
    {
        // Stored before the signal goes out, so a program that reads again on hearing it gets the
        // new value. The QDBusVariant wrapper makes the third argument a D-Bus variant whatever
        // type the value has.
        m_groups[group][key] = value;
        m_object.emitSignal(kInterface, QStringLiteral("SettingChanged"),
                            {group, key, QVariant::fromValue(QDBusVariant(value))});
    }

    int reads() const { return m_object.calls(QStringLiteral("ReadAll")); }

private:
    FakeBusObject& m_object;
    Groups m_groups;
};
