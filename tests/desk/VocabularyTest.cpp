/*
 * Fixes the words and formats that the desk code relies on: raw names of parts, cues and decor,
 * the number range of moods, and the text made by localized() and oneDecimal(). Parts and cues are
 * joined in list order, so moving an entry fails a test just as a misspelling does. Reading a raw
 * value that has no match gives no value rather than a default.
 */
#include "desk/Cue.h"
#include "desk/Decor.h"
#include "desk/Item.h"
#include "desk/Localized.h"
#include "desk/Mood.h"
#include "desk/Part.h"

#include <gtest/gtest.h>

TEST(Part, RawValuesAreTheBuildOrderNames)
{
    QStringList raws;
    for (Part part : kAllParts)
        raws << rawValue(part);
    // The order matters beyond the names: a part's place here is its index in a desk's components,
    // so cpu, the fourth, is index 3.
    EXPECT_EQ(raws.join(u','), QStringLiteral("case,power,board,cpu,memory,ssd,gpu,fan"));
    // The word case is reserved in C++, so the enumerator is chassis while its text stays "case".
    // Neither the enumerator's own name nor other capitals are accepted.
    EXPECT_EQ(partFromRaw(u"case"), Part::chassis);
    EXPECT_EQ(partFromRaw(u"chassis"), std::nullopt);
    EXPECT_EQ(partFromRaw(u"Case"), std::nullopt);
    EXPECT_EQ(title(Part::fan), QStringLiteral("CPU 쿨러"));
    EXPECT_EQ(hint(Part::cpu), QStringLiteral("금색 소켓에 PC의 두뇌를 쏙 끼워요."));
}

// The cues' raw values are the sound files' names, so they must stay exactly these.
TEST(Cue, RawValuesAreTheSoundFileNames)
{
    QStringList raws;
    for (Cue cue : kAllCues)
        raws << rawValue(cue);
    EXPECT_EQ(raws.join(u','), QStringLiteral("select,bead,boot,cup,pet,snap0,snap1,snap2,snap3,snap4,snap5,snap6,"
                                              "snap7,tone0,tone1,tone2,tone3,tone4,tone5,tone6,tone7"));
    // Snap sounds follow the build order, from the first part with snap0 to the eighth with snap7.
    EXPECT_EQ(snapCue(Part::chassis), Cue::snap0);
    EXPECT_EQ(snapCue(Part::fan), Cue::snap7);
    EXPECT_EQ(toneCue(0), Cue::tone0);
    EXPECT_EQ(toneCue(7), Cue::tone7);
    // Tones exist for 0 to 7, and the numbers just outside give no cue instead of being clamped.
    EXPECT_EQ(toneCue(8), std::nullopt);
    EXPECT_EQ(toneCue(-1), std::nullopt);
}

TEST(Part, ArtNameIsRawValueAndIndex)
{
    // The name is built on the raw value, hence case0 and not chassis0.
    EXPECT_EQ(artName(Part::chassis, 0), QStringLiteral("case0"));
    EXPECT_EQ(artName(Part::fan, 2), QStringLiteral("fan2"));
}

TEST(Item, DetailJoinsSecondaryWithMiddleDot)
{
    Item item{QStringLiteral("a"), QStringLiteral("spec"), std::nullopt, std::nullopt, std::nullopt};
    // Without a secondary text the dot is left out too.
    EXPECT_EQ(item.detail(), QStringLiteral("spec"));
    item.secondary = QStringLiteral("more");
    EXPECT_EQ(item.detail(), QStringLiteral("spec · more"));
}

TEST(Decor, ListsAndPlaces)
{
    EXPECT_FALSE(isWall(Decor::timer));
    EXPECT_TRUE(isWall(Decor::paper));
    EXPECT_EQ(kDeskTopDecor.size(), 10u);
    EXPECT_EQ(kDeskTopDecor.back(), Decor::timer);
    EXPECT_EQ(kWallDecor.back(), Decor::paper);
    for (Decor slot : kAllDecor) {
        // The ten desk-top kinds have the values 0 to 9 and wall kinds start at 10, so an entry
        // added to the enum must keep this split.
        EXPECT_EQ(isWall(slot), static_cast<int>(slot) >= 10);
        EXPECT_EQ(decorFromRaw(rawValue(slot)), slot);
        EXPECT_EQ(items(slot).size(), 3u);
    }
    EXPECT_EQ(decorFromRaw(u"Screen"), std::nullopt);
}

TEST(Decor, VariantTexts)
{
    const auto pets = items(Decor::pet);
    EXPECT_EQ(pets[0].name, QStringLiteral("냥이"));
    EXPECT_EQ(pets[2].spec, QStringLiteral("삐약삐약"));
    EXPECT_EQ(items(Decor::paper)[2].detail(), QStringLiteral("연보라 밤하늘"));
    EXPECT_EQ(title(Decor::mat), QStringLiteral("데스크 매트"));
    EXPECT_FALSE(pets[1].secondary.has_value());
}

TEST(Mood, OnlyZeroToTwo)
{
    EXPECT_EQ(moodFromRaw(2), Mood::night);
    EXPECT_EQ(moodFromRaw(3), std::nullopt);
    EXPECT_EQ(moodFromRaw(-1), std::nullopt);
}

TEST(Localized, WithoutArgumentsTextStaysAsWritten)
{
    // With no arguments the text is not treated as a format, so a lone percent sign survives. Once
    // arguments are given, a literal one is written as %%.
    EXPECT_EQ(localized("100% 완료"), QStringLiteral("100% 완료"));
}

TEST(Localized, PositionalArguments)
{
    EXPECT_EQ(localized("%1$@개", 2), QStringLiteral("2개"));
    // The number picks the argument, so a translation can change the word order.
    EXPECT_EQ(localized("%2$@ 그리고 %1$@", "하나", "둘"), QStringLiteral("둘 그리고 하나"));
    EXPECT_EQ(localized("%1$@%%", 50), QStringLiteral("50%"));
    // A double keeps at least one decimal, so 2.0 stays "2.0" while the integer 2 gives "2".
    EXPECT_EQ(localized("%1$@ / %2$@", 2.5, 2.0), QStringLiteral("2.5 / 2.0"));
    EXPECT_EQ(localized("%1$@", QStringLiteral("텍스트")), QStringLiteral("텍스트"));
}

TEST(Localized, DecimalsNeverTakeAnExponent)
{
    EXPECT_EQ(localized("%1$@", 99999.0), QStringLiteral("99999.0"));
    EXPECT_EQ(localized("%1$@", 100000.0), QStringLiteral("100000.0"));
    EXPECT_EQ(localized("%1$@", 1e15), QStringLiteral("1000000000000000.0"));
    EXPECT_EQ(localized("%1$@", 0.000125), QStringLiteral("0.000125"));
}

TEST(Localized, OneDecimalIgnoresLocale)
{
    // 2.25 is exact in binary, and this tie goes to the even digit, 2.2. 0.05 is stored slightly
    // above its written value, so it rounds up to 0.1.
    EXPECT_EQ(oneDecimal(2.25), QStringLiteral("2.2"));
    EXPECT_EQ(oneDecimal(0.05), QStringLiteral("0.1"));
    EXPECT_EQ(oneDecimal(1234.0), QStringLiteral("1234.0"));
}
