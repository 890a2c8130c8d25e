#include "desk/ThermalPattern.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr std::uint8_t kFirstTint = 1;
constexpr std::uint8_t kLastTint = 3;

} // namespace

void ThermalPattern::paint(std::optional<int> from, int to, std::uint8_t tint)
{
    const int start = from.value_or(to);
    const auto count = static_cast<long long>(cells.size());
    if (tint < kFirstTint || tint > kLastTint)
        return;
    if (start < 0 || start >= count || to < 0 || to >= count)
        return;

    const int startRow = start / kSide;
    const int startColumn = start % kSide;
    const int rowDelta = to / kSide - startRow;
    const int columnDelta = to % kSide - startColumn;
    const int steps = std::max({std::abs(rowDelta), std::abs(columnDelta), 1});

    for (int i = 0; i <= steps; ++i) {
        // i * delta / steps in one division, so that a true half is exactly 0.5 and
        // std::round sends it away from zero.
        const int row = startRow + static_cast<int>(std::round(static_cast<double>(i * rowDelta) / steps));
        const int column =
            startColumn + static_cast<int>(std::round(static_cast<double>(i * columnDelta) / steps));
        const long long index = static_cast<long long>(row) * kSide + column;
        // Both ends are in range, but on a pattern that is not a full grid (one read from
        // the file before repair) a cell between them can lie past the end of the list.
        if (index >= 0 && index < count)
            cells[static_cast<std::size_t>(index)] = tint;
    }
}
