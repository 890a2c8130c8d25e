#include "workbench/Workbench.h"

#include "desk/Hardware.h"
#include "desk/RandomSource.h"
#include "workbench/Feedback.h"

#include <algorithm>

// ---- prizes, jumps and paste ----------------------------------------------------------

std::optional<HardwareKey> Workbench::drawPrize(Instant at)
{
    if (m_readError || m_busy)
        return std::nullopt;
    flushCredit(at);
    Shelf drawn = m_shelf;
    PrizeBook book = drawn.prizeBook();
    const auto key = book.drawLockedKey(*m_services.random);
    drawn.inventory = book;
    if (!key)
        return std::nullopt;
    // The draw is kept only once it is safely on disk, so a failed save spends nothing.
    if (m_storage && m_storage->save(drawn)) {
        setWriteError(true);
        return std::nullopt;
    }
    store(m_shelf, drawn, &Workbench::shelfChanged);
    m_feedback->play(Cue::bead, 1);
    return key;
}

void Workbench::findPrize(Part part, int option)
{
    if (!owns(part, option) || m_busy)
        return;
    const Desk desk = currentDesk();
    if (!desk.installedOption(part) && desk.nextPart() != part)
        return;
    setViewing(false);
    goToPart(part);
    goToCard(option);
}

void Workbench::useCompared(Part part, int option)
{
    if (m_panel != Panel::compare || m_part != part || m_busy || m_tab != WorkTab::build || option < 0
        || option >= static_cast<int>(Hardware::items(part).size()))
        return;
    if (owns(part, option))
        goToCard(option);
    else
        setPanel(Panel::prizes);
}

void Workbench::applyPaste(const ThermalPattern& pattern)
{
    if (m_part != Part::fan || m_panel != Panel::paste || !m_selection || !owns(Part::fan, *m_selection)
        || m_tab != WorkTab::build || m_busy)
        return;
    if (pattern.cells.size() != static_cast<std::size_t>(ThermalPattern::kCellCount)
        || std::ranges::any_of(pattern.cells, [](std::uint8_t cell) { return cell > 3; }))
        return;
    // The paste and the cooler go in together: refuse here whatever the primary action
    // would refuse (a card still lifted, a cooler that cannot be installed yet), so the
    // paste is never stored without the cooler following it.
    const Desk desk = currentDesk();
    if (m_lifted || (!desk.installedOption(Part::fan) && desk.nextPart() != Part::fan))
        return;
    commitPastePattern(pattern);
    closePanel();
    performPrimaryAction();
}
