#pragma once

#include "workbench/Preferences.h"

#include <QSettings>

// The user's preferences in an INI file: by default Hearthnook/Hearthnook.ini in the
// user's configuration folder ($XDG_CONFIG_HOME, usually ~/.config).
class SettingsPreferences final : public Preferences {
public:
    SettingsPreferences();
    // Keeps the preferences in the INI file at the path instead.
    explicit SettingsPreferences(const QString& path);

    // An INI file holds text, so a Bool is a value that reads back as "true" or "false".
    std::optional<bool> storedBool(const QString& key) const override;
    // True for "true" and "yes" in any case and for numbers other than 0; anything else
    // is false.
    bool boolValue(const QString& key) const override;
    // Writes through at once, so a switch survives a crash or a kill; a switch that
    // already holds the value leaves the file untouched.
    void setBool(const QString& key, bool value) override;
    std::optional<QByteArray> data(const QString& key) const override;
    // Writes through at once, unless the key already holds exactly these bytes.
    void setData(const QString& key, const QByteArray& value) override;

private:
    QSettings m_settings;
};
