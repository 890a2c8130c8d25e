#include "workbench/Workbench.h"

#include "desk/Characters.h"
#include "desk/Hardware.h"
#include "desk/Localized.h"
#include "desk/RandomSource.h"
#include "desk/Clock.h"
#include "workbench/ClockReading.h"
#include "workbench/Feedback.h"
#include "workbench/FocusNotices.h"
#include "workbench/Scheduler.h"

#include <algorithm>

namespace {

constexpr int kCardsPerPage = 3;

// Install sequence: the part seats, then the drawer moves on.
constexpr double kSeatingSeconds = 0.024;
constexpr double kSeatedSeconds = 0.44;
constexpr double kSeatedReducedSeconds = 0.14;
constexpr double kPowerOnSeconds = 0.62;
constexpr Transition kSeatingSettle = Transition::spring(0.31, 0.6);
constexpr Transition kInstallFinish = Transition::easeInOut(0.22);
constexpr Transition kPowerOnFinish = Transition::easeInOut(0.44);

// Visible time is booked in stretches of about this many seconds.
constexpr double kCreditStretch = 15;
constexpr double kSecondsPerCandy = 60;

bool hasKey(const Desk& desk, Decor slot) { return desk.decor.contains(rawValue(slot)); }

// The placed variant of a slot, 0 when nothing (or nothing valid) is placed.
int placedVariant(const Desk& desk, Decor slot)
{
    const auto choice = desk.choice(slot);
    if (!choice || *choice < 0 || *choice >= kVariantsPerSlot)
        return 0;
    return static_cast<int>(*choice);
}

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
    return static_cast<int>(std::clamp<std::int64_t>(*value, -1, 1 << 20));
}

} // namespace

Workbench::Workbench(std::optional<Storage> storage, const Desk& desk, Services services, QObject* parent)
    : QObject(parent), m_services(services)
{
    Q_ASSERT(services.clock && services.scheduler && services.notifications && services.random);
    m_reading = new ClockReading(m_services.clock->now(), this);
    const bool noticesEnabled = storage && storage->file == Storage::defaultFile();
    m_notices = new FocusNotices(noticesEnabled, m_services.preferences, m_services.notifications,
                                 *m_services.clock, this);
    const Shelf starter = Shelf::withDesk(desk);
    m_shelf = starter;
    if (storage) {
        auto loaded = storage->load();
        switch (loaded.status) {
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
    const Desk current = m_shelf.current();
    m_part = current.nextPart();
    m_closeUp = current.components.size() >= 2 && !current.powered;
}

Workbench::~Workbench() = default;

// ---- fields -------------------------------------------------------------------------

template <typename T>
void Workbench::store(T& field, const T& value, void (Workbench::*changed)())
{
    if (field == value)
        return;
    field = value;
    emit(this->*changed)();
}

void Workbench::setReadError(bool value) { store(m_readError, value, &Workbench::readErrorChanged); }
void Workbench::setWriteError(bool value) { store(m_writeError, value, &Workbench::writeErrorChanged); }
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
    m_transition = transition;
    change();
    m_transition = Transition::none();
}

void Workbench::later(double seconds, const TaskHandle& task, std::function<void(Workbench&)> step)
{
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
    const Desk desk = currentDesk();
    setPart(desk.nextPart());
    setSelection(std::nullopt);
    setCloseUp(desk.components.size() >= 2 && !desk.powered);
}

// ---- commit pipeline ------------------------------------------------------------------

void Workbench::commit(const Change& change)
{
    const Shelf old = m_shelf;
    change(m_shelf);
    emit shelfChanged();

    // A running phase cannot go on once its desk has no timer or clock left to show it.
    if (old.currentID == m_shelf.currentID && old.current().hasTimerObject() && !m_shelf.current().hasTimerObject()) {
        Desk desk = m_shelf.current();
        FocusSession session = desk.focusSession();
        if (session.isRunning()) {
            session.pause(m_services.clock->now());
            desk.setFocus(session);
            m_shelf.updateCurrent(desk);
            emit shelfChanged();
        }
    }

    if (m_shelf == old)
        return;
    if (old.currentID != m_shelf.currentID)
        resetInteraction();
    if (m_storage && m_storage->save(m_shelf))
        setWriteError(true);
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
    commitDeskChange([](Desk& desk) { desk.mood = static_cast<Mood>((rawValue(desk.mood) + 1) % 3); });
}

void Workbench::commitPastePattern(const ThermalPattern& pattern)
{
    commitDeskChange([&pattern](Desk& desk) {
        const bool painted = std::ranges::any_of(pattern.cells, [](std::uint8_t cell) { return cell != 0; });
        if (painted)
            desk.paste = pattern;
        else
            desk.paste.reset();
    });
}

// ---- drawer and cards -----------------------------------------------------------------

bool Workbench::owns(Part part, std::int64_t option) const
{
    const QString id = HardwareKey{part, option}.id();
    if (m_shelf.inventory)
        return m_shelf.inventory->owned.contains(id);
    return HardwareKey::starterIDs().contains(id);
}

std::vector<Item> Workbench::cards() const
{
    if (m_tab != WorkTab::build)
        return m_decor ? items(*m_decor) : std::vector<Item>{};
    return m_part ? Hardware::items(*m_part) : std::vector<Item>{};
}

std::pair<int, int> Workbench::visibleCardRange() const
{
    const int count = static_cast<int>(cards().size());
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
    return rawValue(*m_decor) + QString::number(rawValue(currentDesk().mood)) + QString::number(index);
}

bool Workbench::isInspectingCase() const
{
    return m_tab == WorkTab::build && m_closeUp && !m_viewing && currentDesk().installedOption(Part::chassis);
}

QString Workbench::actionTitle() const
{
    if (m_busy)
        return m_part ? localized("장착 완료") : localized("전원이 켜졌어요");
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
    if (m_selection && *m_selection == *installed)
        return localized("그대로 두기");
    return localized("부품 교체하기");
}

QString Workbench::actionSymbol() const
{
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
    if (m_busy || m_lifted || index < 0 || index >= static_cast<int>(cards().size()))
        return;
    m_feedback->play(Cue::select, 1);
    if (m_tab != WorkTab::build) {
        setDecorChoice(index);
        return;
    }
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
    const int pages = std::max(1, (count + kCardsPerPage - 1) / kCardsPerPage);
    setPartPage((m_partPage + 1) % pages);
    const auto installed = toInt(currentDesk().installedOption(*m_part));
    const auto [first, last] = visibleCardRange();
    setSelection(installed && *installed >= first && *installed < last ? installed : std::nullopt);
    m_feedback->play(Cue::bead, 1);
}

void Workbench::chooseDecorSlot(std::optional<Decor> slot)
{
    if (m_tab == WorkTab::build || m_busy)
        return;
    if (slot && isWall(*slot) != (m_tab == WorkTab::wall))
        return;
    m_feedback->play(Cue::select, 1);
    setLifted(std::nullopt);
    setDecor(slot);
    setDecorChoice(slot ? toInt(currentDesk().choice(*slot)) : std::nullopt);
}

void Workbench::removeDecor()
{
    if (m_busy || !m_decor || !hasKey(currentDesk(), *m_decor))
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
        if (desk.nextPart() != target && !desk.installedOption(*target))
            return;
    } else if (desk.nextPart()) {
        return;
    }
    switchTab(WorkTab::build);
    setPart(target);
    const std::optional<int> selection = target ? toInt(desk.installedOption(*target)) : std::nullopt;
    setSelection(selection);
    setPartPage(selection ? *selection / kCardsPerPage : 0);
    setCloseUp(target ? *target != Part::chassis : !desk.powered);
    closePanel();
}

// ---- primary action, install, power-on, decorating -----------------------------------

void Workbench::performPrimaryAction()
{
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
    const Lift lift = *m_lifted;
    setLifted(std::nullopt);
    if (!onTarget || m_busy || m_viewing || m_panel)
        return;
    const int option = lift.option;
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
        goToPart(std::nullopt);
        return;
    }
    if (!installed && desk.nextPart() != part)
        return;
    setBusy(true);
    commitInstall(part, option);
    setSeating(m_reduceMotion ? std::nullopt : std::optional<Part>(part));
    m_feedback->play(snapCue(part), 1);
    react(Reaction::snap(part));

    const auto task = std::make_shared<Task>();
    m_installTask = task;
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
    if (m_feedbackTask)
        m_feedbackTask->cancel();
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
    later(milliseconds / 1000.0, task, [](Workbench& workbench) { workbench.setReaction(std::nullopt); });
}

// ---- visible time and the tick --------------------------------------------------------

void Workbench::resume(Instant at, Date now)
{
    m_reading->setDate(now);
    m_clock.start(at);
    completeExpiredTimers(now);
    m_notices->reschedule(m_shelf);
}

void Workbench::flushCredit(Instant at)
{
    if (!m_clock.since || at <= *m_clock.since)
        return;
    const double seconds = m_clock.elapsed(at);
    if (seconds <= 0)
        return;
    // The next stretch starts exactly where this one was counted up to.
    m_clock.since = at;
    commitForegroundCredit(seconds);
}

void Workbench::tick(Instant at, Date now)
{
    if (!m_clock.isRunning())
        return;
    m_reading->setDate(now);
    const double elapsed = m_clock.elapsed(at);
    const double fraction = m_shelf.inventory ? m_shelf.inventory->fraction : 0;
    if (elapsed >= kCreditStretch || elapsed + fraction >= kSecondsPerCandy)
        flushCredit(at);
    completeExpiredTimers(now);
}

void Workbench::suspendForeground(Instant at)
{
    const double seconds = m_clock.elapsed(at);
    m_clock.since.reset();
    if (seconds > 0)
        commitForegroundCredit(seconds);
    setLifted(std::nullopt);
}

void Workbench::completeExpiredTimers(Date now)
{
    const bool attention = std::ranges::any_of(m_shelf.desks, [now](const Desk& desk) {
        const FocusSession session = desk.focusSession();
        if (!session.isRunning())
            return false;
        return !desk.hasTimerObject() || *session.end <= now;
    });
    if (!attention)
        return;
    std::vector<QUuid> finished;
    commit([&finished, now](Shelf& shelf) { finished = shelf.finishExpiredSessions(now); });
    if (finished.empty())
        return;
    const QUuid current = m_shelf.current().id;
    setCompletedTimerID(std::ranges::find(finished, current) != finished.end() ? current : finished.front());
    m_feedback->play(Cue::boot, 1);
}

PrizeBook Workbench::projectedInventory(Instant at) const
{
    PrizeBook book = m_shelf.prizeBook();
    book.credit(m_clock.elapsed(at));
    return book;
}

bool Workbench::isLocked(int option) const
{
    if (m_tab != WorkTab::build || !m_part)
        return false;
    return !owns(*m_part, option);
}

// ---- focus timer and desk objects -----------------------------------------------------

void Workbench::changeFocus(void (Workbench::*entry)())
{
    if (!currentDesk().hasTimerObject())
        return;
    (this->*entry)();
    m_reading->setDate(m_services.clock->now());
    if (m_completedTimerID && *m_completedTimerID == m_shelf.current().id)
        setCompletedTimerID(std::nullopt);
    m_feedback->play(Cue::bead, 1);
}

void Workbench::toggleFocus() { changeFocus(&Workbench::toggleFocusTimer); }

void Workbench::resetFocus() { changeFocus(&Workbench::resetFocusTimer); }

void Workbench::selectFocusMode(FocusMode mode)
{
    if (!currentDesk().hasTimerObject())
        return;
    commitTimerChange([mode](FocusSession& session) { session.select(mode); });
    m_reading->setDate(m_services.clock->now());
    if (m_completedTimerID && *m_completedTimerID == m_shelf.current().id)
        setCompletedTimerID(std::nullopt);
    m_feedback->play(Cue::bead, 1);
}

void Workbench::adjustFocusMinutes(std::int64_t step)
{
    if (!currentDesk().hasTimerObject())
        return;
    commitTimerChange([step](FocusSession& session) { session.adjustMinutes(step); });
    m_reading->setDate(m_services.clock->now());
    if (m_completedTimerID && *m_completedTimerID == m_shelf.current().id)
        setCompletedTimerID(std::nullopt);
    m_feedback->play(Cue::bead, 1);
}

void Workbench::updateNote(const QString& text, const QUuid& deskID)
{
    const Desk desk = currentDesk();
    if (desk.id != deskID || !hasKey(desk, Decor::memo) || text == desk.note.value_or(QString()))
        return;
    commitNote(text);
}

void Workbench::chooseScreen(std::optional<MonitorScene> scene)
{
    const Desk desk = currentDesk();
    if (!hasKey(desk, Decor::screen) || !desk.powered)
        return;
    if (scene) {
        const std::vector<MonitorScene> unlocked = desk.availableScenes();
        if (std::ranges::find(unlocked, *scene) == unlocked.end())
            return;
    }
    commitDisplayChoice(scene);
    m_feedback->play(Cue::tone6, 1);
}

void Workbench::openPanel(Decor kind)
{
    if (m_busy || !hasKey(currentDesk(), kind))
        return;
    std::optional<Panel> panel;
    switch (kind) {
    case Decor::screen: panel = Panel::display; break;
    case Decor::timer:
    case Decor::clock: panel = Panel::focus; break;
    case Decor::memo: panel = Panel::memo; break;
    default: return;
    }
    setPanel(panel);
    m_feedback->play(Cue::select, 1);
}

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

// ---- the desk collection --------------------------------------------------------------

void Workbench::createDesk(const QString& name)
{
    commit([&](Shelf& shelf) { shelf.addDesk(name); });
}

void Workbench::renameCurrentDesk(const QString& name)
{
    commit([&](Shelf& shelf) {
        Desk desk = shelf.current();
        desk.name = Desk::normalizedName(name);
        shelf.updateCurrent(desk);
    });
}

void Workbench::removeDesk(const QUuid& id)
{
    commit([&](Shelf& shelf) { shelf.remove(id); });
}

void Workbench::switchDesk(const QUuid& id)
{
    commit([&](Shelf& shelf) { shelf.makeCurrent(id); });
}
