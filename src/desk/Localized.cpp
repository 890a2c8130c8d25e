#include "desk/Localized.h"

#include "desk/KoreanParticle.h"

#include <charconv>
#include <cmath>

namespace localizedDetail {

QString describe(const QString& value) { return value; }

QString describe(const char* value) { return QString::fromUtf8(value); }

QString describe(double value) { return shortestDecimal(value); }

QString describe(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

QString lookup(const char* key)
{
    // Only the Korean texts exist, so there is no table to consult yet.
    return QString::fromUtf8(key);
}

QString format(const QString& text, const QStringList& arguments)
{
    QString out;
    out.reserve(text.size() + 16);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'%' || i + 1 >= n) {
            out += c;
            continue;
        }
        if (text[i + 1] == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        // "%N$@" with N from 1 to 9.
        if (i + 3 < n && text[i + 1] >= u'1' && text[i + 1] <= u'9' && text[i + 2] == u'$'
            && text[i + 3] == u'@') {
            const qsizetype index = text[i + 1].unicode() - u'1';
            i += 3;
            if (index >= arguments.size())
                continue;
            out += arguments[index];
            // A particle written right after the placeholder takes the form that fits
            // the filled word ("노을로", "밤으로").
            if (const auto match = KoreanParticle::leadingParticle(QStringView(text).sliced(i + 1))) {
                out += KoreanParticle::particle(arguments[index], match->kind);
                i += match->length;
            }
            continue;
        }
        out += c;
    }
    return out;
}

} // namespace localizedDetail

QString shortestDecimal(double value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    // Fixed notation always: the shortest form may switch to an exponent ("1e+05"). The
    // widest finite double takes 309 digits before the point, the smallest 1074 after.
    char buffer[1100];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    if (!text.contains(u'.'))
        text += QStringLiteral(".0");
    return text;
}

QString oneDecimal(double value)
{
    // to_chars ignores the process locale (QCoreApplication calls setlocale), and rounds
    // the exact binary value just as printf's "%.1f" does.
    if (!std::isfinite(value))
        return shortestDecimal(value);
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}
