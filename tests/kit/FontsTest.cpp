/*
 * Checks which face and pixel size each requested weight resolves to. QFontInfo and QRawFont
 * describe the font actually found rather than the one asked for, so the weight cases need
 * NanumSquareRound to be available to the test process.
 */
#include "kit/Fonts.h"

#include <QFontInfo>
#include <QRawFont>

#include <gtest/gtest.h>

namespace {

struct WeightCase {
    Fonts::Weight weight;
    const char* style;
};

class FontsWeight : public testing::TestWithParam<WeightCase> {};

// Each weight the views ask for lands on one of the four installed faces, at the size in
// points taken as device-independent pixels, and the face has the Korean the texts use.
TEST_P(FontsWeight, FindsTheInstalledFace)
{
    const WeightCase& c = GetParam();
    const QFont font = Fonts::rounded(14, c.weight);
    const QFontInfo info(font);
    EXPECT_EQ(info.family(), QStringLiteral("NanumSquareRound"));
    EXPECT_EQ(info.pixelSize(), 14);
    const QRawFont raw = QRawFont::fromFont(font);
    // An invalid raw font has no style name or glyphs worth checking, so the test stops here.
    ASSERT_TRUE(raw.isValid());
    EXPECT_EQ(raw.styleName(), QString::fromLatin1(c.style));
    for (const QChar character : QStringLiteral("화면 꺼짐 다락별"))
        EXPECT_TRUE(raw.supportsCharacter(character)) << int(character.unicode());
}

// Uses the enum's numeric value as an index, so kNames must keep the declaration order of
// Fonts::Weight and cover each weight listed below.
std::string weightName(const testing::TestParamInfo<WeightCase>& info)
{
    static const char* const kNames[] = {"regular", "medium", "semibold", "bold", "heavy", "black"};
    return kNames[static_cast<int>(info.param.weight)];
}

// Six weights share three faces: medium uses Regular, semibold uses Bold and black uses ExtraBold.
INSTANTIATE_TEST_SUITE_P(Weights, FontsWeight,
                         testing::Values(WeightCase{Fonts::Weight::regular, "Regular"},
                                         WeightCase{Fonts::Weight::medium, "Regular"},
                                         WeightCase{Fonts::Weight::semibold, "Bold"},
                                         WeightCase{Fonts::Weight::bold, "Bold"},
                                         WeightCase{Fonts::Weight::heavy, "ExtraBold"},
                                         WeightCase{Fonts::Weight::black, "ExtraBold"}),
                         weightName);

TEST(Fonts, FractionalSizesRoundAndNeverVanish)
{
    // 12.6 rounds up to 13. Plain rounding would turn 0.2 into 0, which QFont does not accept as a
    // pixel size, so 1 is the floor.
    EXPECT_EQ(Fonts::rounded(12.6).pixelSize(), 13);
    EXPECT_EQ(Fonts::rounded(0.2).pixelSize(), 1);
}

} // namespace
