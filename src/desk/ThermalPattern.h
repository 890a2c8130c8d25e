#pragma once

#include <cstdint>
#include <vector>

// The thermal paste on a desk's processor: 13 x 13 cells stored row by row, each 0
// (empty) or one of the paste tints 1 to 3.
struct ThermalPattern {
    static constexpr int kSide = 13;
    static constexpr int kCellCount = kSide * kSide;

    std::vector<std::uint8_t> cells = std::vector<std::uint8_t>(kCellCount, 0);

    bool operator==(const ThermalPattern&) const = default;
};
