#pragma once

#include "shell/MiniSize.h"

#include <QPointF>

#include <cstdint>
#include <optional>

// Where the mini desk sits: a screen, and an anchor in the free space of that screen's
// visible area (0 is the left or bottom edge, 1 the right or top edge).
struct MiniLayout {
    std::optional<std::uint32_t> displayID;
    QPointF anchor{1, 0};
    MiniSize size = MiniSize::medium;

    bool operator==(const MiniLayout&) const = default;
};
