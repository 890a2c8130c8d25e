/*
 * Builds the game state and holds its plain setters, the delayed-step helper and the interaction
 * reset. The constructor starts from a shelf made of the given desk, replaces it with a loaded one
 * if there is one, and derives the first part and the zoom from the current desk. Later field
 * changes mostly pass through store(), so listeners hear of a field once it holds its new value.
 * Steps put off with later() carry a task handle, which is how resetInteraction() stops a running
 * install or reaction.
 */
#include "workbench/Workbench.h"

#include "desk/Clock.h"
#include "workbench/ClockReading.h"
#include "workbench/Feedback.h"
#include "workbench/FocusNotices.h"
#include "workbench/Scheduler.h"

Workbench::Workbench(std::optional<Storage> storage, const Desk& desk, Services services, QObject* parent)
    : QObject(parent), m_services(services)
{
    Q_ASSERT(services.clock && services.scheduler && services.notifications && services.random);
    m_reading = new ClockReading(m_services.clock->now(), this);
    // Notices are enabled only on the default file; with another file, or without a storage, they
    // stay off.
    const bool noticesEnabled = storage && storage->file == Storage::defaultFile();
    m_notices = new FocusNotices(noticesEnabled, m_services.preferences, m_services.notifications,
                                 *m_services.clock, this);
    const Shelf starter = Shelf::withDesk(desk);
    m_shelf = starter;
    if (storage) {
        auto loaded = storage->load();
        switch (loaded.status) {
        // m_storage is what later saves write to. A missing file keeps it, so saving works from
        // the start; an unreadable one leaves it empty, so the starter shelf cannot overwrite that
        // file.
        case Storage::Loaded::Status::missing: m_storage = storage; break;
        case Storage::Loaded::Status::unreadable: m_readError = true; break;
        case Storage::Loaded::Status::loaded:
            m_shelf = std::move(*loaded.shelf);
            m_shelf.normalize();
            m_storage = storage;
            break;
        }
    }
    // A storage that could not be read still counts as given: the switches are remembered.
    m_feedback = new Feedback(storage ? m_services.preferences : nullptr, m_services.sound, m_services.haptics, this);
    // The fields are set directly, since nothing can be connected yet. Two components on an
    // unpowered desk start in close-up; a single component, or a powered desk, does not.
    const Desk current = m_shelf.current();
    m_part = current.nextPart();
    m_closeUp = current.components.size() >= 2 && !current.powered;
}

std::unique_ptr<Workbench> Workbench::withoutShelf(const Desk& desk, Services services, QObject* parent)
{
    auto workbench = std::make_unique<Workbench>(std::nullopt, desk, services, parent);
    workbench->m_readError = true;
    return workbench;
}

Workbench::~Workbench() = default;

// ---- fields -------------------------------------------------------------------------

void Workbench::setReadError(bool value) { store(m_readError, value, &Workbench::readErrorChanged); }
void Workbench::setWriteError(bool value) { store(m_writeError, value, &Workbench::writeErrorChanged); }
void Workbench::clearReadError() { setReadError(false); }
void Workbench::clearWriteError() { setWriteError(false); }
void Workbench::setPanel(std::optional<Panel> value) { store(m_panel, value, &Workbench::panelChanged); }

void Workbench::closePanel()
{
    if (m_panel)
        setPanel(std::nullopt);
}
void Workbench::setTab(WorkTab value) { store(m_tab, value, &Workbench::tabChanged); }
void Workbench::setPartPage(int value) { store(m_partPage, value, &Workbench::partPageChanged); }
void Workbench::setDecor(std::optional<Decor> value) { store(m_decor, value, &Workbench::decorChanged); }
void Workbench::setDecorChoice(std::optional<int> value) { store(m_decorChoice, value, &Workbench::decorChoiceChanged); }
void Workbench::setPart(std::optional<Part> value) { store(m_part, value, &Workbench::partChanged); }
void Workbench::setSelection(std::optional<int> value) { store(m_selection, value, &Workbench::selectionChanged); }
void Workbench::setSeating(std::optional<Part> value) { store(m_seating, value, &Workbench::seatingChanged); }
void Workbench::setBusy(bool value) { store(m_busy, value, &Workbench::busyChanged); }
// Reactions compare by kind and payload, so setting an equal one again emits nothing.
void Workbench::setReaction(std::optional<Reaction> value) { store(m_reaction, value, &Workbench::reactionChanged); }
void Workbench::setCloseUp(bool value) { store(m_closeUp, value, &Workbench::closeUpChanged); }
void Workbench::setViewing(bool value) { store(m_viewing, value, &Workbench::viewingChanged); }
void Workbench::setReduceMotion(bool value) { store(m_reduceMotion, value, &Workbench::reduceMotionChanged); }

void Workbench::setCompletedTimerID(std::optional<QUuid> value)
{
    store(m_completedTimerID, value, &Workbench::completedTimerIDChanged);
}

void Workbench::setLifted(std::optional<Lift> value)
{
    // A lift has no equality: every store is news.
    m_lifted = std::move(value);
    emit liftedChanged();
}

void Workbench::withTransition(Transition transition, const std::function<void()>& change)
{
    // Directly connected listeners run inside change(), so they can read the curve through
    // transition(). A nested call also ends with none, leaving the rest of the outer change
    // without a curve.
    m_transition = transition;
    change();
    m_transition = Transition::none();
}

void Workbench::later(double seconds, const TaskHandle& task, std::function<void(Workbench&)> step)
{
    // The scheduler cannot withdraw a step, so a cancelled one still comes due and returns here.
    // task must not be null; the copy in the lambda keeps it alive after the workbench takes a new
    // handle.
    QPointer<Workbench> self(this);
    m_services.scheduler->schedule(seconds, [self, task, step = std::move(step)] {
        if (!self || task->isCancelled())
            return;
        step(*self);
    });
}

std::optional<MonitorScene> Workbench::shownScene() const { return currentDesk().shownScene(); }

// ---- interaction reset ----------------------------------------------------------------

void Workbench::resetInteraction()
{
    // Cancelled first, so a step still waiting cannot set seating, busy or reaction again after
    // they are cleared here.
    if (m_installTask)
        m_installTask->cancel();
    if (m_feedbackTask)
        m_feedbackTask->cancel();
    setLifted(std::nullopt);
    setSeating(std::nullopt);
    setBusy(false);
    setReaction(std::nullopt);
    setTab(WorkTab::build);
    setPartPage(0);
    setDecor(std::nullopt);
    setDecorChoice(std::nullopt);
    setViewing(false);
    // Read once as a copy, so part and zoom come from the same desk, by the same rule as in the
    // constructor.
    const Desk desk = currentDesk();
    setPart(desk.nextPart());
    setSelection(std::nullopt);
    setCloseUp(desk.components.size() >= 2 && !desk.powered);
}
