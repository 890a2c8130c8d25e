/*
 * Builds a shelf from one desk, finds desks by id and applies changes to the current desk, keeping
 * owned models and the pin in step. Lookups take the first match. An update for a desk other than
 * the current one, or a switch to an unknown id, changes nothing.
 */
#include "desk/Shelf.h"

#include <QtGlobal>

#include <algorithm>

Shelf Shelf::withDesk(const Desk& desk)
{
    Shelf shelf;
    shelf.desks = {desk};
    shelf.currentID = desk.id;
    if (desk.powered)
        shelf.pinnedID = desk.id;
    PrizeBook book;
    PrizeBook::insertInstalledKeys(desk, book.owned);
    shelf.inventory = book;
    return shelf;
}

Desk Shelf::current() const
{
    const auto it = std::ranges::find(desks, currentID, &Desk::id);
    if (it != desks.end())
        return *it;
    // A repaired shelf always has a desk; an empty desk stands in for the impossible case.
    Q_ASSERT(!desks.empty());
    return desks.empty() ? Desk{} : desks.front();
}

void Shelf::updateCurrent(const Desk& desk)
{
    if (desk.id != currentID)
        return;
    const auto it = std::ranges::find(desks, currentID, &Desk::id);
    if (it == desks.end())
        return;
    // Worked out before the assignment below overwrites the old state. Only a change from off to
    // on moves the pin.
    const bool switchedOn = !it->powered && desk.powered;
    if (it->components != desk.components) {
        // Once installed, a model stays owned even after it is swapped out again.
        PrizeBook book = prizeBook();
        PrizeBook::insertInstalledKeys(desk, book.owned);
        inventory = book;
    }
    *it = desk;
    if (switchedOn)
        pinnedID = desk.id;
}

std::optional<Desk> Shelf::pinnedDesk() const
{
    if (!pinnedID)
        return std::nullopt;
    // Switching a desk off leaves pinnedID as it is, so the pin can name an unpowered desk; it
    // gives nothing until that desk is on again.
    const auto it = std::ranges::find_if(desks, [&](const Desk& desk) { return desk.id == *pinnedID && desk.powered; });
    if (it == desks.end())
        return std::nullopt;
    return *it;
}

void Shelf::addDesk(const QString& name)
{
    Desk desk;
    desk.id = QUuid::createUuid();
    desk.name = Desk::normalizedName(name);
    desk.mood = Mood::day;
    desk.placementVersion = Desk::kPlacementVersion;
    desk.powered = false;
    desks.push_back(desk);
    currentID = desk.id;
}

void Shelf::makeCurrent(const QUuid& id)
{
    if (std::ranges::find(desks, id, &Desk::id) != desks.end())
        currentID = id;
}
