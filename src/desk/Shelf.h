#pragma once

#include "desk/Desk.h"
#include "desk/PrizeBook.h"

#include <QUuid>

#include <optional>
#include <vector>

// The whole persisted state: every desk, the current and pinned desk, and the prize book.
struct Shelf {
    std::vector<Desk> desks;
    QUuid currentID;
    std::optional<QUuid> pinnedID;
    std::optional<PrizeBook> inventory;

    bool operator==(const Shelf&) const = default;
};
