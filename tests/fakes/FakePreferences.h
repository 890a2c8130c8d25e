/*
 * Backs the preferences interface with three maps: boolean values, byte arrays and write counts
 * per key. Both setters raise the count of their key, while storeNonBool() leaves it alone, so a
 * test can seed odd content and still assert how often the code under test wrote. Readers use
 * find(), so asking for a missing key adds no entry.
 */
#pragma once

#include "workbench/Preferences.h"

#include <QString>

#include <map>
#include <optional>

// Preferences in memory that count their writes. A test can also store something that is
// not a Bool, stating how this store would read it as a boolean.
class FakePreferences : public Preferences {
public:
    std::optional<bool> storedBool(const QString& key) const override
    {
        const auto entry = m_values.find(key);
        // An entry from storeNonBool() counts as absent here, although boolValue() still returns
        // its reading.
        if (entry == m_values.end() || !entry->second.isBool)
            return std::nullopt;
        return entry->second.reading;
    }

    bool boolValue(const QString& key) const override
    {
        const auto entry = m_values.find(key);
        return entry != m_values.end() && entry->second.reading;
    }

    void setBool(const QString& key, bool value) override
    {
        m_values[key] = Value{true, value};
        // operator[] starts a new count at 0; setBool() and setData() on the same key share one
        // count.
        ++m_writes[key];
    }

    std::optional<QByteArray> data(const QString& key) const override
    {
        const auto entry = m_data.find(key);
        if (entry == m_data.end())
            return std::nullopt;
        return entry->second;
    }
    void setData(const QString& key, const QByteArray& value) override
    {
        m_data[key] = value;
        ++m_writes[key];
    }
    void storeNonBool(const QString& key, bool reading) { m_values[key] = Value{false, reading}; }

    int writes(const QString& key) const
    {
        const auto entry = m_writes.find(key);
        return entry == m_writes.end() ? 0 : entry->second;
    }

private:
    struct Value {
        bool isBool = true;
        bool reading = false;
    };

    std::map<QString, Value> m_values;
    std::map<QString, QByteArray> m_data;
    std::map<QString, int> m_writes;
};
