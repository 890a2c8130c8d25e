#pragma once

#include <QString>
#include <QStringList>

#include <concepts>
#include <type_traits>

// Every Korean text of the program goes through localized(): the text itself is
// the lookup key, and arguments fill the positional placeholders "%1$@".."%9$@".

namespace localizedDetail {

QString describe(const QString& value);
QString describe(const char* value);
QString describe(double value);
QString describe(bool value);

template <std::integral T>
    requires(!std::same_as<T, bool>)
QString describe(T value)
{
    if constexpr (std::is_signed_v<T>)
        return QString::number(static_cast<qlonglong>(value));
    else
        return QString::number(static_cast<qulonglong>(value));
}

inline QString describe(float value) { return describe(static_cast<double>(value)); }

// Looks the key up in the string table; the key itself is the fallback.
QString lookup(const char* key);

// Fills "%N$@" with arguments[N-1] and turns "%%" into "%".
QString format(const QString& text, const QStringList& arguments);

} // namespace localizedDetail

inline QString localized(const char* key) { return localizedDetail::lookup(key); }

template <typename... Arguments>
    requires(sizeof...(Arguments) > 0)
QString localized(const char* key, const Arguments&... arguments)
{
    return localizedDetail::format(localizedDetail::lookup(key),
                                   QStringList{localizedDetail::describe(arguments)...});
}

// The shortest fixed-notation text that reads back as the same double, with at least one digit after
// the point for whole values ("2.0", "2.5").
QString shortestDecimal(double value);

// "%.1f" in the C locale, the form every displayed decimal number takes.
QString oneDecimal(double value);
