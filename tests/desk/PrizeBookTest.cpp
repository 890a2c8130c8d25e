/*
 * Seconds go in through credit, which turns each full 60 into a candy, counted in stars, and
 * carries the rest in fraction; ten candy then buy one random locked model through drawLockedKey.
 * The tests set the book's public fields, make a call and compare the fields, so they also pin
 * what must stay unchanged when a call is refused. Scripted samples decide which model is drawn,
 * while the test on the system source checks facts that hold for any sequence.
 */
#include "desk/PrizeBook.h"

#include "desk/Desk.h"
#include "desk/Shelf.h"
#include "desk/SystemRandomSource.h"
#include "fakes/FakeRandomSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The book holds stars and fraction before the call and a totalTime of 1000, so expectedTotal is
// 1000 for a refused credit and 1000 plus seconds for an accepted one.
struct CreditCase {
    const char* what;
    std::int64_t stars;
    double fraction;
    double seconds;
    std::int64_t expectedStars;
    double expectedFraction;
    double expectedTotal;
};

class Credit : public ::testing::TestWithParam<CreditCase> {};

TEST_P(Credit, TurnsFullMinutesIntoCandy)
{
    const CreditCase& c = GetParam();
    PrizeBook book;
    book.stars = c.stars;
    book.fraction = c.fraction;
    book.totalTime = 1000;
    book.credit(c.seconds);
    EXPECT_EQ(book.stars, c.expectedStars);
    // 0.6 + 59.5 - 60 is not exactly 0.1 in binary, hence the tolerance. The two range checks
    // catch a fraction that rounding pushes just below 0 or up to 60.
    EXPECT_NEAR(book.fraction, c.expectedFraction, 1e-9);
    EXPECT_GE(book.fraction, 0);
    EXPECT_LT(book.fraction, 60);
    EXPECT_DOUBLE_EQ(book.totalTime, c.expectedTotal);
}

// With 30 carried, 150 seconds make 180: three candy on top of 5, nothing left over. 9.9e9 seconds
// would be 165,000,000 candy and are cut to kMaxStars. At the cap, 12.5 + 120 loses two candy and
// keeps 12.5, yet totalTime still grows by the full 120.
INSTANTIATE_TEST_SUITE_P(
    PrizeBook, Credit,
    ::testing::Values(
        CreditCase{"carriesTheFraction", 0, 0.6, 59.5, 1, 0.1, 1059.5},
        CreditCase{"belowAMinute", 3, 0, 59.9, 3, 59.9, 1059.9},
        CreditCase{"exactlyAMinute", 0, 0, 60, 1, 0, 1060},
        CreditCase{"severalMinutes", 5, 30, 150, 8, 0, 1150},
        CreditCase{"zeroRefused", 4, 10, 0, 4, 10, 1000},
        CreditCase{"negativeRefused", 4, 10, -60, 4, 10, 1000},
        CreditCase{"infinityRefused", 4, 10, kInfinity, 4, 10, 1000},
        CreditCase{"negativeInfinityRefused", 4, 10, -kInfinity, 4, 10, 1000},
        CreditCase{"notANumberRefused", 4, 10, kNaN, 4, 10, 1000},
        CreditCase{"creditLimitRefused", 4, 10, 1e10, 4, 10, 1000},
        CreditCase{"justBelowTheLimitReachesTheCap", 0, 0, 9.9e9, PrizeBook::kMaxStars, 0, 1000 + 9.9e9},
        CreditCase{"atTheCapSurplusIsLost", PrizeBook::kMaxStars, 12.5, 120, PrizeBook::kMaxStars, 12.5, 1120},
        CreditCase{"nearTheCapStopsAtIt", PrizeBook::kMaxStars - 2, 0, 600, PrizeBook::kMaxStars, 0, 1600}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(PrizeBook, TwoHalfMinutesMakeOneCandy)
{
    PrizeBook book;
    book.credit(30);
    EXPECT_EQ(book.stars, 0);
    book.credit(30);
    EXPECT_EQ(book.stars, 1);
    EXPECT_NEAR(book.fraction, 0, 1e-12);
    EXPECT_DOUBLE_EQ(book.totalTime, 60);
}

TEST(PrizeBook, ManySmallCreditsKeepTheFractionInRange)
{
    PrizeBook book;
    for (int i = 0; i < 10000; ++i)
        book.credit(0.1 + (i % 7) * 1.3);
    EXPECT_GE(book.fraction, 0);
    EXPECT_LT(book.fraction, 60);
    // Holds because the book starts at zero and stays below the cap: the loop adds about 40,000
    // seconds, some 666 candy. Seconds lost or counted twice at a carry would show as a
    // difference.
    EXPECT_NEAR(book.stars * 60 + book.fraction, book.totalTime, 1e-6);
}

TEST(ShelfCredit, AnEmptyInventoryBecomesTheDefaultBookEvenWhenRefused)
{
    // Even a refused amount leaves a book behind, and it must equal a default one.
    for (double refused : {0.0, -1.0, kInfinity, kNaN, 1e10}) {
        Shelf shelf;
        shelf.credit(refused);
        ASSERT_TRUE(shelf.inventory.has_value()) << refused;
        EXPECT_EQ(*shelf.inventory, PrizeBook{}) << refused;
    }
    Shelf shelf;
    shelf.credit(125);
    ASSERT_TRUE(shelf.inventory.has_value());
    EXPECT_EQ(shelf.inventory->stars, 2);
    EXPECT_DOUBLE_EQ(shelf.inventory->totalTime, 125);
}

TEST(PrizeBook, InsertsTheInstalledModelsInsideTheCatalogue)
{
    Desk desk;
    // The position selects the kind of part and the value its model, so 0, 2, 1 gives case.0,
    // power.2 and board.1. A short list simply yields fewer ids.
    desk.components = {0, 2, 1};
    std::set<QString> ids;
    PrizeBook::insertInstalledKeys(desk, ids);
    EXPECT_EQ(ids, (std::set<QString>{"case.0", "power.2", "board.1"}));

    // The cooler has three models; option 7 names none, and neither do a negative option
    // or a ninth element.
    desk.components = {1, -1, 0, 5, 0, 0, 0, 7, 2};
    ids.clear();
    PrizeBook::insertInstalledKeys(desk, ids);
    EXPECT_EQ(ids, (std::set<QString>{"case.1", "board.0", "cpu.5", "memory.0", "ssd.0", "gpu.0"}));
}

TEST(PrizeBook, NormalizeKeepsOnlyCatalogueIdsAndRestoresTheStarters)
{
    PrizeBook book;
    // Of these only gpu.5 and power.2 are in the catalogue; case.01 must not pass as case.1.
    book.owned = {"gpu.6", "chassis.0", "gpu.5", "power.2", "case.01", ""};
    book.latest = QStringLiteral("gpu.6");
    book.normalize();
    std::set<QString> expected = PrizeBook::starterOwned();
    expected.insert({"gpu.5", "power.2"});
    EXPECT_EQ(book.owned, expected);
    // The latest prize named an id that was dropped from owned, so it goes too; gpu.5 below stays
    // owned and survives.
    EXPECT_FALSE(book.latest.has_value());

    book.latest = QStringLiteral("gpu.5");
    book.normalize();
    EXPECT_EQ(book.latest, QStringLiteral("gpu.5"));
}

struct LedgerCase {
    std::int64_t stars;
    double fraction;
    double totalTime;
    std::int64_t expectedStars;
    double expectedFraction;
    double expectedTotal;
};

TEST(PrizeBook, NormalizeBringsTheLedgerIntoRange)
{
    // Bad values are reset, not converted: a fraction of 60 becomes 0 without adding a candy, and
    // NaN or infinity becomes 0. Stars are clamped at both ends, and the last two rows must come
    // through unchanged.
    const LedgerCase cases[] = {
        {-5, 60, -1, 0, 0, 0},
        {100'000'000, -1, kNaN, PrizeBook::kMaxStars, 0, 0},
        {std::numeric_limits<std::int64_t>::min(), kNaN, kInfinity, 0, 0, 0},
        {PrizeBook::kMaxStars, 59.9, 0, PrizeBook::kMaxStars, 59.9, 0},
        {7, 0, 12.5, 7, 0, 12.5},
    };
    for (const LedgerCase& c : cases) {
        PrizeBook book;
        book.stars = c.stars;
        book.fraction = c.fraction;
        book.totalTime = c.totalTime;
        book.normalize();
        EXPECT_EQ(book.stars, c.expectedStars) << c.stars;
        EXPECT_EQ(book.fraction, c.expectedFraction) << c.fraction;
        EXPECT_EQ(book.totalTime, c.expectedTotal) << c.totalTime;
    }
}

TEST(PrizeBookDraw, NineCandyDrawNothing)
{
    PrizeBook book;
    book.stars = 9;
    const PrizeBook before = book;
    FakeRandomSource random;
    // Nine is one short of the price, so the book stays equal to its copy and no sample is used
    // up.
    EXPECT_EQ(book.drawLockedKey(random), std::nullopt);
    EXPECT_EQ(book, before);
    EXPECT_EQ(random.drawn(), 0u);
}

TEST(PrizeBookDraw, TenCandyBuyTheChosenLockedModel)
{
    PrizeBook book;
    book.stars = 10;
    const std::vector<HardwareKey> pool = book.lockedKeys();
    ASSERT_EQ(pool.size(), 28u);
    // The pool keeps catalogue order: case.1, case.2, power.1, power.2, board.1, board.2, ...
    FakeRandomSource random({28 * 1000 + 5});
    // 28005 mod 28 is 5, and index 5 of the pool, counted from 0, is board.2.
    const auto key = book.drawLockedKey(random);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->id(), QStringLiteral("board.2"));
    EXPECT_TRUE(book.owned.contains(QStringLiteral("board.2")));
    EXPECT_EQ(book.stars, 0);
    EXPECT_EQ(book.latest, QStringLiteral("board.2"));
    EXPECT_EQ(book.lockedKeys().size(), 27u);
}

TEST(PrizeBookDraw, SamplesInTheBiasedTopEndAreDrawnAgain)
{
    PrizeBook book;
    book.stars = 25;
    // 2^64 mod 28 is 16: the samples 0 to 15 would favour the first sixteen models.
    FakeRandomSource random({0, 15, 28 * 1000 + 3});
    // 0 and 15 are discarded; 28003 mod 28 is 3, the index of power.2. Rejected samples cost
    // nothing: 25 candy drop by ten once.
    const auto key = book.drawLockedKey(random);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(random.drawn(), 3u);
    EXPECT_EQ(key->id(), QStringLiteral("power.2"));
    EXPECT_EQ(book.stars, 15);
}

TEST(PrizeBookDraw, EverythingOwnedDrawsNothingWhateverTheBalance)
{
    PrizeBook book;
    for (const HardwareKey& key : HardwareKey::all())
        book.owned.insert(key.id());
    book.stars = 1000;
    const PrizeBook before = book;
    FakeRandomSource random;
    EXPECT_EQ(book.drawLockedKey(random), std::nullopt);
    EXPECT_EQ(book, before);
}

TEST(PrizeBookDraw, SystemSourceNeverDrawsAnOwnedModel)
{
    PrizeBook book;
    // Pays for exactly 28 draws, one per locked model, with 9 left over.
    book.stars = 10 * 28 + 9;
    SystemRandomSource random;
    std::set<QString> drawn;
    for (int i = 0; i < 28; ++i) {
        const auto key = book.drawLockedKey(random);
        ASSERT_TRUE(key.has_value());
        EXPECT_TRUE(drawn.insert(key->id()).second) << key->id().toStdString();
        EXPECT_FALSE(PrizeBook::starterOwned().contains(key->id()));
    }
    EXPECT_EQ(book.owned, HardwareKey::validIDs());
    EXPECT_EQ(book.stars, 9);
    // Nothing is locked any more, and 9 candy would not pay for a draw either.
    EXPECT_EQ(book.drawLockedKey(random), std::nullopt);
}

} // namespace
