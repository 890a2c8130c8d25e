#pragma once

#include <QString>

// Text limits count user-perceived characters (extended grapheme clusters), not bytes or
// UTF-16 units: a Hangul syllable, an emoji sequence or a flag is one character.

inline constexpr qsizetype kDeskNameLimit = 14;
inline constexpr qsizetype kNoteLimit = 2000;

qsizetype characterCount(const QString& text);

// The first count characters of the text, or all of it when it is shorter.
QString firstCharacters(const QString& text, qsizetype count);
