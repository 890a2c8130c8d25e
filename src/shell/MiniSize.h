#pragma once

#include <optional>

// The mini desk's three widths, in points.
enum class MiniSize { small = 200, medium = 260, large = 340 };

constexpr int rawValue(MiniSize size) { return static_cast<int>(size); }

constexpr std::optional<MiniSize> miniSizeFromRaw(long long raw)
{
    switch (raw) {
    case 200: return MiniSize::small;
    case 260: return MiniSize::medium;
    case 340: return MiniSize::large;
    default: return std::nullopt;
    }
}
