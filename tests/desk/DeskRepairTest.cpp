/*
 * Checks Desk::normalize, which repairs a desk whose stored values are out of range, from earlier
 * placement rules or in conflict with each other. Each test starts from sound, a desk that needs
 * no repair, damages one area, runs normalize and compares the result. Parts, migration and power
 * with paste are tables of cases, because their rules depend on combinations. The last test runs
 * the repair again to show that a repaired desk stays as it is, apart from one case of the name.
 */
#include "desk/Desk.h"

#include "desk/Characters.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Components = std::vector<std::int64_t>;
using DecorMap = std::map<QString, std::int64_t>;

// Eight parts make a whole build, and model 0 exists for each of them.
const Components kFullBuild(8, 0);

// A desk that the repair leaves alone except where a case says otherwise.
Desk sound()
{
    // The current placement version keeps the migration from running, so a test of another field
    // does not find decor filled in.
    Desk desk;
    desk.id = QUuid::fromString(QStringLiteral("11111111-1111-4111-8111-111111111111"));
    desk.name = QStringLiteral("책상");
    desk.placementVersion = Desk::kPlacementVersion;
    return desk;
}

// what becomes the name of the test instance, so it may hold only letters, digits and underscores
// and must be unique within its table.
struct ComponentsCase {
    const char* what;
    Components before;
    Components after;
};

class RepairComponents : public ::testing::TestWithParam<ComponentsCase> {};

TEST_P(RepairComponents, KeepTheValidPrefix)
{
    Desk desk = sound();
    desk.components = GetParam().before;
    // Parts are checked in order, each against the list for its position, and the first bad one
    // ends the build. In {0, 9, 0} the 9 is invalid at position 1, so the last 0 goes too although
    // it is valid by itself. A list of valid parts is cut at eight.
    desk.normalize();
    EXPECT_EQ(desk.components, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Desk, RepairComponents,
    ::testing::Values(ComponentsCase{"invalidSecondDropsTheRest", {0, 9, 0}, {0}},
                      ComponentsCase{"tenValidKeepEight", {0, 1, 2, 3, 4, 5, 2, 1, 0, 0}, {0, 1, 2, 3, 4, 5, 2, 1}},
                      ComponentsCase{"negativeFirst", {-1, 0}, {}},
                      ComponentsCase{"lastModelsOfEveryPart", {2, 2, 2, 5, 5, 5, 5, 2}, {2, 2, 2, 5, 5, 5, 5, 2}},
                      ComponentsCase{"processorBeyondItsList", {0, 0, 0, 6, 0}, {0, 0, 0}},
                      ComponentsCase{"coolerBeyondItsList", {0, 0, 0, 0, 0, 0, 0, 3}, {0, 0, 0, 0, 0, 0, 0}},
                      ComponentsCase{"hugeValue", {std::numeric_limits<std::int64_t>::max()}, {}}),
    [](const auto& info) { return std::string(info.param.what); });

// With variant 0 this is what the migration puts on an empty wall.
DecorMap allWall(std::int64_t variant)
{
    DecorMap map;
    for (Decor slot : kWallDecor)
        map[rawValue(slot)] = variant;
    return map;
}

// base is taken by value, so the caller's map stays unchanged. Where both maps hold a key, over
// wins.
DecorMap merged(DecorMap base, const DecorMap& over)
{
    for (const auto& [key, value] : over)
        base[key] = value;
    return base;
}

// Every early desk-top slot 0, the mouse and mat following the keyboard.
DecorMap earlyDeskTop(std::int64_t keys, std::int64_t matching)
{
    DecorMap map;
    for (Decor slot : kEarlyDeskTopDecor)
        map[rawValue(slot)] = 0;
    // These three are written after the loop so that they replace its zeros.
    map[QStringLiteral("keys")] = keys;
    map[QStringLiteral("mouse")] = matching;
    map[QStringLiteral("mat")] = matching;
    return map;
}

// version may be empty, which stands for a desk stored without one and differs from version 0:
// only the former can have its desk top filled.
struct MigrationCase {
    const char* what;
    std::optional<std::int64_t> version;
    Components components;
    DecorMap before;
    DecorMap after;
    std::int64_t expectedVersion;
};

class PlacementMigration : public ::testing::TestWithParam<MigrationCase> {};

TEST_P(PlacementMigration, FillsWhatEarlierRulesDrew)
{
    const MigrationCase& c = GetParam();
    Desk desk = sound();
    // This replaces the current version set by sound, which would otherwise keep the migration
    // from running.
    desk.placementVersion = c.version;
    desk.components = c.components;
    desk.decor = c.before;
    desk.normalize();
    EXPECT_EQ(desk.decor, c.after);
    EXPECT_EQ(desk.placementVersion, c.expectedVersion);
}

// Version 1, or no version on a desk in use, fills both the desk top and the wall. Versions 2, 0
// and below fill the wall only, and 3 or later fills nothing. A choice already stored is kept:
// with keys 2 and mouse 1 the mouse stays 1, while the mat follows the keyboard and becomes 2. The
// version is raised to 3 but never lowered, so 4 stays 4.
INSTANTIATE_TEST_SUITE_P(
    Desk, PlacementMigration,
    ::testing::Values(
        MigrationCase{"versionOneFollowsTheKeyboard", 1, {0}, {{"keys", 2}},
                      merged(earlyDeskTop(2, 2), allWall(0)), 3},
        MigrationCase{"versionOneInvalidKeyboardCountsAsZero", 1, {0}, {{"keys", 7}},
                      merged(earlyDeskTop(0, 0), allWall(0)), 3},
        MigrationCase{"versionOneKeepsValidChoices", 1, {0}, {{"keys", 2}, {"mouse", 1}, {"mug", 2}},
                      merged(merged(earlyDeskTop(2, 2), {{"mouse", 1}, {"mug", 2}}), allWall(0)), 3},
        MigrationCase{"noVersionInUseThroughTheTimerAlone", std::nullopt, {}, {{"timer", 1}},
                      merged(merged(earlyDeskTop(0, 0), {{"timer", 1}}), allWall(0)), 3},
        // The drapes keep their key through the migration and lose it to the variant check.
        MigrationCase{"versionOneWallKeyWithAnyValueIsNotFilled", 1, {0}, {{"drapes", 9}, {"paper", 2}},
                      [] {
                          DecorMap map = merged(merged(earlyDeskTop(0, 0), allWall(0)), {{"paper", 2}});
                          map.erase(QStringLiteral("drapes"));
                          return map;
                      }(),
                      3},
        MigrationCase{"versionTwoGetsOnlyTheWall", 2, {0, 0}, {{"keys", 1}, {"drapes", 5}, {"clock", 1}},
                      [] {
                          // The stored clock wins over the wall's 0. The drapes had a key and so
                          // were not filled, then lost their invalid 5. The keyboard stays, but no
                          // mouse or mat is added for it.
                          DecorMap map = allWall(0);
                          map.erase(QStringLiteral("drapes"));
                          map[QStringLiteral("clock")] = 1;
                          map[QStringLiteral("keys")] = 1;
                          return map;
                      }(),
                      3},
        MigrationCase{"versionZeroGetsOnlyTheWall", 0, {0}, {}, allWall(0), 3},
        MigrationCase{"negativeVersionGetsOnlyTheWall", -4, {0}, {}, allWall(0), 3},
        MigrationCase{"notInUseGetsNoFilling", std::nullopt, {}, {{"keys", 5}, {"drapes", 1}, {"sill", 4}},
                      {{"drapes", 1}}, 3},
        MigrationCase{"versionThreeIsNotMigrated", 3, {0}, {{"keys", 2}}, {{"keys", 2}}, 3},
        MigrationCase{"laterVersionStaysAsItIs", 4, {0}, {{"keys", 2}}, {{"keys", 2}}, 4},
        MigrationCase{"largestVersionStaysAsItIs", std::numeric_limits<std::int64_t>::max(), {0}, {}, {},
                      std::numeric_limits<std::int64_t>::max()}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(DeskRepair, DropsOutOfRangeVariantsOfKnownSlotsOnly)
{
    Desk desk = sound();
    desk.decor = {{"mat", 3}, {"paper", -1}, {"mug", 2}, {"unknownSlot", 42}, {"Screen", 9}};
    desk.normalize();
    // Slot names are matched with their case, so "Screen" counts as unknown and keeps its 9.
    // Unknown entries are carried along without a range check.
    EXPECT_EQ(desk.decor, (DecorMap{{"mug", 2}, {"unknownSlot", 42}, {"Screen", 9}}));
}

// keepsPaste says whether the paste must come back unchanged; the repair removes a bad pattern as
// a whole and does not mend single cells.
struct PowerPasteCase {
    const char* what;
    Components components;
    bool powered;
    std::optional<ThermalPattern> paste;
    bool expectedPowered;
    bool keepsPaste;
};

ThermalPattern pasteWith(std::size_t size, std::uint8_t value)
{
    ThermalPattern pattern;
    pattern.cells.assign(size, 0);
    // The value goes into the middle cell, index 84 of 169, so a check of only the first or last
    // cell would miss it. The size test keeps an empty pattern from being indexed.
    if (size > 0)
        pattern.cells[size / 2] = value;
    return pattern;
}

class RepairPowerAndPaste : public ::testing::TestWithParam<PowerPasteCase> {};

TEST_P(RepairPowerAndPaste, NeedTheWholeBuildAndTheCooler)
{
    const PowerPasteCase& c = GetParam();
    Desk desk = sound();
    desk.components = c.components;
    desk.powered = c.powered;
    desk.paste = c.paste;
    desk.normalize();
    EXPECT_EQ(desk.powered, c.expectedPowered);
    // Power and paste are judged by the repaired parts, not the stored ones: an invalid eighth
    // part is dropped first, which leaves seven and so switches the desk off and removes the
    // paste.
    EXPECT_EQ(desk.paste, c.keepsPaste ? c.paste : std::nullopt);
}

// A valid paste has 169 cells with values from 0 to 3. The cases test one cell fewer and one more,
// and 3 against 4. A bad paste leaves the power on, because only missing parts switch the desk
// off.
INSTANTIATE_TEST_SUITE_P(
    Desk, RepairPowerAndPaste,
    ::testing::Values(
        PowerPasteCase{"sevenPartsSwitchOff", {0, 0, 0, 0, 0, 0, 0}, true, std::nullopt, false, false},
        PowerPasteCase{"eightPartsStayOn", kFullBuild, true, pasteWith(169, 3), true, true},
        PowerPasteCase{"anInvalidPartSwitchesOffAndTakesThePaste", {0, 0, 0, 0, 0, 0, 0, 7}, true, pasteWith(169, 1), false, false},
        PowerPasteCase{"noCoolerNoPaste", {0, 0, 0}, false, ThermalPattern{}, false, false},
        PowerPasteCase{"shortPasteRemoved", kFullBuild, false, pasteWith(168, 0), false, false},
        PowerPasteCase{"longPasteRemoved", kFullBuild, false, pasteWith(170, 0), false, false},
        PowerPasteCase{"cellFourRemoved", kFullBuild, true, pasteWith(169, 4), true, false},
        PowerPasteCase{"cellTwoFiftyFiveRemoved", kFullBuild, true, pasteWith(169, 255), true, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(DeskRepair, KeepsOnlyKnownMonitorChoices)
{
    // A choice must match exactly, so a capital letter or a trailing blank is enough to lose it.
    const std::pair<const char*, bool> cases[] = {
        {"off", true}, {"aurora", true}, {"meadow", true}, {"orbit", true},
        {"Aurora", false}, {"", false}, {"none", false}, {"auto", false}, {"off ", false},
    };
    for (const auto& [choice, kept] : cases) {
        Desk desk = sound();
        desk.displayChoice = QString::fromUtf8(choice);
        desk.normalize();
        EXPECT_EQ(desk.displayChoice.has_value(), kept) << choice;
    }
}

TEST(DeskRepair, RepairsTheStoredTimer)
{
    Desk desk = sound();
    FocusSession focus;
    focus.workMinutes = 0;
    focus.restMinutes = 120;
    // A timer cannot be both running and held. With both stored, the end is kept and the held time
    // is dropped. The minutes are moved to the nearest limit: 0 becomes 1 and 120 becomes 45.
    focus.end = Date{1000};
    focus.held = 30;
    desk.focus = focus;
    desk.normalize();
    ASSERT_TRUE(desk.focus.has_value());
    EXPECT_EQ(desk.focus->workMinutes, 1);
    EXPECT_EQ(desk.focus->restMinutes, 45);
    EXPECT_EQ(desk.focus->held, std::nullopt);
    EXPECT_EQ(desk.focus->end, Date{1000});
}

TEST(DeskRepair, CutsTheNoteAtTwoThousandCharacters)
{
    // The flag is one visible character but four UTF-16 units. The limit counts characters, so
    // 2000 flags stay, which is 8000 units; a cut by QString length would keep only 500.
    const QString flag = QStringLiteral("🇰🇷");
    const std::pair<QString, QString> cases[] = {
        {QString(2001, u'a'), QString(2000, u'a')},
        {QString(2000, u'a'), QString(2000, u'a')},
        {QString(), QString()},
        {flag.repeated(2001), flag.repeated(2000)},
        // Trailing blanks of a note are the user's and stay.
        {QStringLiteral("  메모  \n"), QStringLiteral("  메모  \n")},
    };
    for (const auto& [note, expected] : cases) {
        Desk desk = sound();
        desk.note = note;
        desk.normalize();
        // note is optional, and an empty optional does not equal an empty string, so the empty
        // case also shows that the note is kept and not removed.
        EXPECT_EQ(desk.note, expected) << note.size();
    }
}

TEST(DeskRepair, NormalizesTheName)
{
    Desk desk = sound();
    // A name of blanks alone is empty after trimming and gets the default name.
    desk.name = QStringLiteral(" \n ");
    desk.normalize();
    EXPECT_EQ(desk.name, QStringLiteral("나의 책상"));
    // The blanks go before the cut to 14 characters. The other way round, only 12 letters would be
    // left.
    desk.name = QStringLiteral("  abcdefghijklmnopqrst");
    desk.normalize();
    EXPECT_EQ(desk.name, QStringLiteral("abcdefghijklmn"));
}

TEST(DeskRepair, ASecondRepairOnlyTrimsANameCutAtABlank)
{
    Desk desk = sound();
    desk.placementVersion = 1;
    // The 9 at position 4 leaves four parts, which is also why the power and the paste set below
    // do not survive.
    desk.components = {0, 1, 2, 3, 9, 1};
    desk.powered = true;
    desk.decor = {{"keys", 1}, {"paper", 5}, {"odd", 3}};
    desk.paste = pasteWith(169, 2);
    desk.displayChoice = QStringLiteral("railway");
    desk.note = QString(2500, u'x');
    // The fourteenth character is the blank after "m". Trimming comes before the cut, so the first
    // repair leaves that blank at the end and the second removes it.
    desk.name = QStringLiteral("abcdefghijklm nop");
    desk.normalize();
    EXPECT_EQ(desk.name, QStringLiteral("abcdefghijklm "));
    Desk again = desk;
    again.normalize();
    // Only the name is changed in this copy, so the comparison also proves that the second repair
    // left all other fields alone.
    Desk expected = desk;
    expected.name = QStringLiteral("abcdefghijklm");
    EXPECT_EQ(again, expected);
    // From here on the name has 13 characters and no outer blanks, so a further repair must change
    // nothing.
    Desk third = again;
    third.normalize();
    EXPECT_EQ(third, again);
}

} // namespace
