/*
 * Mirrors the running focus phases of a shelf as pending requests in the notification centre, one
 * identifier per desk. setAllowed() raises m_requesting, waits for an answer when switching on,
 * then has applyAllowed() save the switch and add or remove requests. From then on sync() compares
 * two shelves and passes on only the differences, and schedule() builds the request itself. Adding
 * under a pending identifier replaces that request, so a moved end needs no removal first.
 */
#include "workbench/FocusNotices.h"

#include "desk/Localized.h"
#include "desk/Clock.h"
#include "workbench/NotificationCenter.h"
#include "workbench/Preferences.h"

#include <QPointer>

#include <algorithm>
#include <map>

namespace {

// A notice is never due sooner than this, so one for a phase about to end still shows.
constexpr double kMinimumDelaySeconds = 1.0;

// The end of every running phase, by desk.
std::map<QUuid, Date> runningEnds(const Shelf& shelf)
{
    std::map<QUuid, Date> ends;
    for (const Desk& desk : shelf.desks) {
        if (desk.focus && desk.focus->end)
            ends.emplace(desk.id, *desk.focus->end);
    }
    return ends;
}

} // namespace

FocusNotices::FocusNotices(bool enabled, Preferences* defaults, NotificationCenter* center, const Clock& clock,
                           QObject* parent)
    : QObject(parent)
    , m_enabled(enabled)
    , m_defaults(defaults)
    , m_center(center)
    , m_clock(clock)
{
    Q_ASSERT(!enabled || center);
    // A saved switch is restored without asking the system again. In a disabled instance m_allowed
    // stays false, which makes reschedule() and sync() return at once.
    if (m_enabled && m_defaults)
        m_allowed = m_defaults->boolValue(QString::fromLatin1(kAllowedKey));
}

QString FocusNotices::identifier(const QUuid& deskID)
{
    return QStringLiteral("focus.") + deskID.toString(QUuid::WithoutBraces).toUpper();
}

void FocusNotices::store(bool& field, bool value, void (FocusNotices::*changed)(bool))
{
    if (field == value)
        return;
    field = value;
    emit(this->*changed)(value);
}

void FocusNotices::setAllowed(bool wanted, std::function<Shelf()> shelf)
{
    if (m_requesting || !m_enabled)
        return;
    store(m_requesting, true, &FocusNotices::requestingChanged);
    store(m_failed, false, &FocusNotices::failedChanged);
    if (!wanted) {
        // applyAllowed() reads m_allowed, so the flag is lowered first. Switching off needs no
        // answer and ends within this call; m_denied keeps its last value.
        store(m_allowed, false, &FocusNotices::allowedChanged);
        applyAllowed(shelf());
        store(m_requesting, false, &FocusNotices::requestingChanged);
        return;
    }
    // The answer may come after this object is gone (the program quitting while the user
    // is asked); then there is nothing left to update.
    QPointer<FocusNotices> self(this);
    // Only this object's life is checked, so whatever shelf captures must still be valid when the
    // answer comes.
    m_center->requestAuthorization([self, shelf = std::move(shelf)](Authorization answer) {
        if (self)
            self->finishAuthorization(answer, shelf);
    });
}

void FocusNotices::finishAuthorization(Authorization answer, const std::function<Shelf()>& shelf)
{
    // A failed request leaves m_allowed, the saved switch and the pending requests as they were.
    if (answer == Authorization::failed) {
        store(m_failed, true, &FocusNotices::failedChanged);
    } else {
        const bool granted = answer == Authorization::granted;
        store(m_allowed, granted, &FocusNotices::allowedChanged);
        store(m_denied, !granted, &FocusNotices::deniedChanged);
        applyAllowed(shelf());
    }
    // Lowered last, so a listener of the signals above that calls setAllowed() is still refused.
    store(m_requesting, false, &FocusNotices::requestingChanged);
}

void FocusNotices::applyAllowed(const Shelf& shelf)
{
    if (m_defaults)
        m_defaults->setBool(QString::fromLatin1(kAllowedKey), m_allowed);
    if (m_allowed) {
        reschedule(shelf);
        return;
    }
    QStringList identifiers;
    for (const Desk& desk : shelf.desks)
        identifiers.append(identifier(desk.id));
    if (!identifiers.isEmpty())
        m_center->remove(identifiers);
}

void FocusNotices::schedule(const Desk& desk)
{
    if (!m_center || !desk.focus || !desk.focus->end)
        return;
    const double seconds = desk.focus->end->secondsSince(m_clock.now());
    // A phase ending exactly now gets no request, nor does a NaN, since the test is negated. With
    // 0.4 seconds left the delay becomes 1; with 90 it stays 90.
    if (!(seconds > 0) || !desk.hasTimerObject())
        return;

    const FocusMode mode = desk.focus->mode;
    NotificationRequest request;
    request.identifier = identifier(desk.id);
    request.title = localized("%1$@ 시간이 끝났어요", title(mode));
    request.body = mode == FocusMode::work ? localized("수고했어요. 잠시 쉬어 갈까요?")
                                           : localized("다음 집중을 시작할 수 있어요.");
    request.delaySeconds = std::max(seconds, kMinimumDelaySeconds);

    QPointer<FocusNotices> self(this);
    m_center->add(request, [self] {
        if (self)
            self->store(self->m_failed, true, &FocusNotices::failedChanged);
    });
}

void FocusNotices::reschedule(const Shelf& shelf)
{
    if (!m_allowed)
        return;
    for (const Desk& desk : shelf.desks) {
        if (desk.focus && desk.focus->end)
            schedule(desk);
    }
}

void FocusNotices::sync(const Shelf& from, const Shelf& to)
{
    if (!m_allowed)
        return;
    const std::map<QUuid, Date> before = runningEnds(from);
    const std::map<QUuid, Date> after = runningEnds(to);

    // A desk missing from the new shelf has no end there either, so its request is dropped along
    // with those of stopped phases.
    QStringList stopped;
    for (const Desk& desk : from.desks) {
        if (before.contains(desk.id) && !after.contains(desk.id))
            stopped.append(identifier(desk.id));
    }
    if (!stopped.isEmpty())
        m_center->remove(stopped);

    for (const Desk& desk : to.desks) {
        const auto now = after.find(desk.id);
        if (now == after.end())
            continue;
        const auto earlier = before.find(desk.id);
        // An end moved from 10:25 to 10:30 is scheduled again; an unchanged one is skipped, so its
        // pending request stays untouched.
        if (earlier == before.end() || earlier->second != now->second)
            schedule(desk);
    }
}
