/*
 * Answers the logind calls that find a session and delay a sleep, and lets a test play the system
 * falling asleep, waking or changing a session. The constructor installs the answers on the
 * manager object, and addSession fills in the session objects those answers point to. Granted
 * delays and received arguments pile up in members that tests read back later. No bus name is
 * registered here: the test must own kService on the same FakeBusService, which has to outlive
 * this object.
 */
#pragma once

#include "FakeBusService.h"

#include <QCoreApplication>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <vector>

// logind's manager and sessions on a fake service. Each delay it grants is one end of a
// pipe whose other end it keeps, so it sees the moment the program lets go of the delay.
class FakeLogind {
public:
    static inline const QString kService = QStringLiteral("org.freedesktop.login1");
    static inline const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
    static inline const QString kSession = QStringLiteral("org.freedesktop.login1.Session");

    explicit FakeLogind(FakeBusService& bus)
        : m_bus(bus)
        , m_manager(bus.object(QStringLiteral("/org/freedesktop/login1")))
    {
        m_manager.answer(kManager, QStringLiteral("Inhibit"), [this](const QDBusMessage& call) {
            // The arguments are noted before the pipe is made, so a call that ends in an error
            // still shows up in inhibits().
            m_inhibits.push_back(call.arguments());
            int ends[2];
            if (pipe2(ends, O_CLOEXEC) != 0)
                return call.createErrorReply(QDBusError::Failed, QStringLiteral("no pipe"));
            m_delays.push_back(ends[0]);
            // QDBusUnixFileDescriptor duplicates the descriptor, so the original write end is
            // closed right after. Left open, it would make the delay look held for good.
            const QDBusUnixFileDescriptor handed(ends[1]);
            close(ends[1]);
            return call.createReply(QVariant::fromValue(handed));
        });
        // The fake runs inside the test process, so the program under test has to ask for exactly
        // this process id; another id gets the error.
        m_manager.answer(kManager, QStringLiteral("GetSessionByPID"), [this](const QDBusMessage& call) {
            if (m_processSession.isEmpty()
                || call.arguments().value(0).toUInt() != static_cast<uint>(QCoreApplication::applicationPid()))
                return call.createErrorReply(QStringLiteral("org.freedesktop.login1.NoSessionForPID"),
                                             QStringLiteral("not in a session"));
            return call.createReply(QVariant::fromValue(QDBusObjectPath(sessionPath(m_processSession))));
        });
        // Only ids given to addSession are known. Calling session() creates the object but leaves
        // its id unknown here.
        m_manager.answer(kManager, QStringLiteral("GetSession"), [this](const QDBusMessage& call) {
            const QString id = call.arguments().value(0).toString();
            if (!m_sessions.contains(id))
                return call.createErrorReply(QStringLiteral("org.freedesktop.login1.NoSuchSession"),
                                             QStringLiteral("no such session"));
            return call.createReply(QVariant::fromValue(QDBusObjectPath(sessionPath(id))));
        });
    }

    ~FakeLogind()
    {
        for (int delay : m_delays)
            close(delay);
    }

    FakeLogind(const FakeLogind&) = delete;
    FakeLogind& operator=(const FakeLogind&) = delete;

    static QString sessionPath(const QString& id) { return QStringLiteral("/org/freedesktop/login1/session/") + id; }

    FakeBusObject& addSession(const QString& id, bool active, bool lockedHint = false)
    {
        m_sessions << id;
        FakeBusObject& session = m_bus.object(sessionPath(id));
        session.setProperty(kSession, QStringLiteral("Id"), id);
        session.setProperty(kSession, QStringLiteral("Active"), active);
        session.setProperty(kSession, QStringLiteral("LockedHint"), lockedHint);
        return session;
    }

    FakeBusObject& session(const QString& id) { return m_bus.object(sessionPath(id)); }

    // The session GetSessionByPID answers for the test process; none when empty.
    void setProcessSession(const QString& id) { m_processSession = id; }

    // The session the "auto" object stands for; unanswered when never set.
    void setAutoSession(const QString& id)
    {
        // The object carries nothing but an Id, so a client has to read that and go on to the
        // session it names.
        m_bus.object(QStringLiteral("/org/freedesktop/login1/session/auto"))
            .setProperty(kSession, QStringLiteral("Id"), id);
    }

    void prepareForSleep(bool sleeping) { m_manager.emitSignal(kManager, QStringLiteral("PrepareForSleep"), {sleeping}); }

    // Counts released delays too, since the read ends stay in the list until destruction.
    int delaysGranted() const { return static_cast<int>(m_delays.size()); }

    // Delays whose handed-out end is still open somewhere.
    int delaysHeld() const
    {
        int held = 0;
        for (int delay : m_delays) {
            // Nothing is ever written to the pipe, so poll returns 0 while a write end is open and
            // 1 once the last one closes, as the read end then reports a hang-up. With two grants
            // and the first let go, the sum is 0 + 1 = 1.
            pollfd watch{delay, POLLIN, 0};
            held += poll(&watch, 1, 0) == 0 ? 1 : 0;
        }
        return held;
    }

    // The arguments of every Inhibit call, in order.
    const std::vector<QVariantList>& inhibits() const { return m_inhibits; }

    int sessionLookups() const { return m_manager.calls(QStringLiteral("GetSessionByPID")); }

private:
    FakeBusService& m_bus;
    FakeBusObject& m_manager;
    QStringList m_sessions;
    QString m_processSession;
    std::vector<int> m_delays;
    std::vector<QVariantList> m_inhibits;
};
