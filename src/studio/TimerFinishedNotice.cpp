/*
 * Shows a pill for the desk whose timer has finished, until it is pressed or its time runs out.
 * Four workbench signals lead to refresh(), which asks eligibleDesk() for the desk to show and
 * keeps it in m_shown. Both ways out clear the completed timer's id in the workbench, and the pill
 * hides when refresh() then finds no eligible desk.
 */
#include "studio/TimerFinishedNotice.h"

#include "desk/Desk.h"
#include "desk/Localized.h"
#include "desk/Shelf.h"
#include "panels/FocusReadout.h"
#include "studio/FinishedPill.h"
#include "workbench/Scheduler.h"
#include "workbench/Workbench.h"

#include <QPointer>

#include <algorithm>
#include <memory>

namespace {

// The result points into the shelf passed in, so use it at once and don't keep it across a change
// of the shelf. Null when no desk has the id.
const Desk* findDesk(const Shelf& shelf, const QUuid& id)
{
    const auto found = std::ranges::find_if(shelf.desks, [&id](const Desk& desk) { return desk.id == id; });
    return found == shelf.desks.end() ? nullptr : &*found;
}

} // namespace

TimerFinishedNotice::TimerFinishedNotice(const ViewServices& services, QWidget* parent)
    : QWidget(parent), m_services(services)
{
    Q_ASSERT(services.game);
    setObjectName(QStringLiteral("timerFinishedNotice"));
    m_pill = new FinishedPill(services.frames, this);
    connect(m_pill, &FinishedPill::clicked, this, &TimerFinishedNotice::openFinishedTimer);

    Workbench* game = services.game;
    connect(game, &Workbench::completedTimerIDChanged, this, &TimerFinishedNotice::refresh);
    connect(game, &Workbench::panelChanged, this, &TimerFinishedNotice::refresh);
    connect(game, &Workbench::busyChanged, this, &TimerFinishedNotice::refresh);
    connect(game, &Workbench::shelfChanged, this, &TimerFinishedNotice::refresh);
    // refresh() hides the notice only if a desk was shown before, so without this an empty notice
    // would appear along with its parent.
    setVisible(false);
    refresh();
}

// The scheduled callback doesn't refer to the notice and would outlive it; cancelling keeps it
// from clearing the id later.
TimerFinishedNotice::~TimerFinishedNotice() { cancelWatch(); }

std::optional<QUuid> TimerFinishedNotice::eligibleDesk() const
{
    const Workbench& game = *m_services.game;
    const std::optional<QUuid> id = game.completedTimerID();
    // An open panel or a busy workbench holds the pill back but leaves the id in place, so the
    // pill can return afterwards.
    if (!id || game.panel() || game.busy())
        return std::nullopt;
    for (const Desk& desk : game.shelf().desks) {
        if (desk.id == *id && desk.hasTimerObject() && FocusReadout::isFinished(desk.focusSession()))
            return desk.id;
    }
    return std::nullopt;
}

QString TimerFinishedNotice::pillText() const
{
    if (!m_shown)
        return {};
    const Desk* desk = findDesk(m_services.game->shelf(), *m_shown);
    if (!desk)
        return {};
    return desk->name + QStringLiteral(" · ") + FocusReadout::doneTitle(desk->focusSession());
}

void TimerFinishedNotice::refresh()
{
    const std::optional<QUuid> desk = eligibleDesk();
    if (!desk) {
        cancelWatch();
        const bool was = m_shown.has_value();
        m_shown.reset();
        if (was) {
            setVisible(false);
            emit changed();
        }
        return;
    }
    const bool appeared = m_shown != desk;
    // Set before pillText(), which looks the desk up through m_shown.
    m_shown = desk;
    const QString text = pillText();
    const bool retitled = text != m_pill->text();
    m_pill->setText(text);
    // A new desk, or the pill coming back after it was hidden, starts the 5 seconds over.
    if (appeared)
        watchTimer(*desk);
    // A desk renamed while its pill shows gets a new size but keeps its running countdown.
    // changed() goes out last, when size and visibility are already settled.
    if (appeared || retitled) {
        resize(sizeHint());
        setVisible(true);
        emit changed();
    }
}

void TimerFinishedNotice::watchTimer(const QUuid& desk)
{
    cancelWatch();
    auto task = std::make_shared<Task>();
    m_watch = task;
    QPointer<Workbench> game(m_services.game);
    game->scheduler().schedule(kDismissSeconds, [task, game, desk] {
        // Cancelling marks the shared task and leaves the callback scheduled, so it checks the
        // mark itself, and the workbench may be gone by then.
        if (task->isCancelled() || !game)
            return;
        // A newer finished phase keeps its own pill.
        if (game->completedTimerID() == desk)
            game->setCompletedTimerID(std::nullopt);
    });
}

void TimerFinishedNotice::cancelWatch()
{
    if (m_watch)
        m_watch->cancel();
    m_watch.reset();
}

void TimerFinishedNotice::openFinishedTimer()
{
    if (!m_shown)
        return;
    // Copied first, because clearing the id can bring refresh() round and empty m_shown. The desk
    // is switched before the panel opens, so the focus panel comes up on the finished timer's
    // desk.
    const QUuid desk = *m_shown;
    Workbench* game = m_services.game;
    game->setCompletedTimerID(std::nullopt);
    if (game->shelf().current().id != desk)
        game->switchDesk(desk);
    game->setPanel(Panel::focus);
}

QSize TimerFinishedNotice::sizeHint() const
{
    const QSize pill = m_pill->sizeHint();
    return {pill.width() + 2 * kSideRoom, pill.height() + kTopRoom};
}

void TimerFinishedNotice::resizeEvent(QResizeEvent*)
{
    // The pill shrinks with the notice down to its minimum width and then overhangs evenly: a
    // minimum of 120 in a notice 100 wide starts at -10.
    const int width = std::max(m_pill->minimumSizeHint().width(), std::min(m_pill->sizeHint().width(), this->width() - 2 * kSideRoom));
    m_pill->setGeometry((this->width() - width) / 2, kTopRoom, width, m_pill->sizeHint().height());
}
