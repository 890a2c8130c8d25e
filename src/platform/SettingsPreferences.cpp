/*
 * Reads and writes switches and byte values through one QSettings object, with two readings of a
 * switch. The strict one tells a stored true or false from anything else and decides whether a
 * write is needed; the lenient one always gives an answer. Writers compare first, then set and
 * sync.
 */
#include "platform/SettingsPreferences.h"

#include <QVariant>

#include <cmath>

SettingsPreferences::SettingsPreferences()
    : m_settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Hearthnook"), QStringLiteral("Hearthnook"))
{
}

SettingsPreferences::SettingsPreferences(const QString& path)
    : m_settings(path, QSettings::IniFormat)
{
}

std::optional<bool> SettingsPreferences::storedBool(const QString& key) const
{
    const QVariant value = m_settings.value(key);
    // A value set during this run can still be a real Bool; one read from the file arrives as
    // text.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString text = value.toString();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    // Text such as "yes" or "1" ends here, so setBool(key, true) still writes, although
    // boolValue() already reads it as true.
    return std::nullopt;
}

bool SettingsPreferences::boolValue(const QString& key) const
{
    const QVariant value = m_settings.value(key);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (value.typeId() != QMetaType::QString)
        return false;
    const QString text = value.toString().trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
        || text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
        return true;
    // "0.5" and "-1" are true; "0", empty text and words that are not numbers are false. NaN
    // differs from 0, so it needs its own test.
    bool isNumber = false;
    const double number = text.toDouble(&isNumber);
    return isNumber && number != 0 && !std::isnan(number);
}

void SettingsPreferences::setBool(const QString& key, bool value)
{
    // Each write rewrites the whole file and waits for it (some milliseconds at launch,
    // which sets switches to what they hold); a switch that already holds the value is left
    // as it is on disk.
    if (storedBool(key) == value)
        return;
    m_settings.setValue(key, value);
    m_settings.sync();
}

std::optional<QByteArray> SettingsPreferences::data(const QString& key) const
{
    const QVariant value = m_settings.value(key);
    if (!value.isValid())
        return std::nullopt;
    return value.toByteArray();
}

void SettingsPreferences::setData(const QString& key, const QByteArray& value)
{
    // A missing key gives no value, which differs from an empty one, so storing empty bytes under
    // a new key still writes.
    if (data(key) == value)
        return;
    m_settings.setValue(key, value);
    m_settings.sync();
}
