#include "desk/KoreanParticle.h"

#include <array>

namespace KoreanParticle {
namespace {

constexpr char16_t kFirstSyllable = 0xAC00;
constexpr char16_t kLastSyllable = 0xD7A3;
// The final consonant ㄹ in a precomposed syllable's final-consonant index.
constexpr int kRieulFinal = 8;

bool isSyllable(QChar c) { return c.unicode() >= kFirstSyllable && c.unicode() <= kLastSyllable; }

Ending syllableEnding(QChar c)
{
    const int final = (c.unicode() - kFirstSyllable) % 28;
    if (final == 0)
        return Ending::vowel;
    return final == kRieulFinal ? Ending::rieul : Ending::consonant;
}

// Latin letters as Korean reads them: L 엘, M 엠, N 엔, R 알 end in a consonant; the rest
// (에이, 비, 씨, ..., 엑스, 와이, 제트) are taken as ending in a vowel.
Ending letterEnding(QChar c)
{
    switch (c.toUpper().unicode()) {
    case u'L':
    case u'R':
        return Ending::rieul;
    case u'M':
    case u'N':
        return Ending::consonant;
    default:
        return Ending::vowel;
    }
}

// Digits as Korean numbers: 영 일 이 삼 사 오 육 칠 팔 구.
constexpr std::array<Ending, 10> kDigitEndings{Ending::consonant, Ending::rieul, Ending::vowel,
                                               Ending::consonant, Ending::vowel, Ending::vowel,
                                               Ending::consonant, Ending::rieul, Ending::rieul,
                                               Ending::vowel};

// A run of digits read as a whole number: its last non-zero place decides (십, 백, 천, 만).
Ending numberEnding(QStringView digits)
{
    qsizetype zeros = 0;
    while (zeros < digits.size() && digits[digits.size() - 1 - zeros] == u'0')
        ++zeros;
    if (zeros == digits.size())
        return Ending::consonant; // 영
    if (zeros == 0)
        return kDigitEndings[digits.back().unicode() - u'0'];
    return Ending::consonant; // 십, 백, 천, 만
}

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

} // namespace

std::optional<Ending> ending(QStringView word)
{
    qsizetype end = word.size();
    while (end > 0) {
        const QChar c = word[end - 1];
        if (isSyllable(c))
            return syllableEnding(c);
        if (isAsciiLetter(c))
            return letterEnding(c);
        if (isAsciiDigit(c)) {
            qsizetype start = end;
            while (start > 0 && isAsciiDigit(word[start - 1]))
                --start;
            return numberEnding(word.sliced(start, end - start));
        }
        if (c.isLetterOrNumber())
            return std::nullopt;
        --end;
    }
    return std::nullopt;
}

QString particle(QStringView word, Kind kind)
{
    const std::optional<Ending> end = ending(word);
    const bool vowel = end == Ending::vowel;
    switch (kind) {
    case Kind::object:
        return vowel ? QStringLiteral("를") : QStringLiteral("을");
    case Kind::subject:
        return vowel ? QStringLiteral("가") : QStringLiteral("이");
    case Kind::topic:
        return vowel ? QStringLiteral("는") : QStringLiteral("은");
    case Kind::direction:
        return vowel || end == Ending::rieul ? QStringLiteral("로") : QStringLiteral("으로");
    }
    return {};
}

QString attach(QStringView word, Kind kind) { return word.toString() + particle(word, kind); }

std::optional<Match> leadingParticle(QStringView text)
{
    struct Form {
        const char16_t* text;
        Kind kind;
    };
    // Longer forms first, so "으로" is not read as "으".
    static constexpr std::array<Form, 8> kForms{{{u"으로", Kind::direction},
                                                 {u"로", Kind::direction},
                                                 {u"을", Kind::object},
                                                 {u"를", Kind::object},
                                                 {u"이", Kind::subject},
                                                 {u"가", Kind::subject},
                                                 {u"은", Kind::topic},
                                                 {u"는", Kind::topic}}};
    for (const Form& form : kForms) {
        const QStringView candidate(form.text);
        if (!text.startsWith(candidate))
            continue;
        if (text.size() > candidate.size() && isSyllable(text[candidate.size()]))
            return std::nullopt;
        return Match{form.kind, candidate.size()};
    }
    return std::nullopt;
}

} // namespace KoreanParticle
