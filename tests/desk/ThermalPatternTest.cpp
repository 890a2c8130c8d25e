#include "desk/ThermalPattern.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// The indexes of every painted (non-zero) cell.
std::vector<int> painted(const ThermalPattern& pattern)
{
    std::vector<int> indexes;
    for (int i = 0; i < static_cast<int>(pattern.cells.size()); ++i) {
        if (pattern.cells[static_cast<std::size_t>(i)] != 0)
            indexes.push_back(i);
    }
    return indexes;
}

struct PasteLine {
    const char* name;
    std::optional<int> from;
    int to;
    std::uint8_t tint;
    std::vector<int> cells;
};

class PasteLineTest : public testing::TestWithParam<PasteLine> {};

TEST_P(PasteLineTest, PaintsTheRunBetweenTheCells)
{
    const PasteLine& line = GetParam();
    ThermalPattern pattern;
    pattern.paint(line.from, line.to, line.tint);
    EXPECT_EQ(painted(pattern), line.cells);
    for (int index : line.cells)
        EXPECT_EQ(pattern.cells[static_cast<std::size_t>(index)], line.tint) << index;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PasteLineTest,
    testing::Values(
        PasteLine{"WithoutStartOnlyTheEnd", std::nullopt, 40, 2, {40}},
        PasteLine{"SameCell", 7, 7, 1, {7}},
        PasteLine{"AlongARow", 0, 3, 1, {0, 1, 2, 3}},
        PasteLine{"Backwards", 3, 0, 3, {0, 1, 2, 3}},
        PasteLine{"Diagonal", 0, 28, 1, {0, 14, 28}},
        PasteLine{"AlongAColumn", 12, 51, 2, {12, 25, 38, 51}},
        // The middle column is 0.5: it rounds up to 1.
        PasteLine{"HalfRoundsUp", 0, 27, 1, {0, 14, 27}},
        // The middle column is 1 - 0.5: the half goes away from zero, to 0.
        PasteLine{"NegativeHalfRoundsAwayFromZero", 1, 26, 1, {1, 13, 26}},
        PasteLine{"SteepLineHasNoGaps", 0, 158, 3, {0, 13, 26, 40, 53, 66, 79, 92, 105, 119, 132, 145, 158}},
        PasteLine{"CornerToCorner", 12, 156, 1,
                  {12, 24, 36, 48, 60, 72, 84, 96, 108, 120, 132, 144, 156}},
        PasteLine{"TintZero", 0, 3, 0, {}},
        PasteLine{"TintFour", 0, 3, 4, {}},
        PasteLine{"EndPastTheGrid", 0, 169, 1, {}},
        PasteLine{"StartBeforeTheGrid", -1, 3, 1, {}},
        PasteLine{"NegativeEndWithoutStart", std::nullopt, -1, 1, {}},
        PasteLine{"StartPastTheGrid", 169, 0, 1, {}}),
    [](const testing::TestParamInfo<PasteLine>& info) { return std::string(info.param.name); });

TEST(ThermalPattern, PaintingOverReplacesTheTint)
{
    ThermalPattern pattern;
    pattern.paint(0, 3, 1);
    pattern.paint(std::nullopt, 2, 3);
    EXPECT_EQ(pattern.cells[1], 1);
    EXPECT_EQ(pattern.cells[2], 3);
    EXPECT_EQ(pattern.cells[3], 1);
}

TEST(ThermalPattern, ShortPatternIsNeverWrittenPastItsEnd)
{
    // A pattern read from the file keeps whatever length it had until the repair. Both
    // ends of the run from row 0, column 12 to row 1, column 0 lie inside 14 cells, but
    // its second half crosses row 1 at columns 6 to 1, past the end of the list.
    ThermalPattern pattern;
    pattern.cells = std::vector<std::uint8_t>(14, 0);
    pattern.paint(12, 13, 2);
    EXPECT_EQ(pattern.cells.size(), 14u);
    EXPECT_EQ(painted(pattern), (std::vector<int>{7, 8, 9, 10, 11, 12, 13}));

    pattern.paint(std::nullopt, 14, 3);
    EXPECT_EQ(pattern.cells.size(), 14u);
    EXPECT_EQ(pattern.cells[13], 2);
}

} // namespace
