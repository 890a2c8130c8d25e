#pragma once

#include <QFontMetricsF>
#include <QString>
#include <QStringList>

// Line breaking as Korean is set: a line ends only at a space (or a line break in the
// text); only a word longer than the whole line is broken inside, between any two
// characters. Qt's own word wrap breaks between any two Hangul syllables, which splits
// words.
namespace KoreanWrap {

// The lines of text in the font within width, without their breaking spaces.
QStringList lines(const QString& text, const QFontMetricsF& metrics, double width);

} // namespace KoreanWrap
