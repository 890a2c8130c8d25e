#include "desk/PrizeBook.h"

#include "desk/Desk.h"
#include "desk/Hardware.h"
#include "desk/RandomSource.h"
#include "desk/Shelf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kSecondsPerStar = 60;
// -2^63, exactly representable, so converting it back is defined.
constexpr double kLowestStars = static_cast<double>(std::numeric_limits<std::int64_t>::min());

} // namespace

std::set<QString> PrizeBook::starterOwned()
{
    return {QStringLiteral("case.0"),   QStringLiteral("power.0"), QStringLiteral("board.0"),
            QStringLiteral("cpu.0"),    QStringLiteral("memory.0"), QStringLiteral("ssd.0"),
            QStringLiteral("gpu.0"),    QStringLiteral("fan.0")};
}

void PrizeBook::credit(double seconds)
{
    // Written so that NaN fails the test as well.
    if (!(seconds > 0 && seconds < kCreditLimit))
        return;
    totalTime += seconds;
    const double counted = fraction + seconds;
    // fmod is exact, so the carried part stays within [0, 60) whatever the rounding of
    // the division would have given.
    const double carried = std::fmod(counted, kSecondsPerStar);
    const double minutes = std::round((counted - carried) / kSecondsPerStar);
    // Summed as doubles, which is exact in the ledger's range and cannot overflow for a
    // book that was never repaired; NaN takes the cap branch, not an undefined conversion.
    const double reached = static_cast<double>(stars) + minutes;
    if (!(reached < static_cast<double>(kMaxStars)))
        stars = kMaxStars;
    else
        stars = static_cast<std::int64_t>(std::max(reached, kLowestStars));
    fraction = carried;
}

void PrizeBook::insertInstalledKeys(const Desk& of, std::set<QString>& into)
{
    const std::size_t count = std::min(of.components.size(), kAllParts.size());
    for (std::size_t position = 0; position < count; ++position) {
        const Part part = kAllParts[position];
        const std::int64_t option = of.components[position];
        if (option >= 0 && option < static_cast<std::int64_t>(Hardware::items(part).size()))
            into.insert(HardwareKey{part, option}.id());
    }
}

std::vector<HardwareKey> PrizeBook::lockedKeys() const
{
    std::vector<HardwareKey> keys;
    for (const HardwareKey& key : HardwareKey::all()) {
        if (!owned.contains(key.id()))
            keys.push_back(key);
    }
    return keys;
}

void PrizeBook::normalize()
{
    const std::set<QString>& valid = HardwareKey::validIDs();
    std::erase_if(owned, [&](const QString& id) { return !valid.contains(id); });
    owned.insert(HardwareKey::starterIDs().begin(), HardwareKey::starterIDs().end());
    stars = std::clamp<std::int64_t>(stars, 0, kMaxStars);
    if (latest && !owned.contains(*latest))
        latest.reset();
    // Written so that NaN fails the tests as well.
    if (!(fraction >= 0 && fraction < kSecondsPerStar))
        fraction = 0;
    // An infinite total could never be written back to the file.
    if (!(totalTime >= 0 && std::isfinite(totalTime)))
        totalTime = 0;
}

std::optional<HardwareKey> PrizeBook::drawLockedKey(RandomSource& random)
{
    if (stars < kDrawPrice)
        return std::nullopt;
    // Counting the locked keys themselves (rather than comparing how many ids are owned
    // with the catalogue's size) stays right even for a book that was never repaired.
    const std::vector<HardwareKey> pool = lockedKeys();
    if (pool.empty())
        return std::nullopt;
    const HardwareKey key = pool[random.uniform(pool.size())];
    owned.insert(key.id());
    stars -= kDrawPrice;
    latest = key.id();
    return key;
}

PrizeBook Shelf::prizeBook() const { return inventory.value_or(PrizeBook{}); }

void Shelf::credit(double seconds)
{
    PrizeBook book = prizeBook();
    book.credit(seconds);
    inventory = book;
}
