#include "desk/RandomSource.h"

#include "fakes/FakeRandomSource.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

struct UniformCase {
    std::uint64_t bound;
    // 2^64 mod bound: the first sample that is kept.
    std::uint64_t firstKept;
};

class Uniform : public ::testing::TestWithParam<UniformCase> {};

TEST_P(Uniform, KeepsOnlyTheWholeRoundsOfTheRange)
{
    const UniformCase& c = GetParam();
    if (c.firstKept > 0) {
        FakeRandomSource random({c.firstKept - 1, c.firstKept});
        EXPECT_EQ(random.uniform(c.bound), c.firstKept % c.bound);
        EXPECT_EQ(random.drawn(), 2u);
    }
    FakeRandomSource top({kMax});
    EXPECT_EQ(top.uniform(c.bound), kMax % c.bound);
    EXPECT_EQ(top.drawn(), 1u);
    // The kept samples cover every index equally often: from firstKept to 2^64 - 1 there
    // is a whole number of rounds.
    EXPECT_EQ((kMax - c.firstKept + 1) % c.bound, 0u);
}

INSTANTIATE_TEST_SUITE_P(RandomSource, Uniform,
                         ::testing::Values(UniformCase{1, 0}, UniformCase{3, 1}, UniformCase{28, 16},
                                           UniformCase{(1ull << 63) + 1, (1ull << 63) - 1},
                                           UniformCase{kMax, 1}),
                         [](const testing::TestParamInfo<UniformCase>& info) {
                             return "below" + std::to_string(info.param.bound);
                         });

} // namespace
