/*
 * Reads and changes a desk's decor and parts, and cleans up proposed names. Parts form a gapless
 * prefix of the build order, which install() preserves by only appending the next part or
 * replacing one already there. Decor is looked up by raw slot name, and a missing key means an
 * empty slot.
 */
#include "desk/Desk.h"

#include "desk/Characters.h"
#include "desk/Hardware.h"
#include "desk/Localized.h"

namespace {

template <std::size_t N>
std::vector<Decor> placedAmong(const std::array<Decor, N>& list, const std::map<QString, std::int64_t>& decor)
{
    std::vector<Decor> placed;
    for (Decor slot : list) {
        // Tests only that the key exists, and keeps the order of the given list rather than the
        // map's alphabetical one.
        if (decor.contains(rawValue(slot)))
            placed.push_back(slot);
    }
    return placed;
}

} // namespace

std::optional<std::int64_t> Desk::choice(Decor slot) const
{
    const auto it = decor.find(rawValue(slot));
    if (it == decor.end())
        return std::nullopt;
    return it->second;
}

void Desk::setChoice(std::optional<std::int64_t> variant, Decor slot)
{
    // The variant is stored unchecked; a number the slot does not have stays until normalize()
    // drops it.
    if (variant)
        decor[rawValue(slot)] = *variant;
    else
        decor.erase(rawValue(slot));
}

std::optional<Part> Desk::nextPart() const
{
    if (components.size() >= kAllParts.size())
        return std::nullopt;
    // With three parts in, positions 0 to 2 are taken and the entry at index 3 comes next.
    return kAllParts[components.size()];
}

std::optional<std::int64_t> Desk::installedOption(Part part) const
{
    const auto position = static_cast<std::size_t>(buildPosition(part));
    if (position >= components.size())
        return std::nullopt;
    return components[position];
}

bool Desk::install(Part part, std::int64_t option)
{
    const auto models = static_cast<std::int64_t>(Hardware::items(part).size());
    if (option < 0 || option >= models)
        return false;
    const auto position = static_cast<std::size_t>(buildPosition(part));
    // A part never goes in before the parts ahead of it in build order.
    if (position > components.size())
        return false;
    // With three parts in, position 3 is appended and position 1 overwritten, while position 5 was
    // refused above.
    if (position == components.size())
        components.push_back(option);
    else
        components[position] = option;
    return true;
}

bool Desk::hasTimerObject() const
{
    return decor.contains(rawValue(Decor::timer)) || decor.contains(rawValue(Decor::clock));
}

std::vector<Decor> Desk::placedDeskTopDecor() const { return placedAmong(kDeskTopDecor, decor); }

std::vector<Decor> Desk::placedWallDecor() const { return placedAmong(kWallDecor, decor); }

QString Desk::normalizedName(const QString& proposed)
{
    // QString::trimmed() strips exactly the Unicode white-space and newline characters
    // (Zs, Zl, Zp, U+0009 to U+000D and U+0085).
    const QString trimmed = proposed.trimmed();
    // Tested after trimming, so a name of blanks alone also gets the default.
    if (trimmed.isEmpty())
        return localized("나의 책상");
    // Not trimmed again: a cut may end in a blank.
    return firstCharacters(trimmed, kDeskNameLimit);
}
