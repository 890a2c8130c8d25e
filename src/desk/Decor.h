#pragma once

#include "desk/Item.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <span>
#include <vector>

// The twenty decor slots, ten on the desk top and ten on the wall. The raw value is the
// case name itself: the key in Desk::decor and the stem of the slot's art names.
enum class Decor {
    screen, keys, mouse, mat, pet, mug, plant, speaker, books, timer,
    drapes, sill, garland, shelf, library, ivy, frame, clock, memo, paper,
};

inline constexpr int kDecorCount = 20;
inline constexpr int kVariantsPerSlot = 3;

inline constexpr std::array<Decor, kDecorCount> kAllDecor{
    Decor::screen, Decor::keys,    Decor::mouse,   Decor::mat,   Decor::pet,
    Decor::mug,    Decor::plant,   Decor::speaker, Decor::books, Decor::timer,
    Decor::drapes, Decor::sill,    Decor::garland, Decor::shelf, Decor::library,
    Decor::ivy,    Decor::frame,   Decor::clock,   Decor::memo,  Decor::paper,
};

// The nine early desk-top slots (screen to books): what the placement migration fills.
inline constexpr std::array<Decor, 9> kEarlyDeskTopDecor{
    Decor::screen, Decor::keys, Decor::mouse,   Decor::mat,  Decor::pet,
    Decor::mug,    Decor::plant, Decor::speaker, Decor::books,
};

// The early desk-top slots followed by the timer.
inline constexpr std::array<Decor, 10> kDeskTopDecor{
    Decor::screen, Decor::keys,    Decor::mouse, Decor::mat,  Decor::pet,
    Decor::mug,    Decor::plant,   Decor::speaker, Decor::books, Decor::timer,
};

// Drapes to memo, followed by paper.
inline constexpr std::array<Decor, 10> kWallDecor{
    Decor::drapes, Decor::sill,  Decor::garland, Decor::shelf, Decor::library,
    Decor::ivy,    Decor::frame, Decor::clock,   Decor::memo,  Decor::paper,
};

QString rawValue(Decor slot);
std::optional<Decor> decorFromRaw(QStringView raw);

QString title(Decor slot);

// The slot's three variants; the variant number is the position in the list.
std::vector<Item> items(Decor slot);

bool isWall(Decor slot);
