#include "desk/Desk.h"

#include "desk/Characters.h"
#include "desk/Hardware.h"

#include <algorithm>

namespace {

bool isValidVariant(std::int64_t variant, Decor slot)
{
    return variant >= 0 && variant < static_cast<std::int64_t>(items(slot).size());
}

bool holdsValidVariant(const Desk& desk, Decor slot)
{
    const auto variant = desk.choice(slot);
    return variant && isValidVariant(*variant, slot);
}

// Keeps the installed models up to the first one the catalogue does not have; whatever
// follows it no longer sits on a complete prefix of the build order.
void repairComponents(Desk& desk)
{
    std::size_t kept = 0;
    const std::size_t limit = std::min(desk.components.size(), kAllParts.size());
    while (kept < limit) {
        const auto models = static_cast<std::int64_t>(Hardware::items(kAllParts[kept]).size());
        const std::int64_t option = desk.components[kept];
        if (option < 0 || option >= models)
            break;
        ++kept;
    }
    desk.components.resize(kept);
}

// Desks from before the current placement rules had some slots that were always drawn;
// they are filled in so that those desks keep looking as they did.
void migratePlacement(Desk& desk)
{
    if (desk.placementVersion && *desk.placementVersion >= Desk::kPlacementVersion)
        return;
    const bool inUse = !desk.components.empty()
        || std::ranges::any_of(kDeskTopDecor, [&](Decor slot) { return holdsValidVariant(desk, slot); });
    if (inUse) {
        // Only the first placement rules drew the early desk-top slots without asking.
        const bool fillsDeskTop = !desk.placementVersion || *desk.placementVersion == 1;
        if (fillsDeskTop) {
            const std::int64_t keyboard = holdsValidVariant(desk, Decor::keys) ? *desk.choice(Decor::keys) : 0;
            for (Decor slot : kEarlyDeskTopDecor) {
                if (holdsValidVariant(desk, slot))
                    continue;
                const bool matchesKeyboard = slot == Decor::mouse || slot == Decor::mat;
                desk.setChoice(matchesKeyboard ? keyboard : 0, slot);
            }
        }
        for (Decor slot : kWallDecor) {
            if (!desk.decor.contains(rawValue(slot)))
                desk.setChoice(0, slot);
        }
    }
    desk.placementVersion = Desk::kPlacementVersion;
}

// Only the twenty slots are checked; keys that name no slot are left for whoever wrote them.
void dropInvalidVariants(Desk& desk)
{
    for (Decor slot : kAllDecor) {
        const auto variant = desk.choice(slot);
        if (variant && !isValidVariant(*variant, slot))
            desk.setChoice(std::nullopt, slot);
    }
}

void repairPaste(Desk& desk)
{
    if (!desk.installedOption(Part::fan)) {
        desk.paste.reset();
        return;
    }
    if (!desk.paste)
        return;
    const auto& cells = desk.paste->cells;
    const bool usable = cells.size() == static_cast<std::size_t>(ThermalPattern::kCellCount)
        && std::ranges::all_of(cells, [](std::uint8_t cell) { return cell <= 3; });
    if (!usable)
        desk.paste.reset();
}

void repairDisplayChoice(Desk& desk)
{
    if (!desk.displayChoice)
        return;
    // Whether the scene is unlocked is the monitor's business, not the repair's.
    if (*desk.displayChoice != QLatin1StringView("off") && !monitorSceneFromRaw(*desk.displayChoice))
        desk.displayChoice.reset();
}

} // namespace

void Desk::normalize()
{
    repairComponents(*this);
    migratePlacement(*this);
    dropInvalidVariants(*this);
    if (nextPart())
        powered = false;
    repairPaste(*this);
    repairDisplayChoice(*this);
    if (focus)
        focus->normalize();
    if (note)
        note = firstCharacters(*note, kNoteLimit);
    name = normalizedName(name);
}
