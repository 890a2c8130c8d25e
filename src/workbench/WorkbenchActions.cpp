/*
 * Carries out the drawer's main button: depending on the tab and the open part or slot, it
 * installs a part, places decor, powers the desk on or starts viewing. install() and powerOn()
 * write the result to the desk first, then schedule the visual steps with later(), and m_busy
 * stays set until finishInstall() or finishPowerOn() runs. endLift() turns a card dropped on the
 * target into a choice and then takes the same route. react() supplies the short-lived reaction
 * that goes with these steps.
 */
#include "workbench/Workbench.h"

#include "desk/Hardware.h"
#include "workbench/Feedback.h"
#include "workbench/Scheduler.h"

namespace {

// Install sequence: the part seats, then the drawer moves on.
constexpr double kSeatingSeconds = 0.024;
// Together with kSeatingSeconds this keeps an install busy for 0.024 + 0.44 = 0.464 s, or 0.024 +
// 0.14 = 0.164 s with reduced motion.
constexpr double kSeatedSeconds = 0.44;
constexpr double kSeatedReducedSeconds = 0.14;
constexpr double kPowerOnSeconds = 0.62;
constexpr Transition kSeatingSettle = Transition::spring(0.31, 0.6);
constexpr Transition kInstallFinish = Transition::easeInOut(0.22);
constexpr Transition kPowerOnFinish = Transition::easeInOut(0.44);

// The placed variant of a slot, 0 when nothing (or nothing valid) is placed.
int placedVariant(const Desk& desk, Decor slot)
{
    const auto choice = desk.choice(slot);
    // react() uses the result to index tables of three entries, so kVariantsPerSlot may not go
    // above 3 unless those tables grow too.
    if (!choice || *choice < 0 || *choice >= kVariantsPerSlot)
        return 0;
    return static_cast<int>(*choice);
}

} // namespace

// ---- primary action, install, power-on, decorating -----------------------------------

void Workbench::performPrimaryAction()
{
    // An empty card list passes without a choice: that is the state with no part or slot open,
    // where the button powers on, starts viewing or leaves decorating.
    if (m_busy || (!currentChoice() && !cards().empty()) || m_lifted)
        return;
    if (m_tab != WorkTab::build) {
        if (!m_decor) {
            switchTab(WorkTab::build);
            setCloseUp(false);
        } else {
            placeDecor();
        }
        return;
    }
    if (m_part && m_selection) {
        install(*m_part, *m_selection);
        return;
    }
    const Desk desk = currentDesk();
    if (!desk.nextPart() && !desk.powered) {
        powerOn();
        return;
    }
    m_feedback->play(Cue::select, 1);
    setViewing(true);
}

void Workbench::endLift(bool onTarget)
{
    if (!m_lifted)
        return;
    // The lift is copied and then cleared, because performPrimaryAction() returns early while
    // m_lifted is set.
    const Lift lift = *m_lifted;
    setLifted(std::nullopt);
    if (!onTarget || m_busy || m_viewing || m_panel)
        return;
    const int option = lift.option;
    // The cards may have changed during the drag, so the option must still be on the visible page,
    // be unlocked and show the picture that was lifted.
    const auto [first, last] = visibleCardRange();
    if (option < 0 || option >= static_cast<int>(cards().size()) || option < first || option >= last
        || isLocked(option) || cardImageName(option) != lift.name)
        return;
    if (m_tab != WorkTab::build)
        setDecorChoice(option);
    else
        setSelection(option);
    performPrimaryAction();
}

void Workbench::install(Part part, int option)
{
    if (!owns(part, option))
        return;
    const Desk desk = currentDesk();
    const auto installed = desk.installedOption(part);
    if (installed && *installed == option) {
        // Nothing to change, so move on to the next missing part. This has to happen before
        // setBusy(true), since goToPart() does nothing while busy.
        goToPart(std::nullopt);
        return;
    }
    // An empty place accepts just the next part in order, while a part already installed can be
    // swapped out of order.
    if (!installed && desk.nextPart() != part)
        return;
    setBusy(true);
    // Committed before the delays start, so the desk already holds the part while the animation
    // plays.
    commitInstall(part, option);
    setSeating(m_reduceMotion ? std::nullopt : std::optional<Part>(part));
    m_feedback->play(snapCue(part), 1);
    react(Reaction::snap(part));

    const auto task = std::make_shared<Task>();
    m_installTask = task;
    // The lambdas outlive this call, so task and part are captured by value; both delays share the
    // one task.
    later(kSeatingSeconds, task, [task, part](Workbench& workbench) {
        workbench.withTransition(workbench.m_reduceMotion ? Transition::none() : kSeatingSettle,
                                 [&] { workbench.setSeating(std::nullopt); });
        const double settle = workbench.m_reduceMotion ? kSeatedReducedSeconds : kSeatedSeconds;
        workbench.later(settle, task, [part](Workbench& again) {
            again.withTransition(kInstallFinish, [&] { again.finishInstall(part); });
        });
    });
}

void Workbench::finishInstall(Part part)
{
    setBusy(false);
    const Desk desk = currentDesk();
    setPart(desk.nextPart());
    setSelection(std::nullopt);
    setPartPage(0);
    // The close-up is left after the case, and also after a swap on a desk that is already
    // powered.
    setCloseUp(part != Part::chassis && !desk.powered);
}

void Workbench::powerOn()
{
    const Desk desk = currentDesk();
    if (desk.nextPart() || desk.powered)
        return;
    m_feedback->play(Cue::boot, 1);
    setBusy(true);
    commitPowerOn();
    react(Reaction::celebrate());
    const auto task = std::make_shared<Task>();
    m_installTask = task;
    later(kPowerOnSeconds, task, [](Workbench& workbench) {
        workbench.withTransition(kPowerOnFinish, [&] { workbench.finishPowerOn(); });
    });
}

void Workbench::finishPowerOn()
{
    setCloseUp(false);
    setBusy(false);
}

void Workbench::placeDecor()
{
    if (!m_decor || !m_decorChoice || *m_decorChoice < 0 || *m_decorChoice >= static_cast<int>(items(*m_decor).size()))
        return;
    const Decor slot = *m_decor;
    const int choice = *m_decorChoice;
    const auto placed = currentDesk().choice(slot);
    if (placed && *placed == choice) {
        m_feedback->play(Cue::select, 1);
    } else {
        commitDecorPlacement(slot, choice);
        // react() is silent for a placement, so the cue is played here.
        m_feedback->play(Cue::snap2, 1.12f);
        react(Reaction::placed(slot));
    }
    setDecor(std::nullopt);
    setDecorChoice(std::nullopt);
}

void Workbench::goToCard(int option)
{
    setPartPage(option / kCardsPerPage);
    chooseCard(option);
    closePanel();
}

// ---- reactions ------------------------------------------------------------------------

void Workbench::react(const Reaction& reaction) { react(reaction, reaction.milliseconds()); }

void Workbench::react(const Reaction& reaction, int milliseconds)
{
    // The timer of the previous reaction would otherwise clear the new one too early.
    if (m_feedbackTask)
        m_feedbackTask->cancel();
    // The counter changes even when the same reaction comes twice in a row, so a repeat can still
    // be noticed.
    ++m_trigger;
    emit triggerChanged();
    setReaction(reaction);

    static constexpr float kKeyboardPitch[] = {1.0f, 0.84f, 1.17f};
    static constexpr float kFriendPitch[] = {1.0f, 1.14f, 1.27f};
    static constexpr Cue kSpeakerTone[] = {Cue::tone0, Cue::tone3, Cue::tone6};
    const Desk desk = currentDesk();
    switch (reaction.kind) {
    case Reaction::Kind::music:
        if (const std::optional<Cue> note = toneCue(reaction.note))
            m_feedback->play(*note, kKeyboardPitch[placedVariant(desk, Decor::keys)]);
        break;
    // install(), placeDecor() and powerOn() play their own cues for these kinds.
    case Reaction::Kind::snap:
    case Reaction::Kind::placed:
    case Reaction::Kind::celebrate: break;
    case Reaction::Kind::touch:
        switch (reaction.slot) {
        case Decor::mouse: m_feedback->play(Cue::bead, 1.22f); break;
        case Decor::plant: m_feedback->play(Cue::tone5, 1.2f); break;
        case Decor::speaker: m_feedback->play(kSpeakerTone[placedVariant(desk, Decor::speaker)], 1); break;
        case Decor::sill: m_feedback->play(Cue::tone3, 1); break;
        case Decor::garland: m_feedback->play(Cue::tone7, 1); break;
        case Decor::clock: m_feedback->play(Cue::bead, 1.3f); break;
        case Decor::memo:
            if (placedVariant(desk, Decor::memo) == 2)
                m_feedback->play(Cue::tone4, 1);
            else
                m_feedback->play(Cue::select, 0.76f);
            break;
        default: m_feedback->play(Cue::select, 0.76f); break;
        }
        break;
    case Reaction::Kind::friendPet:
        m_feedback->play(Cue::pet, kFriendPitch[placedVariant(desk, Decor::pet)]);
        break;
    case Reaction::Kind::coffee: m_feedback->play(Cue::cup, 1); break;
    case Reaction::Kind::fan: m_feedback->play(Cue::tone0, 1); break;
    case Reaction::Kind::screen: m_feedback->play(Cue::tone6, 1); break;
    }

    const auto task = std::make_shared<Task>();
    m_feedbackTask = task;
    // Dividing by 1000.0 keeps the fraction: 450 ms becomes 0.45 s, where integer division would
    // give 0.
    later(milliseconds / 1000.0, task, [](Workbench& workbench) { workbench.setReaction(std::nullopt); });
}
