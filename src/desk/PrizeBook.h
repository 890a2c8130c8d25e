#pragma once

#include "desk/HardwareKey.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

struct Desk;
class RandomSource;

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

    static constexpr std::int64_t kMaxStars = 9'999'999;
    static constexpr std::int64_t kDrawPrice = 10;
    // One credit never counts this many seconds or more; anything that large is a fault.
    static constexpr double kCreditLimit = 1e10;

    static std::set<QString> starterOwned();

    // Turns visible seconds into candy, one per full minute, up to the cap. Seconds that
    // are not positive, not finite or not below the credit limit change nothing.
    void credit(double seconds);

    // Adds the ids of the desk's installed models; options outside the catalogue are skipped.
    static void insertInstalledKeys(const Desk& of, std::set<QString>& into);

    // The catalogue keys not owned yet, in catalogue order.
    std::vector<HardwareKey> lockedKeys() const;

    // Brings a prize book read from the file within its rules.
    void normalize();

    // Spends ten candy on a uniformly chosen locked model and owns it; nothing when the
    // balance is short or every model is owned.
    std::optional<HardwareKey> drawLockedKey(RandomSource& random);

    bool operator==(const PrizeBook&) const = default;
};
