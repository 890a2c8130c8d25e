#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The user's small settings, remembered between runs (the switches for sound, music,
// haptics and focus notices among them). The readers decide what a missing key means.
class Preferences {
public:
    virtual ~Preferences() = default;

    // The value under the key when it is a Bool (reads back as true or false); nothing
    // when the key is missing or holds something else.
    virtual std::optional<bool> storedBool(const QString& key) const = 0;
    // The store's own boolean reading of whatever the key holds; false when it is missing.
    virtual bool boolValue(const QString& key) const = 0;
    // Stores a Bool under the key. A failed write is not reported.
    virtual void setBool(const QString& key, bool value) = 0;
    // The bytes stored under the key (the mini desk's placement is JSON); nothing when the
    // key is missing.
    virtual std::optional<QByteArray> data(const QString& key) const = 0;
    virtual void setData(const QString& key, const QByteArray& value) = 0;
};
