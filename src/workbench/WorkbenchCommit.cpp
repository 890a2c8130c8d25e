/*
 * Applies changes to the shelf and handles what follows from them: signalling, pausing a focus
 * phase that lost its timer, saving and updating the notices. The specific methods wrap their edit
 * in commitDeskChange() or hand it straight to commit(), so these follow-up steps live in one
 * place. An edit works on a copy of the current desk, which updateCurrent() then writes back.
 */
#include "workbench/Workbench.h"

#include "desk/Characters.h"
#include "desk/Clock.h"
#include "workbench/FocusNotices.h"

// ---- commit pipeline ------------------------------------------------------------------

void Workbench::commit(const Change& change)
{
    // A full copy of the state before the change; the comparisons below decide from it which
    // follow-up steps run.
    const Shelf old = m_shelf;
    change(m_shelf);
    emit shelfChanged();

    // A running phase cannot go on once its desk has no timer or clock left to show it.
    if (old.currentID == m_shelf.currentID && old.current().hasTimerObject() && !m_shelf.current().hasTimerObject()) {
        // The condition requires the same current desk before and after, as a switch would
        // otherwise compare the timers of two different desks.
        Desk desk = m_shelf.current();
        FocusSession session = desk.focusSession();
        if (session.isRunning()) {
            session.pause(m_services.clock->now());
            desk.setFocus(session);
            // Written straight to m_shelf rather than through another commit(), so the pause is
            // saved together with the change that caused it.
            m_shelf.updateCurrent(desk);
            emit shelfChanged();
        }
    }

    // A change without effect has been signalled by now, but it is not saved and does not reach
    // the notices.
    if (m_shelf == old)
        return;
    if (old.currentID != m_shelf.currentID)
        resetInteraction();
    // A true result from save() means that writing failed.
    if (m_storage && m_storage->save(m_shelf))
        setWriteError(true);
    // A different currentID alone does not reach this call; the desks themselves must differ.
    if (old.desks != m_shelf.desks)
        m_notices->sync(old, m_shelf);
}

void Workbench::save()
{
    if (m_storage && m_storage->save(m_shelf))
        setWriteError(true);
}

void Workbench::commitDeskChange(const std::function<void(Desk&)>& change)
{
    // commit() runs the lambda before it returns, so change can be captured by reference.
    commit([&change](Shelf& shelf) {
        Desk desk = shelf.current();
        change(desk);
        shelf.updateCurrent(desk);
    });
}

void Workbench::commitForegroundCredit(double seconds)
{
    commit([seconds](Shelf& shelf) { shelf.credit(seconds); });
}

void Workbench::toggleFocusTimer()
{
    const Date now = m_services.clock->now();
    commitDeskChange([now](Desk& desk) {
        FocusSession session = desk.focusSession();
        session.toggle(now);
        desk.setFocus(session);
    });
}

void Workbench::resetFocusTimer()
{
    commitDeskChange([](Desk& desk) {
        FocusSession session = desk.focusSession();
        // Clearing both end and held drops the running and the paused state, while the other
        // session fields stay as they are.
        session.end.reset();
        session.held.reset();
        desk.setFocus(session);
    });
}

void Workbench::commitTimerChange(const std::function<void(FocusSession&)>& change)
{
    commitDeskChange([&change](Desk& desk) {
        FocusSession session = desk.focusSession();
        change(session);
        desk.setFocus(session);
    });
}

void Workbench::commitNote(const QString& text)
{
    commitDeskChange([&text](Desk& desk) {
        // Empty text removes the note instead of storing an empty one; longer text is cut to
        // kNoteLimit characters.
        if (text.isEmpty())
            desk.note.reset();
        else
            desk.note = firstCharacters(text, kNoteLimit);
    });
}

void Workbench::commitDisplayChoice(std::optional<MonitorScene> scene)
{
    commitDeskChange([scene](Desk& desk) { desk.chooseScreen(scene); });
}

void Workbench::commitDecorPlacement(Decor slot, int choice)
{
    commitDeskChange([slot, choice](Desk& desk) {
        if (choice >= 0 && choice < static_cast<int>(items(slot).size()))
            desk.setChoice(choice, slot);
    });
}

void Workbench::commitInstall(Part part, int option)
{
    commitDeskChange([part, option](Desk& desk) { desk.install(part, option); });
}

void Workbench::commitPowerOn()
{
    commitDeskChange([](Desk& desk) {
        // Repeats the test from powerOn(), so an incomplete desk is not marked as powered whoever
        // calls this.
        if (!desk.nextPart() && !desk.powered)
            desk.powered = true;
    });
}

void Workbench::commitDecorRemoval(Decor slot)
{
    commitDeskChange([slot](Desk& desk) { desk.setChoice(std::nullopt, slot); });
}

void Workbench::addTimerDecor()
{
    // The mini desk's place-timer button: the first timer variant, replacing any other.
    commit([](Shelf& shelf) {
        Desk desk = shelf.current();
        if (!items(Decor::timer).empty())
            desk.setChoice(0, Decor::timer);
        shelf.updateCurrent(desk);
    });
}

void Workbench::cycleMood()
{
    // Steps through the raw values 0, 1, 2 and back: from 2, (2 + 1) % 3 gives 0.
    commitDeskChange([](Desk& desk) { desk.mood = static_cast<Mood>((rawValue(desk.mood) + 1) % 3); });
}

void Workbench::commitPastePattern(const ThermalPattern& pattern)
{
    commitDeskChange([&pattern](Desk& desk) {
        // A pattern whose cells are all 0 counts as unpainted and is stored as no paste at all.
        const bool painted = std::ranges::any_of(pattern.cells, [](std::uint8_t cell) { return cell != 0; });
        if (painted)
            desk.paste = pattern;
        else
            desk.paste.reset();
    });
}
