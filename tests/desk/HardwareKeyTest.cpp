/*
 * Checks the catalogue's keys and the foreground clock against fixed answers. Keys are built from
 * a part and an option, turned into ids and parsed back, so listing, parsing and hashing must
 * agree. The clock is driven with instants passed in by the test, so no result depends on real
 * time.
 */
#include "desk/HardwareKey.h"

#include "desk/ForegroundTime.h"
#include "desk/PrizeBook.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <unordered_set>

namespace {

TEST(HardwareKey, AllListsEveryModelInBuildOrder)
{
    const auto& all = HardwareKey::all();
    ASSERT_EQ(all.size(), 36u);
    QStringList ids;
    for (const HardwareKey& key : all)
        ids << key.id();
    // Two slices pin the order: three parts of three options fill positions 0 to 8, so cpu.0
    // stands at 9 and memory.0 at 15.
    EXPECT_EQ(ids.mid(0, 7).join(u' '), QStringLiteral("case.0 case.1 case.2 power.0 power.1 power.2 board.0"));
    EXPECT_EQ(ids.mid(9, 7).join(u' '), QStringLiteral("cpu.0 cpu.1 cpu.2 cpu.3 cpu.4 cpu.5 memory.0"));
    EXPECT_EQ(ids.back(), QStringLiteral("fan.2"));
    EXPECT_EQ(HardwareKey::validIDs().size(), 36u);
    EXPECT_EQ(HardwareKey::starterIDs(), PrizeBook::starterOwned());
    // Equal keys would collapse in the set, so 36 survivors prove there are no duplicates.
    std::unordered_set<HardwareKey> distinct(all.begin(), all.end());
    EXPECT_EQ(distinct.size(), 36u);
}

TEST(HardwareKey, FromIDAcceptsOnlyCatalogueIds)
{
    EXPECT_EQ(HardwareKey::fromID(QStringLiteral("case.0")), (HardwareKey{Part::chassis, 0}));
    EXPECT_EQ(HardwareKey::fromID(QStringLiteral("gpu.5")), (HardwareKey{Part::gpu, 5}));
    for (const char* refused : {"gpu.6", "fan.3", "gpu", "chassis.0", "case.00", " case.0", "Case.0", "case.-0", ""})
        EXPECT_EQ(HardwareKey::fromID(QString::fromUtf8(refused)), std::nullopt) << refused;
    EXPECT_EQ(HardwareKey::fromID(std::nullopt), std::nullopt);
    for (const HardwareKey& key : HardwareKey::all())
        EXPECT_EQ(HardwareKey::fromID(key.id()), key);
}

using Instant = ForegroundTime::Instant;
using std::chrono::milliseconds;

TEST(ForegroundTime, AnEarlierStartStaysInPlace)
{
    const Instant start = Instant{} + std::chrono::hours(10);
    ForegroundTime time;
    EXPECT_FALSE(time.isRunning());
    EXPECT_EQ(time.elapsed(start), 0);
    time.start(start);
    // The second start must be ignored: replacing the first would give 21.5 seconds below instead
    // of 61.5.
    time.start(start + std::chrono::seconds(40));
    EXPECT_TRUE(time.isRunning());
    EXPECT_EQ(time.since, start);
    EXPECT_DOUBLE_EQ(time.elapsed(start + milliseconds(61500)), 61.5);
    // An instant at or before the start counts nothing.
    EXPECT_EQ(time.elapsed(start), 0);
    EXPECT_EQ(time.elapsed(start - milliseconds(1)), 0);
}

} // namespace
