#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// The eight PC parts in build order; a part's position is its index in Desk::components.
enum class Part { chassis, power, board, cpu, memory, ssd, gpu, fan };

inline constexpr std::array<Part, 8> kAllParts{Part::chassis, Part::power, Part::board, Part::cpu,
                                               Part::memory,  Part::ssd,   Part::gpu,   Part::fan};

constexpr int buildPosition(Part part) { return static_cast<int>(part); }

// The persisted name: "case", "power", "board", "cpu", "memory", "ssd", "gpu", "fan".
QString rawValue(Part part);
std::optional<Part> partFromRaw(QStringView raw);

QString title(Part part);
QString hint(Part part);

// The art name of a model: the raw value followed by the option index ("case0", "cpu2").
QString artName(Part part, int option);
