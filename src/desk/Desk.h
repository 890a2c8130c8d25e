#pragma once

#include "desk/Decor.h"
#include "desk/FocusSession.h"
#include "desk/Mood.h"
#include "desk/ThermalPattern.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// One desk: its PC build, decor, monitor choice, timer and note.
struct Desk {
    QUuid id;
    QString name;
    Mood mood = Mood::day;
    // Installed parts in build order: element i is the model of the part at position i.
    std::vector<std::int64_t> components;
    // Slot raw name -> variant; a slot without a key is empty.
    std::map<QString, std::int64_t> decor;
    std::optional<std::int64_t> placementVersion;
    bool powered = false;
    std::optional<ThermalPattern> paste;
    // Absent (automatic), "off", or a monitor scene's raw value.
    std::optional<QString> displayChoice;
    std::optional<FocusSession> focus;
    std::optional<QString> note;

    // The placement rules every new or repaired desk follows.
    static constexpr std::int64_t kPlacementVersion = 3;

    // The variant each slot takes on the starter desk (slots not listed take 0).
    static int starterVariant(Decor slot);

    // All eight starter parts, powered, every slot filled, at night.
    static Desk starter();

    bool operator==(const Desk&) const = default;
};
