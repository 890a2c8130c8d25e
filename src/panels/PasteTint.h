#pragma once

#include <QColor>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// One colour of thermal paste: its id in a pattern's cells (1 to 3), its name, and the
// colours of a bead's face and of its side.
struct PasteTint {
    std::uint8_t id;
    QString name;
    QColor top;
    QColor side;

    // Silver, strawberry and mint, in id order.
    static const std::vector<PasteTint>& all();
    // The tint of a cell value, none for an empty cell or a value out of range.
    static std::optional<PasteTint> of(std::uint8_t id);
};
