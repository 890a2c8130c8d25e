#pragma once

#include <QString>

#include <array>
#include <optional>

// The mini desk's three widths, in points; the raw value is what "miniLayout" stores.
enum class MiniSize { small = 200, medium = 260, large = 340 };

inline constexpr std::array<MiniSize, 3> kAllMiniSizes{MiniSize::small, MiniSize::medium, MiniSize::large};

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

// The size's name in the menus and the settings ("작게", "보통", "크게").
QString title(MiniSize size);
