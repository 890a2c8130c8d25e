/*
 * Books the time the desk is visible as credit and drives the focus timer and the desk objects
 * from user actions and ticks. resume starts m_clock, tick hands longer stretches to flushCredit,
 * and suspendForeground books what is left and stops the clock. Both resume and tick end expired
 * sessions through completeExpiredTimers, which commits only when some desk needs it. The timer
 * edits all pass through changeFocus, so they share one guard, one notice rule and one sound.
 */
#include "workbench/Workbench.h"

#include "desk/Clock.h"
#include "workbench/ClockReading.h"
#include "workbench/Feedback.h"
#include "workbench/FocusNotices.h"

#include <algorithm>

namespace {

// Visible time is booked in stretches of about this many seconds.
constexpr double kCreditStretch = 15;
constexpr double kSecondsPerCandy = 60;

} // namespace

// ---- visible time and the tick --------------------------------------------------------

void Workbench::resume(Instant at, Date now)
{
    m_reading->setDate(now);
    m_clock.start(at);
    completeExpiredTimers(now);
    // This runs after the expiry check, so the notices are planned from the shelf as that check
    // left it.
    m_notices->reschedule(m_shelf);
}

void Workbench::flushCredit(Instant at)
{
    // A stopped clock books nothing, and neither does an instant at or before the last start, so a
    // repeated call with the same instant cannot count a stretch twice.
    if (!m_clock.since || at <= *m_clock.since)
        return;
    const double seconds = m_clock.elapsed(at);
    if (seconds <= 0)
        return;
    // The next stretch starts exactly where this one was counted up to.
    m_clock.since = at;
    // since has already moved, so a projectedInventory call made during this commit would not add
    // these seconds a second time.
    commitForegroundCredit(seconds);
}

void Workbench::tick(Instant at, Date now)
{
    if (!m_clock.isRunning())
        return;
    m_reading->setDate(now);
    const double elapsed = m_clock.elapsed(at);
    const double fraction = m_shelf.inventory ? m_shelf.inventory->fraction : 0;
    // The second test books early when a candy is due: with a fraction of 50, 10 elapsed seconds
    // reach 60 and are booked 5 seconds before the stretch is full.
    if (elapsed >= kCreditStretch || elapsed + fraction >= kSecondsPerCandy)
        flushCredit(at);
    completeExpiredTimers(now);
}

void Workbench::suspendForeground(Instant at)
{
    // The seconds are read before since is cleared, because the clock counts from it. Even a
    // stretch far below kCreditStretch is booked here.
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
        // A running session on a desk without a timer object needs the commit even before its end.
        // A session ending exactly now counts as expired.
        return !desk.hasTimerObject() || *session.end <= now;
    });
    if (!attention)
        return;
    std::vector<QUuid> finished;
    commit([&finished, now](Shelf& shelf) { finished = shelf.finishExpiredSessions(now); });
    if (finished.empty())
        return;
    const QUuid current = m_shelf.current().id;
    // Only one ID is kept even when several sessions end together: the current desk wins,
    // otherwise the first finished one is taken.
    setCompletedTimerID(std::ranges::find(finished, current) != finished.end() ? current : finished.front());
    m_feedback->play(Cue::boot, 1);
}

PrizeBook Workbench::projectedInventory(Instant at) const
{
    // The credit goes to a local book, so the unbooked seconds show up in the result while m_shelf
    // stays unchanged.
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

void Workbench::changeFocus(const std::function<void()>& commitEntry)
{
    if (!currentDesk().hasTimerObject())
        return;
    commitEntry();
    m_reading->setDate(m_services.clock->now());
    // Acting on the timer answers the notice of its finished phase.
    if (m_completedTimerID && *m_completedTimerID == m_shelf.current().id)
        setCompletedTimerID(std::nullopt);
    // The click sounds even when the timer itself ignored the change.
    m_feedback->play(Cue::bead, 1);
}

void Workbench::toggleFocus()
{
    changeFocus([this] { toggleFocusTimer(); });
}

void Workbench::resetFocus()
{
    changeFocus([this] { resetFocusTimer(); });
}

void Workbench::selectFocusMode(FocusMode mode)
{
    changeFocus([this, mode] {
        commitTimerChange([mode](FocusSession& session) { session.select(mode); });
    });
}

void Workbench::adjustFocusMinutes(std::int64_t step)
{
    changeFocus([this, step] {
        commitTimerChange([step](FocusSession& session) { session.adjustMinutes(step); });
    });
}

void Workbench::updateNote(const QString& text, const QUuid& deskID)
{
    const Desk desk = currentDesk();
    // The ID check drops text meant for a desk that is no longer current. A missing note counts as
    // empty, so clearing it again commits nothing.
    if (desk.id != deskID || !desk.choice(Decor::memo).has_value() || text == desk.note.value_or(QString()))
        return;
    commitNote(text);
}

void Workbench::chooseScreen(std::optional<MonitorScene> scene)
{
    const Desk desk = currentDesk();
    if (!desk.choice(Decor::screen).has_value() || !desk.powered)
        return;
    // An empty choice skips the unlock check and is committed as it is.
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
    if (m_busy || !currentDesk().choice(kind).has_value())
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
