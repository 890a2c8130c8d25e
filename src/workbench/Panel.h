#pragma once

#include <cstdint>
#include <optional>

// The studio's panels; the raw value is the panel's identity in the sheet.
enum class Panel {
    settings = 0,
    collection = 1,
    steps = 2,
    widget = 3,
    share = 4,
    paste = 5,
    compare = 6,
    report = 7,
    prizes = 8,
    display = 9,
    focus = 10,
    memo = 11,
    privacy = 12,
};

constexpr int rawValue(Panel panel) { return static_cast<int>(panel); }

constexpr std::optional<Panel> panelFromRaw(std::int64_t raw)
{
    if (raw < 0 || raw > 12)
        return std::nullopt;
    return static_cast<Panel>(raw);
}
