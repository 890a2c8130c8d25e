#include "panels/PasteTint.h"

#include "desk/Localized.h"

const std::vector<PasteTint>& PasteTint::all()
{
    static const std::vector<PasteTint> tints{
        {1, localized("은빛"), QColor(211, 214, 255), QColor(130, 126, 183)},
        {2, localized("딸기"), QColor(255, 175, 188), QColor(213, 88, 114)},
        {3, localized("민트"), QColor(141, 227, 211), QColor(37, 139, 133)},
    };
    return tints;
}

std::optional<PasteTint> PasteTint::of(std::uint8_t id)
{
    const std::vector<PasteTint>& tints = all();
    if (id < 1 || id > tints.size())
        return std::nullopt;
    return tints[id - 1u];
}
