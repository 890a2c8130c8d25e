/*
 * Checks how a desk is built, decorated and named, mostly with tables whose rows are each run
 * against a fresh Desk. The build is a list of option indexes in which the position is the part,
 * so its length alone decides which part may be added next. Decor is a map from slot to variant in
 * which presence counts and not the number, and the focus timer's permission to run is read from
 * that same map. Names are trimmed first and then cut by user-perceived characters, which the last
 * tests also check directly.
 */
#include "desk/Desk.h"

#include "desk/Characters.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Components = std::vector<std::int64_t>;

// Position i of before and after holds the option chosen for part i. On a refusal after repeats
// before, because a rejected install must leave the build as it was.
struct InstallCase {
    // Becomes the test's name suffix, so it must be unique in its table and made of letters and
    // digits.
    const char* what;
    Components before;
    Part part;
    std::int64_t option;
    bool installed;
    Components after;
};

class Install : public ::testing::TestWithParam<InstallCase> {};

TEST_P(Install, FollowsTheBuildOrderAndTheCatalogue)
{
    const InstallCase& c = GetParam();
    Desk desk;
    desk.components = c.before;
    // Set before expected is copied, so an install that cleared either one would fail the
    // whole-desk comparison.
    desk.powered = true;
    desk.paste = ThermalPattern{};
    Desk expected = desk;
    expected.components = c.after;
    EXPECT_EQ(desk.install(c.part, c.option), c.installed);
    // Nothing but the components moves: power, paste and ownership are the caller's.
    EXPECT_EQ(desk, expected);
}

// A part may go in at the first open position or replace one already there. With {0, 1} position 2
// is open: the board belongs there and is appended, while memory belongs at 4 and is refused.
// Chassis option 2 on the same build overwrites position 0 and gives {2, 1}. The option must also
// exist for that part: chassis takes 2 but not 3, cpu takes 5 but not 6.
INSTANTIATE_TEST_SUITE_P(
    Desk, Install,
    ::testing::Values(InstallCase{"firstPart", {}, Part::chassis, 0, true, {0}},
                      InstallCase{"skippingAhead", {}, Part::power, 0, false, {}},
                      InstallCase{"memoryOnTwoParts", {0, 1}, Part::memory, 0, false, {0, 1}},
                      InstallCase{"boardOnTwoParts", {0, 1}, Part::board, 2, true, {0, 1, 2}},
                      InstallCase{"swapsAnInstalledModel", {0, 1}, Part::chassis, 2, true, {2, 1}},
                      InstallCase{"indexAtListLength", {}, Part::chassis, 3, false, {}},
                      InstallCase{"negativeIndex", {0, 0, 0}, Part::cpu, -1, false, {0, 0, 0}},
                      InstallCase{"lastProcessorModel", {0, 0, 0}, Part::cpu, 5, true, {0, 0, 0, 5}},
                      InstallCase{"beyondTheProcessors", {0, 0, 0}, Part::cpu, 6, false, {0, 0, 0}},
                      InstallCase{"coolerCompletesTheBuild", {0, 0, 0, 0, 0, 0, 0}, Part::fan, 2, true, {0, 0, 0, 0, 0, 0, 0, 2}},
                      InstallCase{"swapOnAFullBuild", {0, 0, 0, 0, 0, 0, 0, 0}, Part::gpu, 5, true, {0, 0, 0, 0, 0, 0, 5, 0}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Desk, NextPartAndInstalledOptionFollowTheComponents)
{
    Desk desk;
    EXPECT_EQ(desk.nextPart(), Part::chassis);
    EXPECT_EQ(desk.installedOption(Part::chassis), std::nullopt);

    // Five entries fill positions 0 to 4, so ssd at position 5 is next. Cpu reads position 3 and
    // memory position 4; their different values would expose a mix-up.
    desk.components = {2, 1, 0, 4, 3};
    EXPECT_EQ(desk.nextPart(), Part::ssd);
    EXPECT_EQ(desk.installedOption(Part::memory), 3);
    EXPECT_EQ(desk.installedOption(Part::cpu), 4);
    EXPECT_EQ(desk.installedOption(Part::ssd), std::nullopt);
    EXPECT_EQ(desk.installedOption(Part::gpu), std::nullopt);

    desk.components.assign(8, 1);
    EXPECT_EQ(desk.nextPart(), std::nullopt);
    EXPECT_EQ(desk.installedOption(Part::fan), 1);
}

TEST(Desk, PlacedDecorFollowsTheSlotListsAndIgnoresTheValue)
{
    Desk desk;
    // Placed in another order than the slot lists have, so the results below prove that the lists
    // set the order, not the calls.
    desk.setChoice(2, Decor::paper);
    desk.setChoice(7, Decor::drapes);
    // Variant 0 is a real choice and must still count as placed.
    desk.setChoice(0, Decor::timer);
    desk.setChoice(1, Decor::screen);
    // Written straight into the map, past setChoice; a key that no slot list knows must not show
    // up in either result.
    desk.decor[QStringLiteral("unknownSlot")] = 1;
    EXPECT_EQ(desk.placedWallDecor(), (std::vector<Decor>{Decor::drapes, Decor::paper}));
    EXPECT_EQ(desk.placedDeskTopDecor(), (std::vector<Decor>{Decor::screen, Decor::timer}));
    EXPECT_EQ(desk.choice(Decor::drapes), 7);
    EXPECT_EQ(desk.choice(Decor::mug), std::nullopt);

    // An empty choice erases the key instead of storing a marker, since a key left behind would
    // still count as placed.
    desk.setChoice(std::nullopt, Decor::screen);
    EXPECT_EQ(desk.choice(Decor::screen), std::nullopt);
    EXPECT_FALSE(desk.decor.contains(QStringLiteral("screen")));
    EXPECT_EQ(desk.placedDeskTopDecor(), (std::vector<Decor>{Decor::timer}));
}

// The focus timer may run only while something on the desk shows it: the table timer or
// the wall clock, whatever variant; any other object does not count.
struct TimerObjectCase {
    const char* name;
    std::vector<std::pair<Decor, std::int64_t>> placed;
    bool expected;
};

class TimerObject : public ::testing::TestWithParam<TimerObjectCase> {};

TEST_P(TimerObject, IsATimerOrAClock)
{
    Desk desk;
    for (const auto& [slot, variant] : GetParam().placed)
        desk.setChoice(variant, slot);
    EXPECT_EQ(desk.hasTimerObject(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Desks, TimerObject,
    ::testing::Values(TimerObjectCase{"empty", {}, false},
                      TimerObjectCase{"timer", {{Decor::timer, 0}}, true},
                      TimerObjectCase{"clockOnly", {{Decor::clock, 2}}, true},
                      TimerObjectCase{"both", {{Decor::timer, 1}, {Decor::clock, 0}}, true},
                      TimerObjectCase{"otherObjects", {{Decor::screen, 1}, {Decor::memo, 2}, {Decor::frame, 0}}, false}),
    [](const ::testing::TestParamInfo<TimerObjectCase>& info) { return std::string(info.param.name); });

TEST(Desk, RemovingTheLastTimerObjectLeavesNone)
{
    // Needs a starter desk with both a timer and a clock, or the two removals would not show that
    // either one is enough.
    Desk desk = Desk::starter();
    ASSERT_TRUE(desk.hasTimerObject());
    desk.setChoice(std::nullopt, Decor::timer);
    EXPECT_TRUE(desk.hasTimerObject()) << "the clock still shows it";
    desk.setChoice(std::nullopt, Decor::clock);
    EXPECT_FALSE(desk.hasTimerObject());
}

// Builds text whose length in characters differs from its length in code units: 15 copies of the
// three-unit jamo syllable are 45 units but 15 characters. The piece must end in a null, as
// fromUtf16 gets no length.
QString repeated(const char16_t* piece, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += QString::fromUtf16(piece);
    return text;
}

struct NameCase {
    const char* what;
    QString proposed;
    QString expected;
};

class NormalizedName : public ::testing::TestWithParam<NameCase> {};

TEST_P(NormalizedName, TrimsAndCutsAtFourteenCharacters)
{
    const NameCase& c = GetParam();
    EXPECT_EQ(Desk::normalizedName(c.proposed), c.expected);
}

// Trimming comes before the cut and is not repeated: in "abcdefghijklm nop" the fourteenth
// character is the blank, and it stays at the end. A name with nothing left after trimming gets
// the default. The repeated rows would break inside a character if the cut counted code units or
// code points.
INSTANTIATE_TEST_SUITE_P(
    Desk, NormalizedName,
    ::testing::Values(
        NameCase{"trimsBothEnds", u"  작업실 \n"_s, u"작업실"_s},
        NameCase{"emptyGetsTheDefault", u""_s, u"나의 책상"_s},
        NameCase{"blanksGetTheDefault", u" \t\r\n\u3000\u2028\u2029\u0085\u00a0 "_s, u"나의 책상"_s},
        NameCase{"keepsInnerBlanks", u"\u00a0a  b\u2003"_s, u"a  b"_s},
        NameCase{"zeroWidthSpaceIsNoBlank", u"\u200bname"_s, u"\u200bname"_s},
        NameCase{"twentyLetters", u"abcdefghijklmnopqrst"_s, u"abcdefghijklmn"_s},
        NameCase{"fourteenLettersStay", u"abcdefghijklmn"_s, u"abcdefghijklmn"_s},
        NameCase{"hangulSyllables", u"가나다라마바사아자차카타파하거너"_s, u"가나다라마바사아자차카타파하"_s},
        NameCase{"conjoiningJamo", repeated(u"\u1112\u1161\u11ab", 15), repeated(u"\u1112\u1161\u11ab", 14)},
        NameCase{"emojiZwjSequences", repeated(u"👩‍👩‍👧‍👦", 15), repeated(u"👩‍👩‍👧‍👦", 14)},
        NameCase{"flags", repeated(u"🇰🇷", 15), repeated(u"🇰🇷", 14)},
        NameCase{"skinTones", repeated(u"👍🏽", 16), repeated(u"👍🏽", 14)},
        NameCase{"combiningMarks", repeated(u"e\u0301", 15), repeated(u"e\u0301", 14)},
        NameCase{"cutEndingInABlankKeepsIt", u"abcdefghijklm nop"_s, u"abcdefghijklm "_s}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Characters, CountsUserPerceivedCharacters)
{
    // Two syllables, the space, the flag, the family and the line break make six; a carriage
    // return with its line feed is one character.
    EXPECT_EQ(characterCount(u"한글 🇰🇷👩‍👩‍👧‍👦\r\n"_s), 6);
    EXPECT_EQ(characterCount(QString()), 0);
    // Flags are pairs of regional indicators, so taking two characters must keep four code points
    // and not split the second flag.
    EXPECT_EQ(firstCharacters(u"🇰🇷🇯🇵🇺🇸"_s, 2), u"🇰🇷🇯🇵"_s);
    EXPECT_EQ(firstCharacters(u"abc"_s, 0), QString());
    // Asking for more characters than there are returns the whole text.
    EXPECT_EQ(firstCharacters(u"abc"_s, 5), u"abc"_s);
}

} // namespace
