/*
 * Checks how Korean text is broken into lines, first through the plain line breaker and then
 * through the label and page built on it. The expected widths are measured with the same font the
 * labels use, as shares of a sentence or as the advance of a chosen prefix, so no expectation
 * depends on pixel sizes of one font. The label tests build on the breaker: a line limit brings in
 * scaling and eliding, the line count drives the height, and the height decides how far a page
 * scrolls.
 */
#include "kit/KoreanWrap.h"

#include "kit/Fonts.h"
#include "kit/PanelPage.h"
#include "kit/WrappedLabel.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Single spaces only: the tests split it at spaces and join it again, and a doubled space would
// add empty words.
const QString kSentence = QStringLiteral("다락별 책상 위에 작은 컴퓨터를 차근차근 조립하면 모니터에 별빛이 켜져요");

QFont font()
{
    return Fonts::rounded(15, Fonts::Weight::medium);
}

struct WidthCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    // The width as a share of the sentence's width on one line.
    double share;
};

class KoreanWrapWidth : public testing::TestWithParam<WidthCase> {};

// At every width each line is made of whole words of the sentence, in order, fits the
// width, and could not have taken the next word as well.
TEST_P(KoreanWrapWidth, BreaksOnlyAtSpaces)
{
    const QFontMetricsF metrics(font());
    // A share below 1 cannot hold the whole sentence, so at least two lines must come back.
    const double width = metrics.horizontalAdvance(kSentence) * GetParam().share;
    const QStringList lines = KoreanWrap::lines(kSentence, metrics, width);
    ASSERT_GT(lines.size(), 1);
    // The space at a break belongs to neither line, so putting one back at each break restores the
    // sentence exactly.
    EXPECT_EQ(lines.join(QLatin1Char(' ')), kSentence);
    const QStringList words = kSentence.split(QLatin1Char(' '));
    // Runs on across lines instead of restarting, which is what proves the order. Past the last
    // word value() gives an empty string, so a surplus piece fails the comparison without reading
    // out of range.
    qsizetype word = 0;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString& line = lines[index];
        EXPECT_LE(metrics.horizontalAdvance(line), width) << line.toStdString();
        for (const QString& piece : line.split(QLatin1Char(' ')))
            EXPECT_EQ(piece, words.value(word++)) << "line " << index;
        if (index + 1 < lines.size()) {
            // Section 0 to 0 is the first word of the next line.
            const QString withNext = line + QLatin1Char(' ') + lines[index + 1].section(QLatin1Char(' '), 0, 0);
            EXPECT_GT(metrics.horizontalAdvance(withNext), width) << "line " << index << " could take one more word";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, KoreanWrapWidth,
                         testing::Values(WidthCase{"Narrow", 0.22}, WidthCase{"Half", 0.5}, WidthCase{"Wide", 0.8}),
                         [](const testing::TestParamInfo<WidthCase>& info) { return std::string(info.param.name); });

// A line that runs out in the middle of a word ends before the word.
TEST(KoreanWrap, ALineEndsBeforeTheWordItCannotHold)
{
    const QFontMetricsF metrics(font());
    // Wide enough for two of the four syllables of the fifth word. Breaking between syllables
    // would fill the line with them; breaking at spaces leaves that room empty.
    const double width = metrics.horizontalAdvance(QStringLiteral("다락별 책상 위에 작은 컴퓨"));
    EXPECT_EQ(KoreanWrap::lines(kSentence, metrics, width).value(0), QStringLiteral("다락별 책상 위에 작은"));
}

TEST(KoreanWrap, AWordLongerThanTheLineBreaksBetweenSyllables)
{
    const QFontMetricsF metrics(font());
    const QString word = QStringLiteral("가나다라마바사아자차카타파");
    // Room for five of the word's thirteen syllables. With equal advances the word splits 5, 5 and
    // 3, which with the short word in front makes four lines.
    const double width = metrics.horizontalAdvance(QStringLiteral("가나다라마"));
    const QStringList lines = KoreanWrap::lines(QStringLiteral("짧은 ") + word + QStringLiteral(" 끝"), metrics, width);
    ASSERT_GE(lines.size(), 4);
    // The long word starts on a fresh line, although its first syllables might have fitted after
    // the short one.
    EXPECT_EQ(lines.front(), QStringLiteral("짧은"));
    EXPECT_EQ(lines.mid(1).join(QString()).remove(QLatin1Char(' ')), word + QStringLiteral("끝"));
    for (const QString& line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line), width);
    // The word's last piece takes the following word if it fits.
    EXPECT_TRUE(lines.back().endsWith(QStringLiteral(" 끝")));
}

TEST(KoreanWrap, KeepsLineBreaksAndNoBreakSpaces)
{
    const QFontMetricsF metrics(font());
    // The width is ample, so only the newlines break. The empty paragraph between them stays as an
    // empty line.
    EXPECT_EQ(KoreanWrap::lines(QStringLiteral("첫 줄\n\n셋째 줄"), metrics, 1000),
              QStringList({QStringLiteral("첫 줄"), QString(), QStringLiteral("셋째 줄")}));
    const QString bound = QStringLiteral("셋째\u00A0줄");
    // The extra unit absorbs rounding. The bound pair just fits by itself, so the break has to
    // fall at the ordinary space before it.
    EXPECT_EQ(KoreanWrap::lines(QStringLiteral("가 ") + bound, metrics, metrics.horizontalAdvance(bound) + 1),
              QStringList({QStringLiteral("가"), bound}));
}

TEST(KoreanWrap, EveryLineMakesProgressEvenWhenNothingFits)
{
    const QFontMetricsF metrics(font());
    // Narrower than any syllable. Each line still takes one, otherwise the breaking would never
    // reach the end of the text.
    const QStringList lines = KoreanWrap::lines(QStringLiteral("다락별"), metrics, 1);
    EXPECT_EQ(lines, QStringList({QStringLiteral("다"), QStringLiteral("락"), QStringLiteral("별")}));
    // Empty text gives no lines at all, unlike an empty paragraph between newlines.
    EXPECT_TRUE(KoreanWrap::lines(QString(), metrics, 100).isEmpty());
}

class WrappedLabelTest : public testing::Test {
protected:
    WrappedLabel m_label{kSentence, font(), Qt::black};
};

// With a limit of lines the text first shrinks, no further than the minimum scale, and
// only then loses its end.
TEST_F(WrappedLabelTest, ShrinksToFitTheLinesBeforeEliding)
{
    const QFontMetricsF metrics(font());
    // One line needs a scale of about 0.55. That lies above the first minimum of 0.5, so shrinking
    // is enough, and below the later 0.9, so the end has to go.
    const double width = metrics.horizontalAdvance(kSentence) * 0.55;
    ASSERT_EQ(m_label.linesFor(width).size(), 2 + 0) << "the sentence takes two lines at full size";
    m_label.setMaximumLines(1);
    m_label.setMinimumScale(0.5);
    EXPECT_LT(m_label.scaleFor(width), 1);
    EXPECT_GE(m_label.scaleFor(width), 0.5);
    EXPECT_EQ(m_label.linesFor(width), QStringList{kSentence});

    m_label.setMinimumScale(0.9);
    // The scale stops exactly at the minimum; what still does not fit is cut and marked with an
    // ellipsis.
    EXPECT_DOUBLE_EQ(m_label.scaleFor(width), 0.9);
    const QStringList elided = m_label.linesFor(width);
    ASSERT_EQ(elided.size(), 1);
    EXPECT_TRUE(elided.front().endsWith(QChar(0x2026))) << elided.front().toStdString();
}

TEST_F(WrappedLabelTest, HeightCountsTheLinesAndTheirExtraSpacing)
{
    const QFontMetricsF metrics(font());
    // Whole pixels, because heightForWidth() takes an int and both calls must see the same width.
    const int width = static_cast<int>(metrics.horizontalAdvance(kSentence) * 0.4);
    const auto lines = static_cast<double>(m_label.linesFor(width).size());
    ASSERT_GE(lines, 3);
    const int plain = m_label.heightForWidth(width);
    m_label.setLineSpacing(4);
    // Spacing goes between lines only: three lines gain 8, not 12. The tolerance covers rounding
    // to whole pixels.
    EXPECT_NEAR(m_label.heightForWidth(width) - plain, 4 * (lines - 1), 1);
    EXPECT_NEAR(plain, metrics.height() + metrics.lineSpacing() * (lines - 1), 1);
    EXPECT_TRUE(m_label.hasHeightForWidth());
    EXPECT_EQ(m_label.accessibleName(), kSentence);
}

// A page of wrapped paragraphs scrolls only as far as its text: the labels' minimum height
// must not be the height they take at their narrowest.
TEST(WrappedLabelOnAPage, TheColumnIsAsTallAsItsTextAtItsWidth)
{
    PanelPage page;
    page.resize(440, 120);
    std::vector<WrappedLabel*> labels;
    for (int i = 0; i < 6; ++i) {
        // The layout hands the label to the page's widgets, which delete it; the vector only
        // observes.
        labels.push_back(new WrappedLabel(kSentence, font(), Qt::black));
        page.column()->addWidget(labels.back());
    }
    page.show();
    // Lets the layout run, since widths and heights read before it would not be final.
    QCoreApplication::processEvents();
    const int width = labels.front()->width();
    ASSERT_GT(width, 100);
    int text = 0;
    for (WrappedLabel* label : labels)
        text += label->heightForWidth(width);
    // Six labels have five gaps between them.
    const int spacing = page.column()->spacing() * 5;
    const QMargins margins = page.column()->contentsMargins();
    EXPECT_LE(page.content()->height(), text + spacing + margins.top() + margins.bottom() + 2);
}

} // namespace
