/*
 * Feeds arbitrary bytes to the shelf decoder and aborts the process as soon as a property of the
 * result fails to hold. Refused input ends the run early. A decoded shelf makes an encode and
 * decode round trip, then a copy is normalized, checked, normalized twice more, saved and loaded,
 * and finally used to try a removal. The checks descend from shelf to desk to name and focus
 * session; since a failure never returns, later checks can build on earlier ones.
 */
#include "desk/Characters.h"
#include "desk/Hardware.h"
#include "desk/HardwareKey.h"
#include "desk/ShelfJson.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>

// Whatever the bytes, decoding gives a shelf or a clear refusal; a decoded shelf encodes
// and decodes again to the same shelf. The repair turns every decoded shelf into one that
// keeps all of its promises, a second repair changes nothing but the one thing the rules
// themselves change (a name cut right after a blank loses that blank), and removing a
// desk removes exactly that desk.

namespace {

[[noreturn]] void fault(const char* what, int line)
{
    std::fprintf(stderr, "ShelfFuzz: broken promise at line %d: %s\n", line, what);
    std::abort();
}

// A macro, so that the message carries the text of the condition and the line of the check itself.
// The do-while makes it a single statement that can stand unbraced under an if.
#define EXPECT_PROMISE(condition)                                                                  \
    do {                                                                                           \
        if (!(condition))                                                                          \
            fault(#condition, __LINE__);                                                           \
    } while (false)

bool validVariant(std::int64_t variant) { return variant >= 0 && variant < kVariantsPerSlot; }

// Components are positional: entry i is an option index into the items of kAllParts[i]. A shorter
// list passes, an empty one too.
bool validComponents(const Desk& desk)
{
    // Has to come first, because the loop indexes kAllParts with the same position.
    if (desk.components.size() > kAllParts.size())
        return false;
    for (std::size_t position = 0; position < desk.components.size(); ++position) {
        const std::int64_t option = desk.components[position];
        if (option < 0 || option >= static_cast<std::int64_t>(Hardware::items(kAllParts[position]).size()))
            return false;
    }
    return true;
}

void checkFocus(const FocusSession& focus)
{
    EXPECT_PROMISE(focus.workMinutes >= FocusSession::kMinMinutes && focus.workMinutes <= FocusSession::kMaxWorkMinutes);
    EXPECT_PROMISE(focus.restMinutes >= FocusSession::kMinMinutes && focus.restMinutes <= FocusSession::kMaxRestMinutes);
    EXPECT_PROMISE(focus.longMinutes >= FocusSession::kMinMinutes && focus.longMinutes <= FocusSession::kMaxRestMinutes);
    EXPECT_PROMISE(focus.completed >= 0 && focus.completed <= FocusSession::kMaxCompleted);
    // A session may have an end or held seconds or neither, but not both.
    EXPECT_PROMISE(!(focus.end && focus.held));
    // The upper bound is the length of the phase the current mode selects.
    if (focus.held)
        EXPECT_PROMISE(*focus.held >= 0 && *focus.held <= focus.phaseSeconds(focus.mode));
}

void checkName(const QString& name)
{
    EXPECT_PROMISE(!name.isEmpty());
    // Only the front is tested, because cutting a name to the limit can leave a blank at its end.
    EXPECT_PROMISE(!name.front().isSpace());
    EXPECT_PROMISE(characterCount(name) <= kDeskNameLimit);
}

void checkDesk(const Desk& desk)
{
    EXPECT_PROMISE(validComponents(desk));
    for (Decor slot : kAllDecor) {
        if (const auto variant = desk.choice(slot))
            EXPECT_PROMISE(validVariant(*variant));
    }
    EXPECT_PROMISE(desk.placementVersion && *desk.placementVersion >= Desk::kPlacementVersion);
    // Power needs an entry for each part, but a complete desk may be switched off.
    EXPECT_PROMISE(!desk.powered || desk.components.size() == kAllParts.size());
    // Paste requires an installed fan, a full grid and cell values from 0 to 3.
    if (desk.paste) {
        EXPECT_PROMISE(desk.installedOption(Part::fan).has_value());
        EXPECT_PROMISE(desk.paste->cells.size() == static_cast<std::size_t>(ThermalPattern::kCellCount));
        EXPECT_PROMISE(std::ranges::all_of(desk.paste->cells, [](std::uint8_t cell) { return cell <= 3; }));
    }
    if (desk.displayChoice)
        EXPECT_PROMISE(*desk.displayChoice == QLatin1StringView("off") || monitorSceneFromRaw(*desk.displayChoice));
    if (desk.focus)
        checkFocus(*desk.focus);
    if (desk.note)
        EXPECT_PROMISE(characterCount(*desk.note) <= kNoteLimit);
    checkName(desk.name);
}

void checkShelf(const Shelf& shelf)
{
    EXPECT_PROMISE(!shelf.desks.empty());
    std::set<QUuid> ids;
    for (const Desk& desk : shelf.desks) {
        // insert() returns false in second for an id already in the set, so a duplicate fails
        // here; the filled set then serves the currentID check.
        EXPECT_PROMISE(ids.insert(desk.id).second);
        checkDesk(desk);
    }
    EXPECT_PROMISE(ids.contains(shelf.currentID));
    EXPECT_PROMISE(shelf.current().id == shelf.currentID);

    const bool anyPowered = std::ranges::any_of(shelf.desks, &Desk::powered);
    // The equality works both ways: a powered desk requires a pin, and a pin requires a powered
    // desk.
    EXPECT_PROMISE(shelf.pinnedID.has_value() == anyPowered);
    if (shelf.pinnedID)
        EXPECT_PROMISE(shelf.pinnedDesk().has_value());

    EXPECT_PROMISE(shelf.inventory.has_value());
    const PrizeBook& book = *shelf.inventory;
    for (const QString& id : book.owned)
        EXPECT_PROMISE(HardwareKey::validIDs().contains(id));
    for (const QString& id : HardwareKey::starterIDs())
        EXPECT_PROMISE(book.owned.contains(id));
    EXPECT_PROMISE(book.stars >= 0 && book.stars <= PrizeBook::kMaxStars);
    EXPECT_PROMISE(book.fraction >= 0 && book.fraction < 60);
    EXPECT_PROMISE(book.totalTime >= 0);
    EXPECT_PROMISE(!book.latest || book.owned.contains(*book.latest));
    for (const Desk& desk : shelf.desks) {
        std::set<QString> installed;
        PrizeBook::insertInstalledKeys(desk, installed);
        // includes() expects both ranges sorted, and it holds trivially for a desk that adds no
        // keys.
        EXPECT_PROMISE(std::ranges::includes(book.owned, installed));
    }
}

// What a second repair may change: a name whose cut ended in blanks loses them.
Shelf withTrailingBlanksTrimmed(Shelf shelf)
{
    // trimmed() cuts both ends, but checkName() has already ruled out a leading blank, so only the
    // tail can change.
    for (Desk& desk : shelf.desks)
        desk.name = desk.name.trimmed();
    return shelf;
}

void checkRemoval(const Shelf& repaired)
{
    Shelf shelf = repaired;
    // Taking the current desk forces currentID to move to one that remains, which checkShelf()
    // confirms below.
    const QUuid removed = shelf.currentID;
    shelf.remove(removed);
    // The last desk cannot be removed, so the shelf must come back unchanged.
    if (repaired.desks.size() < 2) {
        EXPECT_PROMISE(shelf == repaired);
        return;
    }
    EXPECT_PROMISE(shelf.desks.size() == repaired.desks.size() - 1);
    // Advances only for survivors, which checks their order as well: from A, B, C without B,
    // positions 0 and 1 must hold A and C.
    std::size_t kept = 0;
    for (const Desk& desk : repaired.desks) {
        if (desk.id == removed)
            continue;
        EXPECT_PROMISE(shelf.desks[kept++].id == desk.id);
    }
    checkShelf(shelf);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto decoded = ShelfJson::decode(QByteArrayView(data, static_cast<qsizetype>(size)));
    if (!decoded.shelf)
        return 0;
    const auto bytes = ShelfJson::encode(*decoded.shelf);
    EXPECT_PROMISE(bytes.has_value());
    const auto again = ShelfJson::decode(*bytes);
    EXPECT_PROMISE(again.shelf && *again.shelf == *decoded.shelf);

    Shelf repaired = *decoded.shelf;
    repaired.normalize();
    checkShelf(repaired);

    Shelf twice = repaired;
    twice.normalize();
    EXPECT_PROMISE(twice == withTrailingBlanksTrimmed(repaired));
    // The second pass may still trim a name, the third may change nothing.
    Shelf thrice = twice;
    thrice.normalize();
    EXPECT_PROMISE(thrice == twice);

    // Saves the result of the first repair, so a name that still ends in a blank must survive the
    // round trip too.
    const auto saved = ShelfJson::encode(repaired);
    EXPECT_PROMISE(saved.has_value());
    const auto loaded = ShelfJson::decode(*saved);
    EXPECT_PROMISE(loaded.shelf && *loaded.shelf == repaired);

    checkRemoval(repaired);
    return 0;
}
