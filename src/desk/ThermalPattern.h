#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// The thermal paste on a desk's processor: 13 x 13 cells stored row by row, each 0
// (empty) or one of the paste tints 1 to 3.
struct ThermalPattern {
    static constexpr int kSide = 13;
    static constexpr int kCellCount = kSide * kSide;

    std::vector<std::uint8_t> cells = std::vector<std::uint8_t>(kCellCount, 0);

    // Paints the straight run of cells from one cell index to another, both included, in
    // a tint 1 to 3; without a start only the end cell is painted. A tint or an index out
    // of range paints nothing.
    void paint(std::optional<int> from, int to, std::uint8_t tint);

    bool operator==(const ThermalPattern&) const = default;
};
