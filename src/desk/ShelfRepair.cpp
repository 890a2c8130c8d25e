#include "desk/Shelf.h"

#include "desk/Localized.h"

#include <algorithm>
#include <set>

namespace {

Desk emptyDesk()
{
    Desk desk;
    desk.id = QUuid::createUuid();
    desk.name = localized("나의 책상");
    desk.mood = Mood::day;
    desk.placementVersion = Desk::kPlacementVersion;
    desk.powered = false;
    return desk;
}

// A desk that repeats an earlier desk's id gets a new one. Everything that names a desk
// by id (switching, removing, pinning) would otherwise reach both.
void giveRepeatedIdsNewOnes(std::vector<Desk>& desks)
{
    std::set<QUuid> seen;
    for (Desk& desk : desks) {
        while (!seen.insert(desk.id).second)
            desk.id = QUuid::createUuid();
    }
}

} // namespace

void Shelf::normalize()
{
    if (desks.empty())
        desks.push_back(emptyDesk());
    giveRepeatedIdsNewOnes(desks);
    for (Desk& desk : desks)
        desk.normalize();
    if (std::ranges::find(desks, currentID, &Desk::id) == desks.end())
        currentID = desks.front().id;

    PrizeBook book = prizeBook();
    book.normalize();
    for (const Desk& desk : desks)
        PrizeBook::insertInstalledKeys(desk, book.owned);
    inventory = book;

    if (!pinnedDesk()) {
        const auto powered = std::ranges::find_if(desks.rbegin(), desks.rend(), &Desk::powered);
        if (powered != desks.rend())
            pinnedID = powered->id;
        else
            pinnedID.reset();
    }
}

void Shelf::remove(const QUuid& id)
{
    // The last desk is never removed.
    if (desks.size() < 2)
        return;
    // Ids are unique after a repair; removing only the first match keeps a shelf that was
    // never repaired from losing every desk that shares the id.
    const auto it = std::ranges::find(desks, id, &Desk::id);
    if (it != desks.end())
        desks.erase(it);
    normalize();
}
