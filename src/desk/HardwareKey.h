#pragma once

#include "desk/Part.h"

#include <QHashFunctions>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <vector>

// One catalogue model, named in the prize book by its id: the part's persisted name, a
// full stop and the option index ("case.0", "gpu.3").
struct HardwareKey {
    Part part = Part::chassis;
    std::int64_t option = 0;

    QString id() const;

    // The catalogue key with this id; nothing for no text or an id outside the catalogue.
    static std::optional<HardwareKey> fromID(const std::optional<QString>& id);

    // Every model, part by part in build order and by ascending option: the draw pool's
    // order and the prize collection's.
    static const std::vector<HardwareKey>& all();
    // The ids of option 0 of every part, which every prize book owns.
    static const std::set<QString>& starterIDs();
    // The ids of all().
    static const std::set<QString>& validIDs();

    bool operator==(const HardwareKey&) const = default;
};

inline std::size_t qHash(const HardwareKey& key, std::size_t seed = 0) noexcept
{
    return qHashMulti(seed, static_cast<int>(key.part), key.option);
}

template <>
struct std::hash<HardwareKey> {
    std::size_t operator()(const HardwareKey& key) const noexcept { return qHash(key); }
};
