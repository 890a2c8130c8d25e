#pragma once

#include "desk/Desk.h"
#include "desk/Shelf.h"
#include "workbench/Authorization.h"

#include <QObject>
#include <QString>
#include <QUuid>

#include <functional>

class Clock;
class NotificationCenter;
class Preferences;

// Keeps one pending system notification for every desk whose focus phase runs, due when
// the phase ends, so the end is marked even while no window is visible. The user's switch
// is remembered between runs; the four flags are for the focus panel.
class FocusNotices final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool allowed READ isAllowed NOTIFY allowedChanged)
    Q_PROPERTY(bool denied READ isDenied NOTIFY deniedChanged)
    Q_PROPERTY(bool requesting READ isRequesting NOTIFY requestingChanged)
    Q_PROPERTY(bool failed READ hasFailed NOTIFY failedChanged)

public:
    static constexpr const char* kAllowedKey = "hearthFocusNotices";

    // A disabled instance never touches the preferences or the notification centre, and
    // may be given neither. Whatever is given must outlive this object.
    FocusNotices(bool enabled, Preferences* defaults, NotificationCenter* center, const Clock& clock,
                 QObject* parent = nullptr);

    // The identifier of a desk's request: "focus." and the desk's id in upper case.
    static QString identifier(const QUuid& deskID);

    bool isEnabled() const { return m_enabled; }
    // The user switched notices on and the system granted them.
    bool isAllowed() const { return m_allowed; }
    // The last authorization request was refused.
    bool isDenied() const { return m_denied; }
    // An authorization request is waiting for its answer.
    bool isRequesting() const { return m_requesting; }
    // The last authorization request or a scheduling failed.
    bool hasFailed() const { return m_failed; }

    // Switches notices on (asking the system first) or off. The shelf is read once the
    // answer is in, since the desks may have changed while the user was asked. Refused
    // while a request is waiting.
    void setAllowed(bool wanted, std::function<Shelf()> shelf);
    // Puts the request for the desk's running phase, when it has a timer or clock placed;
    // does not look at the switch.
    void schedule(const Desk& desk);
    // Schedules every running phase of the shelf, when allowed.
    void reschedule(const Shelf& shelf);
    // After a change of the desks: removes the requests of phases that stopped and
    // schedules the phases that started or got a new end, when allowed.
    void sync(const Shelf& from, const Shelf& to);

signals:
    void allowedChanged(bool allowed);
    void deniedChanged(bool denied);
    void requestingChanged(bool requesting);
    void failedChanged(bool failed);

private:
    void finishAuthorization(Authorization answer, const std::function<Shelf()>& shelf);
    void applyAllowed(const Shelf& shelf);
    void store(bool& field, bool value, void (FocusNotices::*changed)(bool));

    bool m_enabled;
    Preferences* m_defaults;
    NotificationCenter* m_center;
    const Clock& m_clock;
    bool m_allowed = false;
    bool m_denied = false;
    bool m_requesting = false;
    bool m_failed = false;
};
