/*
 * Tests how a Shelf mends itself: a case sets up a shelf by hand, often with ids or desks that
 * contradict each other, runs normalize() or remove(), and checks the desks, currentID, pinnedID
 * and inventory that result. The two builder functions do no repair, so the bad state lasts until
 * the call under test. The expected values show an order inside the repair: desks are mended
 * first, then the pin is judged by the mended desks. Removal runs the same repair, except on a
 * shelf with a single desk.
 */
#include "desk/Shelf.h"

#include <gtest/gtest.h>

#include <set>

namespace {

const QUuid kA = QUuid::fromString(QStringLiteral("aaaaaaaa-aaaa-4aaa-8aaa-aaaaaaaaaaaa"));
const QUuid kB = QUuid::fromString(QStringLiteral("bbbbbbbb-bbbb-4bbb-8bbb-bbbbbbbbbbbb"));
const QUuid kC = QUuid::fromString(QStringLiteral("cccccccc-cccc-4ccc-8ccc-cccccccccccc"));
const QUuid kUnknown = QUuid::fromString(QStringLiteral("99999999-9999-4999-8999-999999999999"));

Desk deskWith(const QUuid& id, bool powered, std::vector<std::int64_t> components = {})
{
    Desk desk;
    desk.id = id;
    desk.name = QStringLiteral("책상");
    desk.placementVersion = Desk::kPlacementVersion;
    desk.powered = powered;
    // A powered desk given no list gets eight zeros, enough parts to stay on through the repair.
    // An explicit list is kept as given, so a case can ask for a powered desk with seven parts,
    // which the repair must switch off.
    desk.components = powered && components.empty() ? std::vector<std::int64_t>(8, 0) : std::move(components);
    return desk;
}

Shelf shelfOf(std::vector<Desk> desks, const QUuid& current, std::optional<QUuid> pinned)
{
    Shelf shelf;
    shelf.desks = std::move(desks);
    shelf.currentID = current;
    shelf.pinnedID = pinned;
    // The inventory is present from the start, so a case about a missing one has to reset it
    // first.
    shelf.inventory = PrizeBook{};
    return shelf;
}

TEST(ShelfRepair, AnEmptyShelfGainsOneEmptyCurrentDesk)
{
    Shelf shelf;
    shelf.currentID = kUnknown;
    shelf.pinnedID = kUnknown;
    shelf.normalize();
    // Stops the test here if no desk was added, because front() on an empty vector is undefined.
    ASSERT_EQ(shelf.desks.size(), 1u);
    const Desk& desk = shelf.desks.front();
    EXPECT_FALSE(desk.id.isNull());
    EXPECT_EQ(desk.name, QStringLiteral("나의 책상"));
    EXPECT_EQ(desk.mood, Mood::day);
    EXPECT_TRUE(desk.components.empty());
    EXPECT_TRUE(desk.decor.empty());
    EXPECT_EQ(desk.placementVersion, Desk::kPlacementVersion);
    EXPECT_FALSE(desk.powered);
    EXPECT_EQ(shelf.currentID, desk.id);
    EXPECT_EQ(shelf.pinnedID, std::nullopt);
    EXPECT_EQ(shelf.inventory, PrizeBook{});
}

TEST(ShelfRepair, AnUnknownCurrentDeskBecomesTheFirst)
{
    Shelf shelf = shelfOf({deskWith(kA, false), deskWith(kB, false)}, kUnknown, std::nullopt);
    shelf.normalize();
    EXPECT_EQ(shelf.currentID, kA);
}

// powered[i] is the switch of the i-th desk in the order kA, kB, kC, so a case can have at most
// three entries. The text in what becomes part of the test's name and must be unique and free of
// spaces.
struct PinCase {
    const char* what;
    std::vector<bool> powered;
    std::optional<QUuid> pinned;
    std::optional<QUuid> expected;
};

class RepairPin : public ::testing::TestWithParam<PinCase> {};

TEST_P(RepairPin, NamesAPoweredDesk)
{
    const PinCase& c = GetParam();
    const QUuid ids[] = {kA, kB, kC};
    std::vector<Desk> desks;
    for (std::size_t i = 0; i < c.powered.size(); ++i)
        desks.push_back(deskWith(ids[i], c.powered[i]));
    // The current desk is kA, which exists in each case, so only the pin needs repair.
    Shelf shelf = shelfOf(desks, kA, c.pinned);
    shelf.normalize();
    EXPECT_EQ(shelf.pinnedID, c.expected);
}

// A pin survives only on a powered desk; otherwise it moves to the last powered one. With {true,
// true, false} and pin kC, kC is off and the last powered index is 1, giving kB. With all three
// on, pin kA stays although kC comes later.
INSTANTIATE_TEST_SUITE_P(
    Shelf, RepairPin,
    ::testing::Values(PinCase{"switchedOffGoesToTheLastPowered", {true, true, false}, kC, kB},
                      PinCase{"absentGoesToTheLastPowered", {true, false, true}, std::nullopt, kC},
                      PinCase{"unknownGoesToTheLastPowered", {false, true, false}, kUnknown, kB},
                      PinCase{"aPoweredPinKeepsItsPlace", {true, true, true}, kA, kA},
                      PinCase{"nothingPoweredNoPin", {false, false, false}, kB, std::nullopt}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ShelfRepair, APinnedDeskSwitchedOffByItsOwnRepairLosesThePin)
{
    // Seven parts cannot be powered; the desk's repair switches it off before the pin is checked.
    Shelf shelf = shelfOf({deskWith(kA, true), deskWith(kB, true, {0, 0, 0, 0, 0, 0, 0})}, kA, kB);
    shelf.normalize();
    // Once kB is off, kA is the only powered desk left, so the pin moves there.
    EXPECT_FALSE(shelf.desks[1].powered);
    EXPECT_EQ(shelf.pinnedID, kA);
}

// A component's position picks the part and its value the model: {1, 2} means case.1 and power.2.
// From {2, 0, 1, 9} the expected set gains case.2 and board.1, but nothing for the 0 or for the 9
// in the cpu place.
TEST(ShelfRepair, TheInventoryOwnsEveryInstalledModel)
{
    Shelf shelf = shelfOf({deskWith(kA, false, {1, 2}), deskWith(kB, false, {2, 0, 1, 9})}, kA, std::nullopt);
    shelf.inventory.reset();
    shelf.normalize();
    ASSERT_TRUE(shelf.inventory.has_value());
    std::set<QString> owned = PrizeBook::starterOwned();
    owned.insert({"case.1", "case.2", "power.2", "board.1"});
    EXPECT_EQ(shelf.inventory->owned, owned);

    // A stored book is repaired first, so what a desk installs is never thrown out again.
    shelf.inventory->owned = {"gpu.9", "case.1"};
    shelf.inventory->stars = -3;
    shelf.inventory->latest = QStringLiteral("gpu.9");
    shelf.normalize();
    // The starter models return although the stored set lacked them, and latest is cleared, as the
    // gpu.9 it named is not in the repaired set.
    EXPECT_EQ(shelf.inventory->owned, owned);
    EXPECT_EQ(shelf.inventory->stars, 0);
    EXPECT_EQ(shelf.inventory->latest, std::nullopt);
}

TEST(ShelfRepair, ARepeatedIdIsReplacedSoOnlyOneDeskAnswersToIt)
{
    Desk first = deskWith(kA, false);
    first.name = QStringLiteral("첫째");
    Desk twin = deskWith(kA, true);
    twin.name = QStringLiteral("둘째");
    Shelf shelf = shelfOf({first, deskWith(kB, false), twin, deskWith(kB, false)}, kA, kA);
    shelf.normalize();

    // Repeated desks are kept and renumbered, not dropped. Positions 0 and 1 hold their ids as the
    // first to use them; positions 2 and 3 get new ones.
    ASSERT_EQ(shelf.desks.size(), 4u);
    std::set<QUuid> ids;
    for (const Desk& desk : shelf.desks)
        ids.insert(desk.id);
    EXPECT_EQ(ids.size(), 4u);
    EXPECT_EQ(shelf.desks[0].id, kA);
    EXPECT_EQ(shelf.desks[1].id, kB);
    EXPECT_EQ(shelf.currentID, kA);
    EXPECT_EQ(shelf.current().name, QStringLiteral("첫째"));
    // The pin pointed at the unpowered first desk; the powered twin, under its new id, takes it.
    EXPECT_EQ(shelf.pinnedID, shelf.desks[2].id);

    // Only the first desk still has kA, so a single desk goes and the twin moves from index 2 to
    // 1.
    shelf.remove(kA);
    ASSERT_EQ(shelf.desks.size(), 3u);
    EXPECT_EQ(shelf.desks[1].name, QStringLiteral("둘째"));
}

TEST(ShelfRemove, NeverRemovesTheLastDesk)
{
    // Not even the repair runs: the shelf is left exactly as it was.
    Shelf shelf = shelfOf({deskWith(kA, false, {0, 9})}, kUnknown, kUnknown);
    // The unknown current id, the unknown pin and the model 9 would each give a repair something
    // to change, so equality shows that none ran.
    const Shelf before = shelf;
    shelf.remove(kA);
    EXPECT_EQ(shelf, before);
}

TEST(ShelfRemove, AnUnknownIdStillRepairs)
{
    Shelf shelf = shelfOf({deskWith(kA, true), deskWith(kB, false)}, kB, std::nullopt);
    shelf.remove(kUnknown);
    EXPECT_EQ(shelf.desks.size(), 2u);
    // Nothing was removed, yet the missing pin was filled with the one powered desk.
    EXPECT_EQ(shelf.pinnedID, kA);
}

TEST(ShelfRemove, RemovingTheCurrentAndPinnedDeskMovesBoth)
{
    Shelf shelf = shelfOf({deskWith(kA, true), deskWith(kB, true), deskWith(kC, true)}, kB, kB);
    shelf.remove(kB);
    ASSERT_EQ(shelf.desks.size(), 2u);
    EXPECT_EQ(shelf.desks[0].id, kA);
    EXPECT_EQ(shelf.desks[1].id, kC);
    // The two ids fall back from opposite ends: current goes to the first remaining desk, the pin
    // to the last powered one.
    EXPECT_EQ(shelf.currentID, kA);
    EXPECT_EQ(shelf.pinnedID, kC);
}

TEST(ShelfRemove, RemovingAnotherDeskKeepsTheCurrentOne)
{
    Shelf shelf = shelfOf({deskWith(kA, false), deskWith(kB, false), deskWith(kC, false)}, kC, std::nullopt);
    shelf.remove(kA);
    EXPECT_EQ(shelf.currentID, kC);
    EXPECT_EQ(shelf.desks.size(), 2u);
}

} // namespace
