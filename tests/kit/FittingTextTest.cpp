/*
 * Measures a title's natural width at full size, then offers slightly more, slightly less and far
 * less room to see how the scale responds.
 */
#include "kit/FittingText.h"

#include "kit/Fonts.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace {

const QString kTitle = QStringLiteral("화면 고르기");

TEST(FittingText, KeepsTheSizeWhileTheTextFits)
{
    const QFont font = Fonts::rounded(18, Fonts::Weight::heavy);
    const double natural = QFontMetricsF(font).horizontalAdvance(kTitle);
    EXPECT_DOUBLE_EQ(FittingText::scale(font, kTitle, natural + 1, 0.78), 1);
    EXPECT_EQ(FittingText::fitted(font, kTitle, natural + 1, 0.78), font);
}

TEST(FittingText, ShrinksUntilItFitsButNotBelowTheMinimum)
{
    const QFont font = Fonts::rounded(18, Fonts::Weight::heavy);
    const double natural = QFontMetricsF(font).horizontalAdvance(kTitle);
    // Nine tenths of the width needs a scale near 0.9, above the 0.78 floor, so the text must
    // really fit.
    const double scale = FittingText::scale(font, kTitle, natural * 0.9, 0.78);
    EXPECT_LT(scale, 1);
    EXPECT_GE(scale, 0.78);
    EXPECT_LE(QFontMetricsF(FittingText::fitted(font, kTitle, natural * 0.9, 0.78)).horizontalAdvance(kTitle),
              natural * 0.9);
    // This would need about 0.3, so the floor wins.
    EXPECT_DOUBLE_EQ(FittingText::scale(font, kTitle, natural * 0.3, 0.78), 0.78);
}

} // namespace
