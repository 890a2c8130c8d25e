#pragma once

#include "desk/ForegroundTime.h"
#include "desk/HardwareKey.h"
#include "desk/Item.h"
#include "desk/MonitorScene.h"
#include "desk/Shelf.h"
#include "desk/Storage.h"
#include "workbench/Lift.h"
#include "workbench/Panel.h"
#include "workbench/Reaction.h"
#include "workbench/Task.h"
#include "desk/Transition.h"
#include "workbench/WorkTab.h"

#include <QObject>
#include <QPointer>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Clock;
class ClockReading;
class Feedback;
class FocusNotices;
class HapticPerformer;
class NotificationCenter;
class Preferences;
class RandomSource;
class Scheduler;
class SoundOutput;

// The one game state of the running program. Views read its fields and call its public
// operations, each of which checks what is allowed first; the shelf changes only through
// the private commit() pipeline and the prize draw. Every observed field has its own change
// signal, emitted only when the stored value differs (the lifted card and in-place shelf
// commits notify on every store). The operations are defined by topic in Workbench*.cpp.
class Workbench final : public QObject {
    Q_OBJECT
public:
    // What the workbench needs from the desktop; none of it is owned here.
    struct Services {
        const Clock* clock = nullptr;
        Scheduler* scheduler = nullptr;
        // The user's preferences store; used only when a storage is given.
        Preferences* preferences = nullptr;
        SoundOutput* sound = nullptr;
        HapticPerformer* haptics = nullptr;
        NotificationCenter* notifications = nullptr;
        RandomSource* random = nullptr;
    };

    Workbench(std::optional<Storage> storage, const Desk& desk, Services services, QObject* parent = nullptr);
    ~Workbench() override;

    // A workbench for a copy of the program that could not make sure the shelf file is its
    // own: it reads and saves nothing and raises readError, as after an unreadable file.
    static std::unique_ptr<Workbench> withoutShelf(const Desk& desk, Services services,
                                                   QObject* parent = nullptr);

    // ---- fields ----
    const std::optional<Storage>& storage() const { return m_storage; }
    Feedback& feedback() const { return *m_feedback; }
    FocusNotices& notices() const { return *m_notices; }
    ClockReading& reading() const { return *m_reading; }
    const Shelf& shelf() const { return m_shelf; }
    Desk currentDesk() const { return m_shelf.current(); }
    const ForegroundTime& clock() const { return m_clock; }
    // The main-thread delays the game's steps run on; views time their short waits with it too.
    Scheduler& scheduler() const { return *m_services.scheduler; }

    // Raised only by a failed load; the studio lowers it when its load alert closes.
    bool readError() const { return m_readError; }
    void clearReadError();
    // Raised only by a failed save; the studio lowers it when its save alert closes.
    bool writeError() const { return m_writeError; }
    void clearWriteError();
    std::optional<Panel> panel() const { return m_panel; }
    // Shows a panel's sheet, or none; the views' own choice, never refused.
    void setPanel(std::optional<Panel> value);
    // Closes the open panel's sheet; nothing happens while no panel is open.
    void closePanel();
    WorkTab tab() const { return m_tab; }
    int partPage() const { return m_partPage; }
    std::optional<Decor> decor() const { return m_decor; }
    std::optional<int> decorChoice() const { return m_decorChoice; }
    std::optional<Part> part() const { return m_part; }
    std::optional<int> selection() const { return m_selection; }
    std::optional<Part> seating() const { return m_seating; }
    bool busy() const { return m_busy; }
    std::optional<Reaction> reaction() const { return m_reaction; }
    int trigger() const { return m_trigger; }
    bool closeUp() const { return m_closeUp; }
    // The stage's own zoom (back to the room, a tap on the tower); never refused.
    void setCloseUp(bool value);
    bool viewing() const { return m_viewing; }
    // The studio's admire and leave controls; never refused.
    void setViewing(bool value);
    const std::optional<Lift>& lifted() const { return m_lifted; }
    // The drawer's card drag as it moves; every store is told, even an equal one.
    void setLifted(std::optional<Lift> value);
    bool reduceMotion() const { return m_reduceMotion; }
    // The system's wish for less motion, copied in by the studio; never refused.
    void setReduceMotion(bool value);
    std::optional<QUuid> completedTimerID() const { return m_completedTimerID; }
    // The finished-timer notice clears it; never refused.
    void setCompletedTimerID(std::optional<QUuid> value);
    // The curve for the change being published right now.
    Transition transition() const { return m_transition; }
    const TaskHandle& installTask() const { return m_installTask; }
    const TaskHandle& feedbackTask() const { return m_feedbackTask; }

    // ---- saving and the shelf's own objects (WorkbenchCommit.cpp) ----
    // Saves the shelf once more (the save alert's retry); nothing without a storage.
    void save();
    // Places the first timer variant, replacing another; never refused.
    void addTimerDecor();
    // Turns the current desk to the next mood; never refused.
    void cycleMood();

    // ---- drawer and cards (WorkbenchDrawer.cpp) ----
    std::vector<Item> cards() const;
    // Half-open [first, second) range of card indices on the current page.
    std::pair<int, int> visibleCardRange() const;
    std::optional<int> currentChoice() const;
    QString cardImageName(int index) const;
    bool isInspectingCase() const;
    QString actionTitle() const;
    QString actionSymbol() const;
    // Refused while busy, while a card is lifted, or outside the cards; a locked model opens the prizes.
    void chooseCard(int index);
    // Refused while busy.
    void switchTab(WorkTab tab);
    // Refused off the build tab, without a part, while busy, or when one page holds every model.
    void showNextCardPage();
    // Refused on the build tab, while busy, or for a slot that belongs to the other tab.
    void chooseDecorSlot(std::optional<Decor> slot);
    // Refused while busy, or when no slot is chosen or nothing is placed in it.
    void removeDecor();
    // Refused off the wall tab, while busy, or when nothing hangs on the wall.
    void clearWallDecor();
    // Refused while busy, or for a part neither next nor installed (none: until every part is in).
    void goToPart(std::optional<Part> part);
    // A model is owned when its id is in the prize book (the starter ids without one).
    bool owns(Part part, std::int64_t option) const;

    // ---- primary action, install, power-on, decorating (WorkbenchActions.cpp) ----
    // Refused while busy, while a card is lifted, or while cards are shown and none is chosen.
    void performPrimaryAction();
    // Always drops the lift; refuses a miss, busy, viewing, a panel, or a card gone, locked or changed.
    void endLift(bool onTarget);
    // Refused for a model not owned or a part neither installed nor next; the same model only turns back.
    void install(Part part, int option);
    // Refused until every part is in, or when the PC is already on.
    void powerOn();
    // Refused without a slot and a valid variant chosen; the variant already placed only clicks.
    void placeDecor();
    // Turns to the card's page and chooses it with chooseCard()'s refusals, then closes the panel.
    void goToCard(int option);

    // ---- reactions (WorkbenchActions.cpp) ----
    // Shows a reaction for its own time (Reaction::milliseconds()) with its cue; never refused.
    void react(const Reaction& reaction);
    // The same for another time, for a caller whose animation runs longer or shorter; never refused.
    void react(const Reaction& reaction, int milliseconds);

    // ---- visible time and the tick (WorkbenchFocus.cpp) ----
    using Instant = ForegroundTime::Instant;
    // Starts counting visible time and catches up on timers; never refused.
    void resume(Instant at, Date now);
    // Does nothing while visible time is not being counted.
    void tick(Instant at, Date now);
    // Books the visible time counted so far and drops a lifted card; never refused.
    void suspendForeground(Instant at);
    // Does nothing unless a running phase has ended or lost its timer and clock.
    void completeExpiredTimers(Date now);
    PrizeBook projectedInventory(Instant at) const;
    bool isLocked(int option) const;

    // ---- focus timer and desk objects (WorkbenchFocus.cpp) ----
    // Refused on a desk without a timer or clock.
    void toggleFocus();
    // Refused on a desk without a timer or clock.
    void resetFocus();
    // Refused on a desk without a timer or clock; the timer itself ignores a running phase.
    void selectFocusMode(FocusMode mode);
    // Refused on a desk without a timer or clock; the timer itself ignores a started phase.
    void adjustFocusMinutes(std::int64_t step);
    // Refused for a desk no longer current, one without a memo board, or an unchanged text.
    void updateNote(const QString& text, const QUuid& deskID);
    // Refused without a monitor, on an unpowered desk, or for a scene the build does not unlock.
    void chooseScreen(std::optional<MonitorScene> scene);
    // Refused while busy, for an object not placed, or for a kind that has no panel.
    void openPanel(Decor kind);

    // ---- prizes, jumps and paste (WorkbenchPrizes.cpp) ----
    // Refused after a failed load, while busy, or with nothing to draw; a draw that fails to save is undone.
    std::optional<HardwareKey> drawPrize(Instant at);
    // Refused for a model not owned, while busy, or for a part not reachable yet.
    void findPrize(Part part, int option);
    // Refused unless the compare panel shows this part, on the build tab, idle, with a catalogue option.
    void useCompared(Part part, int option);
    // Refused unless the paste panel is over a chosen, owned, installable cooler and the grid is valid.
    void applyPaste(const ThermalPattern& pattern);

    // ---- the desk collection (WorkbenchDesks.cpp) ----
    // Appends a new empty desk (Desk::normalizedName()) and makes it current; never refused.
    void createDesk(const QString& name);
    // Renames the current desk (normalised); its own name again saves nothing.
    void renameCurrentDesk(const QString& name);
    // Refused for the only desk; the first one left becomes current when the current one goes.
    void removeDesk(const QUuid& id);
    // Makes a desk current; an unknown id or the current one changes nothing.
    void switchDesk(const QUuid& id);

    // The monitor scene the current desk shows (Desk::shownScene()).
    std::optional<MonitorScene> shownScene() const;

signals:
    void shelfChanged();
    void readErrorChanged();
    void writeErrorChanged();
    void panelChanged();
    void tabChanged();
    void partPageChanged();
    void decorChanged();
    void decorChoiceChanged();
    void partChanged();
    void selectionChanged();
    void seatingChanged();
    void busyChanged();
    void reactionChanged();
    void triggerChanged();
    void closeUpChanged();
    void viewingChanged();
    void liftedChanged();
    void reduceMotionChanged();
    void completedTimerIDChanged();

private:
    // Tests reach the unchecked pipeline through this one door (tests/workbench).
    friend struct WorkbenchProbe;

    template <typename T>
    void store(T& field, const T& value, void (Workbench::*changed)());

    // The model cards of a part shown side by side in the drawer.
    static constexpr int kCardsPerPage = 3;

    void setReadError(bool value);
    void setWriteError(bool value);
    // Puts the drawer and the stage back to their start; the pipeline runs it after a
    // desk switch.
    void resetInteraction();

    // ---- the commit pipeline (WorkbenchCommit.cpp) ----
    // These apply a change without asking whether it is allowed: only the operations above,
    // which check first, call them.
    using Change = std::function<void(Shelf&)>;
    void commit(const Change& change);
    void commitForegroundCredit(double seconds);
    void toggleFocusTimer();
    void resetFocusTimer();
    void commitTimerChange(const std::function<void(FocusSession&)>& change);
    void commitNote(const QString& text);
    void commitDisplayChoice(std::optional<MonitorScene> scene);
    void commitDecorPlacement(Decor slot, int choice);
    void commitInstall(Part part, int option);
    void commitPowerOn();
    void commitDecorRemoval(Decor slot);
    void commitPastePattern(const ThermalPattern& pattern);

    // The shared body of the four timer actions: refuses without a timer or clock, runs the
    // commit, and dismisses the current desk's finished-phase notice.
    void changeFocus(const std::function<void()>& commitEntry);
    // The last steps of the install and power-on sequences.
    void finishInstall(Part part);
    void finishPowerOn();

    void setTab(WorkTab value);
    void setPartPage(int value);
    void setDecor(std::optional<Decor> value);
    void setDecorChoice(std::optional<int> value);
    void setPart(std::optional<Part> value);
    void setSelection(std::optional<int> value);
    void setSeating(std::optional<Part> value);
    void setBusy(bool value);
    void setReaction(std::optional<Reaction> value);

    // Runs a change of the current desk inside the pipeline and writes it back.
    void commitDeskChange(const std::function<void(Desk&)>& change);
    void flushCredit(Instant at);
    // Runs a step after a delay unless the task was cancelled or this workbench is gone.
    void later(double seconds, const TaskHandle& task, std::function<void(Workbench&)> step);
    void withTransition(Transition transition, const std::function<void()>& change);

    std::optional<Storage> m_storage;
    Services m_services;
    Feedback* m_feedback = nullptr;
    FocusNotices* m_notices = nullptr;
    ClockReading* m_reading = nullptr;
    Shelf m_shelf;
    bool m_readError = false;
    bool m_writeError = false;
    std::optional<Panel> m_panel;
    WorkTab m_tab = WorkTab::build;
    int m_partPage = 0;
    std::optional<Decor> m_decor;
    std::optional<int> m_decorChoice;
    std::optional<Part> m_part;
    std::optional<int> m_selection;
    std::optional<Part> m_seating;
    bool m_busy = false;
    std::optional<Reaction> m_reaction;
    int m_trigger = 0;
    bool m_closeUp = false;
    bool m_viewing = false;
    std::optional<Lift> m_lifted;
    bool m_reduceMotion = false;
    std::optional<QUuid> m_completedTimerID;
    ForegroundTime m_clock;
    TaskHandle m_feedbackTask;
    TaskHandle m_installTask;
    Transition m_transition;
};

template <typename T>
void Workbench::store(T& field, const T& value, void (Workbench::*changed)())
{
    if (field == value)
        return;
    field = value;
    emit(this->*changed)();
}
