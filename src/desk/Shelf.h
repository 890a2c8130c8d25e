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

    // ---- operations (ShelfOperations.cpp) ----
    // A one-desk shelf with the default prize book, owning the desk's installed models.
    static Shelf withDesk(const Desk& desk);
    // The current desk, or the first desk when no desk has currentID.
    Desk current() const;
    // Stores a changed copy of the current desk (see the ownership and pinning rules).
    void updateCurrent(const Desk& desk);
    // The pinned desk when it exists and is powered.
    std::optional<Desk> pinnedDesk() const;
    // Appends a new empty desk with the given (normalised) name and makes it current.
    void addDesk(const QString& name);
    void makeCurrent(const QUuid& id);

    // ---- star candy (PrizeBook.cpp) ----
    // The stored prize book, or the default one.
    PrizeBook prizeBook() const;
    // Credits visible seconds, creating the default prize book when there is none.
    void credit(double seconds);

    // ---- focus timers (FocusSession.cpp) ----
    // Finishes every phase that has ended and pauses running phases of desks without a
    // timer or clock; returns the ids of the desks whose phase finished.
    std::vector<QUuid> finishExpiredSessions(Date now);

    // ---- repair (ShelfRepair.cpp) ----
    void normalize();
    // Removes a desk unless it is the only one, then repairs the shelf.
    void remove(const QUuid& id);

    bool operator==(const Shelf&) const = default;
};
