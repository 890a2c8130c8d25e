#pragma once

#include "desk/Item.h"
#include "desk/Part.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The fixed, fictional catalogue of part models. A model's position in its list is its
// option index, which desks store and ownership keys name.
namespace Hardware {

struct Enclosure {
    std::int64_t litres;
    std::int64_t graphicsMM;
    std::int64_t towerMM;
    std::int64_t radiatorMM;
    Item item;
    static const std::vector<Enclosure>& catalog();
};

struct Supply {
    std::int64_t watts;
    Item item;
    static const std::vector<Supply>& catalog();
};

struct Mainboard {
    std::int64_t rate;
    std::int64_t m2Generation;
    std::int64_t delivery;
    Item item;
    static const std::vector<Mainboard>& catalog();
};

struct Processor {
    std::int64_t cores;
    std::int64_t cache;
    std::int64_t watts;
    double boost;
    Item item;
    static const std::vector<Processor>& catalog();
};

struct Memory {
    std::int64_t capacity;
    std::int64_t rate;
    std::int64_t cas;
    Item item;
    static const std::vector<Memory>& catalog();
};

struct Drive {
    std::int64_t read;
    std::int64_t write;
    std::int64_t generation;
    QString capacity;
    Item item;
    static const std::vector<Drive>& catalog();
};

struct Graphics {
    std::int64_t vram;
    std::int64_t watts;
    std::int64_t length;
    std::int64_t shaders;
    std::int64_t boost;
    Item item;
    static const std::vector<Graphics>& catalog();
};

struct Cooler {
    std::int64_t height;
    std::int64_t radiator;
    std::int64_t cooling;
    Item item;
    static const std::vector<Cooler>& catalog();
};

// The models' items per part, in catalogue order; the count of a part's models is the
// length of its list.
const std::vector<Item>& items(Part part);

// The detail line of a part's model, or nothing for an index outside its list.
std::optional<QString> detail(Part part, std::int64_t option);

} // namespace Hardware
