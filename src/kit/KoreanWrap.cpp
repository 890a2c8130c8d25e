#include "kit/KoreanWrap.h"

#include <QTextBoundaryFinder>

#include <vector>

namespace {

// Spaces at which a line may end; the no-break spaces hold their words together.
bool isBreakingSpace(QChar character)
{
    if (character == QChar::Nbsp || character == QChar(0x202F) || character == QChar(0x2007))
        return false;
    return character.isSpace();
}

// The grapheme-cluster boundaries of a word, so a forced break never splits a syllable
// written with combining jamo or an emoji sequence.
std::vector<qsizetype> graphemeBoundaries(const QString& word)
{
    std::vector<qsizetype> boundaries;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, word);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        boundaries.push_back(at);
    return boundaries;
}

class LineBreaker {
public:
    LineBreaker(const QFontMetricsF& metrics, double width) : m_metrics(metrics), m_width(width) {}

    void addParagraph(const QString& paragraph)
    {
        m_line.clear();
        QString word;
        for (const QChar character : paragraph) {
            if (isBreakingSpace(character)) {
                addWord(word);
                word.clear();
            } else {
                word.append(character);
            }
        }
        addWord(word);
        m_lines.append(m_line);
    }

    [[nodiscard]] QStringList lines() const { return m_lines; }

private:
    [[nodiscard]] bool fits(const QString& text) const { return m_metrics.horizontalAdvance(text) <= m_width; }

    void addWord(const QString& word)
    {
        if (word.isEmpty())
            return;
        if (m_line.isEmpty()) {
            startWith(word);
            return;
        }
        const QString joined = m_line + QLatin1Char(' ') + word;
        if (fits(joined)) {
            m_line = joined;
            return;
        }
        m_lines.append(m_line);
        startWith(word);
    }

    // Puts the word on a fresh line, breaking it between characters only when it is wider
    // than a whole line; its last piece stays open for the words that follow.
    void startWith(const QString& word)
    {
        QString rest = word;
        while (!fits(rest)) {
            const std::vector<qsizetype> boundaries = graphemeBoundaries(rest);
            if (boundaries.size() < 2)
                break;
            // At least one character per line, so a very narrow line still makes progress.
            qsizetype cut = boundaries.front();
            for (const qsizetype boundary : boundaries) {
                if (boundary == rest.size() || !fits(rest.left(boundary)))
                    break;
                cut = boundary;
            }
            m_lines.append(rest.left(cut));
            rest = rest.mid(cut);
        }
        m_line = rest;
    }

    const QFontMetricsF& m_metrics;
    double m_width;
    QStringList m_lines;
    QString m_line;
};

} // namespace

namespace KoreanWrap {

QStringList lines(const QString& text, const QFontMetricsF& metrics, double width)
{
    if (text.isEmpty())
        return {};
    LineBreaker breaker(metrics, width);
    QString normalised = text;
    normalised.replace(QChar::LineSeparator, QLatin1Char('\n')).replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    normalised.remove(QLatin1Char('\r'));
    for (const QString& paragraph : normalised.split(QLatin1Char('\n')))
        breaker.addParagraph(paragraph);
    return breaker.lines();
}

} // namespace KoreanWrap
