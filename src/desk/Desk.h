#pragma once

#include "desk/Decor.h"
#include "desk/FocusSession.h"
#include "desk/MonitorScene.h"
#include "desk/Mood.h"
#include "desk/Part.h"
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

    // ---- operations (DeskOperations.cpp) ----
    // The variant placed in a slot, or nothing when the slot is empty.
    std::optional<std::int64_t> choice(Decor slot) const;
    // Places a variant in a slot, or empties the slot for no variant.
    void setChoice(std::optional<std::int64_t> variant, Decor slot);
    // The next part to install, or nothing when all eight are in.
    std::optional<Part> nextPart() const;
    // The model installed for a part, or nothing when the part is not installed.
    std::optional<std::int64_t> installedOption(Part part) const;
    // Installs the next part or swaps an installed part's model; false when refused.
    bool install(Part part, std::int64_t option);
    // A timer or a clock is placed: something on the desk shows the focus timer, which may
    // run only then.
    bool hasTimerObject() const;
    std::vector<Decor> placedDeskTopDecor() const;
    std::vector<Decor> placedWallDecor() const;
    // Trimmed, at most 14 user-perceived characters, "나의 책상" when empty.
    static QString normalizedName(const QString& proposed);

    // ---- focus timer (FocusSession.cpp) ----
    // The stored timer, or the default timer when none is stored.
    FocusSession focusSession() const;
    // Stores a timer; the default timer is stored as none.
    void setFocus(const FocusSession& session);

    // ---- monitor (MonitorScene.cpp) ----
    // The scenes this desk may show, in scene order.
    std::vector<MonitorScene> availableScenes() const;
    // Stores a scene, or "off" for no scene; false when nothing was stored.
    bool chooseScreen(std::optional<MonitorScene> scene);
    // The scene the monitor shows, or nothing for a dark monitor.
    std::optional<MonitorScene> currentScene() const;
    // The scene the monitor really shows: nothing without a monitor or while the PC is off
    // or switched off, and the meadow for a chosen scene the build no longer unlocks.
    std::optional<MonitorScene> shownScene() const;

    // ---- repair (DeskRepair.cpp) ----
    void normalize();

    bool operator==(const Desk&) const = default;
};
