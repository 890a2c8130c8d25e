/*
 * Converts the room's light to and from its stored integer, refusing numbers outside the enum.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <array>

// The room's light; persisted as the bare integers 0, 1, 2.
enum class Mood { day = 0, sunset = 1, night = 2 };

inline constexpr std::array<Mood, 3> kAllMoods{Mood::day, Mood::sunset, Mood::night};

constexpr int rawValue(Mood mood) { return static_cast<int>(mood); }

constexpr std::optional<Mood> moodFromRaw(std::int64_t raw)
{
    // The bounds repeat the enum's range, so a fourth mood would be refused until 2 is raised.
    if (raw < 0 || raw > 2)
        return std::nullopt;
    return static_cast<Mood>(raw);
}
