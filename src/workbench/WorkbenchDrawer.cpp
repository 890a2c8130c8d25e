/*
 * Works out what the drawer shows, from its cards and visible page to the button's title and
 * symbol, and handles picking cards, slots, parts and tabs. Picking changes just the interaction
 * state in m_selection or m_decorChoice; the desk follows when performPrimaryAction() runs.
 * Removing decor is different and commits at once. The handlers that change this state return
 * early while m_busy is set, so an install or power-on in progress keeps its part and tab.
 */
#include "workbench/Workbench.h"

#include "desk/Hardware.h"
#include "desk/Localized.h"
#include "workbench/Feedback.h"

#include <algorithm>

namespace {

// Gives the verb that fits how a piece is put up, such as hanging or pasting; actionTitle() joins
// it to the slot's title while the slot is empty.
QString slotVerb(Decor slot)
{
    switch (slot) {
    case Decor::drapes:
    case Decor::garland:
    case Decor::ivy:
    case Decor::frame:
    case Decor::clock: return localized("걸기");
    case Decor::shelf:
    case Decor::memo: return localized("달기");
    case Decor::paper: return localized("바르기");
    default: return localized("놓기");
    }
}

std::optional<int> toInt(std::optional<std::int64_t> value)
{
    if (!value)
        return std::nullopt;
    // Clamped before narrowing so that a large stored value cannot wrap into a valid index:
    // 4294967296 becomes 1048576 rather than 0, and any negative value becomes -1.
    return static_cast<int>(std::clamp<std::int64_t>(*value, -1, 1 << 20));
}

} // namespace

// ---- drawer and cards -----------------------------------------------------------------

bool Workbench::owns(Part part, std::int64_t option) const
{
    const QString id = HardwareKey{part, option}.id();
    // With an inventory, its owned set alone decides; without one, just the starter hardware
    // counts as owned.
    if (m_shelf.inventory)
        return m_shelf.inventory->owned.contains(id);
    return HardwareKey::starterIDs().contains(id);
}

std::vector<Item> Workbench::cards() const
{
    // With no slot or part open the list is empty, which performPrimaryAction() and the button
    // texts treat as needing no choice.
    if (m_tab != WorkTab::build)
        return m_decor ? items(*m_decor) : std::vector<Item>{};
    return m_part ? Hardware::items(*m_part) : std::vector<Item>{};
}

std::pair<int, int> Workbench::visibleCardRange() const
{
    const int count = static_cast<int>(cards().size());
    // Pages exist on the build tab alone; other tabs start at 0. The end is exclusive, so with 4
    // cards per page, 6 cards on page 1 give {4, 6}, and a page past the end gives an empty range.
    const int start = m_tab == WorkTab::build ? std::min(count, m_partPage * kCardsPerPage) : 0;
    return {start, std::min(count, start + kCardsPerPage)};
}

std::optional<int> Workbench::currentChoice() const
{
    return m_tab == WorkTab::build ? m_selection : m_decorChoice;
}

QString Workbench::cardImageName(int index) const
{
    if (!m_decor)
        return m_part ? artName(*m_part, index) : QString();
    // The mood is part of the name, so a mood change during a drag makes the name check in
    // endLift() fail.
    return rawValue(*m_decor) + QString::number(rawValue(currentDesk().mood)) + QString::number(index);
}

bool Workbench::isInspectingCase() const
{
    return m_tab == WorkTab::build && m_closeUp && !m_viewing && currentDesk().installedOption(Part::chassis);
}

QString Workbench::actionTitle() const
{
    // m_part keeps its value until finishInstall(), which is how an install in progress is told
    // from a power-on.
    if (m_busy)
        return m_part ? localized("장착 완료") : localized("전원이 켜졌어요");
    // The same condition makes performPrimaryAction() return, so the hint appears when a press
    // would do nothing.
    if (!currentChoice() && !cards().empty())
        return localized("카드를 고르거나 위로 끌어 보세요");
    const Desk desk = currentDesk();
    if (m_tab != WorkTab::build) {
        if (!m_decor)
            return localized("꾸미기 완료");
        const auto placed = desk.choice(*m_decor);
        if (!placed)
            return localized("%1$@ %2$@", title(*m_decor), slotVerb(*m_decor));
        if (m_decorChoice && *m_decorChoice == *placed)
            return localized("그대로 두기");
        return localized("%1$@ 바꾸기", title(*m_decor));
    }
    if (!m_part)
        return desk.powered ? localized("책상 감상하기") : localized("전원 켜기");
    const auto installed = desk.installedOption(*m_part);
    if (!installed)
        return *m_part == Part::chassis ? localized("케이스 놓기") : localized("%1$@ 장착하기", title(*m_part));
    // Matches install(), which leaves the desk unchanged when the selected option is already in
    // place.
    if (m_selection && *m_selection == *installed)
        return localized("그대로 두기");
    return localized("부품 교체하기");
}

QString Workbench::actionSymbol() const
{
    // The busy and finished-decorating cases come first, so the symbol agrees with the text from
    // actionTitle().
    if (m_busy)
        return QStringLiteral("checkmark");
    if (m_tab != WorkTab::build && !m_decor)
        return QStringLiteral("checkmark");
    if (!currentChoice() && !cards().empty())
        return QStringLiteral("hand.draw.fill");
    if (m_tab == WorkTab::build && !m_part)
        return currentDesk().powered ? QStringLiteral("arrow.up.left.and.arrow.down.right") : QStringLiteral("power");
    return QStringLiteral("hand.tap.fill");
}

void Workbench::chooseCard(int index)
{
    // On the build tab a valid index also proves that m_part is set, because cards() is empty
    // without it; the dereference below relies on this.
    if (m_busy || m_lifted || index < 0 || index >= static_cast<int>(cards().size()))
        return;
    m_feedback->play(Cue::select, 1);
    if (m_tab != WorkTab::build) {
        setDecorChoice(index);
        return;
    }
    // A card that is not owned opens the prizes panel and leaves the selection as it was.
    if (!owns(*m_part, index)) {
        setPanel(Panel::prizes);
        return;
    }
    setSelection(index);
    if (*m_part != Part::chassis)
        setCloseUp(true);
}

void Workbench::switchTab(WorkTab tab)
{
    if (m_busy)
        return;
    m_feedback->play(Cue::select, 1);
    setLifted(std::nullopt);
    setTab(tab);
    // A slot belongs to one kind of tab, so none stays open across a switch.
    setDecor(std::nullopt);
    setDecorChoice(std::nullopt);
}

void Workbench::showNextCardPage()
{
    if (!m_part || m_tab != WorkTab::build || m_busy)
        return;
    const int count = static_cast<int>(Hardware::items(*m_part).size());
    if (count <= kCardsPerPage)
        return;
    setLifted(std::nullopt);
    // Rounds up: 7 cards at 4 per page give (7 + 3) / 4 = 2 pages, and the step after page 1 wraps
    // to 0.
    const int pages = std::max(1, (count + kCardsPerPage - 1) / kCardsPerPage);
    setPartPage((m_partPage + 1) % pages);
    const auto installed = toInt(currentDesk().installedOption(*m_part));
    const auto [first, last] = visibleCardRange();
    // The range is read after the page has turned. An installed option on another page is not
    // selected, so the button cannot act on a card out of view.
    setSelection(installed && *installed >= first && *installed < last ? installed : std::nullopt);
    m_feedback->play(Cue::bead, 1);
}

void Workbench::chooseDecorSlot(std::optional<Decor> slot)
{
    if (m_tab == WorkTab::build || m_busy)
        return;
    // The wall tab takes wall slots and the other decor tab takes the rest; an empty slot passes
    // and closes the open one.
    if (slot && isWall(*slot) != (m_tab == WorkTab::wall))
        return;
    m_feedback->play(Cue::select, 1);
    setLifted(std::nullopt);
    setDecor(slot);
    setDecorChoice(slot ? toInt(currentDesk().choice(*slot)) : std::nullopt);
}

void Workbench::removeDecor()
{
    if (m_busy || !m_decor || !currentDesk().choice(*m_decor).has_value())
        return;
    const Decor slot = *m_decor;
    setLifted(std::nullopt);
    setReaction(std::nullopt);
    commitDecorRemoval(slot);
    m_feedback->play(Cue::bead, 0.83f);
    setDecor(std::nullopt);
    setDecorChoice(std::nullopt);
}

void Workbench::clearWallDecor()
{
    if (m_tab != WorkTab::wall || m_busy || currentDesk().placedWallDecor().empty())
        return;
    setLifted(std::nullopt);
    setDecor(std::nullopt);
    setDecorChoice(std::nullopt);
    setReaction(std::nullopt);
    // One change erases all the wall slots, so the shelf is saved once rather than once per slot.
    commitDeskChange([](Desk& desk) {
        for (Decor slot : kWallDecor)
            desk.decor.erase(rawValue(slot));
    });
    m_feedback->play(Cue::bead, 0.8f);
}

void Workbench::goToPart(std::optional<Part> part)
{
    if (m_busy)
        return;
    const Desk desk = currentDesk();
    const std::optional<Part> target = part ? part : desk.nextPart();
    if (target) {
        // A part can be opened if it is the next one due or already installed; skipping ahead is
        // refused.
        if (desk.nextPart() != target && !desk.installedOption(*target))
            return;
    } else if (desk.nextPart()) {
        return;
    }
    switchTab(WorkTab::build);
    setPart(target);
    const std::optional<int> selection = target ? toInt(desk.installedOption(*target)) : std::nullopt;
    setSelection(selection);
    // Opens the page that holds the installed option: option 5 at 4 per page lies on page 1.
    setPartPage(selection ? *selection / kCardsPerPage : 0);
    // With no part left to open, the close-up stays until the desk is powered.
    setCloseUp(target ? *target != Part::chassis : !desk.powered);
    closePanel();
}
