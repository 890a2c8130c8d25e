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

// The one game state of the running program. Views read its fields and call its
// operations; the shelf changes only through commit() and the prize draw. Every observed
// field has its own change signal, emitted only when the stored value differs (the lifted
// card and in-place shelf commits notify on every store).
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

    bool readError() const { return m_readError; }
    void setReadError(bool value);
    bool writeError() const { return m_writeError; }
    void setWriteError(bool value);
    std::optional<Panel> panel() const { return m_panel; }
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
    void setCloseUp(bool value);
    bool viewing() const { return m_viewing; }
    void setViewing(bool value);
    const std::optional<Lift>& lifted() const { return m_lifted; }
    void setLifted(std::optional<Lift> value);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool value);
    std::optional<QUuid> completedTimerID() const { return m_completedTimerID; }
    void setCompletedTimerID(std::optional<QUuid> value);
    // The curve for the change being published right now.
    Transition transition() const { return m_transition; }
    const TaskHandle& installTask() const { return m_installTask; }
    const TaskHandle& feedbackTask() const { return m_feedbackTask; }

    // ---- interaction reset ----
    void resetInteraction();

    // ---- commit pipeline ----
    using Change = std::function<void(Shelf&)>;
    void commit(const Change& change);
    void save();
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
    void addTimerDecor();
    void cycleMood();
    void commitPastePattern(const ThermalPattern& pattern);

    // ---- drawer and cards ----
    std::vector<Item> cards() const;
    // Half-open [first, second) range of card indices on the current page.
    std::pair<int, int> visibleCardRange() const;
    std::optional<int> currentChoice() const;
    QString cardImageName(int index) const;
    bool isInspectingCase() const;
    QString actionTitle() const;
    QString actionSymbol() const;
    void chooseCard(int index);
    void switchTab(WorkTab tab);
    void showNextCardPage();
    void chooseDecorSlot(std::optional<Decor> slot);
    void removeDecor();
    void clearWallDecor();
    void goToPart(std::optional<Part> part);
    // A model is owned when its id is in the prize book (the starter ids without one).
    bool owns(Part part, std::int64_t option) const;

    // ---- primary action, install, power-on, decorating ----
    void performPrimaryAction();
    void endLift(bool onTarget);
    void install(Part part, int option);
    void powerOn();
    void placeDecor();
    void goToCard(int option);
    void finishInstall(Part part);
    void finishPowerOn();

    // ---- reactions ----
    // Shows a reaction for its own time (Reaction::milliseconds()) and plays its cue.
    void react(const Reaction& reaction);
    // The same for another time, for a caller whose animation runs longer or shorter.
    void react(const Reaction& reaction, int milliseconds);

    // ---- visible time and the tick ----
    using Instant = ForegroundTime::Instant;
    void resume(Instant at, Date now);
    void tick(Instant at, Date now);
    void suspendForeground(Instant at);
    void completeExpiredTimers(Date now);
    PrizeBook projectedInventory(Instant at) const;
    bool isLocked(int option) const;

    // ---- focus timer and desk objects ----
    void toggleFocus();
    void resetFocus();
    void changeFocus(void (Workbench::*entry)());
    void selectFocusMode(FocusMode mode);
    void adjustFocusMinutes(std::int64_t step);
    void updateNote(const QString& text, const QUuid& deskID);
    void chooseScreen(std::optional<MonitorScene> scene);
    void openPanel(Decor kind);

    // ---- prizes, jumps and paste ----
    std::optional<HardwareKey> drawPrize(Instant at);
    void findPrize(Part part, int option);
    void useCompared(Part part, int option);
    void applyPaste(const ThermalPattern& pattern);

    // ---- the desk collection ----
    // Appends a new empty desk named by Desk::normalizedName() and makes it current.
    void createDesk(const QString& name);
    // Renames the current desk (normalised); its own name again saves nothing.
    void renameCurrentDesk(const QString& name);
    // Removes a desk unless it is the only one; the first desk left becomes current when
    // the current one goes.
    void removeDesk(const QUuid& id);
    // Makes a desk current; an unknown id changes nothing.
    void switchDesk(const QUuid& id);

    // The monitor scene the current desk shows.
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
    template <typename T>
    void store(T& field, const T& value, void (Workbench::*changed)());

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
