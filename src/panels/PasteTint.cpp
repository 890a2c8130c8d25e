/*
 * Holds the fixed list of paste tints and finds one by using its id as a position in that list.
 */
#include "panels/PasteTint.h"

#include "desk/Localized.h"
#include "scene/Palette.h"

const std::vector<PasteTint>& PasteTint::all()
{
    static const std::vector<PasteTint> tints{
        {1, localized("은빛"), Palette::silverPasteTop, Palette::silverPasteSide},
        {2, localized("딸기"), Palette::strawberryPasteTop, Palette::strawberryPasteSide},
        {3, localized("민트"), Palette::mintPasteTop, Palette::mintPasteSide},
    };
    return tints;
}

std::optional<PasteTint> PasteTint::of(std::uint8_t id)
{
    const std::vector<PasteTint>& tints = all();
    // Ids start at 1, so the last one equals tints.size(), and 0 never reaches the subtraction
    // below.
    if (id < 1 || id > tints.size())
        return std::nullopt;
    return tints[id - 1u];
}
