#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Korean particles that change with the sound before them: 을/를, 이/가, 은/는 and
// 으로/로. The form is chosen from how the word is read aloud: a Hangul syllable by its
// final consonant, Latin letters and digits by their Korean reading ("70S" is read
// "칠십에스", "Gen4" ends in "사"). Marks, spaces and closing brackets at the end are skipped.
namespace KoreanParticle {

enum class Kind { object, subject, topic, direction };

// How the word ends when read aloud.
enum class Ending { vowel, rieul, consonant };

// The ending of the word's last readable character; none when it has none to read.
std::optional<Ending> ending(QStringView word);

// The particle of the kind that follows the word ("를", "이", "는", "으로", ...). A word
// that cannot be read takes the form written with both choices in mind: 을, 이, 은, 으로.
QString particle(QStringView word, Kind kind);

// The word followed by its particle.
QString attach(QStringView word, Kind kind);

// The kind of particle a text begins with and how long it is, when the text starts with
// one of the forms and the particle ends there (a particle is followed by a space,
// punctuation or the end, never by another syllable: "이에요" is not the subject particle).
struct Match {
    Kind kind;
    qsizetype length;
};
std::optional<Match> leadingParticle(QStringView text);

} // namespace KoreanParticle
