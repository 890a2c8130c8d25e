/*
 * Tests the everyday operations of a Shelf: building one around a desk, finding the current and
 * pinned desks, choosing another current desk, storing edits and appending a desk. Several cases
 * write the fields directly and never call normalize(), so the lookups themselves must cope with
 * ids that name no desk. The update cases share a fixture and follow the path of an edit: copy a
 * desk, change the copy, and hand it to updateCurrent(), which finds its place by id and adjusts
 * inventory and pin where needed.
 */
#include "desk/Shelf.h"

#include <gtest/gtest.h>

namespace {

const QUuid kFirstID = QUuid::fromString(QStringLiteral("11111111-1111-4111-8111-111111111111"));
const QUuid kSecondID = QUuid::fromString(QStringLiteral("22222222-2222-4222-8222-222222222222"));
const QUuid kUnknownID = QUuid::fromString(QStringLiteral("99999999-9999-4999-8999-999999999999"));

// Stores the power flag and components exactly as given, so a caller that wants a complete powered
// desk must pass all eight entries itself.
Desk deskWith(const QUuid& id, std::vector<std::int64_t> components, bool powered)
{
    Desk desk;
    desk.id = id;
    desk.name = QStringLiteral("책상");
    desk.components = std::move(components);
    desk.powered = powered;
    desk.placementVersion = Desk::kPlacementVersion;
    return desk;
}

TEST(Shelf, WithDeskOwnsItsModelsAndPinsItWhenPowered)
{
    const Desk starter = Desk::starter();
    const Shelf shelf = Shelf::withDesk(starter);
    EXPECT_EQ(shelf.desks, std::vector<Desk>{starter});
    EXPECT_EQ(shelf.currentID, starter.id);
    EXPECT_EQ(shelf.pinnedID, starter.id);
    // Equality with a fresh book means the starter desk's models add nothing to what is owned by
    // default.
    EXPECT_EQ(shelf.inventory, PrizeBook{});

    const Desk building = deskWith(kFirstID, {1, 2}, false);
    const Shelf other = Shelf::withDesk(building);
    // The desk is off, so no pin is set, but its models case.1 and power.2 are still counted as
    // owned.
    EXPECT_EQ(other.pinnedID, std::nullopt);
    ASSERT_TRUE(other.inventory.has_value());
    std::set<QString> owned = PrizeBook::starterOwned();
    owned.insert({"case.1", "power.2"});
    EXPECT_EQ(other.inventory->owned, owned);
    EXPECT_EQ(other.inventory->stars, 0);
}

TEST(Shelf, CurrentFallsBackToTheFirstDesk)
{
    Shelf shelf;
    shelf.desks = {deskWith(kFirstID, {}, false), deskWith(kSecondID, {}, false)};
    shelf.currentID = kSecondID;
    EXPECT_EQ(shelf.current().id, kSecondID);
    shelf.currentID = kUnknownID;
    EXPECT_EQ(shelf.current().id, kFirstID);
}

TEST(Shelf, MakeCurrentOnlyNamesAnExistingDesk)
{
    Shelf shelf;
    shelf.desks = {deskWith(kFirstID, {}, false), deskWith(kSecondID, {}, false)};
    shelf.currentID = kFirstID;
    shelf.makeCurrent(kUnknownID);
    EXPECT_EQ(shelf.currentID, kFirstID);
    shelf.makeCurrent(kSecondID);
    EXPECT_EQ(shelf.currentID, kSecondID);
}

// pinnedDesk() does not look for a substitute: the second desk is powered throughout, yet an
// unset, switched-off or unknown pin yields nothing. Moving the pin to a powered desk is the work
// of normalize().
TEST(Shelf, PinnedDeskMustExistAndBePowered)
{
    Shelf shelf;
    shelf.desks = {deskWith(kFirstID, {}, false), deskWith(kSecondID, std::vector<std::int64_t>(8, 0), true)};
    shelf.currentID = kFirstID;
    EXPECT_EQ(shelf.pinnedDesk(), std::nullopt);
    shelf.pinnedID = kFirstID;
    EXPECT_EQ(shelf.pinnedDesk(), std::nullopt);
    shelf.pinnedID = kUnknownID;
    EXPECT_EQ(shelf.pinnedDesk(), std::nullopt);
    shelf.pinnedID = kSecondID;
    ASSERT_TRUE(shelf.pinnedDesk().has_value());
    EXPECT_EQ(shelf.pinnedDesk()->id, kSecondID);
}

// The current desk has seven parts and is off; the other desk is on and pinned; there is
// no inventory yet, so any ownership change shows as a new one.
class UpdateCurrent : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The first desk lacks only its eighth part, the fan, so a single install completes it.
        shelf.desks = {deskWith(kFirstID, {0, 0, 0, 0, 0, 0, 0}, false),
                       deskWith(kSecondID, std::vector<std::int64_t>(8, 0), true)};
        shelf.currentID = kFirstID;
        shelf.pinnedID = kSecondID;
    }

    Shelf shelf;
};

TEST_F(UpdateCurrent, ADeskThatIsNotCurrentChangesNothing)
{
    // Comparing whole shelves also catches a stray change to the ids, the pin or the inventory.
    const Shelf before = shelf;
    Desk other = shelf.desks[1];
    other.components[3] = 5;
    other.name = QStringLiteral("바뀐 이름");
    shelf.updateCurrent(other);
    EXPECT_EQ(shelf, before);

    // Nor does the current desk when currentID names no desk.
    shelf.currentID = kUnknownID;
    Desk renamed = shelf.desks[0];
    // The edited desk now matches currentID, but no desk in the list has that id. Matching
    // currentID alone is therefore not enough for an update to be stored.
    renamed.id = kUnknownID;
    renamed.components.push_back(2);
    // A second snapshot is needed because currentID has changed since the first.
    const Shelf orphaned = shelf;
    shelf.updateCurrent(renamed);
    EXPECT_EQ(shelf, orphaned);
}

TEST_F(UpdateCurrent, KeepingTheComponentsLeavesNoInventory)
{
    Desk desk = shelf.current();
    desk.name = QStringLiteral("새 이름");
    desk.mood = Mood::night;
    shelf.updateCurrent(desk);
    EXPECT_EQ(shelf.desks[0], desk);
    // Only a change of components creates the missing inventory; a new name and mood do not.
    EXPECT_EQ(shelf.inventory, std::nullopt);
}

TEST_F(UpdateCurrent, InstalledModelsStayOwnedAfterASwap)
{
    Desk desk = shelf.current();
    ASSERT_TRUE(desk.install(Part::cpu, 3));
    shelf.updateCurrent(desk);
    ASSERT_TRUE(shelf.inventory.has_value());
    EXPECT_TRUE(shelf.inventory->owned.contains(QStringLiteral("cpu.3")));

    // The same copy is edited again, so this replaces cpu 3 with cpu 4 in the fourth place.
    // Ownership only grows: the model taken out stays owned.
    ASSERT_TRUE(desk.install(Part::cpu, 4));
    shelf.updateCurrent(desk);
    EXPECT_TRUE(shelf.inventory->owned.contains(QStringLiteral("cpu.3")));
    EXPECT_TRUE(shelf.inventory->owned.contains(QStringLiteral("cpu.4")));
    EXPECT_EQ(shelf.desks[0].components[3], 4);
    // The two extra entries are cpu.3 and cpu.4; the zero models in the other places add nothing
    // beyond the starter set.
    EXPECT_EQ(shelf.inventory->owned.size(), PrizeBook::starterOwned().size() + 2);
}

TEST_F(UpdateCurrent, SwitchingOnPinsSwitchingOffDoesNot)
{
    Desk desk = shelf.current();
    ASSERT_TRUE(desk.install(Part::fan, 1));
    desk.powered = true;
    shelf.updateCurrent(desk);
    EXPECT_EQ(shelf.pinnedID, kFirstID);

    desk.powered = false;
    shelf.updateCurrent(desk);
    // The pin still names the desk after it goes off. The id stays, although pinnedDesk() gives
    // nothing for an unpowered desk.
    EXPECT_EQ(shelf.pinnedID, kFirstID);

    // A desk that was on already does not take the pin back.
    shelf.pinnedID = kSecondID;
    // The stored desk is off at this point, so the update is a real switch from off to on and
    // takes the pin. The rename further down goes from on to on and leaves the pin with the second
    // desk.
    desk.powered = true;
    shelf.updateCurrent(desk);
    EXPECT_EQ(shelf.pinnedID, kFirstID);
    shelf.pinnedID = kSecondID;
    desk.name = QStringLiteral("켜진 채로");
    shelf.updateCurrent(desk);
    EXPECT_EQ(shelf.pinnedID, kSecondID);
}

TEST(Shelf, AddDeskAppendsAnEmptyCurrentDesk)
{
    Shelf shelf = Shelf::withDesk(deskWith(kFirstID, std::vector<std::int64_t>(8, 0), true));
    const auto inventory = shelf.inventory;
    // A name of nothing but whitespace is replaced by the default one, and a long name is cut: the
    // 20 letters a to t keep their first 14, a to n.
    shelf.addDesk(QStringLiteral("  \t "));
    shelf.addDesk(QStringLiteral("abcdefghijklmnopqrst"));
    ASSERT_EQ(shelf.desks.size(), 3u);
    // The references are taken after both additions, because growing the vector can invalidate
    // earlier ones.
    const Desk& blank = shelf.desks[1];
    const Desk& lettered = shelf.desks[2];
    EXPECT_EQ(blank.name, QStringLiteral("나의 책상"));
    EXPECT_EQ(lettered.name, QStringLiteral("abcdefghijklmn"));
    EXPECT_EQ(shelf.currentID, lettered.id);
    EXPECT_NE(blank.id, lettered.id);
    EXPECT_FALSE(blank.id.isNull());
    // New desks start unpowered, so the pin stays although the current desk has moved.
    EXPECT_EQ(shelf.pinnedID, kFirstID);
    EXPECT_EQ(shelf.inventory, inventory);

    // The generated id and the name are copied over, so the comparison checks that every other
    // compared field still has its default.
    Desk expected;
    expected.id = blank.id;
    expected.name = blank.name;
    expected.placementVersion = Desk::kPlacementVersion;
    EXPECT_EQ(blank, expected);
}

} // namespace
