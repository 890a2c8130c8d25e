#include "kit/PlainTextButton.h"

#include "kit/TypeScale.h"

#include "WidgetPicture.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr double kPadding = 5;
constexpr int kHeight = 32;
constexpr double kMinimumScale = 0.75;

PlainTextButton::Look look() { return {Type::footnote.bold(), kPadding, kHeight, kMinimumScale}; }

struct FitCase {
    const char* name;
    // The text scale the row asks for, and the width the button then gets as a part of its
    // size hint at that scale.
    double scale;
    double squeeze;
};

class PlainTextButtonFit : public testing::TestWithParam<FitCase> {};

// Whether the row narrows the button by its text scale or simply gives it less room, the
// text keeps to the room between the paddings.
TEST_P(PlainTextButtonFit, TheTextKeepsInsideItsPadding)
{
    const FitCase& c = GetParam();
    PlainTextButton button(QStringLiteral("타이머 놓기"), look());
    button.setTextScale(c.scale);
    const QSize hint = button.sizeHint();
    EXPECT_EQ(hint.height(), kHeight);
    button.resize(static_cast<int>(hint.width() * c.squeeze), hint.height());
    const QRect drawn = coverage(widgetPicture(button)).box;
    ASSERT_FALSE(drawn.isEmpty());
    EXPECT_GE(drawn.left(), kPadding - 1);
    EXPECT_LE(drawn.right(), button.width() - kPadding);
}

INSTANTIATE_TEST_SUITE_P(Rows, PlainTextButtonFit,
                         testing::Values(FitCase{"FullSize", 1, 1}, FitCase{"NarrowedRow", 0.8, 1},
                                         FitCase{"SmallestRow", kMinimumScale, 1},
                                         FitCase{"LessRoomThanAsked", 1, 0.85}),
                         [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(PlainTextButton, ASmallerTextScaleAsksForLessRoomAtTheSameHeight)
{
    PlainTextButton button(QStringLiteral("타이머 놓기"), look());
    const QSize full = button.sizeHint();
    button.setTextScale(kMinimumScale);
    const QSize small = button.sizeHint();
    EXPECT_LT(small.width(), full.width());
    EXPECT_GT(small.width(), 2 * kPadding);
    EXPECT_EQ(small.height(), full.height());
}

// The height of the first glyph: the columns from the text's left edge.
int firstGlyphHeight(const QImage& image)
{
    const QRect text = coverage(image).box;
    return coverage(image.copy(text.left(), 0, 10, image.height())).box.height();
}

// Given less room than it asked for, the text shrinks (its first glyph is drawn smaller)
// rather than losing its end to an ellipsis at full size.
TEST(PlainTextButton, WithLessRoomTheTextShrinksInsteadOfBeingCut)
{
    // Large text, so a smaller glyph is plainly shorter.
    PlainTextButton button(QStringLiteral("타이머 놓기"), {Type::display, kPadding, 40, 0.6});
    const QSize hint = button.sizeHint();
    button.resize(hint);
    const QImage full = widgetPicture(button);
    button.resize(static_cast<int>(hint.width() * 0.75), hint.height());
    const QImage squeezed = widgetPicture(button);
    EXPECT_LT(firstGlyphHeight(squeezed), firstGlyphHeight(full));
}

TEST(PlainTextButton, ClicksAndDimsTheTextWhileHeldDown)
{
    PlainTextButton button(QStringLiteral("타이머 놓기"), look());
    button.resize(button.sizeHint());
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    EXPECT_EQ(clicked.count(), 1);

    EXPECT_EQ(coverage(widgetPicture(button)).strongest, 255);
    button.setDown(true);
    const Coverage down = coverage(widgetPicture(button));
    EXPECT_GT(down.strongest, 0);
    EXPECT_LE(down.strongest, static_cast<int>(PlainTextButton::kPressedOpacity * 255) + 1);
}

} // namespace
