#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <set>

// The shelf's star-candy ledger and the part models the user owns.
struct PrizeBook {
    // Key ids of owned models ("cpu.2"); by default the eight starter models.
    std::set<QString> owned = starterOwned();
    std::int64_t stars = 0;
    // Credited seconds not yet turned into a candy.
    double fraction = 0;
    // All visible time ever credited, in seconds.
    double totalTime = 0;
    // The model won by the last draw.
    std::optional<QString> latest;

    static std::set<QString> starterOwned();

    bool operator==(const PrizeBook&) const = default;
};
